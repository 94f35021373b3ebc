// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// One running copy of the program per program folder and user. The first
// copy holds the ProgramFolderLock for its whole run and listens on a local
// socket beside it; a second start on the same folder asks it to come to the
// front and ends without a window of its own and without writing anything.
#include <QObject>

#include "platform/FileLock.h"

class QLocalServer;
class QWidget;

namespace zk {

class OneCopy : public QObject {
    Q_OBJECT
public:
    enum class Start {
        First,   // this copy runs: it holds the folder (or no lock can be made)
        Second,  // another copy runs on this folder: this one ends
    };
    enum class Answer {
        CameToFront,  // the running copy is in front now
        Busy,         // it took the request but did not answer in time
        NobodyThere,  // nothing listens
    };

    explicit OneCopy(const QString& programFolder, QObject* parent = nullptr);
    ~OneCopy() override;

    // Takes the folder for this copy, or asks the copy that has it to come to
    // the front. A lock whose holder does not listen (it is starting this
    // very moment, or it left a damaged lock file) is waited for briefly and
    // then taken over.
    Start claim();
    // How the running copy answered a second start.
    Answer answer() const { return answer_; }
    const ProgramFolderLock& lock() const { return lock_; }

    // Asks the copy listening at `socketPath` to come to the front, passing
    // this start's window-activation token along; waits at most `timeoutMs`
    // for its answer.
    static Answer askToFront(const QString& socketPath, int timeoutMs);

    // What a running copy does for a second start: the window comes out of
    // the minimised state and to the front, keeping full screen.
    static void bringToFront(QWidget& window, const QByteArray& activationToken);

signals:
    // A second start asked this copy to come to the front; the answer goes
    // back once the slots have run.
    void frontRequested(const QByteArray& activationToken);

private:
    void listen();

    ProgramFolderLock lock_;
    QLocalServer* server_ = nullptr;
    Answer answer_ = Answer::NobodyThere;
};

}  // namespace zk
