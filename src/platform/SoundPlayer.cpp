// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/SoundPlayer.h"

#include <QThread>

#include "platform/Failure.h"

namespace zk {

bool ReportingStarter::start(const QString& path)
{
    try {
        player_.Play(path);
        return true;
    } catch (const Failure& f) {
        // Only the first failure of each path is reported; with no report set the path is not
        // recorded, so a report set later still hears of it.
        if (!reported_.contains(path) && report_) {
            reported_.insert(path);
            report_(f.message());
        }
        return false;
    }
}

void ThreadSleeper::sleep(int ms)
{
    // Zero or negative waits return at once.
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

}  // namespace zk
