// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// bench-onecopy: how long a second start on a program folder that a running
// copy plays takes to bring that copy to the front and end. Baselines of the
// same run: a start that ends at once (its program folder does not exist),
// and the front request alone, sent from this process.
//   bench-onecopy [STARTS]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <vector>

#include "app/OneCopy.h"

using namespace zk;

namespace {

QProcessEnvironment environment(const QString& runtime)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("SDL_AUDIODRIVER", "dummy");
    env.insert("XDG_RUNTIME_DIR", runtime);
    return env;
}

// Wall time of one start of the program on `folder` until it ends.
double timedStart(const QString& folder, const QString& runtime, int* exitCode)
{
    QProcess p;
    p.setProcessEnvironment(environment(runtime));
    QElapsedTimer t;
    t.start();
    p.start(ZK_EXECUTABLE, {folder});
    p.waitForFinished(30000);
    *exitCode = p.exitCode();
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
    const int starts = argc > 1 ? std::max(3, atoi(argv[1])) : 15;
    QTemporaryDir program, runtime;
    QDir(program.path()).mkpath("1");

    QProcess first;
    first.setProcessEnvironment(environment(runtime.path()));
    first.start(ZK_EXECUTABLE, {program.path()});
    const ProgramFolderLock lock(program.path(), runtime.path());
    for (int i = 0; i < 200 && !QFile::exists(lock.socketPath()); ++i)
        QThread::msleep(50);
    QThread::msleep(2000);  // its window is up and idle

    std::vector<double> second, quick, request;
    int failures = 0;
    for (int i = 0; i < starts; ++i) {
        int code = -1;
        second.push_back(timedStart(program.path(), runtime.path(), &code));
        failures += code != 0;
        quick.push_back(timedStart(program.filePath("missing"), runtime.path(), &code));
        QElapsedTimer t;
        t.start();
        failures += OneCopy::askToFront(lock.socketPath(), 5000) != OneCopy::Answer::CameToFront;
        request.push_back(t.nsecsElapsed() / 1e6);
    }
    const double s = median(second), q = median(quick), r = median(request);
    std::printf("second start on a played folder, median of %d\n", starts);
    std::printf("  a start that ends at once (baseline)  %8.1f ms\n", q);
    std::printf("  second start, first copy in front     %8.1f ms   ratio %.2f  (goal <= 300 ms)\n", s, s / q);
    std::printf("  the front request and answer alone     %8.1f ms\n", r);
    if (failures)
        std::printf("  %d starts or requests failed\n", failures);
    ::kill(pid_t(first.processId()), SIGTERM);
    first.waitForFinished(10000);
    return failures ? 1 : 0;
}
