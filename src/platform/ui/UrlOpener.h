// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Hands an address to the desktop (the default browser or mail program). The
// address goes to the desktop's own opener as a URL, never through a shell
// command line, so no text in it can run a command.
#include <QDesktopServices>
#include <QUrl>

namespace zk {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // The result is not reported: a desktop without a handler shows nothing.
    virtual void open(const QUrl& url) = 0;
};

class DesktopUrlOpener final : public UrlOpener {
public:
    void open(const QUrl& url) override { QDesktopServices::openUrl(url); }
};

}  // namespace zk
