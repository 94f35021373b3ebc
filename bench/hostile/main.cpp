// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Time and peak memory for each hostile input, each in a process of its own
// (forked from this one), next to the same figures for a child that does
// nothing and for a start-up with an ordinary settings file.
// Usage: bench-hostile  (prints one line per input)
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <functional>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/MainWindow.h"
#include "platform/Failure.h"
#include "platform/Files.h"
#include "platform/Ini.h"
#include "platform/media/PictureDecoder.h"
#include "platform/media/SdlSoundPlayer.h"
#include "settings/SettingsStore.h"
#include "../../tests/support/HostileBytes.h"

using namespace zk;

namespace {

QTemporaryDir* scratch;

QString put(const QString& name, const QByteArray& bytes)
{
    const QString path = scratch->filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

using namespace zk::hostile;

QByteArray bmpHeader(qint32 width, qint32 height, quint16 bits)
{
    return hostile::bmpHeader(width, height, bits, 0, QByteArray(4096, 'x'));
}

// A common folder whose sys.ini holds `unknownKeys` keys the game never reads.
QString programWithLargeSettings(const QString& name, int unknownKeys)
{
    QByteArray ini = "[SETTINGS]\r\nCellTabl=4 X 4\r\nSaveFolderName=0\r\n";
    for (int i = 0; i < unknownKeys; ++i)
        ini += "UnknownKey" + QByteArray::number(i) + "=some value that nobody reads, padded out to a hundred bytes..\r\n";
    put(name + "/1/sys.ini", ini);
    return scratch->filePath(name);
}

// The window of a program folder: built, settings loaded, shown, first activation run.
void startUp(const QString& program)
{
    MainWindow w(MainWindowServices::real(program));
    w.LoadStartSettings();
    w.show();
    while (!w.firstActivationDone())
        QCoreApplication::processEvents();
}

void settle(const std::function<void()>& work)
{
    try {
        work();
    } catch (const Failure&) {
    }
}

struct Result {
    double ms = 0;
    double cpuMs = 0;  // user and system time: less moved by other work on the machine
    long peakKb = 0;
};

// Runs `work` in a forked child: its wall time and its peak resident memory.
Result measure(const std::function<void()>& work)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        QElapsedTimer clock;
        clock.start();
        settle(work);
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        [[maybe_unused]] auto n = ::write(pipeFds[1], &ms, sizeof ms);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    Result r;
    [[maybe_unused]] auto n = ::read(pipeFds[0], &r.ms, sizeof r.ms);
    ::close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    r.peakKb = usage.ru_maxrss;
    r.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
              + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    return r;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    scratch = &dir;
    const FilePictureDecoder decoder;
    auto picture = [&](const QString& path) {
        return [&decoder, path] {
            decoder.decode(path, QSize(120, 90));
            decoder.decode(path, QSize());
        };
    };
    // `work` on the settings of the program folder `program`.
    auto withStore = [](const QString& program, std::function<void(SettingsStore&, FolderState&)> work) {
        return [program, work] {
            Settings settings;
            FolderState folders = FolderState::startingIn(program);
            HistoryList history;
            SettingsHost host;
            SettingsStore store(settings, folders, history, host);
            work(store, folders);
        };
    };
    auto load = [&](const QString& program) {
        return withStore(program, [](SettingsStore& store, FolderState&) {
            settle([&] { store.LoadSettings(); });
            settle([&] { store.FolderToResume(); });
            settle([&] { store.SaveExitState(); });
        });
    };
    // The exit save alone, of a last folder the file does not hold yet: the
    // write a log-out has two seconds for.
    auto save = [&](const QString& program) {
        return withStore(program, [program](SettingsStore& store, FolderState& folders) {
            folders.GameFolder = program + QStringLiteral("/%1").arg(QDateTime::currentMSecsSinceEpoch());
            store.SaveExitState();
        });
    };

    std::mt19937 random(1);
    QByteArray noise(1 << 20, '\0');
    for (char& c : noise)
        c = char(random());
    put("noise/1/sys.ini", noise);
    QDir(dir.path()).mkpath("zero/1");
    QFile::link("/dev/zero", dir.filePath("zero/1/sys.ini"));
    QDir(dir.path()).mkpath("many");
    for (int i = 0; i < 20000; ++i)
        put(QStringLiteral("many/p%1.jpg").arg(i), QByteArray());
    const QString ordinary = programWithLargeSettings("ordinary", 0);
    const QString large = programWithLargeSettings("large", 650000);
    std::printf("large sys.ini: %.1f MB\n", double(QFileInfo(large + "/1/sys.ini").size()) / (1 << 20));

    const std::pair<const char*, std::function<void()>> cases[] = {
        {"nothing (baseline)", [] {}},
        {"JPEG claiming 65535x65535", picture(put("a.jpg", jpegClaiming(65535, 65535)))},
        {"JPEG claiming 7000x7000 (within bounds)", picture(put("b.jpg", jpegClaiming(7000, 7000)))},
        {"BMP claiming 65535x65535", picture(put("c.bmp", bmpHeader(65535, 65535, 24)))},
        {"BMP claiming 7000x7000x32 (within bounds)", picture(put("d.bmp", bmpHeader(7000, 7000, 32)))},
        {"BMP of negative width", picture(put("e.bmp", bmpHeader(-7000, 7000, 24)))},
        {"BMP of width 2^31-1", picture(put("f.bmp", bmpHeader(0x7fffffff, 2, 32)))},
        {"0-byte .jpg", picture(put("g.jpg", ""))},
        {"text named .jpg", picture(put("h.jpg", "not a picture\n"))},
        {"folder of 20,000 files: list", [&] { files::list(dir.filePath("many"), "*.jpg"); }},
        {"0-byte sound", [&] { SdlSoundPlayer().Play(put("s.wav", "")); }},
        {"text named .mp3", [&] { SdlSoundPlayer().Play(put("s.mp3", QByteArray("not a sound\n").repeated(100))); }},
        {"sys.ini of 1 MB random bytes: load, resume, save", load(dir.filePath("noise"))},
        {"sys.ini linked to /dev/zero: load, resume, save", load(dir.filePath("zero"))},
        {"ordinary sys.ini: load, resume, save", load(ordinary)},
        {"50 MB sys.ini: load, resume, save", load(large)},
        {"ordinary sys.ini: exit save", save(ordinary)},
        {"50 MB sys.ini: exit save", save(large)},
        {"start-up, ordinary sys.ini", [&] { startUp(ordinary); }},
        {"start-up, 50 MB sys.ini", [&] { startUp(large); }},
    };
    long baseKb = 0;
    // ZK_BENCH_ONLY=<words> measures only the inputs whose name holds them.
    const QString only = qEnvironmentVariable("ZK_BENCH_ONLY");
    for (const auto& [name, work] : cases) {
        if (!only.isEmpty() && !QString::fromUtf8(name).contains(only) && baseKb)
            continue;
        const Result r = measure(work);
        if (!baseKb)
            baseKb = r.peakKb;
        std::printf("%-50s %8.1f ms (CPU %7.1f ms)  peak %7.1f MB (+%.1f MB over the idle child)\n", name, r.ms,
                    r.cpuMs, r.peakKb / 1024.0, (r.peakKb - baseKb) / 1024.0);
        std::fflush(stdout);
    }
    return 0;
}
