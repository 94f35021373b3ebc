// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/QuitOnSignal.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace zk {

namespace {
int pipeFds[2] = {-1, -1};

constexpr unsigned kGraceSeconds = 2;
volatile std::sig_atomic_t signalsSeen = 0;

// Only async-signal-safe work here: one byte into the pipe, and the alarm
// whose default action ends a run that does not finish in time.
void onSignal(int sig)
{
    if (signalsSeen != 0)
        ::_exit(128 + sig);
    signalsSeen = 1;
    ::alarm(kGraceSeconds);
    const char b = 1;
    [[maybe_unused]] auto n = ::write(pipeFds[0], &b, 1);
}
}  // namespace

QuitOnSignal::QuitOnSignal(QObject* parent) : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, pipeFds) != 0)
        return;
    notifier_ = new QSocketNotifier(pipeFds[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char b;
        [[maybe_unused]] auto n = ::read(pipeFds[1], &b, 1);
        emit signalled();
        // exit(), not quit(): quit() asks the windows first, and a modal box
        // open at this moment would keep the run alive.
        QCoreApplication::exit(0);
    });
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        sigaction(sig, &sa, nullptr);
}

QuitOnSignal::~QuitOnSignal()
{
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        std::signal(sig, SIG_DFL);
}

}  // namespace zk
