// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings dialog on the offscreen main window: its controls change the
// one Settings, act on the running game at once, and save or write nothing.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QRegularExpression>
#include <QDirIterator>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "app/MainWindow.h"
#include "memory/ui/BoardView.h"
#include "platform/Failure.h"
#include "platform/Ini.h"
#include "platform/ui/Gauge.h"
#include "settings/SettingsStore.h"
#include "settings/HelpTexts.h"
#include "settings/ui/SettingsDialog.h"
#include "support/ShownBoxes.h"

using namespace zk;

namespace {

// Plays "forever" until stopped, so a test sees whether a control stops it.
class FakeSound : public SoundPlayer {
public:
    // The flag belongs to the fixture, so a test can set it true and see after a click whether a
    // control called Stop to clear it.
    explicit FakeSound(bool* playing) : playing_(playing) {}
    // Only records the path: the flag is left as it is, so nothing starts playing here.
    void Play(const QString& path) override { name_ = path; }
    bool IsPlaying() const override { return *playing_; }
    void Stop() override { *playing_ = false; }
    // Length and Position report zero, so no code that asks them gets a real duration.
    int Length() const override { return 0; }
    int Position() const override { return 0; }
    void WaitWhilePlaying() override {}
    QString fileName() const override { return name_; }

private:
    // Points at the fixture's `playing` field, which must live as long as this player.
    bool* playing_;
    QString name_;
};

// The keys of a settings file in the order they stand.
QStringList keysIn(const QString& path)
{
    // A file that cannot be opened gives an empty list, which then differs from any non-empty list
    // of expected keys.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList keys;
    // Only lines with an '=' after at least one character count, so the "[SETTINGS]" header and
    // blank lines are skipped; taking only the part before '=' also leaves out a trailing "\r".
    for (const QByteArray& line : f.readAll().split('\n'))
        if (const qsizetype eq = line.indexOf('='); eq > 0)
            keys << QString::fromLatin1(line.left(eq));
    return keys;
}

// Names in the order KeysOf gives them, so comparing with keysIn checks both which keys a save
// writes and their order.
QStringList keyNames(KeyGroup group)
{
    QStringList names;
    for (const KeyDef& def : KeysOf(group))
        names << QString::fromLatin1(def.name);
    return names;
}

// Every file below `dir` with its bytes.
QMap<QString, QByteArray> snapshot(const QString& dir)
{
    // Keyed by full path, so a comparison of two snapshots catches a new file, a removed file or
    // any changed byte.
    QMap<QString, QByteArray> files;
    for (QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile f(it.next());
        f.open(QIODevice::ReadOnly);
        files[f.fileName()] = f.readAll();
    }
    return files;
}

class SettingsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Folder "1" is where program keys are saved ("1/sys.ini") and the folder the caption
        // names before any game; removing it makes a save fail.
        QDir(dir.path()).mkpath("1");
        pictures("5");
    }

    // Three 40x30 JPEGs with hues 0, 90 and 180, enough for a board; an ASSERT failure here
    // returns only from this helper.
    void pictures(const QString& folder)
    {
        QDir(dir.path()).mkpath(folder);
        for (int i = 0; i < 3; ++i) {
            QImage img(40, 30, QImage::Format_RGB32);
            img.fill(QColor::fromHsv(i * 90, 200, 200));
            ASSERT_TRUE(img.save(dir.filePath(QString("%1/p%2.jpg").arg(folder).arg(i)), "JPG"));
        }
    }
    void settings(const QString& file, const QList<std::pair<QString, QString>>& values)
    {
        // Every pair goes into the SETTINGS section of a file given relative to the temporary
        // directory.
        IniFile(dir.filePath(file)).write("SETTINGS", values);
    }

    std::unique_ptr<MainWindow> open()
    {
        // Real services rooted in the temporary directory, with three swapped for determinism: a
        // seed of 5 for the deal, message boxes collected in `shown`, and the fake sound tied to
        // `playing`.
        MainWindowServices s = MainWindowServices::real(dir.path());
        s.random = std::make_unique<SeededRandom>(5);
        s.messages = std::make_unique<test::ShownBoxes>(&shown);
        s.sound = std::make_unique<FakeSound>(&playing);
        auto w = std::make_unique<MainWindow>(std::move(s));
        // Settings are loaded before the window is shown, as at program start.
        w->LoadStartSettings();
        w->resize(1292, 900);
        w->show();
        // EXPECT rather than ASSERT because this helper returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }
    void play(MainWindow& w, const QString& folder)
    {
        // The folder is set as pending first; ActionRunExecute then loads its settings and deals a
        // board.
        w.folders().PendingFolder = dir.filePath(folder);
        w.ActionRunExecute();
    }
    // The dialog shown without its modal loop, so the test can go on.
    SettingsDialog* shownDialog(MainWindow& w)
    {
        // show() rather than the menu command, which runs the dialog's modal loop and would block
        // the test until it closes.
        w.settingsDialog()->show();
        return w.settingsDialog();
    }

    // Defaults to QCheckBox because most controls looked up are check boxes; a missing name is
    // reported and null returned.
    template <typename T = QCheckBox>
    static T* control(SettingsDialog* d, const QString& name)
    {
        T* c = d->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    static QAction* menuAction(MainWindow& w, const QString& text)
    {
        // Matches the exact text among every action under the menu bar and returns the first; null
        // when none matches.
        for (QAction* a : w.menuBar()->findChildren<QAction*>())
            if (a->text() == text)
                return a;
        return nullptr;
    }

    QTemporaryDir dir;
    QStringList shown;
    // Read by FakeSound::IsPlaying and cleared by its Stop.
    bool playing = false;
};

TEST_F(SettingsDialogTest, NumberBoxesAreCorrectedAfterEveryKeystroke)
{
    auto w = open();
    SettingsDialog* d = shownDialog(*w);
    // Each case loads a value, places the caret, types key by key and lists the box's text after
    // every keystroke. For example Edit1 from "10" all selected, typing "4000", shows "4", "40",
    // "400" and then "10", since "4000" is put back to "10".
    const struct {
        const char* box;
        Key key;
        const char* start;  // put there by a load
        bool selectAll;     // else the caret stands at the end
        const char* typed;  // "\b" is Backspace
        QStringList seen;   // the box after each keystroke
    } cases[] = {
        {"Edit1", Key::ShowCellFirstSec, "10", true, "4000", {"4", "40", "400", "10"}},
        {"Edit1", Key::ShowCellFirstSec, "3600", false, "0", {"10"}},
        {"Edit1", Key::ShowCellFirstSec, "10", false, "a-. 5", {"10", "10", "10", "10", "105"}},
        {"Edit2", Key::Show2OpenCellMillesec, "500", true, "100000", {"1", "10", "100", "1000", "10000", "500"}},
        {"Edit3", Key::DivineWordSizeWordCol, "3", true, "1", {"3"}},
        {"Edit3", Key::DivineWordSizeWordCol, "3", false, "1", {"12"}},
        {"Edit4", Key::DivineWordDopWordCol, "5", true, "\b", {"1"}},
        {"Edit4", Key::DivineWordDopWordCol, "34", false, "\b\b", {"3", "1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        auto* edit = control<QLineEdit>(d, c.box);
        const Key key = c.key;
        // The box follows the store, which the next line checks before any typing.
        w->store().setFromText(key, c.start);
        ASSERT_EQ(edit->text(), c.start);
        // With all selected the first key replaces the text; end(false) moves the caret to the end
        // without selecting, so keys append.
        if (c.selectAll)
            edit->selectAll();
        else
            edit->end(false);
        const QString typed = QString::fromUtf8(c.typed);
        // Each keystroke needs its expected text, so the two lists must be the same length.
        ASSERT_EQ(typed.size(), c.seen.size());
        for (int i = 0; i < typed.size(); ++i) {
            if (typed[i] == u'\b')
                QTest::keyClick(edit, Qt::Key_Backspace);
            else
                QTest::keyClicks(edit, QString(typed[i]));
            EXPECT_EQ(edit->text(), c.seen[i]) << "after keystroke " << i + 1;
            // After every keystroke the stored setting holds the same text as the box, so a
            // correction reaches the settings at once and not only on save.
            EXPECT_EQ(StoredText(w->settings(), key), edit->text());
        }
    }
}

// Typing is filtered key by key; a paste (Ctrl+V, or the middle button on
// X11, which inserts the selection) and a drop must not bring letters in
// either, and what a save writes is always a number the next load keeps.
TEST(SettingsDialogBoxes, NumberBoxesHoldDigitsOnlyWhateverTheWayIn)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("1");
    // The dialog is built on its own over a bare store, with no main window, and every error it
    // reports is collected in `errors`.
    Settings s;
    FolderState folders = FolderState::startingIn(dir.path());
    HistoryList history;
    SettingsHost host;
    SettingsStore store(s, folders, history, host);
    QStringList errors;
    SettingsDialog d(store, s, folders, {{}, [] { return true; }, [&](const QString& e) { errors << e; }});
    d.show();
    const struct {
        const char* box;
        Key key;
    } boxes[] = {{"Edit1", Key::ShowCellFirstSec},     {"Edit2", Key::Show2OpenCellMillesec},
                 {"Edit3", Key::DivineWordSizeWordCol}, {"Edit4", Key::DivineWordDopWordCol},
                 {"Edit5", Key::LenColorLine}};
    // Empty text also matches, so a box left empty still counts as digits only.
    static const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.box);
        auto* edit = d.findChild<QLineEdit*>(b.box);
        ASSERT_NE(edit, nullptr);
        // The box's page is made current so that the box is on screen and can take focus and keys.
        d.pages()->setCurrentWidget(edit->parentWidget());
        edit->setFocus();
        const auto check = [&](const char* way) {
            EXPECT_TRUE(digits.match(edit->text()).hasMatch()) << way << ": " << edit->text().toStdString();
            EXPECT_TRUE(digits.match(StoredText(s, b.key)).hasMatch()) << way;
        };
        // "4a2" holds a letter between digits, so a paste that kept it whole would fail the check.
        QApplication::clipboard()->setText("4a2");
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        check("Ctrl+V");
        edit->end(false);
        // Shift+Insert is another paste shortcut, tried with the caret at the end so the paste
        // appends.
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        check("Shift+Insert");
        edit->selectAll();
        edit->insert("x7");  // how a middle-button paste and a drop arrive
        check("insert");
        QTest::keyClicks(edit, "q-");
        check("typing");
    }
    d.findChild<QPushButton*>("BitBtn2")->click();  // "Сохранить"
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    const IniFile saved(dir.filePath("1/sys.ini"));
    for (const auto& b : boxes) {
        // A missing key reads as "<absent>", which fails the parse, so each box's key must be
        // written.
        const QString text = saved.read("SETTINGS", KeyName(b.key), "<absent>");
        int value = 0;
        // A save must write text that parses as an integer, whatever the boxes went through above.
        EXPECT_TRUE(tryParseInteger(text, &value)) << b.box << ": " << text.toStdString();
    }
}

TEST_F(SettingsDialogTest, ArrowsStopAtTheEndsAndLoadedTextIsCorrected)
{
    // Each value lies outside what its box keeps; the dialog shows it corrected.
    settings("5/sys.ini", {{"ShowCellFirstSec", "3601"},
                           {"Show2OpenCellMillesec", "100000"},
                           {"DivineWordSizeWordCol", "40"},
                           {"DivineWordDopWordCol", "0"}});
    auto w = open();
    play(*w, "5");
    SettingsDialog* d = shownDialog(*w);
    // 3601 becomes "10", 100000 becomes "500", 40 becomes "12" and 0 becomes "1".
    EXPECT_EQ(control<QLineEdit>(d, "Edit1")->text(), "10");
    EXPECT_EQ(control<QLineEdit>(d, "Edit2")->text(), "500");
    EXPECT_EQ(control<QLineEdit>(d, "Edit3")->text(), "12");
    EXPECT_EQ(control<QLineEdit>(d, "Edit4")->text(), "1");

    auto* edit3 = control<QLineEdit>(d, "Edit3");
    // From "12", nine clicks reach "3"; the remaining three change nothing, so Down stops at the
    // lower end.
    for (int i = 0; i < 12; ++i)
        control<QToolButton>(d, "UpDown1Down")->click();
    EXPECT_EQ(edit3->text(), "3");
    control<QToolButton>(d, "UpDown1Up")->click();
    EXPECT_EQ(edit3->text(), "4");
    // The setting is kept as text, so an arrow click writes "4" straight into it.
    EXPECT_EQ(w->settings().DivineWordSizeWordCol, "4");
    // From "1", forty clicks would pass 34, yet the box stops at "34".
    for (int i = 0; i < 40; ++i)
        control<QToolButton>(d, "UpDown2Up")->click();
    EXPECT_EQ(control<QLineEdit>(d, "Edit4")->text(), "34");
    EXPECT_EQ(w->settings().DivineWordDopWordCol, "34");
}

TEST_F(SettingsDialogTest, ControlsActOnTheRunningGameAtOnce)
{
    auto w = open();
    play(*w, "5");
    // Three pictures give a board of four cells here.
    ASSERT_EQ(w->board().cells.size(), 4u);
    SettingsDialog* d = shownDialog(*w);

    // The progress bar.
    ASSERT_TRUE(w->gauge()->isVisible());
    // CheckBox16 both hides the gauge and clears ShowProgress; a second click shows the gauge
    // again.
    control(d, "CheckBox16")->click();
    EXPECT_FALSE(w->gauge()->isVisible());
    EXPECT_FALSE(w->settings().ShowProgress);
    control(d, "CheckBox16")->click();
    EXPECT_TRUE(w->gauge()->isVisible());

    // The pictures of the board: stretched, and guessed ones kept in view.
    control(d, "CheckBox6")->click();
    EXPECT_TRUE(w->boardView()->picturesStretched());
    // Turning CheckBox5 on makes every cell's picture visible at once.
    control(d, "CheckBox5")->click();
    for (const Cell& c : w->board().cells)
        EXPECT_TRUE(c.pictureVisible);

    // The sound: "Без звука" stops it and the wait for a full signal.
    playing = true;
    w->timer(3)->start(60000);
    control<QRadioButton>(d, "RadioButton26")->click();
    EXPECT_FALSE(playing);
    EXPECT_FALSE(w->timer(3)->isActive());
    EXPECT_EQ(w->settings().SoundCell, SoundCellMode::NoSound);
    // Either "Проиграть полностью" box, on or off, ends the wait for the
    // signal it governs.
    for (const char* box : {"CheckBox10", "CheckBox11", "CheckBox10"}) {
        w->timer(3)->start(60000);
        control(d, box)->click();
        EXPECT_FALSE(w->timer(3)->isActive()) << box;
    }

    // A word speech option asks for the cells' own voices.
    ASSERT_TRUE(control(d, "CheckBox28")->isChecked());
    // With CheckBox28 off the sound mode falls to "Без звука"; switching it on again picks the
    // cells' own voices.
    control(d, "CheckBox28")->click();
    EXPECT_TRUE(control<QRadioButton>(d, "RadioButton26")->isChecked());
    control(d, "CheckBox28")->click();
    EXPECT_TRUE(control<QRadioButton>(d, "RadioButton24")->isChecked());
    EXPECT_EQ(w->settings().SoundCell, SoundCellMode::VoiceCell);

    // "Начать игру" follows every change of its lock.
    QAction* start = menuAction(*w, "Начать игру");
    ASSERT_NE(start, nullptr);
    // CheckBox31 starts checked and the menu command hidden; unchecking shows it and checking
    // hides it again.
    ASSERT_TRUE(control(d, "CheckBox31")->isChecked());
    control(d, "CheckBox31")->click();
    EXPECT_TRUE(start->isVisible());
    control(d, "CheckBox31")->click();
    EXPECT_FALSE(start->isVisible());

    // The coloured line's length sets the gauge's maximum while it is a number.
    auto* edit5 = control<QLineEdit>(d, "Edit5");
    edit5->selectAll();
    QTest::keyClicks(edit5, "20");
    // A line length of 20 gives a gauge maximum of 21, one more than the number typed.
    EXPECT_EQ(w->gauge()->maximum(), 21);
    QTest::keyClicks(edit5, "x");  // refused: the box holds digits only
    // After the refused key the text, the setting and the maximum stay as they were.
    EXPECT_EQ(w->settings().LenColorLine, "20");
    EXPECT_EQ(w->gauge()->maximum(), 21);

    // The last small cell's hint depends on the enlarged cells, keeping its mark.
    control(d, "CheckBox13")->click();
    // CheckBox15 is greyed while CheckBox13 is on, yet keeps its check mark, and is enabled again
    // when CheckBox13 goes off.
    EXPECT_FALSE(control(d, "CheckBox15")->isEnabled());
    EXPECT_TRUE(control(d, "CheckBox15")->isChecked());
    control(d, "CheckBox13")->click();
    EXPECT_TRUE(control(d, "CheckBox15")->isEnabled());
    EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
}

TEST_F(SettingsDialogTest, SaveWritesTheKeysInOrderAndCloseWritesNothing)
{
    auto w = open();
    play(*w, "5");  // a folder without settings
    SettingsDialog* d = shownDialog(*w);
    QTest::keyClicks(control<QLineEdit>(d, "EditDescription"), "Zoo 2");
    control(d, "CheckBox16")->click();

    // "Сохранить" writes the files but leaves the dialog open.
    control<QPushButton>(d, "BitBtn2")->click();
    EXPECT_TRUE(d->isVisible());
    // Program keys go to the program folder's file, folder and grid keys to the game folder's own
    // file, each in KeysOf order.
    EXPECT_EQ(keysIn(dir.filePath("1/sys.ini")), keyNames(KeyGroup::Program));
    EXPECT_EQ(keysIn(dir.filePath("5/sys.ini")), keyNames(KeyGroup::Folder) + keyNames(KeyGroup::Grid));
    const IniFile folder(dir.filePath("5/sys.ini"));
    EXPECT_EQ(folder.read("SETTINGS", "Description", ""), "Zoo 2");
    EXPECT_EQ(folder.read("SETTINGS", "ShowProgress", ""), "0");

    // Personal grid settings: the per-grid keys go to the file of the size picked.
    control(d, "CheckBox12")->click();
    control<QRadioButton>(d, "RadioButton5")->click();  // 4 X 4
    control<QPushButton>(d, "BitBtn2")->click();
    EXPECT_EQ(keysIn(dir.filePath("5/sys4x4.ini")), keyNames(KeyGroup::Grid));
    EXPECT_EQ(folder.read("SETTINGS", "CellTabl", ""), "4 X 4");

    // "Закрыть" writes nothing; the changes stay in force until the next load.
    const QMap<QString, QByteArray> before = snapshot(dir.path());
    control<QRadioButton>(d, "RadioButton1")->click();
    control(d, "CheckBox16")->click();
    control(d, "CheckBox1")->click();
    control<QPushButton>(d, "BitBtn3")->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(snapshot(dir.path()), before);
    // The second click on CheckBox16 has already shown the gauge again, and RadioButton1 has set a
    // four-cell grid; both hold until the next load.
    EXPECT_TRUE(w->gauge()->isVisible());
    EXPECT_EQ(w->store().CurrentGridSize().Cells(), 4);
    // The reload reads the saved files, so the board, the gauge and the controls show what was
    // saved and not the unsaved clicks.
    play(*w, "5");
    EXPECT_EQ(w->board().cells.size(), 16u);
    EXPECT_FALSE(w->gauge()->isVisible());
    EXPECT_FALSE(control(d, "CheckBox16")->isChecked());
    EXPECT_TRUE(control(d, "CheckBox1")->isChecked());
    EXPECT_TRUE(control<QRadioButton>(d, "RadioButton5")->isChecked());
    EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
}

TEST_F(SettingsDialogTest, PickingASizeWhileShownBringsItsPersonalOptions)
{
    // Folder 5 keeps personal grid settings, and its 4 X 4 file turns on stretching and turns off
    // the progress bar.
    settings("5/sys.ini", {{"SavePersonalCells", "1"}, {"CellTabl", "2 X 2"}, {"NoProportional", "0"}});
    settings("5/sys4x4.ini", {{"NoProportional", "1"}, {"ShowProgress", "0"}});
    pictures("6");
    settings("6/sys.ini", {{"CellTabl", "2 X 2"}});
    settings("6/sys4x4.ini", {{"NoProportional", "1"}});
    auto w = open();
    play(*w, "5");
    SettingsDialog* d = shownDialog(*w);

    // Picking 4 X 4 while shown loads the personal file for that size into the controls and the
    // running game.
    control<QRadioButton>(d, "RadioButton5")->click();
    EXPECT_EQ(w->store().CurrentGridSize().Cells(), 16);
    EXPECT_TRUE(control(d, "CheckBox6")->isChecked());
    EXPECT_FALSE(control(d, "CheckBox16")->isChecked());
    EXPECT_FALSE(w->gauge()->isVisible());
    EXPECT_TRUE(w->boardView()->picturesStretched());

    // Without personal settings another size changes nothing else.
    d->hide();
    play(*w, "6");
    shownDialog(*w);
    // Folder 6 has no SavePersonalCells, so its sys4x4.ini is not read and only the size changes.
    control<QRadioButton>(d, "RadioButton5")->click();
    EXPECT_EQ(w->store().CurrentGridSize().Cells(), 16);
    EXPECT_FALSE(control(d, "CheckBox6")->isChecked());
    EXPECT_TRUE(control(d, "CheckBox16")->isChecked());
}

TEST_F(SettingsDialogTest, CaptionFollowsTheFolderAndThePageFollowsTheGame)
{
    pictures("A0");
    auto w = open();
    SettingsDialog* d = w->settingsDialog();
    d->show();
    // Before any game the caption names folder "1".
    EXPECT_EQ(d->windowTitle(), "Настройки  (папка: \"1\")");
    d->hide();
    play(*w, "A0");
    d->show();
    EXPECT_EQ(d->windowTitle(), "Настройки  (папка: \"A0\")");
    EXPECT_EQ(d->pages()->currentIndex(), 0);
    EXPECT_EQ(d->pages()->tabText(1), "Режим \"Зорилка слово\"");

    // CheckBox20 turns to the word page when switched on and back to the first page when switched
    // off.
    control(d, "CheckBox20")->click();
    EXPECT_EQ(d->pages()->currentIndex(), 1);
    control(d, "CheckBox20")->click();
    EXPECT_EQ(d->pages()->currentIndex(), 0);

    // The word game's board on screen opens the word page.
    d->hide();
    // "Panel105" is the word game's board; being visible when the dialog opens selects page 1.
    auto* wordBoard = w->findChild<QWidget*>("Panel105");
    ASSERT_NE(wordBoard, nullptr);
    wordBoard->show();
    d->show();
    EXPECT_EQ(d->pages()->currentIndex(), 1);
    d->hide();
    wordBoard->hide();
    d->show();
    EXPECT_EQ(d->pages()->currentIndex(), 0);

    // The help texts, wrapped once shown.
    auto* memo1 = control<QPlainTextEdit>(d, "Memo1");
    // Memo1 holds MainHelpLines as it is, eight lines.
    EXPECT_EQ(memo1->toPlainText().split('\n'), MainHelpLines());
    EXPECT_EQ(memo1->toPlainText().split('\n').size(), 8);
    EXPECT_EQ(memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_TRUE(memo1->isReadOnly());
    EXPECT_EQ(control<QPlainTextEdit>(d, "Memo2")->toPlainText().split('\n').size(), 17);
}

TEST_F(SettingsDialogTest, TheMenuOpensItModallyAndEnterSavesAndRestarts)
{
    settings("5/sys.ini", {{"CellTabl", "2 X 2"}});
    auto w = open();
    play(*w, "5");
    SettingsDialog* d = w->settingsDialog();
    QAction* settingsCommand = menuAction(*w, "Настройки ...");
    ASSERT_NE(settingsCommand, nullptr);

    // The single shot is queued before trigger() and runs inside the dialog's modal loop, because
    // trigger() does not return until the dialog closes.
    bool wasModal = false;
    QTimer::singleShot(0, d, [&] {
        wasModal = d->isVisible() && QApplication::activeModalWidget() == d;
        control<QRadioButton>(d, "RadioButton2")->click();  // 2 X 3
        control(d, "CheckBox16")->click();
        // Enter saves and starts a new game, so the board gets the six cells of 2 X 3 picked just
        // before.
        QTest::keyClick(d, Qt::Key_Return);
    });
    settingsCommand->trigger();  // returns when the dialog closes
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(w->board().cells.size(), 6u);
    EXPECT_FALSE(w->gauge()->isVisible());
    EXPECT_EQ(IniFile(dir.filePath("5/sys.ini")).read("SETTINGS", "CellTabl", ""), "2 X 3");
    EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();

    // The next run of the program finds them again.
    w->EndRun();
    w.reset();
    auto again = open();
    play(*again, "5");
    EXPECT_EQ(again->board().cells.size(), 6u);
    EXPECT_TRUE(control<QRadioButton>(again->settingsDialog(), "RadioButton2")->isChecked());
    EXPECT_FALSE(control(again->settingsDialog(), "CheckBox16")->isChecked());
}

// A folder's file that Notepad stored as UTF-16: a save makes it one the
// older program reads too, and the status line says so when the dialog
// closes, or after the game its Enter starts again.
TEST_F(SettingsDialogTest, ASaveThatChangesAFilesCodingIsNamedOnTheStatusLine)
{
    const auto putUtf16 = [&] {
        // "\xFF\xFE" is the UTF-16 LE byte order mark; each character then adds its low byte and
        // then its high byte, one code unit each, since every character here fits one.
        QByteArray bytes("\xFF\xFE");
        for (const QChar c : QString::fromUtf8("[SETTINGS]\r\nCellTabl=2 X 2\r\nDescription=Ёжики\r\n"))
            bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        QFile f(dir.filePath("5/sys.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // Expected once a save has rewritten the UTF-16 file in Windows-1251; the path is shown with
    // native separators.
    const QString note = QStringLiteral("Файл настроек \"%1\" записан в кодировке Windows-1251 вместо UTF-16 LE")
                             .arg(QDir::toNativeSeparators(dir.filePath("5/sys.ini")));
    putUtf16();
    auto w = open();
    play(*w, "5");
    // Loading alone rewrites nothing, so the note must not be there yet.
    EXPECT_FALSE(w->statusText().contains(note));
    SettingsDialog* d = w->settingsDialog();
    QAction* settingsCommand = menuAction(*w, "Настройки ...");
    ASSERT_NE(settingsCommand, nullptr);
    // Save and then close, run inside the modal loop that trigger() opens.
    QTimer::singleShot(0, d, [&] {
        d->findChild<QPushButton*>("BitBtn2")->click();  // "Сохранить"
        d->findChild<QPushButton*>("BitBtn3")->click();  // "Закрыть"
    });
    settingsCommand->trigger();
    EXPECT_TRUE(w->statusText().contains(note)) << w->statusText().toStdString();
    // The Cyrillic description is still read back the same after the change of coding.
    EXPECT_EQ(IniFile(dir.filePath("5/sys.ini")).read("SETTINGS", "Description", ""), QString::fromUtf8("Ёжики"));

    // The file is put back in UTF-16 and the status line cleared, so the second note comes from
    // the Enter path alone.
    putUtf16();
    w->showStatus(QString());
    QTimer::singleShot(0, d, [&] { QTest::keyClick(d, Qt::Key_Return); });
    settingsCommand->trigger();
    EXPECT_TRUE(w->statusText().contains(note)) << w->statusText().toStdString();
    EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
}

TEST_F(SettingsDialogTest, AFailedSaveIsShownAndStartsNoGame)
{
    // With the program folder gone, writing its settings file fails.
    QDir(dir.filePath("1")).removeRecursively();
    auto w = open();
    SettingsDialog* d = shownDialog(*w);
    // BitBtn1 saves before it restarts, so the failed write is shown as one message and no board
    // is dealt.
    control<QPushButton>(d, "BitBtn1")->click();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Unable to write to ")) << shown[0].toStdString();
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(w->board().cells.empty());
}

TEST_F(SettingsDialogTest, ARestartThatFailsKeepsTheDialogOpenWithTheError)
{
    QDir(dir.path()).mkpath("e");  // no pictures
    auto w = open();
    play(*w, "e");
    // The error from playing the folder without pictures is dropped so that only the restart's
    // message is counted.
    shown.clear();
    SettingsDialog* d = shownDialog(*w);
    control<QPushButton>(d, "BitBtn1")->click();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("ОШИБКА !!!: Файлов *.jpg (*.bmp) меньше двух")) << shown[0].toStdString();
    EXPECT_TRUE(d->isVisible());

    // A start that deals a board closes it.
    w->folders().GameFolder = dir.filePath("5");
    control<QPushButton>(d, "BitBtn1")->click();
    EXPECT_EQ(shown.size(), 1);
    EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(w->board().cells.empty());
}

TEST_F(SettingsDialogTest, FitsASmallScreenByShorteningTheHelpTexts)
{
    auto w = open();
    SettingsDialog* d = w->settingsDialog();
    // At the design height the dialog keeps its design size of 829 by 697.
    d->fitHeight(SettingsDialog::DesignHeight);
    EXPECT_EQ(d->size(), QSize(829, 697));
    d->fitHeight(640);
    EXPECT_EQ(d->height(), 640);
    const QWidget* restart = control<QPushButton>(d, "BitBtn1");
    // At 640 pixels the restart button ends at least 19 pixels above the bottom edge, the pages
    // end above the button, and the bottom of Memo1 stays inside the pages.
    EXPECT_LE(restart->geometry().bottom(), 640 - 19);
    EXPECT_LE(d->pages()->geometry().bottom(), restart->y());
    const QWidget* memo1 = control<QPlainTextEdit>(d, "Memo1");
    EXPECT_LE(memo1->mapTo(d, QPoint(0, memo1->height())).y(), d->pages()->geometry().bottom());
}

}  // namespace
