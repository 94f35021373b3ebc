// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "word/WordTask.h"

#include "platform/FileStamp.h"

#include <QDir>
#include <algorithm>
#include <utility>

#include "platform/Failure.h"
#include "platform/Files.h"
#include "platform/PictureNames.h"
#include "word/WordText.h"

namespace zk {

QStringList ListWordFiles(const QString& folder, std::optional<int> maxLength)
{
    QStringList out;
    // All matching "*.jpg" names are taken before any "*.bmp", and kWordListLimit counts the two
    // patterns together.
    for (const QString& pattern : {QStringLiteral("*.jpg"), QStringLiteral("*.bmp")}) {
        // By name, as a parent reads them, whatever order the disk keeps
        // them in; names that carry no word do not count towards the bound.
        QStringList names = files::list(folder, pattern, std::numeric_limits<int>::max());
        std::sort(names.begin(), names.end(), files::nameLess);
        for (const QString& name : names) {
            if (out.size() >= kWordListLimit)
                return out;
            const QString word = WordFromFileName(name);
            // Names without a word, and the card back, are skipped before the length test.
            if (word.isEmpty() || IsCardBackName(name))
                continue;
            if (maxLength && word.size() > *maxLength)
                continue;
            out << name;
        }
    }
    return out;
}

QString NoWordFilesText(const QString& folder, bool limitOn, const QString& sizeText)
{
    const QString f = QDir::toNativeSeparators(folder);
    const QString tail = QStringLiteral("\n(не считать файл \"1.jpg\")");
    if (limitOn)
        return QStringLiteral("Не найдены Файлы *.jpg (*.bmp) длиной не более %1 в папке \"%2\"").arg(sizeText, f) +
               tail + QStringLiteral("\nУвеличьте длину слова в настройках");
    return QStringLiteral("Не найдены Файлы *.jpg (*.bmp) в папке \"%1\"").arg(f) + tail;
}

std::array<int, WordLayout::TileCount> DealTilePlaces(int parts, int extras, RandomSource& random)
{
    constexpr int n = WordLayout::TileCount;
    std::array<int, n> seq{};
    // The sequence starts as 1..34, so before the shuffles entry i names tile i + 1.
    for (int i = 0; i < n; ++i)
        seq[i] = i + 1;
    // The word's places: the draws end at 23, so the entry at 24 moves only
    // when its own turn comes; places 26..34 never take part.
    for (int p = 0; p < 25; ++p)
        std::swap(seq[p], seq[random.below(0, 24)]);
    // These extra pair swaps mix the same front range again; a draw with a == b changes nothing.
    for (int i = 0; i < 25; ++i) {
        const int a = random.below(0, 24);
        const int b = random.below(0, 24);
        std::swap(seq[a], seq[b]);
    }
    if (extras <= 0)
        return seq;
    // The extras' places: the free places of the block first, then 26, 27, ...
    const int total = std::min(parts + extras, n);
    const int upper = std::max(total, 25);
    // Entries below `parts` are never drawn here, so the word's places dealt above stay as they
    // are.
    for (int p = parts; p < upper; ++p)
        std::swap(seq[p], seq[random.below(parts, upper - 1)]);
    for (int i = 0; i < upper - parts; ++i) {
        const int a = random.below(parts, upper - 1);
        const int b = random.below(parts, upper - 1);
        std::swap(seq[a], seq[b]);
    }
    return seq;
}

namespace {

// A picture as it is now, its name in any letter case.
QString leftOutKey(const QString& path)
{
    const QString found = files::resolveFile(path);
    // The stamp of the file as the disk spells it, falling back to the joined path, lowered so
    // that letter case never makes two keys for one picture.
    return FileStamp(found.isEmpty() ? path : found).toLower();
}

}  // namespace

bool WordTask::leftOut(const QString& folder, const QString& name) const
{
    // An empty set answers without touching the disk, so the common case costs no file lookups.
    return !leftOut_.isEmpty() && leftOut_.contains(leftOutKey(files::join(folder, name)));
}

void WordTask::LeaveOut(const FolderState& folders)
{
    // The key is stored even when the picture is not in the list, so the next rebuild in SetUp
    // filters it out.
    leftOut_.insert(leftOutKey(files::join(folders.GameFolder, CurrentPictureFile)));
    qsizetype found = -1;
    for (qsizetype i = 0; i < WordFileList.size() && found < 0; ++i)
        if (WordFileList[i].compare(CurrentPictureFile, Qt::CaseInsensitive) == 0)
            found = i;
    // Not in the list (a replayed picture): the list is made again without it.
    if (found < 0) {
        FileIndex = -1;
        return;
    }
    // Removing shifts later names down by one; stepping FileIndex back keeps SetUp's "+1" on the
    // picture that followed. Example: [a, b, c] with FileIndex 1 and b removed gives FileIndex 0,
    // and the next SetUp takes index 1, which is c; removing index 0 wraps FileIndex to the last
    // index so the next step lands on 0.
    WordFileList.removeAt(found);
    if (WordFileList.isEmpty())
        FileIndex = -1;
    else if (FileIndex >= found)
        FileIndex = FileIndex == 0 ? int(WordFileList.size()) - 1 : FileIndex - 1;
}

const QStringList& WordTask::SyllableList(const QString& programFolder)
{
    // The optional tells "not read yet" from "read and empty", so an empty folder is read only
    // once.
    if (!syllables_)
        syllables_ = LoadSyllableList(files::join(programFolder, QStringLiteral("18")));
    return *syllables_;
}

WordSetUp WordTask::SetUp(const Settings& s, const FolderState& folders, RandomSource& random)
{
    WordSetUp out;
    const QString& folder = folders.GameFolder;
    const bool lower = s.DivineWordLowerCase;
    std::optional<int> maxLength;
    if (s.DivineWordSizeWord)
        maxLength = NumberOf(s, Key::DivineWordSizeWordCol);

    // Random order: -1 makes every SetUp rebuild the list and draw a random start.
    if (!s.DivineFileOrder)
        FileIndex = -1;
    // The first call only records the folder, so it never asks for a progress restart.
    if (!listedOnce_) {
        ListedFolder = folder;
        listedOnce_ = true;
    }
    if (ListedFolder != folder) {
        FileIndex = -1;
        out.restartProgress = true;
    }
    if (FileIndex == -1)
        ListedFolder = folder;

    // Each pass ends with a word within the length limit, or rebuilds the
    // list under that limit; the second pass therefore always ends.
    for (;;) {
        if (FileIndex == -1) {
            WordFileList = ListWordFiles(folder, maxLength);
            WordFileList.removeIf([&](const QString& name) { return leftOut(folder, name); });
        }
        const int n = int(WordFileList.size());
        if (n == 0) {
            out.error = NoWordFilesText(folder, s.DivineWordSizeWord,
                                        QString::number(NumberOf(s, Key::DivineWordSizeWordCol)));
            return out;
        }
        // -1 starts at a random index; otherwise the next name in order, wrapping: with n = 5,
        // FileIndex 4 becomes 0.
        FileIndex = FileIndex == -1 ? random.below(0, n) : (FileIndex + 1) % n;
        QString candidate = TileCase(WordFileList[FileIndex], lower);
        // Both names are in the tile letter case, so the comparison with the previous picture
        // ignores case.
        CurrentPictureFile = TileCase(CurrentPictureFile, lower);
        // Up to three redraws avoid showing the previous picture again; with a one-name list it
        // comes back anyway.
        for (int i = 0; i < 3; ++i)
            if (candidate == CurrentPictureFile)
                candidate = WordFileList[random.below(0, n)];
        // A replay takes effect only after an earlier set-up, and the flag is cleared either way,
        // so each request counts for one SetUp.
        if (ReplayWord && setUpBefore_)
            candidate = CurrentPictureFile;
        ReplayWord = false;

        // The last four characters are dropped: "кот_1.jpg" gives the base "кот_1" and the word
        // "кот".
        WordFileBase = candidate.left(std::max<qsizetype>(0, candidate.size() - 4));
        TaskWord = TileCase(WordFromFileName(candidate), lower);
        CurrentPictureFile = candidate;
        // A replayed picture can exceed a limit set since; -1 makes the next pass rebuild the list
        // under the limit.
        if (maxLength && TaskWord.size() > *maxLength) {
            FileIndex = -1;
            continue;
        }
        break;
    }
    setUpBefore_ = true;

    // Splitting on the empty string with SkipEmptyParts gives one part per character.
    WordParts = s.DivineWordLet ? TaskWord.split(QString(), Qt::SkipEmptyParts)
                                : SplitIntoSyllables(TaskWord, SyllableList(folders.ProgramFolder), lower);
    // A word never has more parts than the board has slots.
    while (WordParts.size() > WordLayout::SlotCount)
        WordParts.removeLast();

    const int parts = int(WordParts.size());
    const int extras = s.DivineWordDopWord ? NumberOf(s, Key::DivineWordDopWordCol) : 0;
    const auto places = DealTilePlaces(parts, extras, random);
    for (int i = 0; i < parts; ++i)
        out.tileText[places[i] - 1] = WordParts[i];
    if (extras > 0) {
        const std::optional<TileKind> kind = ExtraTileKind(TaskWord);
        const int total = std::min(parts + extras, WordLayout::TileCount);
        for (int j = parts; j < total; ++j) {
            // With a mixed or letterless word the kind is tossed anew for each extra tile.
            const TileKind k = kind ? *kind : (random.below(0, 2) == 0 ? TileKind::Cyrillic : TileKind::Latin);
            out.tileText[places[j] - 1] =
                MakeExtraTile(k, s.DivineWordLet, lower, SyllableList(folders.ProgramFolder), random);
        }
    }
    out.picture = CurrentPictureFile;
    out.ok = true;
    return out;
}

}  // namespace zk
