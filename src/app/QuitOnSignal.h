// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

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

signals:
    // Sent once the signal is seen, before the event loop is asked to quit.
    void signalled();

private:
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace zk
