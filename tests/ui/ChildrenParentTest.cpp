// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A scripted parent adds two children in the parent's window; each child
// taps their face, plays a 2 x 2 memory game and builds a word. Their records
// and journals are their own; the folder keeps the better of the two.
#include <QDir>
#include <QMenuBar>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "WordWindow.h"
#include "platform/ui/Gauge.h"
#include "children/ChildRecords.h"
#include "children/Children.h"
#include "children/Journal.h"
#include "children/ui/ChildFace.h"
#include "children/ui/ChildrenPage.h"
#include "children/ui/ProgressPage.h"
#include "word/WordText.h"
#include "memory/ui/BoardView.h"
#include "workshop/ui/WorkshopWindow.h"

using namespace zk;

namespace {

class ChildrenParentTest : public ::testing::Test, public test::WordWindow {
protected:
    void SetUp() override
    {
        demoWordFolders();
        settings("5", "DivineWord=1\r\nDivineSoundFirstPicture=0\r\nDivineWordLet=1\r\nDivineWordLowerCase=1\r\nClick1=1\r\n");
        for (const char* name : {"6/a.jpg", "6/b.jpg"})
            picture(name);
        settings("6", "CellTabl=2 X 2\r\n");
        open(21);
    }

    ChildFaceButton* face() const { return w->findChild<ChildFaceButton*>("ChildFace"); }

    void tapFace(const QString& id)
    {
        QTest::mouseClick(face(), Qt::LeftButton);
        ASSERT_NE(face()->chooser(), nullptr);
        QToolButton* their = face()->chooser()->faceOf(id);
        ASSERT_NE(their, nullptr);
        QTest::mouseClick(their, Qt::LeftButton);
        EXPECT_EQ(face()->current(), id);
    }

    void clickCell(int k) { QTest::mouseClick(w->boardView(), Qt::LeftButton, {}, w->boardView()->cellRect(k).center()); }

    // A 2 x 2 game: with a miss and a pause of two seconds first, or perfectly.
    void playMemory(bool slowly)
    {
        play("6");
        const Board& b = w->board();
        ASSERT_EQ(b.Cells, 4);
        QMap<QString, QList<int>> pairs;
        for (int k = 0; k < b.Cells; ++k)
            pairs[b.cells[k].name] << k;
        ASSERT_EQ(pairs.size(), 2);
        if (slowly) {
            clickCell(pairs.first()[0]);
            clickCell(pairs.last()[0]);
            QTest::qWait(3100);
        }
        for (const QList<int>& pair : pairs) {
            clickCell(pair[0]);
            clickCell(pair[1]);
        }
        ASSERT_EQ(b.GuessedCells, 4);
    }

    void buildWord()
    {
        play("5");
        for (const QString& part : game().task().WordParts) {
            game().doubleClickTimer().stop();
            const int n = tileOf(part);
            ASSERT_NE(n, 0) << part.toStdString();
            click(n);
        }
        ASSERT_TRUE(game().boardDone());
    }
};

TEST_F(ChildrenParentTest, TwoChildrenKeepTheirOwnRecordsAndJournalsAndTheFolderTheBetter)
{
    // Without children: no face, and a finished game keeps nothing of theirs.
    EXPECT_FALSE(face()->isVisible());
    playMemory(false);
    EXPECT_FALSE(QDir(dir.filePath("Дети")).exists());
    QFile::remove(dir.filePath("6/sys.ini"));
    settings("6", "CellTabl=2 X 2\r\n");

    QString anya, borya;
    fixture::whenModal([&](QWidget* modal) {
        auto* window = qobject_cast<WorkshopWindow*>(modal);
        ASSERT_TRUE(window);
        auto* page = window->findChild<ChildrenPage*>("ChildrenPage");
        ASSERT_TRUE(page);
        anya = page->addChild("Аня", 1);
        borya = page->addChild("Боря", 8);
        QTest::mouseClick(window->findChild<QPushButton*>("closeButton"), Qt::LeftButton);
    });
    w->commands().menu().item(MenuItem::Workshop)->trigger();
    ASSERT_FALSE(anya.isEmpty());
    ASSERT_FALSE(borya.isEmpty());
    EXPECT_TRUE(face()->isVisible());

    tapFace(anya);
    playMemory(true);
    const QString anyasRecord = w->label(7)->text();
    EXPECT_TRUE(anyasRecord.startsWith("6 кликов за время 00:00:0")) << anyasRecord.toStdString();
    buildWord();
    const QString anyasWord = game().task().TaskWord;

    // Each child's own count of words on the progress line.
    const int anyasLine = w->gauge()->progress();
    ASSERT_GT(anyasLine, 0);
    tapFace(borya);
    EXPECT_EQ(w->gauge()->progress(), 0);
    tapFace(anya);
    EXPECT_EQ(w->gauge()->progress(), anyasLine);

    tapFace(borya);
    playMemory(false);
    const QString boryasRecord = w->label(7)->text();
    EXPECT_TRUE(boryasRecord.startsWith("4 кликов за время 00:00:0")) << boryasRecord.toStdString();
    EXPECT_FALSE(w->label(8)->isVisible());  // Borya's first game: his record, not a new one
    buildWord();

    const ChildrenStore store(dir.path());
    EXPECT_EQ(ChildRecords(store.recordsFile(anya)).recordText("6", "R2x2"), anyasRecord);
    EXPECT_EQ(ChildRecords(store.recordsFile(borya)).recordText("6", "R2x2"), boryasRecord);
    EXPECT_EQ(IniFile(dir.filePath("6/sys.ini")).read("SETTINGS", "R2x2", ""), boryasRecord);  // the better

    const JournalReading a = ReadJournalFile(store.journalFile(anya));
    const JournalReading b = ReadJournalFile(store.journalFile(borya));
    ASSERT_EQ(a.entries.size(), 2u);
    ASSERT_EQ(b.entries.size(), 2u);
    EXPECT_EQ(a.entries[0].clicks, 6);
    EXPECT_EQ(b.entries[0].clicks, 4);
    EXPECT_EQ(a.entries[0].folder, "6");
    EXPECT_EQ(a.entries[1].word, LowerCase1251(anyasWord));  // as the picture is named, whatever the tiles showed
    EXPECT_EQ(a.entries[1].kind, PlayKind::Word);
    EXPECT_GE(a.entries[1].tilesMoved, 1);

    // Back to Anya: her own record shows, though the folder's is Borya's.
    tapFace(anya);
    play("6");
    EXPECT_EQ(w->label(7)->text(), anyasRecord);
    EXPECT_EQ(ChildrenStore(dir.path()).chosen(), anya);  // kept for the next start
    EXPECT_TRUE(boxes->shown.isEmpty()) << boxes->shown.join("\n").toStdString();

    // In child mode the faces stay choosable; the parent's window stays locked away.
    w->commands().lockMenu();
    w->store().setSwitch(Key::FullScreen, true);
    w->activateWindow();
    (void)QTest::qWaitForWindowActive(w.get());
    ASSERT_TRUE(w->commands().childLock().childMode());
    EXPECT_FALSE(w->commands().menu().item(MenuItem::Workshop)->isEnabled() &&
                 w->commands().menu().item(MenuItem::Workshop)->isVisible() && w->menuBar()->isVisible());
    tapFace(borya);
    play("6");
    EXPECT_EQ(w->label(7)->text(), boryasRecord);
}

}  // namespace
