// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Qt's own dialogs speak Russian, as the rest of the program does.
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include "TestProgram.h"
#include "platform/ui/QtTranslation.h"
#include "workshop/ui/WorkshopServices.h"

using namespace zk;

namespace {

// Checks that the Qt file dialog shown by the picture chooser uses Qt's Russian texts for its
// title and its Open and Cancel buttons.
TEST(QtTranslationTest, ThePictureFileDialogSaysOpenAndCancelInRussian)
{
    // The returned translator is owned by the test, which removes and deletes it itself below; a
    // null result means the Russian Qt catalogue could not be loaded, and the assertion stops the
    // test there.
    QTranslator* russian = UseRussianQtTexts();
    ASSERT_TRUE(russian) << "qtbase_ru not found: install qt6-translations-l10n";
    QStringList texts;
    QString title;
    fixture::whenModal([&](QWidget* dialog) {
        title = dialog->windowTitle();
        // Mnemonic ampersands are removed so that a button text such as "&Open" compares equal to
        // the plain word.
        for (const QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
            texts << b->text().remove('&');
        for (const QLabel* l : dialog->findChildren<QLabel*>())
            texts << l->text().remove('&');
        // The close is queued with a zero timer so it runs from the dialog's own event loop after
        // this callback returns.
        QTimer::singleShot(0, dialog, &QWidget::close);
    });
    DialogPictureChooser chooser;
    EXPECT_TRUE(chooser.choose(nullptr).isEmpty());
    // The translator is removed before the checks, so a failed expectation cannot leave Russian Qt
    // texts in place for later tests in the same process.
    QCoreApplication::removeTranslator(russian);
    delete russian;

    EXPECT_EQ(title, "Выберите картинки");
    for (const char* text : {"Открыть", "Отмена"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text << " not among: " << texts.join(", ").toStdString();
    EXPECT_FALSE(texts.contains("Open")) << texts.join(", ").toStdString();
}

}  // namespace
