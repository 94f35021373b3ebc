#include "folders/FolderPreviewInfo.h"

#include <limits>

#include "memory/Deal.h"
#include "platform/Failure.h"
#include "platform/Files.h"
#include "platform/Ini.h"
#include "settings/Settings.h"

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

FolderPreviewInfo ReadFolderPreview(const QString& programFolder, const QString& caption)
{
    FolderPreviewInfo info;
    info.path = PreviewFolderPath(programFolder, caption);
    info.folderText = QStringLiteral("Папка: \"%1\"").arg(caption);

    const IniFile ini(files::join(info.path, QStringLiteral("sys.ini")));
    info.gameText = QStringLiteral("Игра: ") + IfAbsent(Key::CellTabl);
    if (ini.exists()) {
        const QString section = SettingsSection();
        const auto read = [&](Key key) { return ini.read(section, KeyName(key), IfAbsent(key)); };
        // The preview is only a hover: a file that cannot be read shows why.
        try {
            info.gameText = QStringLiteral("Игра: ") + read(Key::CellTabl);
            if (read(Key::DivineWord) != u"0")
                info.gameText = QStringLiteral("Игра: Зорилка слово");
            info.description = read(Key::Description);
        } catch (const Failure& f) {
            info.description = f.message();
        }
    }

    info.pictures = CountPreviewPictures(info.path);
    return info;
}

}  // namespace zk
