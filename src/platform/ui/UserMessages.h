// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The message and error boxes of the program. Modal boxes stop a test, so
// windows take this interface and tests pass a recorder.
#include <QString>

class QWidget;

namespace zk {

class UserMessages {
public:
    virtual ~UserMessages() = default;
    // A box with a caption, the text and one OK button.
    virtual void messageBox(const QString& caption, const QString& text) = 0;
    // The error box of a failed operation.
    virtual void errorBox(const QString& text) = 0;
    // A failure that loses nothing and needs no answer (a sound that cannot
    // be played): an error box, unless no box may come up now.
    virtual void notice(const QString& text) { errorBox(text); }
    // The window the boxes stand over and take their look from (none: the
    // screen). Messages that show no box ignore it.
    virtual void showOver(QWidget* window) { (void)window; }
};

class BoxMessages final : public UserMessages {
public:
    explicit BoxMessages(QWidget* parent = nullptr) : parent_(parent) {}
    void showOver(QWidget* window) override { parent_ = window; }
    // From now on every text goes to standard error instead of a box: the run
    // is ending without anyone to click OK (a log-out, a signal).
    void logOnly() { logOnly_ = true; }
    void messageBox(const QString& caption, const QString& text) override;
    void errorBox(const QString& text) override;

private:
    QWidget* parent_;
    bool logOnly_ = false;
};

}  // namespace zk
