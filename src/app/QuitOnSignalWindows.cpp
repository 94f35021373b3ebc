// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Windows has no signals to turn into a quit: a log-off or shut-down reaches
// the program as a close of its window and the end of the session, which Qt
// turns into the same orderly quit, and a program without a console gets no
// Ctrl+C. Nothing to install.
#include "app/QuitOnSignal.h"

namespace zk {

QuitOnSignal::QuitOnSignal(QObject* parent) : QObject(parent) {}

QuitOnSignal::~QuitOnSignal() = default;

}  // namespace zk
