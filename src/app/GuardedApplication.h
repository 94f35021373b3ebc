// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The application object of the program. An exception that leaves an event
// handler would end the process (Qt cannot pass it on); this one stops at the
// event it came from, is shown in an error box, and the program goes on.
#include <QApplication>

namespace zk {

class GuardedApplication final : public QApplication {
public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace zk
