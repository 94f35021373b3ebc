// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the page "Успехи" of a program folder as its PDF report and its CSV
// table, as the parent's buttons do; the full-disk test runs it in a private
// mount. Prints one line for each: "report: <pages>" or "report failed:
// <why>", "table: ok" or "table failed: <why>".
//   zorilka-progress-writer PROGRAM REPORT.pdf TABLE.csv
#include <QApplication>
#include <QEventLoop>

#include <cstdio>

#include "children/ui/ProgressPage.h"

using namespace zk;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 4)
        return 2;
    ProgressPage page(QString::fromLocal8Bit(argv[1]), ChildrenServices::real());
    QEventLoop read;
    QObject::connect(&page, &ProgressPage::journalsShown, &read, &QEventLoop::quit);
    if (page.reading())
        read.exec();
    QString why;
    const int pages = page.writeReport(QString::fromLocal8Bit(argv[2]), &why);
    if (pages > 0)
        std::printf("report: %d\n", pages);
    else
        std::printf("report failed: %s\n", qPrintable(why));
    why = page.writeTable(QString::fromLocal8Bit(argv[3]));
    if (why.isEmpty())
        std::printf("table: ok\n");
    else
        std::printf("table failed: %s\n", qPrintable(why));
    return 0;
}
