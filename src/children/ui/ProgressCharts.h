#pragma once
// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What the two charts of the page "Успехи" show, worked out by
// ProgressPage.cpp and drawn by the charting half of the page: Qt Charts in
// ProgressCharts.cpp; in the Windows build, whose Qt carries no Qt Charts,
// a painter in ProgressChartsWindows.cpp.
#include <QColor>
#include <QString>
#include <utility>
#include <vector>

namespace zk {

struct ChartSeries {
    QString name;
    QColor colour;
    std::vector<qreal> values;  // one per place, from the first
};

struct ChartFigures {
    QString title;
    std::vector<ChartSeries> series;
    // The places along the bottom: days for bars (0 .. places-1), games in
    // order for lines (1 .. places); none, with no series, for a chart
    // that is only a title.
    int places = 0;
    QString placesTitle;
    // The bars' places named under them.
    std::vector<std::pair<int, QString>> labels;
    // The largest value to show: the value axis goes from 0 to it, rounded up.
    qreal most = 0;
};

}  // namespace zk
