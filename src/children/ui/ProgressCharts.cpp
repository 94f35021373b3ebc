// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The charting half of the page "Успехи" with Qt Charts, and its PDF report.
// The Windows build, without either, has ProgressChartsWindows.cpp.
#include "children/ui/ProgressPage.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QLineSeries>
#include <QPainter>
#include <QPdfWriter>
#include <QValueAxis>

#include "children/ui/ProgressCharts.h"

namespace zk {

namespace {

QChart* newProgressChart()
{
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));
    return chart;
}

// A fresh chart in `view` in place of its last one, which is deleted with
// its series and axes: a chart whose axes were swapped keeps drawing the old
// axes' labels for a while.
QChart* renewChart(QWidget* view)
{
    auto* chartView = static_cast<QChartView*>(view);
    QChart* old = chartView->chart();
    QChart* chart = newProgressChart();
    chartView->setChart(chart);
    delete old;
    return chart;
}

QValueAxis* valueAxis(qreal most)
{
    auto* value = new QValueAxis;
    value->setLabelFormat(QStringLiteral("%d"));
    value->setRange(0, most);
    value->applyNiceNumbers();
    return value;
}

}  // namespace

QWidget* ProgressPage::newChartView()
{
    auto* view = new QChartView(newProgressChart(), this);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

void ProgressPage::drawDays(const ChartFigures& f)
{
    QChart* chart = renewChart(dayView_);
    chart->setTitle(f.title);
    dayBars_ = new QBarSeries;
    for (const ChartSeries& s : f.series) {
        auto* set = new QBarSet(s.name);
        set->setColor(s.colour);
        for (qreal v : s.values)
            set->append(v);
        dayBars_->append(set);
    }
    chart->addSeries(dayBars_);
    // The names stand at their bars, on an axis of the bars' places.
    auto* days = new QCategoryAxis;
    days->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    days->setRange(-0.5, f.places - 0.5);
    for (const auto& [place, label] : f.labels)
        days->append(label, place);
    days->setGridLineVisible(false);
    chart->addAxis(days, Qt::AlignBottom);
    dayBars_->attachAxis(days);
    QValueAxis* count = valueAxis(f.most);
    chart->addAxis(count, Qt::AlignLeft);
    dayBars_->attachAxis(count);
}

QList<QLineSeries*> ProgressPage::gameLines() const
{
    QList<QLineSeries*> lines;
    for (QAbstractSeries* s : gameChart_->series())
        if (auto* line = qobject_cast<QLineSeries*>(s))
            lines << line;
    return lines;
}

void ProgressPage::drawGames(const ChartFigures& f)
{
    gameChart_ = renewChart(gameView_);
    gameChart_->setTitle(f.title);
    if (f.places == 0)
        return;
    for (const ChartSeries& s : f.series) {
        auto* line = new QLineSeries;
        line->setName(s.name);
        line->setColor(s.colour);
        line->setPointsVisible(s.values.size() < 60);
        for (size_t k = 0; k < s.values.size(); ++k)
            line->append(qreal(k + 1), s.values[k]);
        gameChart_->addSeries(line);
    }
    auto* order = new QValueAxis;
    order->setTitleText(f.placesTitle);
    order->setLabelFormat(QStringLiteral("%d"));
    order->setRange(1, f.places);
    QValueAxis* value = valueAxis(f.most);
    gameChart_->addAxis(order, Qt::AlignBottom);
    gameChart_->addAxis(value, Qt::AlignLeft);
    for (QLineSeries* line : gameLines()) {
        line->attachAxis(order);
        line->attachAxis(value);
    }
}

bool ProgressPage::WritesReports() { return true; }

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
