// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ui/BoardKeyFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>

namespace zk {

BoardKeyFilter::BoardKeyFilter(QWidget* area) : QObject(area), area_(area)
{
    // Installed on the application, the filter sees every event sent to any object before the
    // object does. It is not limited to area's widgets. The destructor removes it again.
    qApp->installEventFilter(this);
}

BoardKeyFilter::~BoardKeyFilter()
{
    // The application may already be gone when the filter is deleted late, and then there is
    // nothing to remove it from.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool BoardKeyFilter::ours(QObject* receiver) const
{
    auto* w = qobject_cast<QWidget*>(receiver);
    // area_ is a QPointer, so it reads null once area is deleted, and from then on nothing counts
    // as ours.
    if (!w || !area_ || w->window() != area_->window())
        return false;
    // A receiver inside a menu bar, at any depth, is left to the menu.
    for (QWidget* p = w; p; p = p->parentWidget())
        if (qobject_cast<QMenuBar*>(p))
            return false;
    return !QApplication::activeModalWidget() && !QApplication::activePopupWidget();
}

bool BoardKeyFilter::eventFilter(QObject* receiver, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        // A press passes on untouched when no handler is set or the receiver is not ours. It also
        // passes when active reports the board hidden. An unset active counts as shown.
        if (!onKey || !ours(receiver) || (active && !active()))
            return false;
        auto* e = static_cast<QKeyEvent*>(event);
        const bool repeat = held_.pressRepeats(e->key(), e->isAutoRepeat(), qint64(e->timestamp()));
        const BoardKeyPress key = ReadBoardKey(e->key(), e->modifiers(), e->text(), repeat);
        // A press marked held is swallowed without calling onKey. Otherwise a press is consumed
        // only when onKey takes it, and None or a refused key goes on to its widget.
        if (!key.held && (key.key == BoardKey::None || !onKey(key)))
            return false;
        e->accept();
        return true;
    }
    case QEvent::KeyRelease:
        // Releases only update held_ so the next press counts as new. They are never consumed.
        if (ours(receiver))
            held_.released(static_cast<QKeyEvent*>(event)->key(), qint64(static_cast<QKeyEvent*>(event)->timestamp()));
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // onMouse only learns of the click; the click still reaches its widget.
        if (onMouse && ours(receiver))
            onMouse();
        return false;
    default:
        return false;
    }
}

QColor FocusRing::colour() { return QColor(0, 110, 255); }

FocusRing::FocusRing(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FocusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void FocusRing::frame(const QRect& target)
{
    // The ring reaches Width pixels past target on each side: target (10,10,100,40) gives
    // (4,4,112,52).
    setGeometry(target.adjusted(-Width, -Width, Width, Width));
    raise();
    show();
    update();
}

void FocusRing::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(colour(), Width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    const qreal half = Width / 2.0;
    // The pen is centred on the path, so insetting by half the width keeps all six pixels inside.
    // In a 112-wide ring the rectangle runs from 3 to 109.
    p.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
}

}  // namespace zk
