// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A parent records a picture's word on the recording page; the child then
// hears that recording when the picture opens in the memory game.
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "TestProgram.h"
#include "app/MainWindow.h"
#include "memory/ui/BoardView.h"
#include "support/FakeSoundRecorder.h"
#include "support/PlayLog.h"
#include "support/ShownBoxes.h"
#include "support/TakeSignals.h"
#include "workshop/ui/RecordingPage.h"

using namespace zk;

namespace {

// Each test gets folder 5 holding two pictures in a 2 x 2 game plus an mp3 for one of them. The
// window's sound goes to a PlayLog that records every played path in `played`.
class RecordedVoiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The user's data home is pointed at `trash` for the window's whole life, and TearDown
        // restores it.
        savedDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(trash.path()));
        program.pictures("5", {"кот.jpg", "лиса.jpg"});
        // The mp3 is not real audio: only its path reaches the PlayLog, so its contents never
        // matter here.
        program.file("5/кот.mp3", "an old recording from another program");
        program.settings("5", "CellTabl=2 X 2\r\n");
        w = fixture::buildWindow(program.path(), {.sound = std::make_unique<test::PlayLog>(test::PlayLog::Keep::Paths, &played)});
        fixture::showAtDesignSize(*w);
    }
    void TearDown() override
    {
        // The window is destroyed first, so it never sees the restored data home.
        w.reset();
        qputenv("XDG_DATA_HOME", savedDataHome);
    }

    // Starts a game in folder 5 and opens a cell showing `picture`.
    void openInANewGame(const QString& picture)
    {
        w->folders().PendingFolder = program.folder("5");
        w->ActionRunExecute();
        const Board& b = w->board();
        // Opens the first cell whose picture matches. `played` is cleared just before the click,
        // so it then holds only what this opening played.
        for (int k = 0; k < b.Cells; ++k) {
            if (b.cells[k].name == picture) {
                played.clear();
                QTest::mouseClick(w->boardView(), Qt::LeftButton, {}, w->boardView()->cellRect(k).center());
                return;
            }
        }
        // A missing picture records a failure but lets the test go on, so the checks on `played`
        // that follow fail as well.
        ADD_FAILURE() << "no cell shows " << picture.toStdString();
    }

    fixture::ProgramFolder program;
    QTemporaryDir trash;
    QByteArray savedDataHome;
    QStringList played;
    std::unique_ptr<MainWindow> w;
};

TEST_F(RecordedVoiceTest, AWordRecordedByTheParentIsWhatThePictureSaysInTheMemoryGame)
{
    // Before anything is recorded, opening the cat picture plays the mp3 that was already in the
    // folder.
    openInANewGame("кот.jpg");
    EXPECT_EQ(played, QStringList({program.folder("5") + "/кот.mp3"}));

    test::FakeSoundRecorder mic;
    QStringList errors;
    test::ShownBoxes boxes(&errors);
    // The page is given the window's own player, so anything it plays is logged in `played` too.
    RecordingPage page(program.folder("5"), program.path(), w->sound(), mic, boxes);
    page.show();
    ASSERT_TRUE(page.select("кот.jpg"));
    auto press = [&page](const char* name) {
        auto* b = page.findChild<QPushButton*>(name);
        ASSERT_TRUE(b && b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    };
    press("recordButton");
    mic.feed(test::makeTake({{test::Piece::Noise, 400}, {test::Piece::Voice, 400, -18}, {test::Piece::Noise, 400}}));
    // The second press stops the take, and the save then writes it into folder 5.
    press("recordButton");
    press("saveButton");
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    page.hide();

    // In a fresh game the new wav is played, not the mp3 of the same name that is still beside it.
    openInANewGame("кот.jpg");
    EXPECT_EQ(played, QStringList({program.folder("5") + "/кот.wav"}));
}

}  // namespace
