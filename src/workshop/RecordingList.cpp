// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "workshop/RecordingList.h"

#include "platform/Files.h"
#include "platform/Speech.h"
#include "platform/WavFile.h"
#include "word/WordSpeech.h"
#include "word/WordText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>
#include <map>

namespace zk {

namespace {

// Lower case only, so any letter tested against it must be lowered first. Together with the
// exclusion of ъ and ь it also defines what counts as a consonant.
const QString kVowels = QStringLiteral("аеёиоуыэюя");

// Matches "1.jpg" in any letter case, for example "1.JPG". ListRecordings skips that picture, so
// it gets no recording item.
bool isCardBack(const QString& name)
{
    return name.compare(QLatin1String("1.jpg"), Qt::CaseInsensitive) == 0;
}

// Alphabetical order of the Russian alphabet: Ё after Е, not before А.
QString sortKey(const QString& text)
{
    // Only capital Ё is remapped, to "Е" plus the lowest control character. The keys then sort Е <
    // Ё < Ж. Unchanged, Ё (U+0401) would sort before А (U+0410).
    QString key;
    for (QChar c : text) {
        if (c == u'Ё')
            key += QStringLiteral("Е\x01");
        else
            key += c;
    }
    return key;
}

// Expects a lower-case letter, because kVowels holds only lower case.
bool isConsonant(QChar lower)
{
    return IsCyrillicLetter(lower) && !kVowels.contains(lower) && lower != u'ъ' && lower != u'ь';
}

// A letter or syllable names at most this many of the words it is in.
constexpr int kShownWords = 3;

// `words`: up to kShownWords + 1 of them, a last one meaning "and more".
QString wordsDetail(const QStringList& words)
{
    // Callers keep at most kShownWords + 1 words. With four words the output is "в словах: a, b, c
    // …", with three there is no ellipsis, so the fourth word only signals that more exist.
    QString text = QStringLiteral("в словах: ") + words.mid(0, kShownWords).join(QStringLiteral(", "));
    if (words.size() > kShownWords)
        text += QStringLiteral(" …");
    return text;
}

// One folder's files, found ignoring letter case as files::resolveFile finds
// them (an exact name first, else the first in code-point order that differs
// only in case), from a single read of the folder: a folder of thousands of
// pictures would otherwise be read again for every recording it lacks.
class FolderNames {
public:
    // An empty dir_ means the folder could not be resolved. Both sets then stay empty and every
    // find returns an empty path.
    explicit FolderNames(const QString& folder) : folder_(folder), dir_(files::resolveDir(folder))
    {
        if (dir_.isEmpty())
            return;
        // Hidden files are read too, so a hidden recording is still found.
        QStringList names = QDir(dir_).entryList(QDir::Files | QDir::Hidden, QDir::Unsorted);
        // Sorting before inserting is what lets the first name in code-point order keep the
        // case-folded slot.
        std::sort(names.begin(), names.end());
        for (const QString& name : names) {
            exact_.insert(name);
            const QString folded = name.toCaseFolded();
            if (!folded_.contains(folded))  // the first in order wins
                folded_.insert(folded, name);
        }
    }
    const QString& folder() const { return folder_; }
    // The path of the file `name`; empty when there is none.
    QString find(const QString& name) const
    {
        // An exact name wins over a case match. With "Кот.wav" and "кот.wav" both present,
        // "кот.wav" finds itself, while "КОТ.WAV" finds "Кот.wav", since К sorts before к.
        if (exact_.contains(name))
            return files::join(dir_, name);
        const auto it = folded_.constFind(name.toCaseFolded());
        return it == folded_.constEnd() ? QString() : files::join(dir_, *it);
    }

private:
    QString folder_;
    QString dir_;
    QSet<QString> exact_;
    QHash<QString, QString> folded_;
};

// The one name is both looked up and saved to, so a new recording overwrites exactly the file the
// item plays.
RecordingItem fileItem(RecordingKind kind, const QString& title, const QString& detail, const FolderNames& folder,
                       const QString& name)
{
    RecordingItem item;
    item.kind = kind;
    item.title = title;
    item.detail = detail;
    item.folder = folder.folder();
    item.savedName = name;
    item.lookedUp = {name};
    item.playing = folder.find(name);
    return item;
}

// A recording looked up as base + ".mp3", else base + ".wav"; saved as wav.
RecordingItem recordingItem(RecordingKind kind, const QString& title, const QString& detail,
                            const FolderNames& folder, const QString& base)
{
    RecordingItem item;
    item.kind = kind;
    item.title = title;
    item.detail = detail;
    item.folder = folder.folder();
    item.lookedUp = {base + QStringLiteral(".mp3"), base + QStringLiteral(".wav")};
    // Index 1 is the wav. TrySaveRecording trashes every looked-up name, so an old mp3, which
    // would be found first, goes away and the new wav is heard.
    item.savedName = item.lookedUp[1];
    item.playing = folder.find(item.lookedUp[0]);
    if (item.playing.isEmpty())
        item.playing = folder.find(item.lookedUp[1]);
    return item;
}

// A sound of the game folder that falls back to the common folder.
RecordingItem sharedItem(RecordingKind kind, const QString& name, const QString& detail, const FolderNames& game,
                         const FolderNames& common)
{
    // The item keeps the game folder as its folder even when the sound comes from the common
    // folder. A save therefore writes into the game folder, and DeleteRecording never touches the
    // common copy.
    RecordingItem item = fileItem(kind, name, detail, game, name);
    if (item.playing.isEmpty()) {
        item.playing = common.find(name);
        item.fromCommonFolder = !item.playing.isEmpty();
    }
    return item;
}

}  // namespace

QList<RecordingItem> ListRecordings(const QString& gameFolder, const QString& programFolder)
{
    QList<RecordingItem> items;
    const FolderNames game(gameFolder);
    // All jpg pictures come before all bmp ones, and that is the order they appear in the list.
    QStringList pictures = files::list(gameFolder, QStringLiteral("*.jpg"));
    pictures += files::list(gameFolder, QStringLiteral("*.bmp"));

    QStringList words;
    for (const QString& name : pictures) {
        if (isCardBack(name))
            continue;
        // The memory game looks up the name up to its first dot, the word
        // game the name without its extension: mostly the same file.
        const QString pictureBase = name.section(u'.', 0, 0);
        // Drops a four-character extension (".jpg" or ".bmp"). For "кот.2.jpg" pictureBase is
        // "кот" and wordBase is "кот.2", which gives two items. For "кот_1.jpg" both bases are
        // "кот_1", which gives one.
        const QString wordBase = name.left(name.size() - 4);
        const QString word = WordFromFileName(name);
        if (!word.isEmpty())
            words << word;
        // When the bases agree, one recording serves picture and word alike. A name without a word
        // only has its picture item.
        if (pictureBase == wordBase || word.isEmpty()) {
            const QString detail = word.isEmpty() ? QStringLiteral("картинка (слова в ней нет: имя длиннее 12 букв)")
                                                  : QStringLiteral("картинка и слово «%1»").arg(word);
            items << recordingItem(RecordingKind::Picture, name, detail, game, pictureBase);
        } else {
            items << recordingItem(RecordingKind::Picture, name, QStringLiteral("картинка"), game, pictureBase);
        }
        // Without a word, the picture base cut at its first "_" is what would be said.
        items.last().said = word.isEmpty() ? pictureBase.section(u'_', 0, 0) : word;
        if (pictureBase != wordBase && !word.isEmpty()) {
            items << recordingItem(RecordingKind::Word, name, QStringLiteral("слово «%1»").arg(word), game,
                                   wordBase);
            items.last().said = word;
        }
    }

    // The syllables already recorded in the program folder's syllable folder. Each word is split
    // with these plus its own consonant-vowel pairs, so a pair nobody has recorded yet is still
    // listed and shows as missing.
    const QStringList known = LoadSyllableList(files::join(programFolder, SyllableSoundFolderName()));
    std::map<QString, QStringList> letters, syllables;  // by sort key: {text, words...}
    for (const QString& word : words) {
        const QString lower = LowerCase1251(word);
        QStringList candidates = known;
        for (qsizetype i = 0; i + 1 < lower.size(); ++i) {
            if (isConsonant(lower[i]) && kVowels.contains(lower[i + 1]))
                candidates << lower.mid(i, 2);
        }
        for (const QString& part : SplitIntoSyllables(word, candidates, false)) {
            // Only two-character parts count as syllables here. Single letters are listed
            // separately below.
            if (part.size() == 2) {
                // Keyed by sortKey so the map iterates alphabetically. entry[0] is the syllable
                // text, followed by up to kShownWords + 1 distinct words: the entry grows only
                // while it has at most four elements, so it ends with the text and four words.
                QStringList& entry = syllables[sortKey(part)];
                if (entry.isEmpty())
                    entry << part;
                if (entry.size() <= kShownWords + 1 && !entry.contains(word))
                    entry << word;
            }
        }
        // Letters are collected in upper case, so "а" and "А" share one item. Only digits and
        // Cyrillic or Latin letters are kept; for example "-" and "_" are skipped.
        for (QChar c : UpperCase1251(word)) {
            if (!c.isDigit() && !IsCyrillicLetter(c) && !IsLatinLetter(c))
                continue;
            QStringList& entry = letters[sortKey(QString(c))];
            if (entry.isEmpty())
                entry << QString(c);
            if (entry.size() <= kShownWords + 1 && !entry.contains(word))
                entry << word;
        }
    }
    const FolderNames letterFolder(files::join(programFolder, LetterSoundFolderName()));
    const FolderNames syllableFolder(files::join(programFolder, QStringLiteral("18")));
    // Named as the word game names them.
    const auto soundName = [&programFolder](const QString& text) {
        return QFileInfo(TileSoundFile(programFolder, text)).fileName();
    };
    for (const auto& [key, entry] : letters) {
        const QString text = entry.first();
        const bool digit = text[0].isDigit();
        const QString title = (digit ? QStringLiteral("Цифра ") : QStringLiteral("Буква ")) + text;
        items << fileItem(RecordingKind::Letter, title, wordsDetail(entry.mid(1)), letterFolder, soundName(text));
        items.last().said = text;
    }
    for (const auto& [key, entry] : syllables) {
        const QString text = entry.first();
        items << fileItem(RecordingKind::Syllable, QStringLiteral("Слог ") + text, wordsDetail(entry.mid(1)),
                          syllableFolder, soundName(text));
        items.last().said = text;
    }

    // Signals and praise fall back to this common folder when the game folder lacks them.
    const FolderNames common(files::join(programFolder, QStringLiteral("1")));
    const struct {
        RecordingKind kind;
        const char16_t* name;
        const char16_t* detail;
    } shared[] = {
        {RecordingKind::Signal, u"1.wav", u"сигнал: картинка открыта"},
        {RecordingKind::Signal, u"1Yes.wav", u"сигнал: пара найдена"},
        {RecordingKind::Signal, u"1No.wav", u"сигнал: пара не найдена"},
        {RecordingKind::Praise, u"Похвала1.mp3", u"похвала"},
        {RecordingKind::Praise, u"Похвала2.mp3", u"похвала"},
        {RecordingKind::Praise, u"Похвала3.mp3", u"похвала"},
        {RecordingKind::Praise, u"Похвала4.mp3", u"похвала"},
        {RecordingKind::Praise, u"НовыйРекорд.mp3", u"новый рекорд"},
    };
    for (const auto& s : shared)
        items << sharedItem(s.kind, QString::fromUtf16(s.name), QString::fromUtf16(s.detail), game, common);
    // Only wav files are checked, so a playing mp3 is never marked as synthesized.
    for (RecordingItem& item : items)
        item.madeBySpeech = item.playing.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive) && IsMadeSpeech(item.playing);
    return items;
}

SaveFailure TrySaveRecording(const RecordingItem& item, const QByteArray& wavBytes)
{
    const QString folder = QDir::cleanPath(item.folder);
    const auto cannotWrite = [&folder]() -> SaveFailure {
        const QString cause = QStringLiteral("в папку \"%1\" нельзя записывать").arg(QDir::toNativeSeparators(folder));
        return {QStringLiteral("Не удалось сохранить запись: ") + cause, cause};
    };
    // mkpath creates the folder when it is absent, for example a letter folder with no sounds yet.
    // An unwritable folder fails before anything is moved.
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isWritable())
        return cannotWrite();

    // The target uses savedName as written, whereas the files to replace are found with
    // resolveFile. An old recording that differs only in letter case is therefore trashed as well.
    const QString target = files::join(folder, item.savedName);
    // The files the game would find instead of (or before) the new one.
    QStringList replaced;
    for (const QString& name : item.lookedUp) {
        const QString found = files::resolveFile(files::join(folder, name));
        // Two looked-up names can resolve to the same file, and each file is trashed only once.
        if (!found.isEmpty() && !replaced.contains(found))
            replaced << found;
    }
    QList<std::pair<QString, QString>> trashed;  // {original, in the trash}
    const auto restore = [&trashed]() {
        for (const auto& [original, inTrash] : trashed)
            QFile::rename(inTrash, original);
        trashed.clear();
    };
    QString trashFailure;
    // The callback moves each replaced file to the trash and records its original and trash paths
    // for restore. At the first file that will not move, it stops and returns the reason, which is
    // also kept in trashFailure so the two kinds of failure can be told apart afterwards.
    const QString failure = WriteFileSafely(target, wavBytes, [&]() -> QString {
        for (const QString& old : replaced) {
            QString inTrash;
            if (!files::moveToTrash(old, &inTrash)) {
                trashFailure = QStringLiteral("Не удалось убрать старую запись \"%1\" в корзину, новая не сохранена")
                                   .arg(QFileInfo(old).fileName());
                return trashFailure;
            }
            trashed.append({old, inTrash});
        }
        return {};
    });
    if (failure.isEmpty())
        return {};
    // On any failure, every file already trashed is renamed back, including those moved before a
    // later one failed. The old recordings end up where they were.
    restore();
    if (!trashFailure.isEmpty())
        return {trashFailure, QStringLiteral("старую запись не удалось убрать в корзину")};
    // Checked again because the folder may have become unwritable during the write. The cause is
    // then the shared folder sentence, the same for every recording refused alike.
    if (!QFileInfo(folder).isWritable())
        return cannotWrite();
    return {QStringLiteral("Не удалось сохранить запись \"%1\": %2").arg(target, failure), failure};
}

QString SaveRecording(const RecordingItem& item, const QByteArray& wavBytes)
{
    return TrySaveRecording(item, wavBytes).message;
}

// Only item.folder is searched, so a sound from the common folder is never deleted. Names not
// found are skipped, so nothing to delete still returns "". At the first failure it stops, and
// files moved before that stay in the trash.
QString DeleteRecording(const RecordingItem& item)
{
    for (const QString& name : item.lookedUp) {
        const QString found = files::resolveFile(files::join(item.folder, name));
        if (found.isEmpty())
            continue;
        if (!files::moveToTrash(found))
            return QStringLiteral("Не удалось убрать запись \"%1\" в корзину").arg(found);
    }
    return {};
}

}  // namespace zk
