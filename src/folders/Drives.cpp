#include "folders/Drives.h"

#include <QDir>
#include <QStorageInfo>

namespace zk {

namespace {

bool isDisk(const QStorageInfo& v)
{
    if (!v.isValid() || !v.isReady())
        return false;
    const QByteArray type = v.fileSystemType();
    // Snap packages and live images mount read-only images; they hold no games.
    if (type == "squashfs" || type == "iso9660" || v.rootPath().startsWith(QStringLiteral("/snap/")))
        return false;
    return v.device().startsWith("/dev/");
}

bool holds(const QString& root, const QString& folder)
{
    if (root == QStringLiteral("/"))
        return folder.startsWith(u'/');
    return folder == root || folder.startsWith(root + u'/');
}

}  // namespace

QList<Drive> MountedDrives()
{
    QList<Drive> drives{{QStringLiteral("/"), QStringLiteral("/")}};
    const QString home = QDir::cleanPath(QDir::homePath());
    if (home != QStringLiteral("/"))
        drives.append({home, home + QStringLiteral("  (домашняя папка)")});
    QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    std::sort(volumes.begin(), volumes.end(),
              [](const QStorageInfo& a, const QStorageInfo& b) { return a.rootPath() < b.rootPath(); });
    for (const QStorageInfo& v : volumes) {
        const QString root = QDir::cleanPath(v.rootPath());
        if (!isDisk(v) || root == QStringLiteral("/") || root == home)
            continue;
        const QString name = v.displayName();
        drives.append({root, name.isEmpty() || name == root ? root : root + QStringLiteral("  (") + name + u')'});
    }
    return drives;
}

int DriveIndexOf(const QList<Drive>& drives, const QString& folder)
{
    const QString f = QDir::cleanPath(folder);
    int best = -1;
    for (int i = 0; i < drives.size(); ++i)
        if (holds(drives[i].root, f) && (best < 0 || drives[i].root.size() > drives[best].root.size()))
            best = i;
    return best;
}

}  // namespace zk
