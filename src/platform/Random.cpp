// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Random.h"

#include <chrono>

namespace zk {

std::uint32_t SeededRandom::clockSeed()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Keeps only the low 32 bits of microseconds since the epoch; these change every microsecond
    // between starts.
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

}  // namespace zk
