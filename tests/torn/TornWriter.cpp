// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A write loop for the torn-write test: saves the exit state (last folder and
// history) into FOLDER/1/sys.ini and a record into FOLDER/5/sys.ini, version
// after version, until it is killed. Version n writes "n-<i>" as History<i>,
// FOLDER/n as the last folder and n clicks as the record.
// With --once FOLDER it saves the exit state once and prints a failure to
// standard error (exit status 1).
#include <QCoreApplication>
#include <QDir>

#include <cstdio>

#include "folders/FolderState.h"
#include "folders/History.h"
#include "memory/Records.h"
#include "platform/Failure.h"
#include "platform/Ini.h"
#include "settings/SettingsStore.h"

using namespace zk;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool once = argc == 3 && QByteArray(argv[1]) == "--once";
    if (argc != 2 && !once)
        return 2;
    const QString program = QString::fromLocal8Bit(argv[argc - 1]);
    Settings settings;
    FolderState folders = FolderState::startingIn(program);
    HistoryList history;
    SettingsHost host;
    SettingsStore store(settings, folders, history, host);
    if (once) {
        for (int i = HistoryList::Size; i >= 1; --i)
            AddToHistory(history, QStringLiteral("once-%1").arg(i));
        try {
            store.SaveExitState();
        } catch (const Failure& f) {
            std::fprintf(stderr, "%s\n", f.what());
            return 1;
        }
        return 0;
    }
    for (qint64 n = 1;; ++n) {
        folders.GameFolder = QStringLiteral("%1/%2").arg(program).arg(n);
        // Played last to first, so that History1 is "n-1".
        for (int i = HistoryList::Size; i >= 1; --i)
            AddToHistory(history, QStringLiteral("%1-%2").arg(n).arg(i));
        store.SaveExitState();
        IniFile(program + QStringLiteral("/5/sys.ini"))
            .write(QStringLiteral("SETTINGS"), QStringLiteral("R4x4"), RecordText(int(n), int(n % 3600)));
        if (n == 1) {
            std::printf("writing\n");
            std::fflush(stdout);
        }
    }
}
