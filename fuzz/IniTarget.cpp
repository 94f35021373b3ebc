// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The INI reader and writer on any file: reads never fail on a regular file,
// and a value written reads back as written (line breaks become blanks and
// surrounding blanks go, as the format keeps them; quotes stay), while the
// other keys keep their values, whatever coding the write leaves the file in.
#include "Targets.h"

#include "platform/Failure.h"
#include "platform/Ini.h"
#include "platform/IniText.h"

#include <QFile>
#include <QTemporaryDir>

namespace zk::fuzz {

int IniEntry(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sys.ini"));
    // The first bytes choose the key and the value written; the rest is the file.
    const size_t head = size < 16 ? size : 16;
    const QString value = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(head));
    const QString key = QStringLiteral("K%1").arg(head ? data[0] % 4 : 0);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data) + head, qint64(size - head));
    }
    IniFile ini(path);
    try {
        // Every other key of a few sections, before and after.
        const QStringList sections{QStringLiteral("SETTINGS"), QStringLiteral("Other"), QString()};
        auto others = [&] {
            QStringList values;
            for (const QString& section : sections)
                for (int k = 0; k < 5; ++k)
                    if (section != QLatin1String("SETTINGS") || QStringLiteral("K%1").arg(k) != key)
                        values << ini.read(section, QStringLiteral("K%1").arg(k), QStringLiteral("\x01"));
            return values;
        };
        const QStringList before = others();
        ini.write(QStringLiteral("SETTINGS"), key, value);
        QString expected = value;
        expected.replace(u'\r', u' ').replace(u'\n', u' ');
        if (IniFile(path).read(QStringLiteral("settings"), key.toLower(), QStringLiteral("\x01")) !=
            initext::trimBlanks(expected))
            fail("a written value reads back otherwise");
        if (others() != before)
            fail("a write changed another key");
        // Writing the same again changes nothing on disk.
        QFile file(path);
        const QByteArray written = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        file.close();
        ini.write(QStringLiteral("SETTINGS"), key, value);
        if (!file.open(QIODevice::ReadOnly) || file.readAll() != written)
            fail("writing a value already in place changed the file");
    } catch (const Failure&) {
        fail("a regular file under the bound failed");
    }
    return 0;
}

}  // namespace zk::fuzz
