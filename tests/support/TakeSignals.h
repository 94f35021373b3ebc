// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Takes made of pieces, as a microphone would give them: room noise at a
// level, a voice (a 220 Hz tone) at a level, a click, a voice cut at full
// scale. Levels in dBFS; the noise is the same on every run.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace zk::test {

enum class Piece { Noise, Voice, Click, ClippedVoice, Zero };

struct Segment {
    Piece piece;
    int ms;
    double dbfs = -60;
};

inline std::vector<std::int16_t> makeTake(const std::vector<Segment>& segments, int rate = 44100)
{
    std::vector<std::int16_t> out;
    std::uint32_t seed = 12345;
    for (const Segment& s : segments) {
        const int n = int(std::int64_t(s.ms) * rate / 1000);
        const double amplitude = 32767.0 * std::pow(10.0, s.dbfs / 20);
        for (int i = 0; i < n; ++i) {
            double v = 0;
            switch (s.piece) {
            case Piece::Noise:
                seed = seed * 1664525u + 1013904223u;
                // Uniform noise: its RMS is amplitude / sqrt(3).
                v = amplitude * (double(seed >> 8) / double(1u << 24) * 2 - 1);
                break;
            case Piece::Voice:
                v = amplitude * std::sin(2 * std::numbers::pi * 220 * i / rate);
                break;
            case Piece::Click:
                v = i < rate / 500 ? amplitude : 0;  // 2 ms
                break;
            case Piece::ClippedVoice:
                v = std::clamp(2 * 32767.0 * std::sin(2 * std::numbers::pi * 220 * i / rate), -32768.0, 32767.0);
                break;
            case Piece::Zero:
                break;
            }
            out.push_back(std::int16_t(std::lround(std::clamp(v, -32768.0, 32767.0))));
        }
    }
    return out;
}

}  // namespace zk::test
