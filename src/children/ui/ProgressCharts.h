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
#include <QStringList>
#include <utility>
#include <vector>

class QFont;
class QPaintDevice;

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
    // that is only a title. Each place has its width: the axis runs half a
    // place beyond the first and the last.
    int places = 0;
    QString placesTitle;
    // The places named under the chart, at their place.
    std::vector<std::pair<int, QString>> labels;
    // The largest value to show: the value axis goes from 0 to it, rounded up.
    qreal most = 0;
};

// The widths of the columns of a table of the report, `width` in all at
// most: each as wide as its widest cell in `body` and the longest word of
// its heading in bold, with a gap; the first takes what is left, down to a
// quarter of the width (its cells are then cut), and when even that is too
// wide every column gives up its share.
std::vector<int> ReportTableColumns(const QFont& body, QPaintDevice* device, int width, const QStringList& heads,
                                    const std::vector<QStringList>& rows);

}  // namespace zk
