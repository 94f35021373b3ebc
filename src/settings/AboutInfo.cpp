// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/AboutInfo.h"

#include <QRegularExpression>

#include "platform/Failure.h"
#include "platform/Ini.h"

namespace zk {

AboutInfo AboutInfo::Defaults()
{
    // No mail or web address: a family cannot use one that leads nowhere.
    return {
        QStringLiteral("команда «Зорилка»"),
        QString(),
        QString(),
        QStringLiteral("Картинки и звуки для игр кладите в папки «1»–«20» и «A0»–«J9» внутри папки программы. "
                       "Меню можно заблокировать от случайных нажатий клавишами Ctrl+D, "
                       "ими же оно и разблокируется. Приятной игры!"),
    };
}

AboutInfo AboutInfo::Read(const QString& programSettingsFile)
{
    // Starting from the defaults lets each `ini.read` below fall back to the current field. A key
    // the file lacks therefore keeps the project's text for that field alone.
    AboutInfo info = Defaults();
    const IniFile ini(programSettingsFile);
    const QString section = QStringLiteral("ABOUT");
    // Pairs each stored key name with the field it fills, so one loop reads all four keys in this
    // order.
    const std::pair<const char*, QString*> keys[] = {
        {"Author", &info.author}, {"Mail", &info.mail}, {"Web", &info.web}, {"Note", &info.note}};
    // A Failure from any read drops the fields already read and returns the full defaults, never a
    // mix of file and default texts.
    try {
        for (const auto& [key, field] : keys)
            *field = ini.read(section, QString::fromLatin1(key), *field);
    } catch (const Failure&) {
        // The settings load reports an unreadable file; the maker's texts
        // are no reason to stop the start.
        return Defaults();
    }
    return info;
}

std::optional<QUrl> MailUrl(const QString& address)
{
    static const QRegularExpression plain(QStringLiteral(R"(^[^\s@?&#/\\:;,<>"'%]+@[^\s@?&#/\\:;,<>"'%]+$)"));
    if (!plain.match(address).hasMatch())
        return std::nullopt;
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    return url;
}

std::optional<QUrl> WebUrl(const QString& address)
{
    const QString text = address.trimmed();
    // Blanks at the ends were trimmed away, so any whitespace left is inside the address, and it
    // rejects it.
    if (text.isEmpty() || text.contains(QRegularExpression(QStringLiteral("\\s"))))
        return std::nullopt;
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    QUrl url(scheme.match(text).hasMatch() ? text : QStringLiteral("http://") + text, QUrl::StrictMode);
    const QString s = url.scheme().toLower();
    if (!url.isValid() || (s != QStringLiteral("http") && s != QStringLiteral("https")) || url.host().isEmpty())
        return std::nullopt;
    return url;
}

}  // namespace zk
