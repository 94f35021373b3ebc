// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "folders/FolderPreviewInfo.h"

#include <limits>

#include "platform/Failure.h"
#include "platform/Files.h"
#include "platform/Ini.h"
#include "platform/PictureNames.h"

namespace zk {

QString PreviewFolderPath(const QString& programFolder, const QString& caption)
{
    return files::join(programFolder, caption);
}

bool IsPreviewPicture(const QString& name)
{
    if (IsCardBackName(name))
        return false;
    return name.endsWith(u"jpg", Qt::CaseInsensitive) || name.endsWith(u"bmp", Qt::CaseInsensitive);
}

PreviewPictures CountPreviewPictures(const QString& folder)
{
    PreviewPictures result;
    // Every match is listed, so that excluded names do not eat into the count.
    const QStringList names = files::list(folder, QStringLiteral("*.*p*"), std::numeric_limits<int>::max());
    for (const QString& name : names) {
        if (!IsPreviewPicture(name))
            continue;
        if (result.count == 0)
            result.first = name;
        result.last = name;
        if (++result.count == PreviewPictures::MaxCount)
            break;
    }
    return result;
}

FolderPreviewInfo ReadFolderPreview(const QString& programFolder, const QString& caption, const PreviewKeys& keys)
{
    FolderPreviewInfo info;
    info.path = PreviewFolderPath(programFolder, caption);
    info.folderText = QStringLiteral("Папка: \"%1\"").arg(caption);

    const IniFile ini(files::join(info.path, QStringLiteral("sys.ini")));
    info.gameText = QStringLiteral("Игра: ") + keys.gridSize.ifAbsent;
    if (ini.exists()) {
        const auto read = [&](const PreviewKey& key) { return ini.read(keys.section, key.name, key.ifAbsent); };
        // The preview is only a hover: a file that cannot be read shows why.
        try {
            info.gameText = QStringLiteral("Игра: ") + read(keys.gridSize);
            // A number with a word after it counts as the number, as a load
            // reads it ("0 ; выключено").
            const QString wordGame = read(keys.wordGame);
            const std::optional<QString> number = LeadingInteger(wordGame);
            if (number ? number->toLongLong() != 0 : wordGame != u"0")
                info.gameText = QStringLiteral("Игра: Зорилка слово");
            info.description = read(keys.description);
        } catch (const Failure& f) {
            info.description = f.message();
        }
    }

    info.pictures = CountPreviewPictures(info.path);
    return info;
}

}  // namespace zk
