// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The progress line of the word game: one step per game start that is not a
// replay, up to its maximum, where the locks may be released.
namespace zk {

struct ProgressLine {
    int maximum = 17;
    int progress = 0;
};

// The line after a game start: `maximum` is the new one (LenColorLine + 1);
// the progress keeps within it and grows by one unless the word is replayed.
inline ProgressLine ProgressAfterStart(ProgressLine line, int maximum, bool replay)
{
    line.maximum = maximum;
    if (line.progress > maximum)
        line.progress = maximum;
    if (line.progress < line.maximum && !replay)
        ++line.progress;
    return line;
}

// The menu lock, full screen and the hidden folder strip are released when
// the line is full and the option says so.
inline bool ReleasesLocks(const ProgressLine& line, bool unlockAll)
{
    return unlockAll && line.progress == line.maximum;
}

}  // namespace zk
