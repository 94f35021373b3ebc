#include "platform/SoundPlayer.h"

#include <QThread>

namespace zk {

void ThreadSleeper::sleep(int ms)
{
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

}  // namespace zk
