// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The charting half of the page "Успехи" with Qt Charts. The Windows build,
// without Qt Charts, has ProgressChartsWindows.cpp.
#include "children/ui/ProgressPage.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QPainter>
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
        QList<QPointF> points;
        points.reserve(qsizetype(s.values.size()));
        for (size_t k = 0; k < s.values.size(); ++k)
            points.append(QPointF(qreal(k + 1), s.values[k]));
        line->replace(points);
        gameChart_->addSeries(line);
    }
    auto* order = new QCategoryAxis;
    order->setTitleText(f.placesTitle);
    order->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    order->setRange(0.5, f.places + 0.5);
    for (const auto& [place, label] : f.labels)
        order->append(label, place);
    QValueAxis* value = valueAxis(f.most);
    gameChart_->addAxis(order, Qt::AlignBottom);
    gameChart_->addAxis(value, Qt::AlignLeft);
    for (QLineSeries* line : gameLines()) {
        line->attachAxis(order);
        line->attachAxis(value);
    }
}

}  // namespace zk
