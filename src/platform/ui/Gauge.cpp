// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ui/Gauge.h"

#include <QPainter>

#include "platform/Failure.h"

namespace zk {

Gauge::Gauge(QWidget* parent) : QWidget(parent) {}

void Gauge::setMaximum(int maximum)
{
    if (maximum < 0)
        throw Failure(QStringLiteral("Недопустимый максимум индикатора: %1").arg(maximum));
    // Zero would make the paint divide by zero, so the old maximum stays.
    if (maximum == 0)
        return;
    maximum_ = maximum;
    // Lowering the maximum pulls progress down with it: progress 80 with a new maximum of 50
    // becomes 50.
    progress_ = std::min(progress_, maximum_);
    update();
}

void Gauge::setProgress(int progress)
{
    progress_ = std::clamp(progress, 0, maximum_);
    update();
}

void Gauge::setForeColor(const QColor& c)
{
    fore_ = c;
    update();
}

void Gauge::setBackColor(const QColor& c)
{
    back_ = c;
    update();
}

void Gauge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), back_);
    // Widened to 64 bits so that width times progress cannot overflow. Width 200, progress 30 and
    // maximum 120 fill 50 pixels.
    const int filled = static_cast<int>(static_cast<qint64>(width()) * progress_ / maximum_);
    p.fillRect(QRect(0, 0, filled, height()), fore_);
}

}  // namespace zk
