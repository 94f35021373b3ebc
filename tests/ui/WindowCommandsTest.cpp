// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main menu and the window commands on the offscreen main window, started
// the way the program starts it: settings loaded, then shown maximised.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

#include "TestProgram.h"
#include "app/AboutBox.h"
#include "app/MainWindow.h"
#include "folders/ui/FolderPicker.h"
#include "folders/ui/FolderStrip.h"
#include "memory/BoardGeometry.h"
#include "memory/ui/BoardView.h"
#include "platform/ui/UrlOpener.h"

using namespace zk;
using namespace zk::fixture;

namespace {

// Stands in for the desktop URL handler and keeps every URL it is asked to open as a string, in
// call order, so tests can compare the whole list: a refused link leaves no entry and a second
// open adds a second one.
class RecordingOpener : public UrlOpener {
public:
    void open(const QUrl& url) override { opened << url.toString(); }
    QStringList opened;
};

// Fixture that builds the real main window over this test's program folder, replacing only the
// services a test must control or observe: the random source, the message boxes and the URL
// opener.
class WindowCommandsTest : public ::testing::Test {
protected:
    // Settings are loaded before the window is shown, as the program does, so start-up options
    // such as full screen or the menu lock act on the first show. The window is then made active
    // as well as exposed, because the Ctrl+D presses in these tests are meant to reach it as a
    // window shortcut.
    std::unique_ptr<MainWindow> start()
    {
        MainWindowServices s = MainWindowServices::real(program.path());
        // A fixed seed makes each deal repeatable within a run, though tests still avoid relying
        // on which picture lands in which cell.
        s.random = std::make_unique<SeededRandom>(7);
        // Every message box the window would show is appended to `boxes` instead, so a test can
        // prove silence (empty) or count exact announcements.
        s.messages = std::make_unique<test::ShownBoxes>(&boxes);
        auto opener = std::make_unique<RecordingOpener>();
        // The raw pointer is taken before the move, since the unique_ptr is empty afterwards; the
        // window owns the opener, so `opener_` is valid only while that window lives.
        opener_ = opener.get();
        s.opener = std::move(opener);
        auto w = std::make_unique<MainWindow>(std::move(s));
        w->LoadStartSettings();
        w->showMaximized();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }

    // Sets the folder a folder button would leave pending and then runs the start-game action, so
    // a game starts in that folder through the same path the window uses.
    void play(MainWindow& w, const QString& folderName)
    {
        w.folders().PendingFolder = program.folder(folderName);
        w.ActionRunExecute();
    }

    // Looks up the QAction behind one menu entry, including separators, hidden entries and the
    // folder caption, so each can be checked for text, state and visibility.
    static QAction* item(MainWindow& w, MenuItem i) { return w.commands().menu().item(i); }
    // The key goes to the window itself, so it also works while the lock item that shows this
    // shortcut is hidden.
    static void ctrlD(MainWindow& w) { QTest::keyClick(&w, Qt::Key_D, Qt::ControlModifier); }

    // The layout the board gets with frame margin `m` in the window as it is.
    static Geometry layoutWith(MainWindow& w, int m)
    {
        // Every input except the margin comes from the window's current width, strip height and
        // board, so the result can be compared directly with what the board view laid out.
        GeometryInput in;
        in.W = w.outerWidth();
        in.SH = w.folderStrip()->height();
        in.m = m;
        in.rows = w.board().Rows;
        in.columns = w.board().Columns;
        in.cells = w.board().Cells;
        return BoardGeometry(in);
    }

    // The program tree for this test; `pictures` and `settings` add files to its subfolders, even
    // after the window has started.
    ProgramFolder program;
    // Boxes in the order they were shown, each with its caption and text.
    std::vector<Box> boxes;
    // Non-owning; null until `start` runs.
    RecordingOpener* opener_ = nullptr;
};

// One expected row of the menu; `name` only labels a failure message, so the same entry can be
// told apart when several rows fail.
struct ItemState {
    MenuItem item;
    const char* name;
    bool enabled, visible;
};

// The menu as it is built, and as the lock leaves it.
const ItemState kUnlocked[] = {
    {MenuItem::FileMenu, "Файл", true, true},       {MenuItem::OpenFolder, "Выбрать папку", true, true},
    {MenuItem::Workshop, "Подготовить папку", true, true}, {MenuItem::ProgramFolder, "Открыть папку программы", true, true},
    {MenuItem::Exit, "Выход", true, true},      {MenuItem::SpacerAfterFile, "spacer after Файл", false, true},
    {MenuItem::SettingsMenu, "Настройки", true, true},  {MenuItem::Settings, "Настройки ...", true, true},
    {MenuItem::HideFolderStrip, "Скрыть панель", true, true}, {MenuItem::FullScreen, "весь экран", true, true},
    {MenuItem::LockMenu, "Блокировать", true, true}, {MenuItem::UnlockNotice, "notice", false, false},
    {MenuItem::SpacerAfterSettings, "spacer after Настройки", false, true}, {MenuItem::Run, "Начать игру", true, true},
    {MenuItem::SpacerBeforeAbout, "spacer before О программе", true, true},  {MenuItem::About, "О программе", true, true},
    {MenuItem::SpacerBeforeFolder, "spacer before the folder", true, true}, {MenuItem::FolderCaption, "Текущая папка", true, true},
};
// Compared with kUnlocked, the File menu and all its entries, the Settings entries and About
// become disabled, the lock item is hidden and the unlock notice is shown. The Settings menu
// itself stays enabled, so the notice can still be seen, and "Начать игру" stays enabled.
const ItemState kLocked[] = {
    {MenuItem::FileMenu, "Файл", false, true},       {MenuItem::OpenFolder, "Выбрать папку", false, true},
    {MenuItem::Workshop, "Подготовить папку", false, true}, {MenuItem::ProgramFolder, "Открыть папку программы", false, true},
    {MenuItem::Exit, "Выход", false, true},      {MenuItem::SpacerAfterFile, "spacer after Файл", false, true},
    {MenuItem::SettingsMenu, "Настройки", true, true},   {MenuItem::Settings, "Настройки ...", false, true},
    {MenuItem::HideFolderStrip, "Скрыть панель", false, true}, {MenuItem::FullScreen, "весь экран", false, true},
    {MenuItem::LockMenu, "Блокировать", false, false}, {MenuItem::UnlockNotice, "notice", false, true},
    {MenuItem::SpacerAfterSettings, "spacer after Настройки", false, true}, {MenuItem::Run, "Начать игру", true, true},
    {MenuItem::SpacerBeforeAbout, "spacer before О программе", true, true},   {MenuItem::About, "О программе", false, true},
    {MenuItem::SpacerBeforeFolder, "spacer before the folder", true, true}, {MenuItem::FolderCaption, "Текущая папка", true, true},
};

// EXPECT rather than ASSERT, so one run reports every row that differs, each tagged with its name.
template <size_t N>
void expectMenu(MainWindow& w, const ItemState (&table)[N])
{
    for (const ItemState& s : table) {
        QAction* a = w.commands().menu().item(s.item);
        EXPECT_EQ(a->isEnabled(), s.enabled) << s.name;
        EXPECT_EQ(a->isVisible(), s.visible) << s.name;
    }
}

// Checks both ways of toggling the lock, that only the lock's removal is announced, and that the
// game can still be started while locked.
TEST_F(WindowCommandsTest, TheLockLeavesTheChildOnlyTheGameAndCtrlDUnlocksIt)
{
    program.pictures("5", {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg", "f.jpg", "g.jpg", "h.jpg"});
    auto w = start();
    expectMenu(*w, kUnlocked);
    EXPECT_EQ(item(*w, MenuItem::LockMenu)->text(), "Блокировать или разблокировать меню");
    EXPECT_EQ(item(*w, MenuItem::LockMenu)->shortcut(), QKeySequence("Ctrl+D"));
    EXPECT_EQ(item(*w, MenuItem::Run)->text(), "Начать игру");
    // Plays once before locking, so the caption already names a real folder while the lock is
    // applied.
    play(*w, "5");
    EXPECT_EQ(item(*w, MenuItem::FolderCaption)->text(), "Текущая папка: \"" + program.folder("5") + "\"");

    ctrlD(*w);
    ASSERT_TRUE(w->commands().menuLocked());
    expectMenu(*w, kLocked);
    EXPECT_EQ(item(*w, MenuItem::UnlockNotice)->text(), "Для разблокирования меню нажмите Ctrl+D");
    EXPECT_TRUE(boxes.empty());  // locking says nothing

    // "Начать игру" still starts a game.
    program.settings("5", "CellTabl=4 X 4\r\n");
    // The settings were written after the first game, so this trigger proves the locked Run item
    // starts a new game that rereads the folder: "CellTabl=4 X 4" gives 4 × 4 = 16 cells.
    item(*w, MenuItem::Run)->trigger();
    EXPECT_EQ(w->board().cells.size(), 16u);

    ctrlD(*w);  // the item that shows the key is hidden; the key still works
    EXPECT_FALSE(w->commands().menuLocked());
    expectMenu(*w, kUnlocked);
    // Exactly one box: the unlock. Locking, and the game started while locked, added none.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Внимание !!!");
    EXPECT_EQ(boxes[0].text, "Меню разблокировано");

    item(*w, MenuItem::LockMenu)->trigger();  // the item locks as the key does
    EXPECT_TRUE(w->commands().menuLocked());
}

// MenuOFF is stored in folder "1", and the test shows that it locks at start-up and again whenever
// a game is played in "1", while a game in another folder leaves the menu as it was.
TEST_F(WindowCommandsTest, MenuOffLocksAtStartUpAndAtEveryGameInTheCommonFolder)
{
    program.settings("1", "MenuOFF=1\r\n");
    program.pictures("1", {"a.jpg", "b.jpg"});
    program.pictures("5", {"a.jpg", "b.jpg"});
    auto w = start();
    EXPECT_TRUE(w->commands().menuLocked());
    EXPECT_TRUE(boxes.empty());

    ctrlD(*w);
    EXPECT_FALSE(w->commands().menuLocked());
    play(*w, "5");
    EXPECT_FALSE(w->commands().menuLocked()) << "another folder keeps the menu as the adult left it";
    play(*w, "1");
    EXPECT_TRUE(w->commands().menuLocked());
    expectMenu(*w, kLocked);
    // One box, from the Ctrl+D unlock; the lock reapplied by playing in "1" is silent.
    EXPECT_EQ(boxes.size(), 1u);  // only the unlock spoke
}

TEST_F(WindowCommandsTest, LockRunGameHidesStartGameFromWordGameOnUntilAFolderTurnsItOff)
{
    // W turns on the word game and hides Run; W0 turns on the word game but keeps Run shown.
    program.settings("W", "DivineWord=1\r\nLockRunGame=1\r\n");
    program.settings("W0", "DivineWord=1\r\nLockRunGame=0\r\n");
    program.pictures("M", {"a.jpg", "b.jpg"});  // LockRunGame absent: on
    program.pictures("M0", {"a.jpg", "b.jpg"});
    program.settings("M0", "LockRunGame=0\r\n");
    auto w = start();
    // The trace shows the hidden state persists: M shows Run, W hides it, M (no LockRunGame key)
    // leaves it hidden, M0 (LockRunGame=0) shows it again, W hides it, W0 keeps it shown, and M
    // keeps it shown.
    const std::pair<const char*, bool> steps[] = {
        {"M", true}, {"W", false}, {"M", false}, {"M0", true}, {"W", false}, {"W0", true}, {"M", true},
    };
    for (const auto& [folder, shown] : steps) {
        play(*w, folder);
        EXPECT_EQ(item(*w, MenuItem::Run)->isVisible(), shown) << folder;
    }
}

// The window starts with showMaximized, yet a stored FullScreen=1 must win, and ButtonOFF=1 must
// hide the folder strip and check its item.
TEST_F(WindowCommandsTest, AStoredFullScreenSurvivesTheMaximisedStartUp)
{
    program.settings("1", "FullScreen=1\r\nButtonOFF=1\r\n");
    auto w = start();
    QTest::qWait(20);  // the first activation
    // Checked after the short wait, because the test expects the stored state to be reapplied once
    // the window is first activated.
    EXPECT_TRUE(w->isFullScreen());
    EXPECT_TRUE(item(*w, MenuItem::FullScreen)->isChecked());
    EXPECT_TRUE(item(*w, MenuItem::HideFolderStrip)->isChecked());
    EXPECT_FALSE(w->folderStrip()->isVisible());
    EXPECT_EQ(w->geometry(), w->screen()->geometry());
}

TEST_F(WindowCommandsTest, FullScreenEnteredAndLeftByItsItem)
{
    program.pictures("5", {"a.jpg", "b.jpg"});
    auto w = start();
    play(*w, "5");
    ASSERT_TRUE(w->isMaximized());

    // The setting and the window-state flag change at once; only the geometry follows later from
    // the window system.
    item(*w, MenuItem::FullScreen)->trigger();
    EXPECT_TRUE(w->settings().FullScreen);
    EXPECT_TRUE(w->windowState() & Qt::WindowFullScreen);
    // The window system gives the new size after the command.
    (void)QTest::qWaitFor([&] { return w->geometry() == w->screen()->geometry(); });
    EXPECT_EQ(w->geometry(), w->screen()->geometry());
    // Entering full screen through the item does not hide the folder strip.
    EXPECT_TRUE(w->folderStrip()->isVisible());

    item(*w, MenuItem::FullScreen)->trigger();
    EXPECT_FALSE(w->settings().FullScreen);
    EXPECT_FALSE(item(*w, MenuItem::FullScreen)->isChecked());
    // Leaving full screen must return exactly to the maximised state, not to a normal window.
    EXPECT_EQ(w->windowState(), Qt::WindowMaximized);
    (void)QTest::qWaitFor([&] { return w->geometry() != w->screen()->geometry(); });
    // The first layout after leaving keeps the larger bottom margin.
    EXPECT_EQ(w->boardView()->boardGeometry().frame(), layoutWith(*w, 56).frame());
    EXPECT_EQ(w->boardView()->cellRect(3), layoutWith(*w, 56).cell(1, 1));
}

TEST_F(WindowCommandsTest, TheStripItemHidesAndShowsTheFolderStrip)
{
    // Each trigger toggles both the stored ButtonOFF flag and the strip's visibility, so two
    // triggers return to the start.
    auto w = start();
    item(*w, MenuItem::HideFolderStrip)->trigger();
    EXPECT_TRUE(w->settings().ButtonOFF);
    EXPECT_FALSE(w->folderStrip()->isVisible());
    item(*w, MenuItem::HideFolderStrip)->trigger();
    EXPECT_FALSE(w->settings().ButtonOFF);
    EXPECT_TRUE(w->folderStrip()->isVisible());
}

TEST_F(WindowCommandsTest, TheAutomaticUnlockUndoesEveryWindowOptionSilently)
{
    program.settings("1", "MenuOFF=1\r\nFullScreen=1\r\nButtonOFF=1\r\n");
    auto w = start();
    // All three stored options are active at start-up before the direct calls undo them.
    ASSERT_TRUE(w->commands().menuLocked() && w->isFullScreen() && !w->folderStrip()->isVisible());

    // Unlike Ctrl+D, this direct unlock shows no box. Each call restores one option, and the menu
    // items' checked states follow.
    w->unlockMenu();
    w->leaveFullScreen();
    w->showFolderStrip();
    expectMenu(*w, kUnlocked);
    EXPECT_TRUE(w->isMaximized());
    EXPECT_FALSE(w->isFullScreen());
    EXPECT_TRUE(w->folderStrip()->isVisible());
    EXPECT_FALSE(item(*w, MenuItem::FullScreen)->isChecked() || item(*w, MenuItem::HideFolderStrip)->isChecked());
    EXPECT_TRUE(boxes.empty());

    // Again with nothing to undo: nothing changes.
    w->unlockMenu();
    w->leaveFullScreen();
    w->showFolderStrip();
    EXPECT_TRUE(w->isMaximized());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(WindowCommandsTest, ThePickerOpensAtTheProgramFolderAndOnlyOkStartsAGame)
{
    program.pictures("5", {"a.jpg", "b.jpg"});
    program.pictures("6", {"c.jpg", "d.jpg"});
    auto w = start();
    play(*w, "6");
    // A pending folder left from before the picker opens must not override the picker's choice,
    // and accepting clears it.
    w->folders().PendingFolder = program.folder("7");  // a button clicked before must not win

    QString openedAt;
    whenModal([&](QWidget* modal) {
        auto* picker = qobject_cast<FolderPicker*>(modal);
        ASSERT_TRUE(picker);
        openedAt = picker->folder();
        picker->setFolder(program.folder("5"));
        QTest::mouseClick(picker->okButton(), Qt::LeftButton);
    });
    item(*w, MenuItem::OpenFolder)->trigger();
    // The picker opens at the program folder, not at the folder "6" that was playing.
    EXPECT_EQ(openedAt, program.path());
    EXPECT_EQ(w->folders().GameFolder, program.folder("5"));
    EXPECT_EQ(w->folders().PendingFolder, "");
    // Two pictures give four cells; the deal is shuffled, so only the first cell's set of possible
    // names is checked.
    ASSERT_EQ(w->board().cells.size(), 4u);
    EXPECT_TRUE(w->board().cells[0].name == "a.jpg" || w->board().cells[0].name == "b.jpg");

    // A copy of the deal, so each cancel can be checked to leave every cell name unchanged,
    // position by position.
    const auto dealt = w->board().cells;
    // Both ways of cancelling, the button and Escape, are checked after choosing folder "6" inside
    // the picker, so a discarded choice must not start a game.
    const std::function<void(FolderPicker*)> cancels[] = {
        [](FolderPicker* p) { QTest::mouseClick(p->cancelButton(), Qt::LeftButton); },
        [](FolderPicker* p) { QTest::keyClick(p, Qt::Key_Escape); },
    };
    for (const auto& cancel : cancels) {
        openedAt.clear();
        whenModal([&](QWidget* modal) {
            auto* picker = qobject_cast<FolderPicker*>(modal);
            openedAt = picker->folder();
            picker->setFolder(program.folder("6"));
            cancel(picker);
        });
        item(*w, MenuItem::OpenFolder)->trigger();
        // Also after the OK that chose "5": the picker still opens at the program folder.
        EXPECT_EQ(openedAt, program.path()) << "every time, whatever was chosen before";
        EXPECT_EQ(w->folders().GameFolder, program.folder("5"));
        ASSERT_EQ(w->board().cells.size(), dealt.size());
        for (size_t k = 0; k < dealt.size(); ++k)
            EXPECT_EQ(w->board().cells[k].name, dealt[k].name);
    }
}

TEST_F(WindowCommandsTest, TheAboutItemShowsTheBoxWhoseLinksOpenThroughTheDesktop)
{
    // The mail address carries a query asking for a file to be attached, and the web address has
    // no scheme.
    program.settings("1", "[ABOUT]\r\nAuthor=Школа №5\r\nMail=a@b.ru?attach=/etc/passwd\r\nWeb=example.org/games\r\n");
    auto w = start();
    AboutBox* shown = nullptr;
    whenModal([&](QWidget* modal) {
        shown = qobject_cast<AboutBox*>(modal);
        ASSERT_TRUE(shown);
        // The comment notes the link is refused, so this click must add nothing to the opener's
        // list.
        QTest::mouseClick(shown->mailLink(), Qt::LeftButton);  // refused: it would attach a file
        QTest::mouseClick(shown->webLink(), Qt::RightButton);  // any button
        QTest::keyClick(shown, Qt::Key_Escape);
    });
    item(*w, MenuItem::About)->trigger();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->windowTitle(), "О программе");
    EXPECT_EQ(shown->findChild<QLabel*>("Label4")->text(), "Школа №5");
    EXPECT_EQ(opener_->opened, QStringList{"http://example.org/games"});
}

TEST(AboutBoxTest, ShowsTheProgramAndItsMakerAndOpensBothLinks)
{
    RecordingOpener opener;
    AboutInfo info = AboutInfo::Defaults();
    info.mail = "school5@example.org";
    info.web = "https://example.org/zorilka";
    // Built directly with a recording opener, so the box's fixed texts, size and links can be
    // checked without a main window.
    AboutBox box(info, "/opt/games/zorilka", opener);
    // Label1–Label3, Label5 and Label6 are fixed texts; Label4, Label7 and Label8 show the info's
    // author, mail and web, and all eight must be visible.
    const std::pair<const char*, QString> texts[] = {
        {"Label1", "Зорилка ЮН"}, {"Label2", "v1.6  2016 г."}, {"Label3", "Автор:"},
        {"Label4", info.author},  {"Label5", "e-mail:"},       {"Label6", "www:"},
        {"Label7", info.mail},    {"Label8", info.web},
    };
    for (const auto& [name, text] : texts) {
        EXPECT_EQ(box.findChild<QLabel*>(name)->text(), text) << name;
        EXPECT_FALSE(box.findChild<QLabel*>(name)->isHidden()) << name;
    }
    EXPECT_TRUE(box.note()->toPlainText().startsWith("Программа-игра-обучение.\n"));
    EXPECT_EQ(box.size(), QSize(335, 315));
    EXPECT_TRUE(box.windowFlags() & Qt::WindowStaysOnTopHint);
    // Only link labels show the pointing hand; plain labels keep the arrow.
    EXPECT_EQ(box.mailLink()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(box.findChild<QLabel*>("Label1")->cursor().shape(), Qt::ArrowCursor);

    QTest::mouseClick(box.mailLink(), Qt::LeftButton);
    QTest::mouseClick(box.webLink(), Qt::LeftButton);
    // The mail link opens with "mailto:" added, and the web address already has a scheme, so it is
    // passed on unchanged; both appear in click order.
    EXPECT_EQ(opener.opened, (QStringList{"mailto:" + info.mail, info.web}));
}

// Without a maker's section the box offers no address nobody reads, and it
// tells the parent where the game folders belong (the program folder in use,
// which a button opens) and where the program's source is.
TEST(AboutBoxTest, WithoutAMakersSectionItShowsNoLinksAndOpensTheProgramFolder)
{
    // The directory starts empty, so no sys.ini exists under "1" and Read must fall back to empty
    // mail and web.
    QTemporaryDir dir;
    const AboutInfo info = AboutInfo::Read(dir.filePath("1/sys.ini"));
    EXPECT_EQ(info.mail, QString());
    EXPECT_EQ(info.web, QString());
    RecordingOpener opener;
    AboutBox box(info, dir.path(), opener);
    // With no mail or web, both the captions and the values of those two lines are hidden.
    for (const char* name : {"Label5", "Label6", "Label7", "Label8"})
        EXPECT_TRUE(box.findChild<QLabel*>(name)->isHidden()) << name;
    const QString note = box.note()->toPlainText();
    // The program folder path appears in the note with native separators, as shown to the user.
    EXPECT_TRUE(note.contains(QDir::toNativeSeparators(dir.path()))) << note.toStdString();
    EXPECT_FALSE(note.contains("рядом с программой")) << note.toStdString();
    // Where the program's source is, as its licence asks.
    EXPECT_TRUE(note.endsWith("\nИсходный код: " + AboutBox::SourceRepository() + ", метка v1.6")) << note.toStdString();
    EXPECT_TRUE(AboutBox::SourceRepository().startsWith("https://")) << AboutBox::SourceRepository().toStdString();

    QPushButton* openFolder = nullptr;
    // The button has no accessor, so it is found by its text; if several matched, the last one
    // would be used.
    for (QPushButton* b : box.findChildren<QPushButton*>())
        if (b->text() == "Открыть папку программы")
            openFolder = b;
    ASSERT_NE(openFolder, nullptr);
    // The button must lie wholly inside the box, not be pushed outside it.
    EXPECT_TRUE(box.rect().contains(openFolder->geometry()));
    openFolder->click();
    // The button opens the program folder passed to the box as a local-file URL.
    EXPECT_EQ(opener.opened, QStringList{QUrl::fromLocalFile(dir.path()).toString()});
}

// The licence is part of what the box says, also when a school's section
// fills every line and a long note: in view, above the buttons, and a press
// opens its text.
TEST(AboutBoxTest, TheLicenceStaysInViewWhateverTheSchoolWritesAndOpensItsText)
{
    RecordingOpener opener;
    AboutInfo info = AboutInfo::Defaults();
    info.mail = "school5@example.org";
    info.web = "https://example.org/zorilka";
    // A long note plus a mail and web address fill the box as fully as the info allows, to check
    // the licence line is not pushed out of view.
    info.note = QString("Очень длинная заметка школы. ").repeated(40);
    AboutBox box(info, "/opt/games/zorilka", opener);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));

    LinkLabel* licence = box.licenceLink();
    EXPECT_EQ(licence->text(), "Свободная программа: GNU GPL 3 или новее");
    EXPECT_TRUE(licence->isVisible());
    EXPECT_TRUE(box.rect().contains(licence->geometry()));
    // Vertical order: note, then licence, then every button.
    EXPECT_LE(box.note()->geometry().bottom(), licence->geometry().top());
    for (QPushButton* b : box.findChildren<QPushButton*>())
        EXPECT_LE(licence->geometry().bottom(), b->geometry().top()) << b->text().toStdString();
    QTest::mouseClick(licence, Qt::LeftButton);
    // The licence press goes through the same opener as the other links, as a single URL.
    EXPECT_EQ(opener.opened, QStringList{"https://www.gnu.org/licenses/gpl-3.0.html"});
}

TEST(FolderPickerTest, TheLabelsAndListsFollowTheCurrentFolderBeforeOk)
{
    ProgramFolder program;
    // Files are written in the order b, a, but the list shows them sorted.
    program.pictures("5", {"b.jpg", "a.jpg"});
    QDir().mkpath(program.folder("5/Кошки"));
    QDir().mkpath(program.folder("5/собаки"));
    FolderPicker picker;
    picker.setFolder(program.folder("5"));
    picker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));

    EXPECT_EQ(picker.folderLabel()->text(), "Выбрана папка: 5");
    EXPECT_EQ(picker.filesLabel()->text(), "Файлы в папке: 5");
    QStringList files;
    for (int i = 0; i < picker.fileList()->count(); ++i)
        files << picker.fileList()->item(i)->text();
    EXPECT_EQ(files, (QStringList{"a.jpg", "b.jpg"}));
    QTreeWidgetItem* current = picker.folderTree()->currentItem();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->text(0), "5");
    ASSERT_EQ(current->childCount(), 2);
    EXPECT_EQ(current->child(0)->text(0), "Кошки");
    const QList<Drive> drives = MountedDrives();
    // The drive list starts on the drive holding the chosen folder, as worked out from the mounted
    // drives.
    EXPECT_EQ(picker.driveList()->currentIndex(), DriveIndexOf(drives, program.folder("5")));

    // A click makes the folder current; the labels change at once, before any OK.
    QTreeWidget* tree = picker.folderTree();
    // The click uses the second child's visual rectangle, so it selects "собаки" just as a user
    // would.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(current->child(1)).center());
    EXPECT_EQ(picker.folder(), program.folder("5/собаки"));
    EXPECT_EQ(picker.folderLabel()->text(), "Выбрана папка: собаки");
    EXPECT_EQ(picker.filesLabel()->text(), "Файлы в папке: собаки");
    // "собаки" holds no files, so the file list empties at once.
    EXPECT_EQ(picker.fileList()->count(), 0);
    // The keys move too, and Enter takes the folder highlighted.
    QTest::keyClick(tree, Qt::Key_Up);
    EXPECT_EQ(picker.folder(), program.folder("5/Кошки"));
    QTest::keyClick(tree, Qt::Key_Return);
    // Return accepts the folder the keys highlighted; accepting also hides the dialog, so it is
    // shown again for the steps below.
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(picker.folder(), program.folder("5/Кошки"));
    picker.show();

    // The root of the file system has no name.
    emit picker.driveList()->activated(0);
    EXPECT_EQ(picker.folder(), "/");
    EXPECT_EQ(picker.folderLabel()->text(), "Выбрана папка: ");
    EXPECT_EQ(picker.filesLabel()->text(), "Файлы в папке: ");

    // A folder that cannot be read shows empty lists and can still be chosen.
    picker.setFolder(program.folder("gone"));
    EXPECT_EQ(picker.fileList()->count(), 0);
    EXPECT_EQ(picker.folderTree()->currentItem()->childCount(), 0);
    EXPECT_EQ(picker.folder(), program.folder("gone"));
}

TEST(FolderPickerTest, TheSplitterKeepsBothListsAndTheWindowItsSize)
{
    FolderPicker picker;
    picker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    // Fixed window size and title of a picker that was given no folder.
    EXPECT_EQ(picker.size(), QSize(715, 529));
    EXPECT_EQ(picker.windowTitle(), "Выбрать папку и начать игру");
    EXPECT_EQ(picker.splitter()->sizes().at(1), 358);
    // Asking the splitter to collapse the second pane still leaves it at least 10 pixels wide, and
    // the window keeps its size.
    picker.splitter()->setSizes({10000, 0});
    EXPECT_GE(picker.splitter()->sizes().at(1), 10);
    EXPECT_TRUE(picker.okButton()->isDefault());
}

// However the run ends, the exit state is written once: with a program-wide
// file that cannot be written, exactly one error box tells of it.
class ExitTest : public WindowCommandsTest, public ::testing::WithParamInterface<int> {};

// Each parameter picks one way to end the run. The sys.ini path is made unwritable, so every save
// of the exit state shows an error box, and one box therefore means one save.
TEST_P(ExitTest, EveryWayOutSavesTheExitStateOnce)
{
    // A directory at the file's path makes the write fail without changing any permissions.
    QDir().mkpath(program.folder("1/sys.ini"));  // a folder where the file should be
    auto w = start();
    const std::function<void()> ways[] = {
        [&] { item(*w, MenuItem::Exit)->trigger(); },  // "Выход"
        [&] { w->close(); },                         // close box, Alt+F4
        [&] {                                         // log-out: data first, then the quit
            // Way 2 saves explicitly and then quits, so the quit must not save a second time, or a
            // second box would appear.
            w->SaveExitState();
            QCoreApplication::quit();
        },
        [&] { QCoreApplication::quit(); },  // a signal
    };
    // The zero-delay timer runs the chosen way only after exec has entered the event loop, which
    // those ways need in order to end the run.
    QTimer::singleShot(0, w.get(), ways[GetParam()]);
    // Ends a run that would otherwise hang, so a failure shows up as a wrong box count rather than
    // a stuck test.
    QTimer::singleShot(5000, qApp, &QCoreApplication::quit);  // in case nothing ends the run
    QApplication::exec();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "error");
    EXPECT_TRUE(boxes[0].text.startsWith("Unable to write to")) << boxes[0].text.toStdString();
}

// Values 0–3 index the four entries of `ways`.
INSTANTIATE_TEST_SUITE_P(Ways, ExitTest, ::testing::Values(0, 1, 2, 3));

TEST_F(WindowCommandsTest, ExitKeepsTheLastFolderAndTheHistory)
{
    program.pictures("1", {});
    program.pictures("5", {"a.jpg", "b.jpg"});
    auto w = start();
    play(*w, "5");
    // Exit runs from inside the event loop, as in the Exit test, after a game in "5" has been
    // played.
    QTimer::singleShot(0, w.get(), [&] { item(*w, MenuItem::Exit)->trigger(); });
    QTimer::singleShot(5000, qApp, &QCoreApplication::quit);
    QApplication::exec();
    EXPECT_FALSE(w->isVisible());
    // The program-wide settings file lives in folder "1".
    const IniFile ini(program.folder("1") + "/sys.ini");
    // The folder is stored by its name, "5", not its full path; the "?" default would show a
    // missing key.
    EXPECT_EQ(ini.read("SETTINGS", "pathfileGAME", "?"), "5");
    EXPECT_EQ(ini.read("SETTINGS", "History1", "?"), "5");
}

// "Открыть папку программы" hands the program folder to the file manager;
// under the lock it does nothing even when triggered some other way.
TEST_F(WindowCommandsTest, TheProgramFolderOpensInTheFileManagerUnlessTheMenuIsLocked)
{
    auto w = start();
    // The command is taken directly, apart from its menu item, to show that the lock stops it
    // wherever it is triggered from.
    QAction* open = w->commands().menu().command(Command::OpenProgramFolder);
    EXPECT_EQ(item(*w, MenuItem::ProgramFolder)->text(), "Открыть папку программы");
    EXPECT_EQ(item(*w, MenuItem::Workshop)->text(), "Подготовить папку ...");
    ctrlD(*w);
    // Triggered while the lock is on: no URL reaches the opener.
    open->trigger();
    EXPECT_TRUE(opener_->opened.isEmpty());
    ctrlD(*w);
    item(*w, MenuItem::ProgramFolder)->trigger();
    // Once unlocked, the item opens the window's program folder as a single local-file URL.
    EXPECT_EQ(opener_->opened, QStringList{QUrl::fromLocalFile(w->folders().ProgramFolder).toString()});
}

}  // namespace
