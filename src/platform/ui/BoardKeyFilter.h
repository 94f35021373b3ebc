// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Brings the keys of a game board to the game, whichever widget of the window
// has the focus: a plain key press sent to any widget of the window comes to
// `onKey` before that widget sees it, while `active` says the board is shown.
// A key the game does not take goes on as usual. Keys with Ctrl, Alt or Meta
// (the menu's shortcuts, the menu lock), keys of the menu bar, of a popup
// menu and of any other window pass untouched; while a modal dialog is open
// the board takes no key at all. Mouse presses in the window are reported to
// `onMouse` and go on as usual.
//
// A board key held down is one press: its repeats (HeldKeys) reach nobody.
//
// The filter sits on the application, so a wait (LiveSleeper), whose filter
// is installed later and so runs first, holds these keys as it holds clicks:
// they come here after the wait, in order.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "platform/BoardKeys.h"

namespace zk {

class BoardKeyFilter final : public QObject {
public:
    // Watches the window that `area` belongs to (the window may change when
    // `area` is re-parented).
    explicit BoardKeyFilter(QWidget* area);
    ~BoardKeyFilter() override;

    std::function<bool()> active;
    // True when the key was taken.
    std::function<bool(const BoardKeyPress&)> onKey;
    std::function<void()> onMouse;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    bool ours(QObject* receiver) const;

    QPointer<QWidget> area_;
    HeldKeys held_;
};

// A thick frame in the focus colour, drawn over a widget's place: the keys'
// frame on the word game's tray. It takes no mouse.
class FocusRing final : public QWidget {
public:
    static constexpr int Width = 6;
    static QColor colour();

    explicit FocusRing(QWidget* parent);
    // Frames `target` (a rectangle of the parent), raised over its siblings.
    void frame(const QRect& target);

protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace zk
