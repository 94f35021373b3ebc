// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The PDF report of the page "Успехи": its charts as the page shows them
// (whichever half draws them) and the hardest words.
#include "children/ui/ProgressPage.h"

#include <QComboBox>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>

#include "children/Figures.h"

namespace zk {

int ProgressPage::writeReport(const QString& path)
{
    {
        // QPdfWriter says nothing of a file it cannot make: try it first.
        QFile probe(path);
        const bool existed = probe.exists();
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Append))
            return 0;
        probe.close();
        if (!existed)
            probe.remove();
    }
    QPdfWriter pdf(path);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    pdf.setResolution(120);
    pdf.setTitle(QStringLiteral("Успехи: %1").arg(chosenName()));
    pdf.setCreator(QStringLiteral("Зорилка ЮН v1.6"));
    QPainter p;
    if (!p.begin(&pdf))
        return 0;
    const QRect page = pdf.pageLayout().paintRectPixels(pdf.resolution());
    const int width = page.width();
    int y = 0;
    QFont title = p.font();
    title.setPointSizeF(16);
    title.setBold(true);
    QFont body = p.font();
    body.setPointSizeF(10);
    p.setFont(title);
    p.drawText(QRect(0, y, width, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Успехи: %1").arg(chosenName()));
    y += 44;
    p.setFont(body);
    QString subtitle = QStringLiteral("Отчёт от %1").arg(RussianDate(today_));
    if (unread_ > 0)
        subtitle += QStringLiteral(" (") + unreadText() + QStringLiteral(")");
    p.drawText(QRect(0, y, width, 24), Qt::AlignLeft | Qt::AlignVCenter, subtitle);
    y += 32;

    // The charts as they would show at a fixed size, scaled to the page.
    const int chartHeight = (page.height() - y - 20) / 2;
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
    int pages = 1;
    if (!rows_.empty()) {
        pdf.newPage();
        ++pages;
        y = 0;
        p.setFont(title);
        p.drawText(QRect(0, y, width, 40), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Слова папки %1, самые трудные первыми").arg(wordFolder_->currentText()));
        y += 48;
        p.setFont(body);
        const int line = p.fontMetrics().height() + 6;
        const QStringList heads = {QStringLiteral("Слово"), QStringLiteral("Собрано раз"),
                                   QStringLiteral("Медиана времени"), QStringLiteral("Плиток возвращено"),
                                   QStringLiteral("Последний раз")};
        const double share[] = {0.28, 0.14, 0.18, 0.18, 0.22};
        auto rowOut = [&](const QStringList& cells, bool bold) {
            QFont f = body;
            f.setBold(bold);
            p.setFont(f);
            int x = 0;
            for (int c = 0; c < cells.size(); ++c) {
                const int w = int(width * share[c]);
                p.drawText(QRect(x, y, w - 8, line), (c ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, cells[c]);
                x += w;
            }
            y += line;
        };
        rowOut(heads, true);
        p.drawLine(0, y, width, y);
        // One page of the hardest words; the CSV holds them all.
        const int fit = (page.height() - y - 2 * line) / line;
        int shown = 0;
        for (const WordRow& w : rows_) {
            if (shown == fit)
                break;
            rowOut({w.word, QString::number(w.built), RussianDuration(w.medianSeconds), QString::number(w.takenBack),
                    RussianDateTime(w.lastBuilt)},
                   false);
            ++shown;
        }
        if (shown < int(rows_.size()))
            p.drawText(QRect(0, y + 4, width, line), Qt::AlignLeft,
                       QStringLiteral("и ещё слов: %1 (все они в таблице CSV)").arg(rows_.size() - shown));
    }
    return p.end() ? pages : 0;
}

}  // namespace zk
