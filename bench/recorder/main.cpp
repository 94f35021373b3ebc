// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// bench-recorder: the two waits a parent feels when recording a take.
//  - from "Записать" to the first captured sample in the program's memory,
//    against the length of one device buffer (the least any capture can take);
//  - from the stop of a 10 s take to a take ready to play (captured rest
//    taken in, device closed, cleaned, written to its file), against writing
//    the same 10 s uncleaned (the least any "ready to play" can take).
// SDL's disk driver stands in for the microphone, fed a raw file: 10 s of a
// quiet room with a word in it. The first figure runs at the device's real
// pace; the 10 s take is captured faster than real time (1 ms per buffer),
// which changes nothing after the stop. Also the list of what a folder of
// 2,000 pictures without recordings lets a parent record, against listing
// the folder's pictures alone. --runs N (default 5), median quoted.
//
//   bench-recorder [--runs N]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "platform/WavFile.h"
#include "platform/media/SdlSoundRecorder.h"
#include "platform/Files.h"
#include "workshop/RecordingList.h"
#include "workshop/TakeSession.h"

using namespace zk;

namespace {

constexpr double kGoalFirstMs = 100;
constexpr double kGoalReadyMs = 150;
constexpr int kDeviceFrames = 512;

std::vector<std::int16_t> roomWithAWord(int ms)
{
    std::vector<std::int16_t> out(std::size_t(qint64(ms) * SoundRecorder::kRate / 1000));
    std::uint32_t seed = 1;
    for (std::size_t i = 0; i < out.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        double v = 30 * (double(seed >> 8) / double(1u << 24) * 2 - 1);
        const double t = double(i) / SoundRecorder::kRate;
        if (t > 3 && t < 3.6)
            v += 3000 * std::sin(2 * std::numbers::pi * 220 * t);
        out[i] = std::int16_t(std::lround(v));
    }
    return out;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void waitFor(const std::function<bool()>& done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int runs = 5;
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--runs")
            runs = std::max(1, atoi(argv[i + 1]));

    QTemporaryDir dir;
    const std::vector<std::int16_t> heard = roomWithAWord(11000);
    QFile raw(dir.filePath("heard.raw"));
    if (!raw.open(QIODevice::WriteOnly)
        || raw.write(reinterpret_cast<const char*>(heard.data()), qint64(heard.size() * 2)) != qint64(heard.size() * 2)) {
        fprintf(stderr, "bench-recorder: cannot write %s\n", qPrintable(raw.fileName()));
        return 1;
    }
    raw.close();
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILEIN", QFile::encodeName(raw.fileName()));
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(dir.filePath("played.raw")));

    SdlSoundRecorder mic;
    TakeSession session(mic);
    std::vector<double> first, ready, bare;
    for (int run = 0; run < runs; ++run) {
        // The device's own pace: one buffer of 512 frames every 11.6 ms.
        qunsetenv("SDL_DISKAUDIODELAY");
        QElapsedTimer t;
        t.start();
        if (!session.record()) {
            fprintf(stderr, "bench-recorder: %s\n", qPrintable(session.message()));
            return 1;
        }
        waitFor([&] { return !mic.samples().empty(); });
        first.push_back(t.nsecsElapsed() / 1e6);
        session.discard();

        qputenv("SDL_DISKAUDIODELAY", "1");
        session.record();
        waitFor([&] { return mic.samples().size() >= std::size_t(9990 * 44.1); });
        t.restart();
        session.finish();
        const QString failure = WriteFileSafely(dir.filePath("take.wav"), WavBytes(session.take().samples, 44100));
        ready.push_back(t.nsecsElapsed() / 1e6);
        if (!failure.isEmpty() || !session.hasTake()) {
            fprintf(stderr, "bench-recorder: the take did not come out: %s %s\n", qPrintable(failure),
                    qPrintable(session.message()));
            return 1;
        }
        t.restart();
        WriteFileSafely(dir.filePath("bare.wav"), WavBytes(mic.samples(), 44100));
        bare.push_back(t.nsecsElapsed() / 1e6);
        session.discard();
    }
    QDir().mkpath(dir.filePath("program/5"));
    for (int i = 0; i < 2000; ++i)
        QFile(dir.filePath(QStringLiteral("program/5/слово%1.jpg").arg(i))).open(QIODevice::WriteOnly);
    std::vector<double> listed, pictures;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        t.start();
        const qsizetype n = ListRecordings(dir.filePath("program/5"), dir.filePath("program")).size();
        listed.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        const qsizetype m = files::list(dir.filePath("program/5"), QStringLiteral("*.jpg")).size();
        pictures.push_back(t.nsecsElapsed() / 1e6);
        if (n < m) {
            fprintf(stderr, "bench-recorder: %lld items for %lld pictures\n", (long long)n, (long long)m);
            return 1;
        }
    }

    const double buffer = kDeviceFrames * 1000.0 / SoundRecorder::kRate;
    printf("SDL disk driver, %d runs, medians.\n", runs);
    printf("\"Записать\" to the first sample in memory: %7.1f ms (one device buffer %.1f ms, ratio %.1f; goal <= %.0f ms)\n",
           median(first), buffer, median(first) / buffer, kGoalFirstMs);
    printf("stop of a 10 s take to ready to play:    %7.1f ms (writing it uncleaned %.1f ms, ratio %.1f; goal <= %.0f ms)\n",
           median(ready), median(bare), median(ready) / median(bare), kGoalReadyMs);
    printf("recordings of 2,000 pictures listed:     %7.1f ms (listing the pictures %.1f ms, ratio %.1f)\n",
           median(listed), median(pictures), median(listed) / median(pictures));
    printf("each run, first sample:");
    for (double v : first)
        printf(" %.1f", v);
    printf(" ms\neach run, ready:       ");
    for (double v : ready)
        printf(" %.1f", v);
    printf(" ms\n");
    return 0;
}
