// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Time, record texts and the record gauge of the memory game.
#include <QString>
#include <optional>

namespace zk {

// "hh:mm:ss", each part at least two digits; hours keep all their digits.
QString ClockText(int seconds);
// "37 кликов за время 00:02:15"
QString RecordText(int clicks, int seconds);

struct Record {
    int clicks = 0;
    int seconds = 0;
};
// Clicks are the number before the first blank; the time is the eight
// characters starting two before the first ":", as hh:mm:ss. A text that
// cannot be read so ("нет", "", garbage) gives no record.
std::optional<Record> ParseRecord(const QString& text);
// A result beats a record with no more clicks and strictly less time.
bool BeatsRecord(int clicks, int seconds, const Record& record);
// What the parent is told when the record could not be stored in the
// settings file `file`: in Russian, with the reason the system shows.
QString RecordNotWritten(const QString& file);

// A colour as RGB; the core has no QtGui.
struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

struct GaugeLook {
    int maximum = 1000;
    int progress = 0;
    Rgb fore;
    Rgb back;
    bool operator==(const GaugeLook&) const = default;
};

// The record gauge: recomputes the look from the record text shown and the
// game's counters. Remembers the counters of its last computation, which
// start unset and survive game starts.
class RecordGauge {
public:
    // `look` is the gauge's current look; returns the new one.
    GaugeLook update(const GaugeLook& look, const QString& recordText, bool wordGame, int clicks, int seconds);
    // The same with the record already read (none: no record, or unreadable).
    GaugeLook update(const GaugeLook& look, const std::optional<Record>& record, bool wordGame, int clicks,
                     int seconds);

private:
    std::optional<int> lastClicks_;
    std::optional<int> lastSeconds_;
};

inline constexpr Rgb GaugeGreen{0, 128, 0};
inline constexpr Rgb GaugeBlue{0, 0, 255};
inline constexpr Rgb GaugeRed{255, 0, 0};
inline constexpr Rgb GaugeGrey{128, 128, 128};
inline constexpr Rgb GaugeWhite{255, 255, 255};

}  // namespace zk
