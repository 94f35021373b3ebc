// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Targets.h"

#include <cstdio>
#include <cstdlib>

namespace zk::fuzz {

namespace {
void abortWith(const char* what)
{
    std::fprintf(stderr, "fuzz property broken: %s\n", what);
    std::abort();
}
FailureHandler handler = abortWith;
}  // namespace

// A null handler restores the printing abort, so fail always has a handler to call.
void setFailureHandler(FailureHandler h) { handler = h ? h : abortWith; }
// Returns only if the installed handler returns; with the default the process aborts.
void fail(const char* what) { handler(what); }

}  // namespace zk::fuzz
