#pragma once
// Turns SIGTERM, SIGINT and SIGHUP (a desktop log-out, Ctrl+C, a closed
// terminal) into an orderly quit of the event loop, so the run ends the same
// way as closing the window and nothing of the history is lost.
#include <QObject>

class QSocketNotifier;

namespace zk {

class QuitOnSignal : public QObject {
    Q_OBJECT
public:
    explicit QuitOnSignal(QObject* parent = nullptr);
    ~QuitOnSignal() override;

private:
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace zk
