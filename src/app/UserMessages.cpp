/*
 * Shows user messages as modal Qt boxes over parent_: information boxes with the given caption,
 * and errors captioned with the application's display name.
 */
#include "app/UserMessages.h"

#include <QApplication>
#include <QMessageBox>

namespace zk {

void BoxMessages::messageBox(const QString& caption, const QString& text)
{
    QMessageBox::information(parent_, caption, text, QMessageBox::Ok);
}

void BoxMessages::errorBox(const QString& text)
{
    QMessageBox::critical(parent_, QApplication::applicationDisplayName(), text, QMessageBox::Ok);
}

}  // namespace zk
