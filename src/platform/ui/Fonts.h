#pragma once
// The program's fonts by their design names, each followed by the free
// look-alikes a Linux desktop has, so the layout keeps its proportions.
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace zk {

// Makes the fonts in the "fonts" folder beside the program (a Windows build
// brings the Liberation fonts, which Wine and some Windows lack) known to
// this run. Nothing when there is no such folder.
inline void AddFontsBeside(const QString& programDir)
{
    const QDir fonts(QDir(programDir).filePath(QStringLiteral("fonts")));
    for (const QString& name : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(fonts.filePath(name));
}

inline QFont designFont(const QStringList& families, int pixels, bool bold)
{
    QFont f;
    f.setFamilies(families);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

inline QFont sansFont(int pixels, bool bold = false)
{
    return designFont({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")},
                      pixels, bold);
}

inline QFont serifFont(int pixels, bool bold = false)
{
    return designFont(
        {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")}, pixels,
        bold);
}

inline QFont monoFont(int pixels, bool bold = false)
{
    return designFont(
        {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")}, pixels,
        bold);
}

}  // namespace zk
