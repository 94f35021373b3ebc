// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The PDF report of the page "Успехи", on every system: its charts as the
// page shows them (whichever half draws them), then the words and the memory
// games played as tables.
#include "children/ui/ProgressPage.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

#include "children/Figures.h"
#include "children/ui/ProgressCharts.h"
#include "platform/SaveWhole.h"

namespace zk {

namespace {

// A table of the report, drawn from `y` down in ReportTableColumns, the
// headings wrapped at their blanks, the first column's cells cut with "…"
// when they do not fit. Rows that do not fit above `bottom` are counted in
// a line under the table. Returns where the table ends.
int drawReportTable(QPainter& p, int y, int width, int bottom, const QFont& body, const QStringList& heads,
                    const std::vector<QStringList>& rows)
{
    // The metrics are taken on the painter's device, so widths and heights are in the PDF's pixels
    // and not the screen's.
    QFont bold = body;
    bold.setBold(true);
    const QFontMetrics bodyMetrics(body, p.device()), boldMetrics(bold, p.device());
    // Each column's text box is narrowed by half this gap while x still advances by the full
    // column width, so half a gap stays blank at the right of every column.
    const int gap = bodyMetrics.averageCharWidth() * 2;
    const qsizetype columns = heads.size();
    const std::vector<int> widths = ReportTableColumns(body, p.device(), width, heads, rows);
    // The first column is left-aligned and the others right-aligned, all centred vertically in
    // their box.
    const auto flags = [](qsizetype c) { return (c ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter; };

    // The heading row is as high as the tallest wrapped heading plus 6 pixels.
    int headHeight = 0;
    for (qsizetype c = 0; c < columns; ++c)
        headHeight = std::max(headHeight, boldMetrics.boundingRect(QRect(0, 0, widths[c] - gap / 2, 10000),
                                                                   Qt::TextWordWrap | flags(c), heads[c])
                                              .height());
    headHeight += 6;
    p.setFont(bold);
    int x = 0;
    for (qsizetype c = 0; c < columns; ++c) {
        p.drawText(QRect(x, y, widths[c] - gap / 2, headHeight), Qt::TextWordWrap | flags(c), heads[c]);
        x += widths[c];
    }
    y += headHeight;
    p.drawLine(0, y, width, y);
    p.setFont(body);
    const int line = bodyMetrics.height() + 6;
    size_t shown = 0;
    for (const QStringList& row : rows) {
        // A row is drawn only if one more line still fits under it, which keeps room for the count
        // of rows left out; with a line of 24, a bottom of 1000 and y at 960, 960 + 48 > 1000
        // stops the table.
        if (y + 2 * line > bottom)
            break;
        x = 0;
        for (qsizetype c = 0; c < columns; ++c) {
            // Only the first column is cut with "…"; the other cells are drawn whole.
            const QString text = c ? row[c] : bodyMetrics.elidedText(row[c], Qt::ElideRight, widths[c] - gap / 2);
            p.drawText(QRect(x, y, widths[c] - gap / 2, line), flags(c), text);
            x += widths[c];
        }
        y += line;
        ++shown;
    }
    // The note is written only when rows were left out, and it moves y so the next table starts
    // below it.
    if (shown < rows.size()) {
        p.drawText(QRect(0, y + 4, width, line), Qt::AlignLeft,
                   QStringLiteral("и ещё строк: %1 (все они в таблице CSV)").arg(rows.size() - shown));
        y += line + 4;
    }
    return y;
}

}  // namespace

// Pages are counted inside the writing lambda, but the count is returned only when saveWhole
// reports no failure; otherwise the result is 0.
int ProgressPage::writeReport(const QString& path, QString* problem)
{
    int pages = 0;
    // The lambda returns "" on success or the problem text, and saveWhole passes that text back.
    const QString failed = files::saveWhole(path, [&](QIODevice& out) -> QString {
        QPdfWriter pdf(&out);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        pdf.setResolution(120);
        pdf.setTitle(QStringLiteral("Успехи: %1").arg(chosenName()));
        pdf.setCreator(QStringLiteral("Зорилка ЮН v1.6"));
        QPainter p;
        if (!p.begin(&pdf))
            return QStringLiteral("отчёт не составляется");
        // This is the area inside the margins in pixels at 120 dots per inch; every height and
        // width below is measured against it.
        const QRect page = pdf.pageLayout().paintRectPixels(pdf.resolution());
        const int width = page.width();
        int y = 0;
        QFont title = p.font();
        title.setPointSizeF(16);
        title.setBold(true);
        QFont body = p.font();
        body.setPointSizeF(10);
        p.setFont(title);
        p.drawText(QRect(0, y, width, 40), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Успехи: %1").arg(chosenName()));
        y += 44;
        p.setFont(body);
        QString subtitle = QStringLiteral("Отчёт от %1").arg(RussianDate(today_));
        if (!unreadText().isEmpty())
            subtitle += QStringLiteral(" (") + unreadText() + QStringLiteral(")");
        p.drawText(QRect(0, y, width, 24), Qt::AlignLeft | Qt::AlignVCenter, subtitle);
        y += 32;

        // The charts as they would show at a fixed size, scaled to the page.
        const int chartHeight = (page.height() - y - 20) / 2;
        // Each view is drawn at 900 x 440, so it looks the same whatever the window's size, scaled
        // to the page's width and chartHeight, then given back its old size.
        for (QWidget* view : {dayView_, gameView_}) {
            const QSize old = view->size();
            view->resize(900, 440);
            p.save();
            p.translate(0, y);
            p.scale(double(width) / 900, double(chartHeight) / 440);
            view->QWidget::render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
            p.restore();
            view->resize(old);
            y += chartHeight + 10;
        }
        // The title, the subtitle and both charts fill the first page.
        pages = 1;

        // The tables, each under its title, on the pages after the charts.
        const auto table = [&](const QString& heading, const QStringList& heads, const std::vector<QStringList>& rows) {
            // A table is begun on the current page only if its title and six body lines fit there.
            const int titleHeight = 48, least = titleHeight + 6 * (QFontMetrics(body, &pdf).height() + 6);
            // The first table always starts a new page after the charts; the second follows 24
            // pixels under the first when there is room for it.
            if (pages == 1 || y + least > page.height()) {
                pdf.newPage();
                ++pages;
                y = 0;
            } else {
                y += 24;
            }
            p.setFont(title);
            p.drawText(QRect(0, y, width, 40), Qt::AlignLeft | Qt::AlignVCenter, heading);
            y = drawReportTable(p, y + titleHeight, width, page.height(), body, heads, rows);
        };
        // A table with no rows is left out; when both are empty, the report is one page.
        if (!rows_.empty()) {
            std::vector<QStringList> cells;
            for (const WordRow& w : rows_)
                cells.push_back({w.word, QString::number(w.built), RussianDuration(w.medianSeconds),
                                 QString::number(w.takenBack), RussianDateTime(w.lastBuilt)});
            table(QStringLiteral("Слова папки %1, самые трудные первыми").arg(wordFolder_->currentText()),
                  {QStringLiteral("Слово"), QStringLiteral("Собрано раз"), QStringLiteral("Медиана времени"),
                   QStringLiteral("Плиток возвращено"), QStringLiteral("Последний раз")},
                  cells);
        }
        if (!grids_.empty()) {
            std::vector<QStringList> cells;
            for (const GridRow& g : grids_)
                cells.push_back({g.folder, QStringLiteral("%1 X %2").arg(g.rows).arg(g.cols), QString::number(g.games),
                                 RussianDuration(g.medianSeconds), QString::number(g.medianClicks, 'g', 12),
                                 RussianDuration(g.bestSeconds), RussianDateTime(g.lastPlayed)});
            table(QStringLiteral("Игры на память"),
                  {QStringLiteral("Папка"), QStringLiteral("Поле"), QStringLiteral("Сыграно раз"),
                   QStringLiteral("Медиана времени"), QStringLiteral("Медиана кликов"), QStringLiteral("Лучшее время"),
                   QStringLiteral("Последний раз")},
                  cells);
        }
        // A painter that cannot finish the file gives the same message as one that cannot begin
        // it.
        return p.end() ? QString() : QStringLiteral("отчёт не составляется");
    });
    // The problem text is written even when empty, so a caller's old message is cleared on
    // success.
    if (problem)
        *problem = failed;
    return failed.isEmpty() ? pages : 0;
}

}  // namespace zk
