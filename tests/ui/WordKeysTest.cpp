// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The word game played from the keyboard with real key events on the
// offscreen main window: typed letters, a Latin layout, Backspace, the frame
// over the tray with the arrows and Enter, and the keys that stay the menu's,
// the dialog's and the wait's.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include "app/MainWindow.h"
#include "folders/ui/FolderStrip.h"
#include "platform/ui/Gauge.h"
#include "settings/ui/SettingsDialog.h"
#include "word/KeyMoves.h"
#include "word/TileMoves.h"
#include "TestProgram.h"
#include "WordWindow.h"

using namespace zk;

namespace {

class WordKeysTest : public ::testing::Test, public test::WordWindow {
protected:
    void SetUp() override
    {
        demoWordFolders();
        touch("1/1No.wav");
        settings("4", "DivineWord=1\r\nDivineSoundFirstPicture=0\r\n");
        settings("5", "DivineWord=1\r\nDivineSoundFirstPicture=0\r\nDivineWordLet=1\r\nDivineWordLowerCase=1\r\n");
    }

    QWindow* window() const { return w->windowHandle(); }
    // Each character as the window system delivers a key of it.
    void type(const QString& text)
    {
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::Click, window(), Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(window(), k, m); }

    QString word() const { return game().task().TaskWord; }
    // The first letter of each part, as a child types the tiles it sees.
    QString keysOfWord() const
    {
        QString keys;
        for (const QString& part : game().task().WordParts)
            keys += part.left(1).toLower();
        return keys;
    }
    // Where every tile lies.
    std::vector<QRect> places() const
    {
        std::vector<QRect> out;
        for (int n = 1; n <= WordLayout::TileCount; ++n)
            out.push_back(tray().tile(n).rect);
        return out;
    }
    int placedTile(int slotNumber) const
    {
        for (int n = 1; n <= WordLayout::TileCount; ++n)
            if (tray().tile(n).visible && pos(n) == slot(slotNumber))
                return n;
        return 0;
    }
    void expectNoBox() { EXPECT_TRUE(boxes->shown.isEmpty()) << boxes->shown.join("\n").toStdString(); }
};

TEST_F(WordKeysTest, BuildsEveryDemoWordByTypingAndGoesOnWithEnter)
{
    open(21);
    for (const auto& [folder, words] : {std::pair{"4", kSyllableWords}, std::pair{"5", kLetterWords}}) {
        play(folder);
        QSet<QString> built;
        const int first = w->gauge()->progress();
        for (int i = 0; i < int(words.size()); ++i) {
            const QString now = word();
            type(keysOfWord());
            ASSERT_TRUE(game().boardDone()) << now.toStdString() << " typed " << keysOfWord().toStdString();
            EXPECT_EQ(BoardWord(tray()), now);
            // The parts lie in order from slot 1 on, each tile spoken as it went.
            int at = 1;
            for (const QString& part : game().task().WordParts) {
                EXPECT_EQ(tray().tile(placedTile(at)).text(), part) << now.toStdString();
                at += int(part.size());
            }
            EXPECT_TRUE(sound->played.contains("Буква_" + game().task().WordParts.last().left(1).toUpper() + ".wav") ||
                        sound->played.contains(game().task().WordParts.last().toUpper() + ".wav"));
            built << now;
            EXPECT_EQ(w->gauge()->progress(), first + i);
            key(Qt::Key_Return);  // "Далее"
            if (i + 1 < int(words.size())) {
                ASSERT_NE(word(), now);
            }
        }
        EXPECT_EQ(built.size(), words.size()) << folder;
    }
    expectNoBox();
}

// A held Enter or Space is one press: the system's repeats of it neither
// carry tiles nor press "Далее" again and again, whether they come flagged as
// repeats or (the X server's repeat read late) as release and press pairs.
TEST_F(WordKeysTest, AHeldEnterOrSpaceIsOnePress)
{
    open(21);
    play("4");
    ulong time = 1000;
    const auto send = [this](QEvent::Type type, Qt::Key key, bool repeat, ulong at) {
        QKeyEvent e(type, key, Qt::NoModifier, key == Qt::Key_Space ? " " : "\r", repeat);
        e.setTimestamp(at);
        QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : w.get();
        QApplication::sendEvent(to, &e);
    };
    for (const auto& [held, flagged] : {std::pair{Qt::Key_Return, true}, std::pair{Qt::Key_Space, false},
                                        std::pair{Qt::Key_Enter, false}, std::pair{Qt::Key_Space, true}}) {
        SCOPED_TRACE(testing::Message() << held << (flagged ? " flagged" : " as pairs"));
        const QString now = word();
        type(keysOfWord());
        ASSERT_TRUE(game().boardDone()) << now.toStdString();
        const int progress = w->gauge()->progress();
        send(QEvent::KeyPress, held, false, time);
        time += 500;  // the repeat's delay, then its rate
        for (int i = 0; i < 30; ++i) {
            time += 33;
            send(QEvent::KeyRelease, held, flagged, time);
            send(QEvent::KeyPress, held, flagged, time);
        }
        send(QEvent::KeyRelease, held, false, time += 20);
        EXPECT_EQ(w->gauge()->progress(), progress + 1);  // "Далее" once
        EXPECT_NE(word(), now);
        EXPECT_EQ(BoardWord(tray()), "");  // the next word untouched
        EXPECT_EQ(game().focusTile(), 0);
        // Pressed again, the key is a new press: it shows the frame.
        send(QEvent::KeyPress, held, false, time += 400);
        send(QEvent::KeyRelease, held, false, time += 80);
        EXPECT_NE(game().focusTile(), 0);
        time += 400;
    }
    expectNoBox();
}

TEST_F(WordKeysTest, OnALatinLayoutTheKeysAtTheRussianPlacesTypeTheWord)
{
    open(5);
    play("5");
    const QString russian = "йцукенгшщзхъфывапролджэячсмитьбюё", latin = "qwertyuiop[]asdfghjkl;'zxcvbnm,.`";
    QString keys;
    for (QChar c : word())
        keys += latin[russian.indexOf(c)];
    type(keys);
    EXPECT_TRUE(game().boardDone()) << word().toStdString() << " typed " << keys.toStdString();
    EXPECT_EQ(BoardWord(tray()), word());
}

TEST_F(WordKeysTest, AnUnmatchedLetterSaysNoAndMovesNothing)
{
    open(3);
    play("5");
    const std::vector<QRect> before = places();
    QString missing;
    for (QChar c : QString("абвгдеёжзийклмнопрстуфхцчшщъыьэюя"))
        if (!word().contains(c))
            missing = c;
    sound->played.clear();
    type(missing);
    EXPECT_EQ(sound->played, QStringList{"1No.wav"}) << missing.toStdString();
    EXPECT_EQ(places(), before);
    EXPECT_EQ(BoardWord(tray()), "");
    // A letter already used up on the board is unmatched as well.
    type(word().left(1));
    sound->played.clear();
    if (word().count(word()[0]) == 1) {
        type(word().left(1));
        EXPECT_EQ(sound->played, QStringList{"1No.wav"});
    }
    EXPECT_EQ(BoardWord(tray()), word().left(1));
}

TEST_F(WordKeysTest, BackspaceSendsTheTilePutOnTheBoardLastHome)
{
    open(8);
    play("5");
    while (word().size() < 4)
        play("5");
    const QString wanted = word();
    // The first letter typed (slot 1), the second dragged to slot 6 with the
    // mouse, the third typed (first free slot, 2).
    type(wanted.left(1));
    const int second = tileOf(wanted.mid(1, 1));
    drag(second, slot(6) + QPoint(10, -10));
    type(wanted.mid(2, 1));
    const int third = placedTile(2);
    ASSERT_EQ(BoardWord(tray()), wanted.left(1) + wanted.mid(2, 1) + "   " + wanted.mid(1, 1));

    key(Qt::Key_Backspace);
    EXPECT_EQ(pos(third), tray().layout().homePlace(third).topLeft());
    EXPECT_EQ(BoardWord(tray()), wanted.left(1) + "    " + wanted.mid(1, 1));
    key(Qt::Key_Backspace);
    EXPECT_EQ(pos(second), tray().layout().homePlace(second).topLeft());
    EXPECT_EQ(BoardWord(tray()), wanted.left(1));
    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace);  // an empty board: nothing happens
    EXPECT_EQ(BoardWord(tray()), "");

    // Taking the last letter off a finished word takes its reward away.
    type(wanted);
    ASSERT_TRUE(game().boardDone());
    key(Qt::Key_Backspace);
    EXPECT_FALSE(game().boardDone());
    EXPECT_TRUE(screen()->nextButton()->isHidden());
    EXPECT_EQ(BoardWord(tray()), wanted.left(wanted.size() - 1));
    type(wanted.right(1));
    EXPECT_TRUE(game().boardDone());
    expectNoBox();
}

TEST_F(WordKeysTest, TheArrowsFrameATrayTileAndEnterCarriesIt)
{
    open(4);
    play("5");
    const QString wanted = word();
    const QWidget* ring = w->findChild<QWidget*>("FocusRing");
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->isVisible());

    // The first key only shows the frame, on the first tile of the tray.
    const std::vector<QRect> before = places();
    key(Qt::Key_Right);
    const int first = TrayTiles(tray()).front();
    EXPECT_EQ(game().focusTile(), first);
    EXPECT_TRUE(ring->isVisible());
    EXPECT_TRUE(ring->geometry().contains(screen()->tileView(first)->geometry()));
    EXPECT_EQ(places(), before);
    key(Qt::Key_Right);
    EXPECT_EQ(game().focusTile(), TrayTiles(tray())[1]);
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    EXPECT_EQ(game().focusTile(), TrayTiles(tray()).back());  // wraps

    // Each letter in turn: the frame goes to its tile, Enter carries it.
    for (int i = 0; i < int(wanted.size()); ++i) {
        const int n = tileOf(wanted.mid(i, 1));
        key(Qt::Key_Home);
        for (int step = 0; step < 34 && game().focusTile() != n; ++step)
            key(Qt::Key_Right);
        ASSERT_EQ(game().focusTile(), n);
        key(i % 2 ? Qt::Key_Return : Qt::Key_Space);
        EXPECT_EQ(pos(n), slot(i + 1));
    }
    EXPECT_TRUE(game().boardDone());
    EXPECT_EQ(game().focusTile(), 0);  // no tile left in the tray

    // Enter on the finished word is "Далее"; the new word starts without a frame.
    const int progress = w->gauge()->progress();
    key(Qt::Key_Enter);
    EXPECT_EQ(w->gauge()->progress(), progress + 1);
    EXPECT_FALSE(game().boardDone());
    EXPECT_FALSE(ring->isVisible());
    // A mouse click hides the frame.
    key(Qt::Key_Down);
    ASSERT_TRUE(ring->isVisible());
    click(tileOf(word().right(1)));
    EXPECT_FALSE(ring->isVisible());
    EXPECT_EQ(game().focusTile(), 0);
    expectNoBox();
}

TEST_F(WordKeysTest, KeysReachTheBoardWhateverHasTheFocusAndLeaveTheShortcutsAlone)
{
    open(6);
    play("5");
    const QString wanted = word();
    // The folder tabs have the focus: their arrows would turn the page.
    QTabBar* tabs = w->folderStrip()->pages()->tabBar();
    tabs->setFocus();
    ASSERT_EQ(w->focusWidget(), tabs);
    const int page = tabs->currentIndex();
    key(Qt::Key_Down);
    key(Qt::Key_Right);
    key(Qt::Key_Up);
    EXPECT_NE(game().focusTile(), 0);
    type(wanted.left(1));
    EXPECT_EQ(tabs->currentIndex(), page);
    EXPECT_EQ(BoardWord(tray()), wanted.left(1));

    // Ctrl+D locks the menu; the locked game still plays; Ctrl+D unlocks.
    key(Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(w->commands().menuLocked());
    type(wanted.mid(1, 1));
    EXPECT_EQ(BoardWord(tray()), wanted.left(2));
    key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_FALSE(w->commands().menuLocked());
    EXPECT_EQ(boxes->shown, QStringList{"Внимание !!!: Меню разблокировано"});
    boxes->shown.clear();

    // With the settings dialog open the board takes no key; the dialog keeps
    // its own: Enter saves and starts the game again.
    QString boardInDialog;
    QTimer::singleShot(0, [&] {
        type(wanted.mid(2, 1));
        key(Qt::Key_Backspace);
        boardInDialog = BoardWord(tray());
        QTest::keyClick(w->settingsDialog()->windowHandle(), Qt::Key_Return);
    });
    const int progress = w->gauge()->progress();
    w->openSettings();
    EXPECT_EQ(boardInDialog, wanted.left(2));
    EXPECT_FALSE(w->settingsDialog()->isVisible());
    EXPECT_EQ(w->gauge()->progress(), progress + 1);
    EXPECT_EQ(BoardWord(tray()), "");
    expectNoBox();
}

// The reward's read-along waits (a second per part with LowSpeedS); keys
// pressed meanwhile are handled after it, in order.
TEST_F(WordKeysTest, KeysPressedDuringAWaitAreHandledAfterIt)
{
    picture("6/ёж.jpg");
    settings("6", "DivineWord=1\r\nDivineSoundFirstPicture=0\r\nDivineWordLet=1\r\nLowSpeedS=1\r\n");
    auto quiet = std::make_unique<test::Quiet>();
    boxes = quiet.get();
    auto log = std::make_unique<test::PlayLog>();
    sound = log.get();
    w = fixture::buildWindow(dir.path(), {2, std::move(quiet), std::move(log)});  // the real waits
    fixture::showAtDesignSize(*w);
    play("6");
    const QString wanted = word();

    bool doneInWait = false;
    QString boardInWait;
    QTimer::singleShot(300, [&] {
        key(Qt::Key_Backspace);
        type(wanted.right(1));
        key(Qt::Key_Backspace);
        doneInWait = game().boardDone();
        boardInWait = BoardWord(tray());
    });
    QElapsedTimer clock;
    clock.start();
    type(wanted);  // the last letter finishes the word and starts the read-along
    EXPECT_GE(clock.elapsed(), 2000);
    EXPECT_TRUE(doneInWait);
    EXPECT_EQ(boardInWait, wanted);
    // Then: Backspace, the letter again (a second reward, read along again), Backspace.
    EXPECT_TRUE(QTest::qWaitFor([&] { return BoardWord(tray()) == wanted.left(wanted.size() - 1); }, 10000));
    EXPECT_FALSE(game().boardDone());
    expectNoBox();
}

}  // namespace
