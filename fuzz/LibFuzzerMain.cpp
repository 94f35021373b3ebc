// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One libFuzzer executable per target; ZK_FUZZ_ENTRY names its entry.
#include "Targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return zk::fuzz::ZK_FUZZ_ENTRY(data, size);
}
