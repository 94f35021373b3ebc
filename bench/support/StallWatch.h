// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The longest stretch between two events the GUI thread handled, in wall
// clock and in the thread's own CPU time: on a shared machine the first
// also holds the time slices other processes took, the second only the
// window's own work. A timer asks to be served every 10 ms meanwhile.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <algorithm>
#include <ctime>

namespace zk::bench {

inline double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

class StallWatch : public QObject {
public:
    StallWatch()
    {
        qApp->installEventFilter(this);
        startTimer(10, Qt::PreciseTimer);
        clock_.start();
        last_ = clock_.elapsed();
        lastCpu_ = threadCpuMs();
    }
    ~StallWatch() override { qApp->removeEventFilter(this); }
    qint64 longest() const { return std::max(gap_, clock_.elapsed() - last_); }
    double longestCpu() const { return std::max(cpuGap_, threadCpuMs() - lastCpu_); }

protected:
    bool eventFilter(QObject*, QEvent*) override
    {
        const qint64 now = clock_.elapsed();
        gap_ = std::max(gap_, now - last_);
        last_ = now;
        const double cpu = threadCpuMs();
        cpuGap_ = std::max(cpuGap_, cpu - lastCpu_);
        lastCpu_ = cpu;
        return false;
    }
    void timerEvent(QTimerEvent*) override {}

private:
    QElapsedTimer clock_;
    qint64 last_ = 0, gap_ = 0;
    double lastCpu_ = 0, cpuGap_ = 0;
};

}  // namespace zk::bench
