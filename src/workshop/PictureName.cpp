// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "workshop/PictureName.h"
#include "workshop/Quoted.h"

#include "platform/Files.h"
#include "word/WordSpeech.h"
#include "word/WordText.h"

namespace zk {

namespace {

QString refusalOf(const QString& name, const QString& fileName)
{
    if (name.isEmpty())
        return QStringLiteral("имя пустое");
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\')
            return QStringLiteral("в имени есть знак %1: он разделяет папки").arg(quoted(c));
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return QStringLiteral("в имени есть невидимый управляющий знак");
    }
    if (name.startsWith(u'.'))
        return QStringLiteral("имя начинается с точки: такой файл скрыт и в игру не попадёт");
    // The memory game looks up a picture's recording by the name up to its
    // first dot, the word game by the whole name: a dot inside would part them.
    if (name.contains(u'.'))
        return QStringLiteral("в имени есть точка: игра не найдёт запись голоса к картинке");
    if (name == QStringLiteral("1"))
        return QStringLiteral("имя %1 занято рубашкой карт").arg(quoted(QStringLiteral("1")));
    const qsizetype bytes = fileName.toUtf8().size();
    if (bytes > kMaxNameBytes)
        return QStringLiteral("имя длиннее %1 байт (сейчас %2; русская буква занимает два)").arg(kMaxNameBytes).arg(bytes);
    return {};
}

// The characters of `word` the tile sounds do not cover: anything but
// letters, and in a word with Cyrillic letters the Latin ones too (the
// child hears Russian letter names). With a program folder, letters whose
// sound file is missing as well.
QString silentOf(const QString& word, const QString& programFolder)
{
    bool cyrillic = false;
    for (const QChar c : word)
        cyrillic = cyrillic || IsCyrillicLetter(c);
    // A program folder without any letter sounds is not set up for the word
    // game at all; naming every letter would only hide the real news.
    const bool checkFiles = !programFolder.isEmpty() && files::dirExists(files::join(programFolder, QStringLiteral("12")));
    QString silent;
    // Whole characters: an emoji is two UTF-16 units, and one sign.
    for (const char32_t code : word.toUcs4()) {
        const QString c = QString::fromUcs4(&code, 1);
        bool sounds = c.size() == 1 && (cyrillic ? IsCyrillicLetter(c[0]) : IsLatinLetter(c[0]));
        if (sounds && checkFiles)
            sounds = files::fileExists(TileSoundFile(programFolder, c));
        if (!sounds && !silent.contains(c))
            silent += c;
    }
    return silent;
}

QString shown(const QString& c)
{
    if (c == QStringLiteral(" "))
        return QStringLiteral("пробел");
    return quoted(c);
}

}  // namespace

QString PictureBaseName(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot > 0 ? fileName.left(dot) : fileName;
}

QString PictureExtension(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot > 0 ? fileName.mid(dot).toLower() : QStringLiteral(".jpg");
}

NameCheck CheckPictureName(const QString& typed, const QString& extension, const QString& programFolder)
{
    NameCheck check;
    check.typed = typed.trimmed();
    const QString fileName = check.typed + extension;
    check.refusal = refusalOf(check.typed, fileName);
    if (!check.accepted())
        return check;
    check.fileName = fileName;
    check.word = WordFromFileName(fileName);
    const qsizetype underscore = check.typed.indexOf(u'_');
    const QString beforeUnderscore = underscore >= 0 ? check.typed.left(underscore) : check.typed;
    check.cutAtUnderscore = underscore >= 0;
    check.cutAtHyphen = !check.word.isEmpty() && check.word.size() < beforeUnderscore.size();
    check.silent = silentOf(check.word, programFolder);
    return check;
}

QString NameCheck::explanation() const
{
    if (!accepted())
        return QStringLiteral("Такое имя дать нельзя: %1.").arg(refusal);
    QStringList lines;
    if (word.isEmpty()) {
        lines << QStringLiteral("В имени из %1 и более знаков без дефиса среди первых %1 слова нет: "
                                "в игре «Зорилка слово» этой картинки не будет, в игре в пары она есть.")
                     .arg(kMaxWordLength + 1);
        return lines.join(u'\n');
    }
    lines << QStringLiteral("Ребёнок будет составлять слово %1.").arg(quoted(word));
    if (cutAtUnderscore)
        lines << QStringLiteral("Всё после знака «_» в слово не входит: так различают картинки одного слова.");
    if (cutAtHyphen)
        lines << QStringLiteral("Имя длиннее %1 знаков: слово — то, что стоит до дефиса.").arg(kMaxWordLength);
    if (!silent.isEmpty()) {
        QStringList marks;
        for (const char32_t code : silent.toUcs4())
            marks << shown(QString::fromUcs4(&code, 1));
        lines << QStringLiteral("Для этих знаков в игре нет озвученных плиток: %1.").arg(marks.join(QStringLiteral(", ")));
    }
    return lines.join(u'\n');
}

}  // namespace zk
