// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// bench-sharedwrite: what the lock of a shared settings file adds to a game
// end's record write. The baseline is the same read-compare-write of the
// record without the lock, on the same file, in the same run.
//   bench-sharedwrite [FOLDER] [WRITES]
// FOLDER (default: a temporary folder) should lie on the disk to measure.
#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <optional>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "memory/Records.h"
#include "platform/FileLock.h"
#include "platform/Ini.h"

using namespace zk;

namespace {

// A game folder's file as the settings dialog leaves it, with a few records.
void prepare(const QString& file)
{
    IniFile ini(file);
    QList<std::pair<QString, QString>> values;
    for (int i = 0; i < 45; ++i)
        values.append({QStringLiteral("Key%1").arg(i), QStringLiteral("%1").arg(i % 2)});
    for (const char* key : {"R2x2", "R3x4", "R4x4", "R6x6"})
        values.append({QString::fromLatin1(key), RecordText(40, 90 * 3600)});
    ini.write(QStringLiteral("SETTINGS"), values);
}

// One game end: the stored record read, compared, and a better one written.
void recordWrite(const QString& file, int game, bool locked)
{
    std::optional<SettingsFileLock> lock;
    if (locked)
        lock.emplace(file);
    IniFile ini(file);
    const std::optional<Record> stored = ParseRecord(ini.read("SETTINGS", "R4x4", "нет"));
    // Each result a second faster than the last, so every game end writes.
    const int seconds = 90 * 3600 - 1 - game;
    if (!stored || BeatsRecord(20, seconds, *stored))
        ini.write("SETTINGS", "R4x4", RecordText(20, seconds));
}

// One small file made, flushed to the disk and removed: what the lock file
// costs at the least, as QLockFile flushes it.
double syncedFileMs(const QString& path)
{
    QElapsedTimer t;
    t.start();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return 0;
    [[maybe_unused]] const auto n = ::write(fd, "1\n", 2);
    ::fdatasync(fd);
    ::close(fd);
    ::unlink(QFile::encodeName(path).constData());
    return t.nsecsElapsed() / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temp;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temp.path();
    const int writes = argc > 2 ? std::max(10, atoi(argv[2])) : 500;
    QDir().mkpath(folder);
    const QString file = folder + QStringLiteral("/sys.ini");
    prepare(file);

    std::vector<double> bare, locked, lockOnly, synced;
    QElapsedTimer t;
    for (int game = 0; game < writes; ++game) {
        // Interleaved, so that both see the same disk and cache.
        t.start();
        recordWrite(file, 2 * game, false);
        bare.push_back(t.nsecsElapsed() / 1e6);
        t.start();
        recordWrite(file, 2 * game + 1, true);
        locked.push_back(t.nsecsElapsed() / 1e6);
        t.start();
        { const SettingsFileLock lock(file); }
        lockOnly.push_back(t.nsecsElapsed() / 1e6);
        synced.push_back(syncedFileMs(folder + QStringLiteral("/synced.tmp")));
    }
    const double b = median(bare), l = median(locked), o = median(lockOnly);
    std::printf("record write at a game end, median of %d, folder %s\n", writes, qPrintable(folder));
    std::printf("  without lock (baseline)  %8.3f ms\n", b);
    std::printf("  with lock                %8.3f ms   ratio %.2f\n", l, l / b);
    std::printf("  added by the lock        %8.3f ms   (take and release alone: %.3f ms; goal <= 5 ms)\n",
                l - b, o);
    std::printf("  a small file flushed to disk alone  %.3f ms (the lock file's share of it)\n", median(synced));
    QFile::remove(file);
    return 0;
}
