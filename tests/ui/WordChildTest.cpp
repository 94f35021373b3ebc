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

#include "app/Gauge.h"
#include "app/MainWindow.h"
#include "platform/Ini.h"
#include "word/TileMoves.h"
#include "word/ui/WordGame.h"

using namespace zk;

namespace {

// The words of the demo folders "4" (syllables) and "5" (letters).
const QStringList kSyllableWords{"кот", "дом", "мяч", "сок", "лес", "сыр", "жук", "лук", "кит", "мак", "сова"};
const QStringList kLetterWords{"рыба", "ёж", "мышь", "птица", "улитка", "яблоко", "цветок", "солнце"};

class Quiet : public UserMessages, public Sleeper {
public:
    void messageBox(const QString& c, const QString& t) override { shown << c + ": " + t; }
    void errorBox(const QString& t) override { shown << t; }
    void sleep(int) override {}
    QStringList shown;
};

// Every sound ends at once; `onPlay` sees each file as it starts.
class Player : public SoundPlayer {
public:
    void Play(const QString& path) override
    {
        name_ = path;
        if (onPlay)
            onPlay(QFileInfo(path).fileName());
    }
    bool IsPlaying() const override { return false; }
    void Stop() override {}
    int Length() const override { return 0; }
    int Position() const override { return 0; }
    void WaitWhilePlaying() override {}
    QString fileName() const override { return name_; }
    std::function<void(const QString&)> onPlay;

private:
    QString name_;
};

enum class Gesture { Drag, DoubleClick, SingleClick };

class WordChildTest : public ::testing::TestWithParam<Gesture> {
protected:
    void SetUp() override
    {
        QDir root(dir.path());
        for (const char* d : {"4", "5", "12", "18"})
            root.mkpath(d);
        const QString consonants = "БВГДЖЗЙКЛМНПРСТФХЦЧШЩ", vowels = "АЕЁИОУЫЭЮЯ";
        for (QChar c : consonants)
            for (QChar v : vowels)
                touch("18/" + QString(c) + v + ".wav");
        for (QChar c : QString("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"))
            touch("12/Буква_" + QString(c) + ".wav");
        for (const QString& word : kSyllableWords)
            picture("4/" + word + ".jpg");
        for (const QString& word : kLetterWords)
            picture("5/" + word + ".jpg");
        const QString click1 = GetParam() == Gesture::SingleClick ? "Click1=1\r\n" : "";
        settings("4", "DivineWord=1\r\nDivineSoundFirstPicture=0\r\n" + click1);
        settings("5", "DivineWord=1\r\nDivineSoundFirstPicture=0\r\nDivineWordLet=1\r\nDivineWordLowerCase=1\r\n" +
                          click1);

        MainWindowServices s = MainWindowServices::real(dir.path());
        s.random = std::make_unique<SeededRandom>(21);
        auto quiet = std::make_unique<Quiet>();
        boxes = quiet.get();
        s.messages = std::move(quiet);
        s.sleeper = std::make_unique<Quiet>();
        auto p = std::make_unique<Player>();
        player = p.get();
        s.sound = std::move(p);
        w = std::make_unique<MainWindow>(std::move(s));
        w->LoadStartSettings();
        w->resize(1292, 900);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        QTest::qWait(10);
    }
    void touch(const QString& rel)
    {
        QFile f(dir.filePath(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    void picture(const QString& rel)
    {
        QImage img(60, 60, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        ASSERT_TRUE(img.save(dir.filePath(rel), "JPG"));
    }
    void settings(const QString& folder, const QString& lines)
    {
        QFile f(dir.filePath(folder + "/sys.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cp1251::encode("[SETTINGS]\r\n" + lines));
    }

    WordGame& game() const { return *w->word(); }
    const TileTray& tray() const { return game().tray(); }
    QPoint pos(int n) const { return game().screen()->tileView(n)->pos(); }
    LetterPanel* letter(int n) const { return game().screen()->tileView(n)->letter(0); }

    // A tile in the tray that shows `text`.
    int findTile(const QString& text) const
    {
        for (int n = 1; n <= 34; ++n) {
            const Tile& t = tray().tile(n);
            if (t.visible && t.text() == text && !OnBoard(tray(), pos(n)))
                return n;
        }
        return 0;
    }
    void click(int n) { QTest::mouseClick(letter(n), Qt::LeftButton, {}, QPoint(25, 35)); }
    void drag(int n, QPoint target)
    {
        LetterPanel* l = letter(n);
        const QPoint grab(25, 35);
        QTest::mousePress(l, Qt::LeftButton, {}, grab);
        // The hand shakes a little on its way.
        for (int i = 0; i < 6 && pos(n) != target; ++i) {
            const QPoint at = grab + target - pos(n) + QPoint(i % 2, 0);
            QMouseEvent e(QEvent::MouseMove, QPointF(at), QPointF(l->mapToGlobal(at)), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(l, &e);
        }
        QTest::mouseRelease(l, Qt::LeftButton, {}, grab);
    }

    // Builds the current word part by part, each tile at its slot.
    void buildWord()
    {
        const QStringList parts = game().task().WordParts;
        int slot = 1;
        for (const QString& part : parts) {
            game().doubleClickTimer().stop();  // the child pauses between tiles
            const int n = findTile(part);
            ASSERT_NE(n, 0) << part.toStdString();
            switch (GetParam()) {
            case Gesture::Drag:
                drag(n, tray().slotPosition(slot) + QPoint(20, -15));
                break;
            case Gesture::DoubleClick:
                click(n);
                click(n);
                break;
            case Gesture::SingleClick:
                click(n);
                break;
            }
            ASSERT_EQ(pos(n), tray().slotPosition(slot)) << part.toStdString();
            slot += int(part.size());
        }
    }

    void buildEveryWord(const QString& folder, int count)
    {
        w->folders().PendingFolder = dir.filePath(folder);
        w->ActionRunExecute();
        QSet<QString> built;
        // The first word of a run counts as a start; the first of another folder does not.
        const int first = w->gauge()->progress();
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(boxes->shown.isEmpty()) << boxes->shown.join("\n").toStdString();
            const QString word = game().task().TaskWord;
            // While the word is read back, the tile of each part is lit.
            QStringList lit;
            player->onPlay = [&](const QString&) {
                QString now;
                for (int n = 1; n <= 34; ++n)
                    if (tray().tile(n).yellow)
                        now += tray().tile(n).text();
                lit << now;
            };
            buildWord();
            player->onPlay = nullptr;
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

    QTemporaryDir dir;
    std::unique_ptr<MainWindow> w;
    Quiet* boxes = nullptr;
    Player* player = nullptr;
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
