// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The word game with damaged files in the folder: a recording that cannot be
// played or a picture that is no picture never stops the child.
#include <QTest>
#include <gtest/gtest.h>

#include "app/MainWindow.h"
#include "platform/Failure.h"
#include "word/ui/WordGame.h"
#include "WordWindow.h"

using namespace zk;

namespace {

class WordDamagedFilesTest : public ::testing::Test, public test::WordWindow {
protected:
    void SetUp() override
    {
        for (const char* f : {"18/КО.wav", "12/Буква_Т.wav", "1/Похвала1.mp3"})
            touch(QString::fromUtf8(f));
        picture("w/кот.jpg");
        settings("w", "DivineWord=1\r\nDivineSoundFirstPicture=0\r\n");
    }
    // Every Play of a file named `name` fails as an unplayable file does.
    void breakSound(const QString& name)
    {
        sound->onPlay = [this, name] {
            if (sound->played.last() == name)
                throw Failure("Не удалось воспроизвести звук \"" + name + "\": файл пуст");
        };
    }
    int boxCount() const { return int(boxes->shown.size()); }
    // Presses tile n, drags it so that its corner comes to `target` and lets
    // go; `duringDrag` runs while the button is still down.
    void dragWatching(int n, QPoint target, const std::function<void()>& duringDrag)
    {
        LetterPanel* l = letter(n);
        const QPoint grab(20, 30);
        QTest::mousePress(l, Qt::LeftButton, {}, grab);
        for (int i = 0; i < 6 && pos(n) != target; ++i) {
            const QPoint at = grab + target - pos(n);
            QMouseEvent e(QEvent::MouseMove, QPointF(at), QPointF(l->mapToGlobal(at)), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
            QApplication::sendEvent(l, &e);
        }
        duringDrag();
        QTest::mouseRelease(l, Qt::LeftButton, {}, grab);
        game().doubleClickTimer().stop();
    }
};

TEST_F(WordDamagedFilesTest, ABrokenLetterRecordingIsReportedOnceAfterTheDragAndTheTileStillMoves)
{
    open(4);
    breakSound("Буква_Т.wav");
    play("w");
    ASSERT_EQ(boxCount(), 0);
    const int t = tileOf("Т");
    ASSERT_NE(t, 0);
    dragWatching(t, slot(3), [&] { EXPECT_EQ(boxCount(), 0) << "a box while the button is down"; });
    EXPECT_EQ(pos(t), slot(3));
    ASSERT_EQ(boxCount(), 1);
    EXPECT_TRUE(boxes->shown[0].contains("Буква_Т.wav")) << boxes->shown[0].toStdString();

    // The same recording, the same word: not again.
    drag(t, slot(5));
    EXPECT_EQ(pos(t), slot(5));
    click(t);
    EXPECT_EQ(boxCount(), 1);

    // The next word reports it once more.
    play("w");
    const int again = tileOf("Т");
    drag(again, slot(3));
    EXPECT_EQ(boxCount(), 2);
}

TEST_F(WordDamagedFilesTest, AnEmptyWordRecordingIsReportedOnceAndTheReadAlongAndPraiseGoOn)
{
    settings("w", "DivineWord=1\r\nDivineSoundFirstPicture=0\r\nDivineSoundFile=1\r\n");
    open(4);
    breakSound("кот.mp3");
    touch("w/кот.mp3");
    play("w");
    drag(tileOf("КО"), slot(1));
    drag(tileOf("Т"), slot(3));
    ASSERT_TRUE(game().boardDone());
    EXPECT_EQ(boxCount(), 1);
    EXPECT_EQ(sound->played, QStringList({"КО.wav", "Буква_Т.wav", "кот.mp3", "КО.wav", "Буква_Т.wav", "Похвала1.mp3"}));

    // The speaker and the picture play it again, without another box.
    sound->played.clear();
    QTest::mouseClick(screen()->wordFileButton(), Qt::LeftButton);
    QTest::mouseClick(screen()->picture(), Qt::LeftButton);
    EXPECT_EQ(boxCount(), 1);
    EXPECT_EQ(sound->played, QStringList({"кот.mp3", "кот.mp3", "КО.wav", "Буква_Т.wav"}));
}

TEST_F(WordDamagedFilesTest, APictureThatIsNoPictureIsLeftOutAndNamedOnce)
{
    touch("w/дом.jpg");  // empty: no picture at all
    for (const char* f : {"18/ДО.wav", "12/Буква_М.wav"})
        touch(QString::fromUtf8(f));
    open(4);
    QStringList statuses;
    for (int word = 0; word < 6; ++word) {
        play("w");
        ASSERT_EQ(boxCount(), 0) << boxes->shown.join('\n').toStdString();
        EXPECT_EQ(game().task().TaskWord, "КОТ");
        EXPECT_TRUE(screen()->picture()->isVisible());
        EXPECT_TRUE(screen()->board()->isVisible());
        statuses << w->statusText();
    }
    EXPECT_EQ(statuses.filter("дом.jpg").size(), 1) << statuses.join('\n').toStdString();

    // With no picture left the folder gives the usual message.
    QFile::remove(dir.filePath("w/кот.jpg"));
    play("w");
    ASSERT_EQ(boxCount(), 1);
    EXPECT_TRUE(boxes->shown[0].startsWith("ОШИБКА !!!: Не найдены Файлы *.jpg (*.bmp) в папке"))
        << boxes->shown[0].toStdString();
}

// The parent put a good picture in the place of the damaged one: the word
// comes back in the same run, as soon as the list of words is made again
// (at every word when they are chosen at random).
TEST_F(WordDamagedFilesTest, AReplacedPictureIsPlayedAgainInTheSameRun)
{
    settings("w", "DivineWord=1\r\nDivineSoundFirstPicture=0\r\nDivineFileOrder=0\r\n");
    touch("w/дом.jpg");  // empty: no picture at all
    for (const char* f : {"18/ДО.wav", "12/Буква_М.wav"})
        touch(QString::fromUtf8(f));
    open(4);
    QStringList statuses;
    for (int word = 0; word < 6; ++word) {
        play("w");
        statuses << w->statusText();
    }
    ASSERT_EQ(statuses.filter("дом.jpg").size(), 1) << statuses.join('\n').toStdString();

    QFile::remove(dir.filePath("w/дом.jpg"));
    picture("w/дом.jpg");
    QStringList words;
    for (int word = 0; word < 6; ++word) {
        play("w");
        words << game().task().TaskWord + " " + w->statusText();
    }
    EXPECT_FALSE(words.filter("ДОМ").isEmpty()) << words.join('\n').toStdString();
    EXPECT_EQ(boxCount(), 0) << boxes->shown.join('\n').toStdString();
}

}  // namespace
