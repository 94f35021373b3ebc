// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The charting half of the page "Успехи" in the Windows build, whose Qt is
// built without Qt Charts: the same figures drawn with a painter (bars side
// by side per day, or a line per series). The PDF report is ProgressReport.cpp,
// as on Linux.
#include "children/ui/ProgressPage.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "children/ui/ProgressCharts.h"

namespace zk {

namespace {

// 1, 2 or 5 times a power of ten, at least `most`: the top of the value axis.
qreal roundedTop(qreal most)
{
    if (most <= 0)
        return 1;
    const qreal power = std::pow(10.0, std::floor(std::log10(most)));
    for (qreal step : {1.0, 2.0, 5.0, 10.0})
        if (step * power >= most)
            return step * power;
    return 10 * power;
}

class PaintedChart : public QWidget {
public:
    using QWidget::QWidget;

    void setFigures(const ChartFigures& figures, bool bars)
    {
        figures_ = figures;
        bars_ = bars;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), Qt::white);
        const QFontMetrics fm = p.fontMetrics();
        const int line = fm.height();
        QFont bold = p.font();
        bold.setBold(true);
        p.setFont(bold);
        p.drawText(QRect(0, 4, width(), line + 4), Qt::AlignCenter, figures_.title);
        p.setFont(font());
        if (figures_.places == 0)
            return;

        // The legend under the plot, one coloured square and name per series.
        const int legendTop = height() - line - 6;
        int x = 8;
        for (const ChartSeries& s : figures_.series) {
            p.fillRect(QRect(x, legendTop + (line - 10) / 2, 10, 10), s.colour);
            x += 14;
            p.setPen(Qt::black);
            p.drawText(QPoint(x, legendTop + fm.ascent()), s.name);
            x += fm.horizontalAdvance(s.name) + 16;
        }

        const qreal top = roundedTop(figures_.most);
        const QString topText = QString::number(top, 'g', 6);
        const int belowPlot = line + 4 + (figures_.placesTitle.isEmpty() ? 0 : line);
        const QRect plot(fm.horizontalAdvance(topText) + 14, line + 14,
                         width() - fm.horizontalAdvance(topText) - 28, legendTop - line - 20 - belowPlot);
        if (plot.width() < 20 || plot.height() < 20)
            return;
        const auto yOf = [&](qreal v) { return plot.bottom() - v / top * plot.height(); };

        // The value axis: 0, the middle and the top, with light lines across.
        p.setPen(QColor(220, 220, 220));
        for (int i = 1; i <= 4; ++i)
            p.drawLine(QPointF(plot.left(), yOf(top * i / 4)), QPointF(plot.right(), yOf(top * i / 4)));
        p.setPen(Qt::black);
        p.drawLine(plot.bottomLeft(), plot.bottomRight());
        p.drawLine(plot.bottomLeft(), plot.topLeft());
        for (qreal v : {qreal(0), top / 2, top}) {
            const QString text = QString::number(v, 'g', 6);  // "0", "2.5", "5"
            p.drawText(QRectF(0, yOf(v) - line / 2.0, plot.left() - 4, line), Qt::AlignRight | Qt::AlignVCenter, text);
        }

        if (bars_) {
            // The days side by side, each day's series next to each other.
            const qreal slot = qreal(plot.width()) / figures_.places;
            const qreal bar = slot * 0.8 / std::max<size_t>(1, figures_.series.size());
            for (size_t s = 0; s < figures_.series.size(); ++s) {
                const ChartSeries& series = figures_.series[s];
                for (size_t i = 0; i < series.values.size(); ++i) {
                    const qreal left = plot.left() + slot * i + slot * 0.1 + bar * s;
                    p.fillRect(QRectF(left, yOf(series.values[i]), bar, plot.bottom() - yOf(series.values[i])),
                               series.colour);
                }
            }
            for (const auto& [place, label] : figures_.labels) {
                const qreal middle = plot.left() + slot * (place + 0.5);
                p.drawText(QRectF(middle - 50, plot.bottom() + 2, 100, line), Qt::AlignHCenter | Qt::AlignTop, label);
            }
        } else {
            // Games 1 .. places, each in the middle of its share of the width.
            const auto xOf = [&](qreal place) { return plot.left() + (place - 0.5) / figures_.places * plot.width(); };
            for (const ChartSeries& series : figures_.series) {
                QPainterPath path;
                for (size_t k = 0; k < series.values.size(); ++k) {
                    const QPointF point(xOf(qreal(k + 1)), yOf(series.values[k]));
                    if (k == 0)
                        path.moveTo(point);
                    else
                        path.lineTo(point);
                }
                p.setPen(QPen(series.colour, 2));
                p.drawPath(path);
                if (series.values.size() < 60)
                    for (size_t k = 0; k < series.values.size(); ++k)
                        p.drawEllipse(QPointF(xOf(qreal(k + 1)), yOf(series.values[k])), 2.5, 2.5);
            }
            p.setPen(Qt::black);
            for (const auto& [place, label] : figures_.labels)
                p.drawText(QRectF(xOf(place) - 30, plot.bottom() + 2, 60, line), Qt::AlignHCenter | Qt::AlignTop,
                           label);
            p.drawText(QRect(plot.left(), plot.bottom() + 2 + line, plot.width(), line), Qt::AlignCenter,
                       figures_.placesTitle);
        }
    }

private:
    ChartFigures figures_;
    bool bars_ = true;
};

}  // namespace

QWidget* ProgressPage::newChartView() { return new PaintedChart(this); }

void ProgressPage::drawDays(const ChartFigures& figures) { static_cast<PaintedChart*>(dayView_)->setFigures(figures, true); }

void ProgressPage::drawGames(const ChartFigures& figures) { static_cast<PaintedChart*>(gameView_)->setFigures(figures, false); }

QList<QLineSeries*> ProgressPage::gameLines() const { return {}; }

}  // namespace zk
