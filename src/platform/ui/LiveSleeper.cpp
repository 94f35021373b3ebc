// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ui/LiveSleeper.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QTimerEvent>

namespace zk {

namespace {

const char* const kRunsDuringWaits = "zkRunsDuringWaits";
const QEvent::Type kDeliverHeld = static_cast<QEvent::Type>(QEvent::registerEventType());

// What the child does: held until the wait is over.
bool isInput(QEvent::Type t)
{
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::ContextMenu:
    case QEvent::NativeGesture:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave:
        return true;
    default:
        return false;
    }
}

// Whether `receiver` is `top` or one of its children.
bool inside(QObject* receiver, const QWidget* top)
{
    const auto* w = qobject_cast<const QWidget*>(receiver);
    return w && top && (w == top || top->isAncestorOf(w));
}

}  // namespace

struct LiveSleeper::Held {
    QPointer<QObject> receiver;
    std::unique_ptr<QEvent> event;
};

LiveSleeper::LiveSleeper() = default;

LiveSleeper::~LiveSleeper()
{
    if (depth_ > 0 && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

void LiveSleeper::runDuringWaits(QTimer& timer) { timer.setProperty(kRunsDuringWaits, true); }

void LiveSleeper::sleep(int ms)
{
    if (ms <= 0)
        return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        QThread::msleep(static_cast<unsigned long>(ms));
        return;
    }
    QEventLoop loop;
    QTimer end;
    end.setSingleShot(true);
    end.setTimerType(Qt::PreciseTimer);
    runDuringWaits(end);
    connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);

    if (depth_++ == 0) {
        app->installEventFilter(this);
        modalAtStart_ = QApplication::activeModalWidget();
    }
    end.start(ms);
    // Input coming from the window system stays in its queue; the filter
    // holds what is sent past it (synthesised or sent directly).
    // An event loop ends before its time, or does not run at all (-1), only
    // when the application is told to end.
    if (loop.exec(QEventLoop::ExcludeUserInputEvents) != 0 || end.isActive())
        ending_ = true;
    if (--depth_ == 0) {
        app->removeEventFilter(this);
        if (!held_.empty())
            QCoreApplication::postEvent(this, new QEvent(kDeliverHeld));
    }
}

bool LiveSleeper::holds(QObject* receiver, const QEvent* event) const
{
    if (isInput(event->type())) {
        // A dialog opened during the wait takes its input at once, or it
        // could never be closed.
        const QWidget* modal = QApplication::activeModalWidget();
        return !(modal && modal != modalAtStart_ && inside(receiver, modal));
    }
    if (event->type() != QEvent::Timer)
        return false;
    auto* timer = qobject_cast<QTimer*>(receiver);
    return timer && !timer->property(kRunsDuringWaits).toBool();
}

void LiveSleeper::hold(QObject* receiver, const QEvent* event)
{
    if (event->type() == QEvent::Timer) {
        // A due timer keeps firing while it waits; it is delivered once.
        const int id = static_cast<const QTimerEvent*>(event)->timerId();
        for (const Held& h : held_)
            if (h.receiver == receiver && h.event->type() == QEvent::Timer &&
                static_cast<const QTimerEvent*>(h.event.get())->timerId() == id)
                return;
        held_.push_back({receiver, std::make_unique<QTimerEvent>(id)});
        return;
    }
    held_.push_back({receiver, std::unique_ptr<QEvent>(event->clone())});
}

bool LiveSleeper::eventFilter(QObject* receiver, QEvent* event)
{
    if (depth_ == 0 || !holds(receiver, event))
        return false;
    hold(receiver, event);
    return true;
}

void LiveSleeper::customEvent(QEvent* event)
{
    if (event->type() == kDeliverHeld)
        deliverHeld();
}

void LiveSleeper::deliverHeld()
{
    // A delivered click may wait again: what it holds queues behind the rest,
    // and the rest goes on once that wait is over.
    while (depth_ == 0 && !held_.empty()) {
        Held h = std::move(held_.front());
        held_.pop_front();
        if (!h.receiver)
            continue;
        // A dialog opened since blocks the input meant for other windows, as
        // the window system's own queue would.
        const QWidget* modal = QApplication::activeModalWidget();
        if (isInput(h.event->type()) && modal && !inside(h.receiver, modal))
            continue;
        QCoreApplication::sendEvent(h.receiver, h.event.get());
    }
}

}  // namespace zk
