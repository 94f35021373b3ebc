// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Lock files for state that several copies of the program share.
//
// A settings file may be written by other copies of the program: a second
// window on this computer, or other computers of a school lab playing one
// shared program folder. Each read-change-write of such a file holds a
// SettingsFileLock, reads the file again under it and changes only its own
// keys, so no copy replaces what another wrote meanwhile.
#include <QLockFile>
#include <QString>

namespace zk {

class SettingsFileLock {
public:
    static constexpr int WaitMs = 2000;
    // A lock file older than this is taken over: its copy is gone (on another
    // computer, where its process cannot be looked up). A lock of a process
    // of this computer that no longer runs is taken over at once.
    static constexpr int StaleMs = 30000;
    // A copy killed between making the lock file and writing its name into
    // it leaves the file empty. A live copy writes its name at once, so an
    // empty lock file older than this is taken over without waiting StaleMs.
    static constexpr int EmptyLockMs = 1000;

    // Takes the lock of `settingsFile`, waiting at most `waitMs` while another
    // copy holds it. Never throws: without the lock the caller writes anyway
    // (a lab never blocks a child on a lock), and waitedOut() says whether
    // that was because another copy held it too long.
    explicit SettingsFileLock(const QString& settingsFile, int waitMs = WaitMs);
    // Releases the lock: the lock file is removed.
    ~SettingsFileLock() = default;
    SettingsFileLock(const SettingsFileLock&) = delete;
    SettingsFileLock& operator=(const SettingsFileLock&) = delete;

    bool held() const { return lock_.isLocked(); }
    // True when another copy held the lock for the whole wait.
    bool waitedOut() const { return waitedOut_; }

    // The lock file of `settingsFile`: beside it (in its folder found
    // ignoring letter case), its name in lower case plus ".lock", so that
    // copies spelling the name differently share one lock.
    static QString LockFileOf(const QString& settingsFile);
    // What the status line says when a write went ahead without the lock.
    static QString WaitedOutMessage();

private:
    // Removes the lock file when it is an empty one older than EmptyLockMs;
    // true when it was removed and the lock may be tried again.
    bool removeEmptyLock();

    QLockFile lock_;
    bool waitedOut_ = false;
};

// The lock of one running copy of the program per program folder and user:
// a lock file in the user's runtime folder, named after the program folder.
// Held for the whole run; a lock left by a copy that no longer runs is taken
// over at once.
class ProgramFolderLock {
public:
    // `runtimeFolder` empty: $XDG_RUNTIME_DIR, else the temporary folder.
    explicit ProgramFolderLock(const QString& programFolder, const QString& runtimeFolder = QString());
    ProgramFolderLock(const ProgramFolderLock&) = delete;
    ProgramFolderLock& operator=(const ProgramFolderLock&) = delete;

    // True when this copy now holds the lock; false while another running
    // copy holds it (or the lock file cannot be made: then nothing stops
    // this copy, see mayRun()).
    bool tryTake();
    // After tryTake() failed: whether this copy may run all the same because
    // the lock cannot be made at all (no writable runtime folder).
    bool mayRun() const { return lock_.error() != QLockFile::LockFailedError; }
    // Removes a lock file whose holder does not answer and takes the lock.
    bool takeOver();
    bool held() const { return lock_.isLocked(); }

    const QString& lockFile() const { return lockPath_; }
    // Where the holder listens for "come to the front".
    const QString& socketPath() const { return socketPath_; }

    // The program folder with links followed; for a folder that does not
    // exist yet, its nearest existing ancestor resolved and the rest as given.
    static QString CanonicalFolder(const QString& folder);
    // The name both files take: the user and a hash of the canonical folder.
    static QString NameFor(const QString& programFolder);
    static QString RuntimeFolder();

private:
    QString lockPath_;
    QString socketPath_;
    QLockFile lock_;
};

}  // namespace zk
