// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The program's one random source. Every random choice (deal, praise, word
// game) draws from the same instance so a seeded source replays a whole run.
#include <cstdint>
#include <random>

namespace zk {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A whole number from lo to hi - 1; hi itself is never drawn.
    // Precondition: lo < hi.
    virtual int below(int lo, int hi) = 0;
};

class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}
    // Seeded from the clock, as at program start.
    static std::uint32_t clockSeed();
    int below(int lo, int hi) override
    {
        // Plain modulo over a standard-defined engine: the same seed gives the
        // same deal with every compiler (the bias is below 1e-5 for our ranges).
        return lo + static_cast<int>(engine_() % static_cast<std::uint32_t>(hi - lo));
    }

private:
    std::mt19937 engine_;
};

}  // namespace zk
