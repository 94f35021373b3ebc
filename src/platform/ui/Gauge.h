// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A flat progress gauge: the back colour filled, the fore colour over the
// share progress / maximum from the left. No text.
#include <QColor>
#include <QWidget>

namespace zk {

class Gauge : public QWidget {
    Q_OBJECT
public:
    explicit Gauge(QWidget* parent = nullptr);

    int maximum() const { return maximum_; }
    int progress() const { return progress_; }
    QColor foreColor() const { return fore_; }
    QColor backColor() const { return back_; }

    // A maximum of 0 is ignored; a negative one throws Failure, as the gauge
    // cannot show it. Progress is clamped to 0 .. maximum.
    void setMaximum(int maximum);
    void setProgress(int progress);
    void setForeColor(const QColor& c);
    void setBackColor(const QColor& c);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int maximum_ = 100;
    int progress_ = 0;
    QColor fore_ = Qt::black;
    QColor back_ = Qt::white;
};

}  // namespace zk
