// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// On a desktop with a dark colour scheme the windows keep their light design:
// no text is drawn light on a light surface or dark on a dark one.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include "app/AboutBox.h"
#include "app/MainWindow.h"
#include "platform/ui/LightDesign.h"
#include "settings/ui/SettingsDialog.h"
#include "WordWindow.h"

using namespace zk;

namespace {

// What a desktop with a dark scheme hands to the program: light text on dark
// surfaces.
QPalette darkDesktop()
{
    QPalette p;
    const QColor surface(45, 45, 48), field(30, 30, 30), text(235, 235, 235);
    p.setColor(QPalette::Window, surface);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, field);
    p.setColor(QPalette::AlternateBase, surface);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, surface);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::ToolTipBase, field);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
    p.setColor(QPalette::Light, QColor(80, 80, 80));
    p.setColor(QPalette::Midlight, QColor(65, 65, 65));
    p.setColor(QPalette::Mid, QColor(40, 40, 40));
    p.setColor(QPalette::Dark, QColor(20, 20, 20));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Highlight, QColor(60, 110, 200));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

// The contrast of the drawing inside `r`: the grey-level distance between the
// most common colour (the surface) and the pixel farthest from it (the ink).
int contrastIn(const QImage& shot, const QRect& r)
{
    QHash<QRgb, int> counts;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[shot.pixel(x, y)];
    QRgb surface = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            surface = it.key();
        }
    int best = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, std::abs(qGray(it.key()) - qGray(surface)));
    return best;
}

// The shown control named `name` in the window `top` (the hidden dialogs,
// children of the main window, have controls of the same names).
QWidget* shownIn(QWidget* top, const char* name)
{
    for (QWidget* c : top->findChildren<QWidget*>(QString::fromLatin1(name)))
        if (c->window() == top && c->isVisible())
            return c;
    return nullptr;
}

// The surface of `widget` as it shows inside `top`, grabbed whole.
QRect within(const QWidget* top, const QWidget* widget)
{
    return QRect(widget->mapTo(top, QPoint(0, 0)), widget->size()).intersected(top->rect());
}

class DarkDesktopTest : public ::testing::Test, public test::WordWindow {
protected:
    void SetUp() override
    {
        saved_ = QApplication::palette();
        QApplication::setPalette(darkDesktop());
        UseLightDesign();  // as the program does at its start
        for (const char* f : {"18/КО.wav", "12/Буква_Т.wav"})
            touch(QString::fromUtf8(f));
        picture("w/кот.jpg");
        settings("w", "DivineWord=1\r\nDivineSoundFirstPicture=0\r\n");
    }
    void TearDown() override
    {
        w.reset();
        QApplication::setPalette(saved_);
    }
    // Every named control of `top` shows its text clearly.
    void expectReadable(QWidget* top, const QList<QWidget*>& controls)
    {
        const QImage shot = top->grab().toImage().scaled(top->size());
        for (QWidget* c : controls) {
            ASSERT_NE(c, nullptr);
            EXPECT_GE(contrastIn(shot, within(top, c)), 110) << c->objectName().toStdString();
        }
    }

    QPalette saved_;
};

TEST_F(DarkDesktopTest, TheWindowAndItsDialogsKeepTheirLightDesign)
{
    open(4);
    play("w");
    ASSERT_TRUE(boxes->shown.isEmpty()) << boxes->shown.join('\n').toStdString();
    const int t = tileOf("Т");
    ASSERT_NE(t, 0);
    QWidget* window = w.get();
    EXPECT_GT(qGray(window->palette().color(QPalette::Window).rgb()), 180);
    expectReadable(window, {shownIn(window, "LabelVr"), shownIn(window, "Label1"), shownIn(window, "Label9"),
                            shownIn(window, "Label10"),
                            w->findChild<QWidget*>("PageControl1")->findChild<QTabBar*>(), letter(t)});

    auto* dialog = w->findChild<SettingsDialog*>();
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    EXPECT_GT(qGray(dialog->palette().color(QPalette::Window).rgb()), 180);
    expectReadable(dialog, {dialog->findChild<QCheckBox*>("CheckBox1"), dialog->findChild<QLabel*>("Label3"),
                            dialog->findChild<QPlainTextEdit*>("Memo1")->viewport(), dialog->findChild<QAbstractButton*>("BitBtn1")});
    dialog->hide();

    auto* about = w->findChild<AboutBox*>();
    ASSERT_NE(about, nullptr);
    about->show();
    expectReadable(about, {about->findChild<QLabel*>("Label1"), about->findChild<QLabel*>("Label3"),
                           about->findChild<QTextEdit*>("RichEdit1")->viewport()});
    about->hide();
}

}  // namespace
