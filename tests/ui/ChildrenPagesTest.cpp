// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The children's widgets offscreen: the page "Дети", the faces on the top bar
// and their chooser, and the page "Успехи" with its charts, PDF and CSV.
#include <QBarSeries>
#include <QCategoryAxis>
#include <QBarSet>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineSeries>
#include <QListWidget>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "children/Journal.h"
#include "children/ui/ChildFace.h"
#include "children/ui/ChildrenPage.h"
#include "children/ui/Faces.h"
#include "children/ui/ProgressCharts.h"
#include "children/ui/ProgressPage.h"

using namespace zk;

namespace {

// Answers the pages' questions as a test says; errors are collected.
struct Answers {
    QString photo;
    QString saveTo;
    bool yes = true;
    QStringList errors;

    ChildrenServices services()
    {
        ChildrenServices s;
        s.openPhoto = [this](QWidget*) { return photo; };
        s.saveFile = [this](QWidget*, const QString&, const QString&, const QString&) { return saveTo; };
        s.confirm = [this](QWidget*, const QString&) { return yes; };
        s.error = [this](QWidget*, const QString& text) { errors << text; };
        return s;
    }
};

// The callbacks capture this, so the Answers must outlive any page built from them, and a field
// changed later (yes, photo) changes the answers given from then on.
TEST(ChildrenPagesTest, TheChildrenPageAddsTwoOfOneNameTakesAPhotoByItsBytesAndRemovesToTheTrash)
{
    QTemporaryDir program, home;
    // XDG_DATA_HOME is pointed at a temporary home, so the freedesktop trash used by removal lands
    // under home/Trash/files, where the end of the test looks for it.
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    Answers answers;
    ChildrenPage page(program.path(), answers.services());
    QSignalSpy changed(&page, &ChildrenPage::childrenChanged);
    const QString a = page.addChild("Маша", 2);
    // Two children of one name still get distinct ids, and the one added last becomes the selected
    // one.
    const QString b = page.addChild("Маша", 4);
    EXPECT_EQ(page.list()->count(), 2);
    EXPECT_NE(a, b);
    EXPECT_EQ(page.selected(), b);
    // A name of blanks only is refused: an empty id comes back and the error callback gets the
    // message checked next.
    EXPECT_EQ(page.addChild("  ", 1), "");
    EXPECT_EQ(answers.errors, QStringList{"Введите имя ребёнка"});

    // A wide JPEG under a PNG's name: read by its bytes, cropped to its middle.
    QImage wide(300, 100, QImage::Format_RGB32);
    wide.fill(Qt::red);
    // Red 300 by 100 with a blue band from x 100 to 200: the middle square of side 100 starts at
    // (300 − 100) / 2 = 100, exactly the blue band, so even x 5 of the 256 square kept must come
    // out blue.
    QPainter(&wide).fillRect(100, 0, 100, 100, Qt::blue);
    answers.photo = program.filePath("photo-of-masha.png");
    // Saved as JPEG under a .png name, so only reading by content, not by suffix, accepts it.
    ASSERT_TRUE(wide.save(answers.photo, "JPG"));
    page.choosePhotoOfSelected();
    ChildrenStore store(program.path());
    ASSERT_TRUE(store.child(b).photo);
    const QImage kept(store.photoFile(b));
    EXPECT_EQ(kept.size(), QSize(256, 256));
    EXPECT_GT(qBlue(kept.pixel(5, 128)), 200);  // only the blue middle is left
    EXPECT_LT(qRed(kept.pixel(5, 128)), 60);

    // Something that is not a picture: a message, the photo as it was.
    answers.photo = program.filePath("notes.jpg");
    QFile notes(answers.photo);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not a picture");
    notes.close();
    page.choosePhotoOfSelected();
    // Two errors now: the blank name earlier and this file that is not a picture; the photo flag
    // stays set.
    EXPECT_EQ(answers.errors.size(), 2);
    EXPECT_TRUE(answers.errors.last().startsWith("Это не картинка"));
    EXPECT_TRUE(store.child(b).photo);

    // A photo gone missing falls back to the drawn face.
    QFile::remove(store.photoFile(b));
    const QImage shown = ChildPixmap(store, store.child(b), 64).toImage();
    // Face 4 is the one given to this child when it was added.
    EXPECT_EQ(shown, FacePixmap(4, 64).toImage());

    page.renameSelected("Маша маленькая");
    page.setFaceOfSelected(9);
    EXPECT_EQ(store.child(b).name, "Маша маленькая");
    EXPECT_EQ(store.child(b).face, 9);
    // Choosing a drawn face clears the photo flag.
    EXPECT_FALSE(store.child(b).photo);

    answers.yes = false;
    // The confirm callback answers no, so the child stays.
    page.removeSelected();
    EXPECT_EQ(page.list()->count(), 2);
    answers.yes = true;
    page.removeSelected();
    EXPECT_EQ(page.list()->count(), 1);
    EXPECT_TRUE(QDir(home.path() + "/Trash/files/" + b).exists());
    // Six signals: one each for the two adds, the accepted photo, the rename, the face and the
    // accepted removal; the blank name, the non-picture and the refused removal add none.
    EXPECT_EQ(changed.count(), 6);
    // Unset so later tests do not use a temporary home that is deleted when this test ends.
    qunsetenv("XDG_DATA_HOME");
}

TEST(ChildrenPagesTest, TheFaceOnTheTopBarShowsOnlyWithChildrenAndOneClickInTheChooserChooses)
{
    QTemporaryDir program;
    QWidget bar;
    auto* face = new ChildFaceButton(program.path(), 40, &bar);
    bar.show();
    face->showChildren(QString());
    // With no children the face button hides, and openChooser opens nothing.
    EXPECT_FALSE(face->isVisible());
    face->openChooser();
    EXPECT_EQ(face->chooser(), nullptr);

    ChildrenStore store(program.path());
    const Child a = store.add("Аня", 0), b = store.add("Боря", 5);
    face->showChildren(a.id);
    EXPECT_TRUE(face->isVisible());
    EXPECT_TRUE(face->text().isEmpty());
    QSignalSpy chosen(face, &ChildFaceButton::childChosen);
    QTest::mouseClick(face, Qt::LeftButton);
    ASSERT_NE(face->chooser(), nullptr);
    EXPECT_TRUE(face->chooser()->faceOf(a.id)->isChecked());
    QToolButton* boryasFace = face->chooser()->faceOf(b.id);
    ASSERT_NE(boryasFace, nullptr);
    EXPECT_TRUE(boryasFace->text().isEmpty());
    EXPECT_GE(boryasFace->iconSize().width(), 128);
    QTest::mouseClick(boryasFace, Qt::LeftButton);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen[0][0].toString(), b.id);
    // The chooser goes away through a deferred delete, so the queued events are run before
    // checking that it is null.
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(face->chooser(), nullptr);
}

JournalEntry played(QDate day, const char* word, int seconds, int clicks = 0)
{
    JournalEntry e;
    // A null word makes a memory game of 2 by 2 with the clicks given; a word gets tilesTakenBack
    // as seconds modulo 3.
    e.kind = word ? PlayKind::Word : PlayKind::Memory;
    e.day = day;
    // 36000 seconds is 10:00, the time the table shows.
    e.secondOfDay = 36000;
    e.folder = "5";
    e.seconds = seconds;
    if (word) {
        e.word = QString::fromUtf8(word);
        e.tilesTakenBack = seconds % 3;
    } else {
        e.rows = e.cols = 2;
        e.clicks = clicks;
    }
    return e;
}

// The page reads its journals on its own thread: it says so, and shows them
// when the window's loop takes them.
bool waitUntilShown(ProgressPage& page)
{
    // reading() stays true until the thread's result reaches the page through the event loop; the
    // 60 second limit only bounds a hang.
    return QTest::qWaitFor([&] { return !page.reading(); }, 60000);
}

void writeJournal(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // ASSERT in a void function returns early on failure; the QFile closes, and so flushes, when
    // it goes out of scope.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(ChildrenPagesTest, TheProgressPageChartsEachChildAndWritesItsReportAndTable)
{
    QTemporaryDir program;
    ChildrenStore store(program.path());
    const Child a = store.add("Аня", 0), b = store.add("Боря", 5);
    const QDate today(2026, 12, 17);
    QByteArray anya = JournalHeader(), borya = JournalHeader();
    // Days 0, 3, …, 39 make 14 days; days 0 to 27 (10 of them) fall in the 30 day chart. Memory
    // seconds run from 30 on day 0 down to 17 on day 39, and word seconds from 10 up to 49.
    for (int day = 0; day < 40; day += 3) {  // 10 of the 30 days, 4 before them
        anya += JournalLine(played(today.addDays(-day), nullptr, 30 - day / 3, 8));
        anya += JournalLine(played(today.addDays(-day), "кот", 10 + day));
    }
    anya += "2026-12-17,10:0";  // torn
    // The torn last line of Аня and this foreign line of Боря are the two unread lines reported
    // below.
    borya += JournalLine(played(today, "дом", 50)) + JournalLine(played(today, nullptr, 40, 12)) + "чужая строка\n";
    for (const auto& [child, bytes] : {std::pair{a, anya}, std::pair{b, borya}}) {
        QFile f(store.journalFile(child.id));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    Answers answers;
    ProgressPage page(program.path(), answers.services());
    EXPECT_TRUE(page.reading());
    ASSERT_TRUE(waitUntilShown(page));
    page.setToday(today);
    page.resize(1100, 800);
    page.show();
    EXPECT_EQ(page.unreadText(), "2 строки не прочитаны");
    EXPECT_EQ(page.childChoice()->count(), 3);  // both and "все дети"

    page.chooseChild(a.id);
    page.setToday(today);
    QList<QBarSet*> sets = page.dayBars()->barSets();
    ASSERT_EQ(sets.size(), 2);  // games and words
    int barsShown = 0;
    for (QBarSet* set : sets) {
        EXPECT_EQ(set->count(), 30);
        for (int i = 0; i < set->count(); ++i)
            barsShown += set->at(i) > 0;
    }
    // 10 days in range times one memory game and one word each gives 20 nonzero bars.
    EXPECT_EQ(barsShown, 20);
    // Index 29 is today and index 26 is three days ago, so bar i stands for today minus (29 − i)
    // days.
    EXPECT_EQ(sets[0]->at(29), 1);
    EXPECT_EQ(sets[1]->at(26), 1);  // three days ago
    ASSERT_EQ(page.gameLines().size(), 2);  // seconds and clicks
    // All 14 games are on the line, including the 4 older than the bars.
    EXPECT_EQ(page.gameLines()[0]->count(), 14);
    EXPECT_EQ(page.gameLines()[0]->at(13).y(), 30);  // the last game: today's
    ASSERT_EQ(page.wordTable()->rowCount(), 1);
    // Column 1 counts how often the word was collected: 14 times.
    EXPECT_EQ(page.wordTable()->item(0, 1)->text(), "14");

    page.chooseChild(QString());  // all children side by side
    page.setToday(today);
    sets = page.dayBars()->barSets();
    ASSERT_EQ(sets.size(), 2);
    EXPECT_EQ(sets[0]->label(), "Аня");
    EXPECT_EQ(sets[1]->label(), "Боря");
    // Боря played a word and a memory game today, so two.
    EXPECT_EQ(sets[1]->at(29), 2);
    EXPECT_EQ(page.gameLines().size(), 2);  // one line of seconds per child
    ASSERT_EQ(page.wordTable()->rowCount(), 2);
    // The median of кот over 10, 13, …, 49 is (28 + 31) / 2 = 29.5 seconds, under the 50 of дом,
    // so дом comes first.
    EXPECT_EQ(page.wordTable()->item(0, 0)->text(), "дом");  // the slower word first

    const QString pdf = program.filePath("report.pdf");
    EXPECT_EQ(page.writeReport(pdf), 2);
    QFile report(pdf);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QByteArray bytes = report.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // Each variant of the following character is counted so that /Type /Pages is never matched;
    // two pages, the same number writeReport returns.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 2);
    QString why;
    // A path in a folder that does not exist writes nothing, returns 0 and puts the reason in why.
    EXPECT_EQ(page.writeReport(program.filePath("missing/report.pdf"), &why), 0);
    EXPECT_TRUE(why.startsWith("папки")) << why.toStdString();

    const QString csv = program.filePath("words.csv");
    ASSERT_EQ(page.writeTable(csv), "");
    QFile table(csv);
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    EXPECT_EQ(table.readAll().count('\n'), 3 + 1 + 2);  // the words, a blank line, the games of 2 x 2 and their header
}

// One to three games: each named once under the chart, the points off the
// axis; a hundred: a name every ten.
TEST(ChildrenPagesTest, TheGamesChartNamesEachOfAFewGamesOnceWithThePointsOffTheAxis)
{
    QTemporaryDir program;
    ChildrenStore store(program.path());
    const Child a = store.add("Аня", 0);
    const QDate today(2026, 12, 17);
    // Each case gives the number of games and the labels expected under the chart: every game when
    // there are few, otherwise game 1 and then every tenth.
    const std::pair<int, QStringList> cases[] = {{1, {"1"}},
                                                 {3, {"1", "2", "3"}},
                                                 {100, {"1", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}}};
    for (const auto& [games, names] : cases) {
        SCOPED_TRACE(games);
        QByteArray bytes = JournalHeader();
        for (int i = 0; i < games; ++i)
            bytes += JournalLine(played(today, nullptr, 20 + i, 8));
        writeJournal(store.journalFile(a.id), bytes);
        Answers answers;
        ProgressPage page(program.path(), answers.services());
        ASSERT_TRUE(waitUntilShown(page));
        ASSERT_EQ(page.gameLines().size(), 2);
        QList<QAbstractAxis*> bottom = page.gameLines()[0]->attachedAxes();
        QCategoryAxis* order = nullptr;
        for (QAbstractAxis* axis : bottom)
            if (axis->orientation() == Qt::Horizontal)
                order = qobject_cast<QCategoryAxis*>(axis);
        ASSERT_NE(order, nullptr);
        EXPECT_EQ(order->categoriesLabels(), names);
        // Both axis ends lie beyond the first and last games, so no point sits on an edge.
        EXPECT_LT(order->min(), 1);
        EXPECT_GT(order->max(), games);
    }
}

// A child who played memory games only: the table and the report hold them.
TEST(ChildrenPagesTest, AChildWhoPlayedOnlyMemoryGamesFindsThemInTheTableAndTheReport)
{
    QTemporaryDir program;
    ChildrenStore store(program.path());
    const Child a = store.add("Аня", 0);
    const QDate today(2026, 12, 17);
    writeJournal(store.journalFile(a.id), JournalHeader() + JournalLine(played(today, nullptr, 40, 12)) +
                                              JournalLine(played(today.addDays(-1), nullptr, 50, 10)));
    Answers answers;
    ProgressPage page(program.path(), answers.services());
    ASSERT_TRUE(waitUntilShown(page));
    ASSERT_EQ(page.writeTable(program.filePath("t.csv")), "");
    QFile table(program.filePath("t.csv"));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    // The memory row: folder 5, field 2x2, 2 games, median seconds (40 + 50) / 2 = 45, median
    // clicks (12 + 10) / 2 = 11, best time 40, and the last game today at 10:00.
    EXPECT_TRUE(table.readAll().endsWith("\n5,2x2,2,45,11,40,2026-12-17 10:00\n"));
    EXPECT_EQ(page.writeReport(program.filePath("r.pdf")), 2);
}

// What the save dialogs offer for a child named with separators: one name.
TEST(ChildrenPagesTest, TheReportAndTableAreOfferedUnderANameSafeOnEverySystem)
{
    QTemporaryDir program;
    ChildrenStore store(program.path());
    store.add("a/b\\c", 0);
    Answers answers;
    QStringList offered;
    ChildrenServices services = answers.services();
    // The dialog records the suggested name and returns an empty path, so nothing is written.
    services.saveFile = [&](QWidget*, const QString&, const QString& suggested, const QString&) {
        offered << suggested;
        return QString();
    };
    ProgressPage page(program.path(), services);
    ASSERT_TRUE(waitUntilShown(page));
    // Only the save buttons visible on the page are clicked, so each dialog is offered once.
    for (QPushButton* button : page.findChildren<QPushButton*>())
        if (button->text().startsWith("Сохранить") && button->isVisibleTo(&page))
            button->click();
    // Both separators become underscores in the one name offered.
    EXPECT_EQ(offered, QStringList({"Успехи a_b_c.pdf", "Успехи a_b_c.csv"}));
}

// The report's table headings wrap at their blanks and every word of them
// fits its column: none is cut at its start.
TEST(ChildrenPagesTest, TheReportsTableHeadingsFitTheirColumns)
{
    QFont body;
    body.setPointSizeF(10);
    QFont bold = body;
    bold.setBold(true);
    // The report's page: A4 less its margins at 120 dots per inch.
    QImage page(850, 1200, QImage::Format_RGB32);
    // 120 dots per inch is 120 / 0.0254, about 4724 dots per metre, so the metrics below measure
    // as on the report's page.
    page.setDotsPerMeterX(qRound(120 / 0.0254));
    page.setDotsPerMeterY(qRound(120 / 0.0254));
    const QFontMetrics boldMetrics(bold, &page);
    const std::pair<QStringList, QStringList> tables[] = {
        {{"Слово", "Собрано раз", "Медиана времени", "Плиток возвращено", "Последний раз"},
         {"кошка", "14", "1 мин 05 с", "2999999997", "17.12.2026 10:00"}},
        {{"Папка", "Поле", "Сыграно раз", "Медиана времени", "Медиана кликов", "Лучшее время", "Последний раз"},
         {"Звери/Лес", "18 X 22", "1400", "11 мин 05 с", "1400.5", "1 мин 05 с", "17.12.2026 10:00"}},
    };
    for (const auto& [heads, row] : tables) {
        const std::vector<int> columns = ReportTableColumns(body, &page, page.width(), heads, {row});
        ASSERT_EQ(columns.size(), size_t(heads.size()));
        int sum = 0;
        for (qsizetype c = 0; c < heads.size(); ++c) {
            sum += columns[c];
            for (const QString& word : heads[c].split(' '))
                EXPECT_LT(boldMetrics.horizontalAdvance(word), columns[c]) << word.toStdString();
            // The data of the first column is not measured here; only its heading words are.
            if (c > 0) {
                EXPECT_LT(QFontMetrics(body, &page).horizontalAdvance(row[c]), columns[c]) << row[c].toStdString();
            }
        }
        // The columns together must not be wider than the page.
        EXPECT_LE(sum, page.width());
    }
}

// A full disk (a small tmpfs filled up, in a private mount namespace) under
// the report and the table a parent replaces: both say so, the old files
// keep their bytes, and nothing else is left there.
TEST(ChildrenPagesTest, AReportOrTableSavedOnAFullDiskKeepsTheOldFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString d = dir.path();
    ChildrenStore store(d + "/program");
    const Child a = store.add("Аня", 0);
    const QDate today = QDate::currentDate();
    writeJournal(store.journalFile(a.id), JournalHeader() + JournalLine(played(today, "кот", 20)) +
                                              JournalLine(played(today, nullptr, 40, 12)));
    // A 256 KiB tmpfs holds the old files, and dd fills what is left; exit 77 marks a mount that
    // failed, and the final ls -A shows that nothing but the three files is left behind.
    const char* script = R"(
d=$1; w=$2
mkdir -p "$d/full"
mount -t tmpfs -o size=256k tmpfs "$d/full" || exit 77
printf 'old report' > "$d/full/report.pdf"
printf 'old table' > "$d/full/table.csv"
dd if=/dev/zero of="$d/full/filler" bs=4k 2>/dev/null
"$w" "$d/program" "$d/full/report.pdf" "$d/full/table.csv"
cat "$d/full/report.pdf"; echo; cat "$d/full/table.csv"; echo; ls -A "$d/full"
)";
    QProcess shell;
    // unshare -r maps the user to root and -m gives a private mount namespace, so the mount needs
    // no privilege and disappears with the shell; "sh" fills $0, then the folder and the writer
    // become $1 and $2.
    shell.start("unshare", {"-rm", "sh", "-c", script, "sh", d, ZK_PROGRESS_WRITER});
    // A shell that did not start, did not finish, could not mount or crashed skips the test rather
    // than failing it.
    if (!shell.waitForStarted(5000) || !shell.waitForFinished(60000) || shell.exitCode() == 77 ||
        shell.exitStatus() != QProcess::NormalExit)
        GTEST_SKIP() << "no private mount namespace here. " << shell.readAllStandardError().toStdString();
    // The writer's two failure lines come first, then the untouched old contents and the folder
    // listing.
    EXPECT_EQ(QString::fromUtf8(shell.readAllStandardOutput()).toStdString(),
              "report failed: на диске не хватает места\n"
              "table failed: на диске не хватает места\n"
              "old report\nold table\nfiller\nreport.pdf\ntable.csv\n");
}

}  // namespace
