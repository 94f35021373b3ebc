// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the about box says of the program's maker: name, mail and web address
// and a note to the users. A parent or a school may put its own into the
// program-wide settings file (section "ABOUT"); absent keys keep this
// project's own texts, which have no mail or web address.
#include <QString>
#include <QUrl>
#include <optional>

namespace zk {

struct AboutInfo {
    QString author;
    QString mail;  // empty: the box shows no mail line
    QString web;   // empty: no web line
    QString note;

    // This project's texts.
    static AboutInfo Defaults();
    // Each key of section "ABOUT" of `programSettingsFile` over the defaults.
    // A missing or unreadable file gives the defaults.
    static AboutInfo Read(const QString& programSettingsFile);
};

// The mail program's address for `address`, or nothing when the text is not a
// plain address: a "?" or "&" would let the settings file add headers or
// attachments to the mail.
std::optional<QUrl> MailUrl(const QString& address);

// The web page `address` names: an http or https address as written, or a
// bare host ("www.example.org/x") read as http. Anything else (files, scripts,
// other programs' schemes) gives nothing.
std::optional<QUrl> WebUrl(const QString& address);

}  // namespace zk
