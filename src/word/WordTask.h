// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The word task: which picture of the game folder comes next, the word it
// carries, its parts, and which tile shows which part or extra letter. Kept
// between tasks, so that pictures follow the folder's order and the previous
// picture does not come back at once.
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "folders/FolderState.h"
#include "platform/Random.h"
#include "settings/Settings.h"
#include "word/WordLayout.h"

namespace zk {

// The eligible pictures of `folder`: the matches of "*.jpg", then of "*.bmp",
// each by name (files::nameLess), whose word is not empty, which are not the
// card back "1.jpg" in any letter case, and, when `maxLength` is given, whose
// word has at most that many characters. At most kWordListLimit names.
QStringList ListWordFiles(const QString& folder, std::optional<int> maxLength);

// The message shown when a folder has no eligible picture. `sizeText` is the
// word-length field as the settings hold it; `limitOn` whether it applies.
QString NoWordFilesText(const QString& folder, bool limitOn, const QString& sizeText);

// Which TileNumber shows which part: entry i (0-based) of the result is the
// tile of part i for i < parts, and of extra tile i - parts for the next
// `extras` entries. The word's tiles always lie in the right-hand block
// (numbers 1..25); extras fill that block first. `extras` is bounded so
// that parts + extras <= 34. Precondition: parts <= 12.
std::array<int, WordLayout::TileCount> DealTilePlaces(int parts, int extras, RandomSource& random);

// The letters on the board that hint at the word's length: with the hint on,
// as many slots as the word has characters, else all 12.
inline int VisibleSlots(bool hintOn, int wordLength)
{
    return hintOn ? std::min(wordLength, WordLayout::SlotCount) : WordLayout::SlotCount;
}

// The outcome of one set-up.
struct WordSetUp {
    bool ok = false;
    QString error;                 // the message when no picture is eligible
    bool restartProgress = false;  // the word comes from another folder than the last one
    QString picture;               // the chosen file name (in the tile letter case)
    // Text of each tile by TileNumber - 1; empty leaves the tile hidden.
    std::array<QString, WordLayout::TileCount> tileText{};
};

class WordTask {
public:
    QString TaskWord;
    QStringList WordParts;
    QString WordFileBase;
    QString CurrentPictureFile = QStringLiteral("??");
    bool ReplayWord = false;
    int FileIndex = -1;
    QString ListedFolder;
    QStringList WordFileList;

    // Chooses the next picture of folders.GameFolder and deals its tiles, as
    // the settings say; a number option that is no number counts as its
    // default.
    WordSetUp SetUp(const Settings& s, const FolderState& folders, RandomSource& random);

    // The known syllables of the program folder's "18", read on first use
    // and kept for the run, even when empty.
    const QStringList& SyllableList(const QString& programFolder);

    // The picture just chosen in folders.GameFolder cannot be shown: it leaves
    // the list for as long as the file stays as it is (replaced, it is tried
    // again), and in ordered choice the next SetUp takes the picture that
    // followed it.
    void LeaveOut(const FolderState& folders);

private:
    // Whether `name` of `folder` was left out (letter case ignored).
    bool leftOut(const QString& folder, const QString& name) const;
    QSet<QString> leftOut_;

    bool listedOnce_ = false;
    bool setUpBefore_ = false;
    std::optional<QStringList> syllables_;
};

}  // namespace zk
