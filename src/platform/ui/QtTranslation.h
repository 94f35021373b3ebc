// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's own texts in Russian: the file dialog's "Открыть" and "Отмена", the
// buttons of the message boxes, the menus of text fields. Qt keeps them in
// its translation qtbase_ru (Debian: qt6-translations-l10n); a program that
// carries its own Qt has them in "translations" beside it.
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zk {

// Installs the translation on the application (call once, after the
// application is made) and returns it, owned by the application; nullptr
// when none was found: the texts stay English, nothing else changes.
inline QTranslator* UseRussianQtTexts()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    for (const QString& dir : {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                               QCoreApplication::applicationDirPath() + QStringLiteral("/translations")}) {
        if (translator->load(russian, QStringLiteral("qtbase"), QStringLiteral("_"), dir)) {
            QCoreApplication::installTranslator(translator);
            return translator;
        }
    }
    delete translator;
    return nullptr;
}

}  // namespace zk
