// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A scripted child builds every word of the demo's two word folders with the
// mouse: by dragging, by double clicks, and with Click1 by single clicks. It
// finds the tiles by what they show, as a child reads them, and goes on with
// "Далее" while the progress line counts.
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

#include "platform/ui/Gauge.h"
#include "app/MainWindow.h"
#include "platform/Ini.h"
#include "word/TileMoves.h"
#include "word/ui/WordGame.h"
#include "WordWindow.h"

using namespace zk;

namespace {

enum class Gesture { Drag, DoubleClick, SingleClick };

class WordChildTest : public ::testing::TestWithParam<Gesture>, public test::WordWindow {
protected:
    void SetUp() override
    {
        demoWordFolders();
        const QString click1 = GetParam() == Gesture::SingleClick ? "Click1=1\r\n" : "";
        settings("4", "DivineWord=1\r\nDivineSoundFirstPicture=0\r\n" + click1);
        settings("5", "DivineWord=1\r\nDivineSoundFirstPicture=0\r\nDivineWordLet=1\r\nDivineWordLowerCase=1\r\n" +
                          click1);

        open(21);
    }

    // Builds the current word part by part, each tile at its slot.
    void buildWord()
    {
        const QStringList parts = game().task().WordParts;
        int at = 1;
        for (const QString& part : parts) {
            game().doubleClickTimer().stop();  // the child pauses between tiles
            const int n = tileOf(part);
            ASSERT_NE(n, 0) << part.toStdString();
            switch (GetParam()) {
            case Gesture::Drag:
                drag(n, slot(at) + QPoint(20, -15));
                break;
            case Gesture::DoubleClick:
                click(n);
                click(n);
                break;
            case Gesture::SingleClick:
                click(n);
                break;
            }
            ASSERT_EQ(pos(n), slot(at)) << part.toStdString();
            at += int(part.size());
        }
    }

    void buildEveryWord(const QString& folder, int count)
    {
        play(folder);
        QSet<QString> built;
        // The first word of a run counts as a start; the first of another folder does not.
        const int first = w->gauge()->progress();
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(boxes->shown.isEmpty()) << boxes->shown.join("\n").toStdString();
            const QString word = game().task().TaskWord;
            // While the word is read back, the tile of each part is lit.
            QStringList lit;
            sound->onPlay = [&] { lit << litTiles(); };
            buildWord();
            sound->onPlay = nullptr;
            ASSERT_TRUE(game().boardDone()) << word.toStdString();
            EXPECT_EQ(BoardWord(tray()), word);
            const QStringList parts = game().task().WordParts;
            // The last tile's own press (still lit), then each part in turn.
            ASSERT_GE(lit.size(), parts.size());
            EXPECT_EQ(lit.mid(lit.size() - parts.size()), parts) << word.toStdString();
            built << word;
            EXPECT_EQ(w->gauge()->progress(), first + i);
            QTest::mouseClick(game().screen()->nextButton(), Qt::LeftButton);
        }
        EXPECT_EQ(built.size(), count);  // the folder's order brings each word once
    }

};

TEST_P(WordChildTest, BuildsEveryWordOfBothDemoFolders)
{
    buildEveryWord("4", int(kSyllableWords.size()));
    EXPECT_EQ(w->gauge()->maximum(), 17);
    buildEveryWord("5", int(kLetterWords.size()));
}

INSTANTIATE_TEST_SUITE_P(ByMouse, WordChildTest,
                         ::testing::Values(Gesture::Drag, Gesture::DoubleClick, Gesture::SingleClick),
                         [](const auto& info) {
                             switch (info.param) {
                             case Gesture::Drag: return std::string("Drag");
                             case Gesture::DoubleClick: return std::string("DoubleClick");
                             default: return std::string("SingleClick");
                             }
                         });

}  // namespace
