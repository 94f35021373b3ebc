// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// "О программе": the program's name, version and picture, the maker's name
// and two links (mail and web) that open in the desktop's programs, a note
// to the users, and the licence, whose text a click opens. Created hidden at
// start-up; shown modally from the menu.
#include <QDialog>
#include <QLabel>

#include "settings/AboutInfo.h"

class QTextEdit;

namespace zk {

class UrlOpener;

// A label that reports a press of any mouse button on it.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void pressed();

protected:
    void mousePressEvent(QMouseEvent* e) override;
};

class AboutBox : public QDialog {
    Q_OBJECT
public:
    // `opener` must outlive the box. The note names `programFolder`, where the
    // game folders belong, and a button opens it in the desktop's file manager.
    AboutBox(const AboutInfo& info, const QString& programFolder, UrlOpener& opener, QWidget* parent = nullptr);

    LinkLabel* mailLink() const { return mail_; }
    LinkLabel* webLink() const { return web_; }
    // "Свободная программа: GNU GPL 3 или новее", whatever a school's
    // settings say; a press opens the licence's text.
    LinkLabel* licenceLink() const { return licence_; }
    static QUrl LicenceText();
    // The repository of the program's source; the note names it with this
    // version's tag.
    static QString SourceRepository();
    QTextEdit* note() const { return note_; }

private:
    void openMail();
    void openWeb();

    UrlOpener& opener_;
    QString programFolder_;
    LinkLabel* mail_ = nullptr;
    LinkLabel* web_ = nullptr;
    LinkLabel* licence_ = nullptr;
    QTextEdit* note_ = nullptr;
};

}  // namespace zk
