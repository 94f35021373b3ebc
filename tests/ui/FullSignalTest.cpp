// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "1Yes.wav" played to its end on the offscreen main window: the pair goes at
// once, clicks wait for the signal, and the settings dialog's box for it ends
// that wait.
#include <QCheckBox>
#include <QTest>
#include <gtest/gtest.h>

#include "app/MainWindow.h"
#include "memory/ui/BoardView.h"
#include "settings/ui/SettingsDialog.h"
#include "WordWindow.h"

using namespace zk;

namespace {

class FullYesSignalTest : public ::testing::Test, public test::WordWindow {
protected:
    void SetUp() override
    {
        picture("5/a.jpg");
        picture("5/b.jpg");
        touch("5/1Yes.wav");
        settings("5", "FullSound1Yes.wav=1\r\nCompliment=0\r\n");
        open(4);
        sound->lengthMs = 3000;
        play("5");
        ASSERT_EQ(w->board().cells.size(), 4u);
    }
    void clickCell(int k)
    {
        QTest::mouseClick(w->boardView(), Qt::LeftButton, {}, w->boardView()->cellRect(k).center());
    }
    // The two cells showing `name`.
    QList<int> cellsOf(const QString& name) const
    {
        QList<int> out;
        for (int k = 0; k < w->board().Cells; ++k)
            if (w->board().cells[k].name == name)
                out << k;
        return out;
    }
    const QStringList& played() const { return sound->played; }
    bool gone(int k) const { return !w->board().cells[k].coverVisible && !w->board().cells[k].pictureVisible; }
};

TEST_F(FullYesSignalTest, APairPlaysItsSignalToTheEndUnlessTheBoxIsTakenOff)
{
    const Board& b = w->board();
    const QList<int> a = cellsOf("a.jpg"), other = cellsOf("b.jpg");
    ASSERT_EQ(a.size(), 2);
    ASSERT_EQ(other.size(), 2);

    // Played to its end: no waits, the pair goes at once, the clicks wait.
    clickCell(a[0]);
    clickCell(a[1]);
    EXPECT_EQ(played(), QStringList({"1Yes.wav"}));
    EXPECT_TRUE(waits->slept.isEmpty()) << waits->slept.size();
    EXPECT_TRUE(gone(a[0]) && gone(a[1]));
    EXPECT_TRUE(w->timer(3)->isActive());
    EXPECT_EQ(w->timer(3)->interval(), 3000);
    clickCell(other[0]);
    EXPECT_EQ(b.Clicks, 2);
    EXPECT_TRUE(b.cells[other[0]].coverVisible);
    EXPECT_TRUE(sound->playing);

    // The adult takes the box off: the wait ends, the signal plays on, and
    // the next click counts and cuts it.
    SettingsDialog* d = w->settingsDialog();
    d->show();
    auto* box = d->findChild<QCheckBox*>("CheckBox10");
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->text(), QString::fromUtf8("Проиграть полностью \"1Yes.wav\""));
    ASSERT_TRUE(box->isChecked());
    box->click();
    EXPECT_FALSE(w->settings().FullSound1Yes);
    EXPECT_FALSE(w->timer(3)->isActive());
    EXPECT_TRUE(sound->playing);
    d->hide();
    clickCell(other[0]);
    EXPECT_EQ(b.Clicks, 3);
    EXPECT_FALSE(b.cells[other[0]].coverVisible);
    EXPECT_FALSE(sound->playing);

    // Without the box the pair shows for the turn's waits and nothing waits for the signal.
    clickCell(other[1]);
    EXPECT_EQ(played(), QStringList({"1Yes.wav", "1Yes.wav"}));
    EXPECT_TRUE(sound->playing);
    EXPECT_FALSE(w->timer(3)->isActive());
    EXPECT_EQ(waits->slept, QList<int>({100, 200}));
    EXPECT_TRUE(gone(other[0]) && gone(other[1]));
    EXPECT_EQ(b.GuessedCells, 4);
    EXPECT_TRUE(boxes->shown.isEmpty()) << boxes->shown.join("\n").toStdString();
}

}  // namespace
