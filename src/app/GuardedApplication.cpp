// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/GuardedApplication.h"

#include <new>

#include "platform/Failure.h"
#include "platform/ui/UserMessages.h"

namespace zk {

// Each exception from one event becomes text: a Failure gives its own message, and a lack of
// memory or anything else gives a fixed line. The box opens over the active window, and the event
// counts as not handled.
bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    QString text;
    try {
        return QApplication::notify(receiver, event);
    } catch (const Failure& f) {
        text = f.message();
    } catch (const std::bad_alloc&) {
        text = QStringLiteral("Не хватает памяти: действие прервано.");
    } catch (...) {
        text = QStringLiteral("Внутренняя ошибка программы: действие прервано.");
    }
    BoxMessages(activeWindow()).errorBox(text);
    return false;
}

}  // namespace zk
