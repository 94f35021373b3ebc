// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "children/ui/ProgressPage.h"

#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "children/Journal.h"
#include "children/ui/ProgressCharts.h"
#include "platform/SaveWhole.h"

namespace zk {

namespace {

// Length of the day chart, in days ending today.
constexpr int kDays = 30;

// The bars' and lines' colours, one per child, then again.
const QColor kSeriesColours[] = {QColor(52, 120, 200), QColor(230, 120, 40), QColor(60, 160, 80),
                                 QColor(170, 70, 170), QColor(200, 60, 60),  QColor(90, 90, 90)};

// showChild matches on the text before " (игр", so a grid keeps its place in the list when its
// game count changes.
QString gridText(const FolderGrid& g)
{
    return QStringLiteral("папка %1, поле %2 X %3 (игр: %4)").arg(g.folder).arg(g.rows).arg(g.cols).arg(g.games);
}

// The games named under the line chart: each of a few, else the first and
// every step of 1, 2 or 5 times a power of ten, ten names at most.
std::vector<std::pair<int, QString>> gameOrderLabels(int games)
{
    // Searches for a step of 1, 2 or 5 times a power of ten that gives at most ten steps. For 37
    // games the steps 1 and 2 are too fine and 5 fits, giving labels 1, 5, 10 … 35. For 250 games
    // the search goes 10, 20, then 50, giving 1, 50 … 250. For 0 games the loop never runs and
    // only "1" comes back.
    int step = 1;
    for (int power = 1; games / step > 10; power *= 10) {
        for (int m : {1, 2, 5, 10}) {
            step = m * power;
            if (games / step <= 10)
                break;
        }
    }
    // The first game is always named; the g > 1 test keeps it from being added twice when the step
    // is 1.
    std::vector<std::pair<int, QString>> labels{{1, QStringLiteral("1")}};
    for (int g = step; g <= games; g += step)
        if (g > 1)
            labels.push_back({g, QString::number(g)});
    return labels;
}

}  // namespace

// Filled by the reader thread and handed to the page's thread through a shared_ptr, so it stays
// alive whichever side finishes last.
struct ProgressPage::JournalsRead {
    QList<Child> children;
    std::vector<JournalReading> readings;  // per child, in their order
};

// Builds the top bar, the day chart at grid cell (0,0), the game chart with its grid choice at
// (0,1) and the word table across row 1. It ends with reload, which starts reading the journals.
ProgressPage::ProgressPage(QString programFolder, ChildrenServices services, QWidget* parent)
    : QWidget(parent), store_(std::move(programFolder)), services_(std::move(services)), today_(QDate::currentDate())
{
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Ребёнок:"), this));
    child_ = new QComboBox(this);
    child_->setMinimumWidth(180);
    top->addWidget(child_);
    unreadLabel_ = new QLabel(this);
    unreadLabel_->setStyleSheet(QStringLiteral("color: rgb(160, 0, 0);"));
    top->addWidget(unreadLabel_);
    top->addStretch();
    auto* pdf = new QPushButton(QStringLiteral("Сохранить отчёт (PDF) ..."), this);
    auto* csv = new QPushButton(QStringLiteral("Сохранить таблицу (CSV) ..."), this);
    top->addWidget(pdf);
    top->addWidget(csv);
    outer->addLayout(top);

    auto* grid = new QGridLayout;
    outer->addLayout(grid, 1);
    dayView_ = newChartView();
    dayView_->setMinimumSize(420, 260);
    grid->addWidget(dayView_, 0, 0);

    auto* games = new QVBoxLayout;
    auto* gridRow = new QHBoxLayout;
    gridRow->addWidget(new QLabel(QStringLiteral("Игра на память:"), this));
    grid_ = new QComboBox(this);
    // Sized without measuring every entry: there may be tens of thousands.
    grid_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    grid_->setMinimumContentsLength(30);
    gridRow->addWidget(grid_, 1);
    games->addLayout(gridRow);
    gameView_ = newChartView();
    gameView_->setMinimumSize(420, 230);
    games->addWidget(gameView_, 1);
    grid->addLayout(games, 0, 1);

    auto* words = new QVBoxLayout;
    auto* wordRow = new QHBoxLayout;
    wordRow->addWidget(new QLabel(QStringLiteral("Слова папки:"), this));
    wordFolder_ = new QComboBox(this);
    wordFolder_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    wordFolder_->setMinimumContentsLength(20);
    wordRow->addWidget(wordFolder_, 1);
    words->addLayout(wordRow);
    // Five columns, in the same order as the cells built in showWords.
    table_ = new QTableWidget(0, 5, this);
    table_->setHorizontalHeaderLabels({QStringLiteral("Слово"), QStringLiteral("Собрано раз"),
                                       QStringLiteral("Медиана времени"), QStringLiteral("Плиток возвращено"),
                                       QStringLiteral("Последний раз")});
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    words->addWidget(table_, 1);
    grid->addLayout(words, 1, 0, 1, 2);
    // The charts get three fifths of the height and the word table two fifths.
    grid->setRowStretch(0, 3);
    grid->setRowStretch(1, 2);

    // Each choice redraws its own views. showRead and showChild block these signals while they
    // refill the combos, so nothing is redrawn halfway through.
    connect(child_, &QComboBox::currentIndexChanged, this, [this] { showChild(); });
    connect(grid_, &QComboBox::currentIndexChanged, this, [this] { showGames(); });
    connect(wordFolder_, &QComboBox::currentIndexChanged, this, [this] { showWords(); });
    connect(pdf, &QPushButton::clicked, this, [this] { saveReport(); });
    connect(csv, &QPushButton::clicked, this, [this] { saveTable(); });
    reload();
}

// The reader thread captures this and posts back to it, so it must be stopped and joined before
// any member goes away.
ProgressPage::~ProgressPage() { stopReading(); }

// The chosen child's name goes through files::safeFileName, with the bare title as its other
// argument, and ".pdf" is added afterwards.
QString ProgressPage::reportName() const
{
    return files::safeFileName(QStringLiteral("Успехи %1").arg(chosenName()), QStringLiteral("Успехи")) +
           QStringLiteral(".pdf");
}

QString ProgressPage::tableName() const
{
    return files::safeFileName(QStringLiteral("Успехи %1").arg(chosenName()), QStringLiteral("Успехи")) +
           QStringLiteral(".csv");
}

// An empty path writes nothing. writeReport returning 0 counts as a failure, and problem then
// holds the reason shown to the user.
void ProgressPage::saveReport()
{
    const QString path =
        services_.saveFile(this, QStringLiteral("Сохранить отчёт"), reportName(), QStringLiteral("PDF (*.pdf)"));
    QString problem;
    if (!path.isEmpty() && writeReport(path, &problem) == 0)
        services_.error(this, QStringLiteral("Не удалось записать отчёт «%1»: %2.")
                                  .arg(QDir::toNativeSeparators(path), problem));
}

// writeTable returns an empty string on success and the reason on failure.
void ProgressPage::saveTable()
{
    const QString path =
        services_.saveFile(this, QStringLiteral("Сохранить таблицу"), tableName(), QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty())
        return;
    if (const QString problem = writeTable(path); !problem.isEmpty())
        services_.error(this, QStringLiteral("Не удалось записать таблицу «%1»: %2.")
                                  .arg(QDir::toNativeSeparators(path), problem));
}

// Only the day chart depends on the date, so it is the only view redrawn.
void ProgressPage::setToday(QDate today)
{
    today_ = today;
    showDays();
}

// Sets the current reader's flag, so it stops before its next journal and its queued result is
// dropped. The join then blocks until the file being read is finished.
void ProgressPage::stopReading()
{
    if (stopReader_)
        *stopReader_ = true;
    if (reader_.joinable())
        reader_.join();
}

// The list of children and the journal paths are taken here on the page's thread. The worker gets
// only those paths, the shared result and its own stop flag.
void ProgressPage::reload()
{
    stopReading();
    auto read = std::make_shared<JournalsRead>();
    read->children = store_.children();
    QStringList paths;
    for (const Child& c : read->children)
        paths << store_.journalFile(c.id);
    auto stop = std::make_shared<std::atomic<bool>>(false);
    // A fresh flag for each reload; the previous thread has already been joined by stopReading.
    stopReader_ = stop;
    // While reading_ is set, chooseChild records its choice so showRead can apply it after
    // refilling the list.
    reading_ = true;
    unreadLabel_->setText(QStringLiteral("Журналы читаются…"));
    // The page waits for this thread before it goes, so the thread may
    // post to it; a result a newer reload overtook is dropped.
    reader_ = std::thread([this, read, paths, stop] {
        for (const QString& path : paths) {
            // Checked between files only; a file already being read is finished first.
            if (*stop)
                return;
            try {
                read->readings.push_back(ReadJournalFile(path));
            } catch (...) {
                // A journal that throws still gets a reading, counted as one skipped. This keeps
                // readings one per child in the order of children, which the indexes into
                // journals_ rely on.
                read->readings.emplace_back().skipped = 1;
            }
        }
        // The queued call runs showRead on the page's own thread, not on the worker.
        QMetaObject::invokeMethod(
            this,
            [this, read, stop] {
                // If a later reload or the destructor has set the flag since this was queued, the
                // stale result is dropped.
                if (!*stop)
                    showRead(*read);
            },
            Qt::QueuedConnection);
    });
}

void ProgressPage::showRead(JournalsRead& read)
{
    reading_ = false;
    // A choice made during reading wins; otherwise the id chosen now is kept. The exchange also
    // clears the remembered choice. The empty id stands for "все дети".
    const QString keep = std::exchange(choiceWhileReading_, std::nullopt).value_or(child_->currentData().toString());
    children_ = std::move(read.children);
    journals_.clear();
    merged_.clear();
    unread_ = 0;
    oldestLeft_ = false;
    for (JournalReading& r : read.readings) {
        unread_ += r.skipped;
        // Set when any journal had bytes left unread.
        oldestLeft_ = oldestLeft_ || r.unreadBytes > 0;
        journals_.push_back(std::move(r.entries));
    }
    // The merged list is built only for several children, by joining the journals in the
    // children's order; with one child, chosenEntries returns that child's journal itself.
    if (children_.size() > 1) {
        size_t all = 0;
        for (const auto& j : journals_)
            all += j.size();
        merged_.reserve(all);
        for (const auto& j : journals_)
            merged_.insert(merged_.end(), j.begin(), j.end());
    }
    unreadLabel_->setText(unreadText());
    {
        // The blocker stops clear and addItem from calling showChild again and again; it is called
        // once at the end instead.
        const QSignalBlocker block(child_);
        child_->clear();
        for (const Child& c : children_)
            child_->addItem(c.name, c.id);
        if (children_.size() > 1)
            child_->addItem(QStringLiteral("все дети"), QString());
        const int at = child_->findData(keep);
        // Falls back to the first entry when the kept id is gone, for example after a child was
        // removed.
        child_->setCurrentIndex(at >= 0 ? at : 0);
    }
    showChild();
    // Emitted only after the combos and all views show the new journals.
    emit journalsShown();
}

// During reading, the id is remembered so that showRead selects it after the refill. It is also
// selected at once if it is already in the list.
void ProgressPage::chooseChild(const QString& id)
{
    if (reading_)
        choiceWhileReading_ = id;
    const int at = child_->findData(id);
    if (at >= 0)
        child_->setCurrentIndex(at);
}

QString ProgressPage::unreadText() const { return UnreadText(unread_, oldestLeft_); }

// Empty when the combo has no entries, that is, when there are no children.
QString ProgressPage::chosenName() const
{
    return child_->currentIndex() >= 0 ? child_->currentText() : QString();
}

// An empty id with several children gives the merged list; an empty id with one child gives that
// child's journal. Otherwise it returns the journal with the matching id, or kNone when no child
// matches or no journal has been read for it yet.
const std::vector<JournalEntry>& ProgressPage::chosenEntries() const
{
    static const std::vector<JournalEntry> kNone;
    const QString id = child_->currentData().toString();
    if (id.isEmpty() && children_.size() > 1)
        return merged_;
    for (qsizetype i = 0; i < children_.size() && size_t(i) < journals_.size(); ++i) {
        if (id.isEmpty() || children_[i].id == id)
            return journals_[i];
    }
    return kNone;
}

void ProgressPage::showChild()
{
    const std::vector<JournalEntry>& entries = chosenEntries();
    // The list of grids is rebuilt from the chosen entries before the combo is refilled.
    grids_ = GamesTable(entries);
    {
        // Keeps the text without its game count: "папка Звери, поле 3 X 4 (игр: 7)" becomes "папка
        // Звери, поле 3 X 4".
        const QString keep = grid_->currentText().section(QStringLiteral(" (игр"), 0, 0);
        const QSignalBlocker block(grid_);
        grid_->clear();
        // One insertion of every folder and grid (a journal may name tens of
        // thousands); the choice is the row of grids_.
        QStringList texts;
        int at = 0;
        for (const GridRow& row : grids_) {
            texts << gridText({row.folder, row.rows, row.cols, row.games});
            // When nothing matches, at stays 0 and the first grid is chosen.
            if (texts.back().startsWith(keep + QStringLiteral(" (игр")))
                at = int(texts.size() - 1);
        }
        grid_->addItems(texts);
        // -1 when there are no grids, which showGames reads as no games yet.
        grid_->setCurrentIndex(grids_.empty() ? -1 : at);
    }
    {
        const QString keep = wordFolder_->currentText();
        const QSignalBlocker block(wordFolder_);
        wordFolder_->clear();
        wordFolder_->addItems(WordFolders(entries));
        // When the old folder is gone, the combo keeps the first entry, which it selects on its
        // own when items are added to an empty combo.
        const int at = wordFolder_->findText(keep);
        if (at >= 0)
            wordFolder_->setCurrentIndex(at);
    }
    // All three views are redrawn once here, because the signals were blocked while the combos
    // were refilled.
    showDays();
    showGames();
    showWords();
}

void ProgressPage::showDays()
{
    ChartFigures f;
    // The window is today and the 29 days before it, 30 days in all.
    const QDate first = today_.addDays(-(kDays - 1));
    f.title = QStringLiteral("Игры и слова по дням: с %1 по %2").arg(RussianDate(first), RussianDate(today_));
    f.places = kDays;
    const QString id = child_->currentData().toString();
    // One chosen child, or at most one child: two series, games and words. For "все дети" with
    // several children there is one series per child, adding games and words together.
    if (!id.isEmpty() || children_.size() <= 1) {
        ChartSeries games{QStringLiteral("игры на память"), kSeriesColours[0], {}};
        ChartSeries words{QStringLiteral("слова"), kSeriesColours[1], {}};
        for (const DayPlay& d : PlayPerDay(chosenEntries(), today_, kDays)) {
            games.values.push_back(d.games);
            words.values.push_back(d.words);
        }
        f.series = {games, words};
    } else {
        // All children side by side: each child's games and words together.
        for (qsizetype i = 0; i < children_.size(); ++i) {
            // Colours repeat after six children, so the seventh child gets the first colour again.
            ChartSeries set{children_[i].name, kSeriesColours[i % std::size(kSeriesColours)], {}};
            // A child without a journal reading gets no series at all.
            if (size_t(i) >= journals_.size())
                continue;
            for (const DayPlay& d : PlayPerDay(journals_[i], today_, kDays))
                set.values.push_back(d.games + d.words);
            f.series.push_back(std::move(set));
        }
    }
    // Thirty dates do not fit under the bars: every fifth day is named, at
    // its bar.
    for (int i = (kDays - 1) % 5; i < kDays; i += 5)
        f.labels.push_back({i, RussianShortDate(first.addDays(i))});
    // At least 4, so a month with no play still has an axis from 0 to 4.
    f.most = 4;
    for (const ChartSeries& s : f.series)
        for (qreal v : s.values)
            f.most = std::max(f.most, v);
    drawDays(f);
}

void ProgressPage::showGames()
{
    ChartFigures f;
    // The combo was filled in the same order as grids_, so its index is the row of grids_.
    const int chosen = grid_->currentIndex();
    if (chosen < 0 || size_t(chosen) >= grids_.size()) {
        f.title = QStringLiteral("Игр на память ещё нет");
        drawGames(f);
        return;
    }
    const GridRow& grid = grids_[chosen];
    const QString folder = grid.folder;
    const int rows = grid.rows, cols = grid.cols;
    const QString id = child_->currentData().toString();
    struct Line {
        QString name;
        std::vector<GamePoint> points;
    };
    std::vector<Line> lines;
    if (!id.isEmpty() || children_.size() <= 1) {
        // A single line has an empty name. That leads to plain "секунды" plus an extra "клики"
        // series; per-child lines show seconds only.
        lines.push_back({QString(), GamesOverTime(chosenEntries(), folder, rows, cols)});
    } else {
        for (qsizetype i = 0; i < children_.size() && size_t(i) < journals_.size(); ++i)
            lines.push_back({children_[i].name, GamesOverTime(journals_[i], folder, rows, cols)});
    }
    QDate from, to;
    // At least 10, so a few quick games still get a readable axis.
    f.most = 10;
    size_t longest = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        if (l.points.empty())
            continue;
        ChartSeries seconds{l.name.isEmpty() ? QStringLiteral("секунды") : l.name + QStringLiteral(": секунды"),
                            kSeriesColours[i % std::size(kSeriesColours)], {}};
        for (const GamePoint& p : l.points)
            seconds.values.push_back(p.seconds);
        f.series.push_back(std::move(seconds));
        if (l.name.isEmpty()) {
            ChartSeries clicks{QStringLiteral("клики"), kSeriesColours[1], {}};
            for (const GamePoint& p : l.points)
                clicks.values.push_back(p.clicks);
            f.series.push_back(std::move(clicks));
        }
        longest = std::max(longest, l.points.size());
        // The date range in the title runs from the earliest first point to the latest last point
        // across all lines.
        const QDate a = l.points.front().when.date(), b = l.points.back().when.date();
        from = from.isValid() ? std::min(from, a) : a;
        to = to.isValid() ? std::max(to, b) : b;
    }
    for (const ChartSeries& s : f.series)
        for (qreal v : s.values)
            f.most = std::max(f.most, v);
    // If every line is empty, from stays invalid, and places is 0 as well, so drawGames shows only
    // this title.
    f.title = from.isValid() ? QStringLiteral("Время и клики игры за игрой: с %1 по %2").arg(RussianDate(from), RussianDate(to))
                             : QStringLiteral("Игр на память ещё нет");
    // The games at whole places with half a place free at each end: a
    // single game stands in the middle, off the axis.
    f.places = int(longest);
    f.labels = gameOrderLabels(f.places);
    f.placesTitle = QStringLiteral("игры по порядку");
    drawGames(f);
}

void ProgressPage::showWords()
{
    // Kept in rows_ so the CSV written by writeTable matches the table on screen.
    rows_ = WordsTable(chosenEntries(), wordFolder_->currentText());
    table_->setRowCount(int(rows_.size()));
    for (int r = 0; r < int(rows_.size()); ++r) {
        const WordRow& w = rows_[r];
        const QStringList cells = {w.word, QString::number(w.built), RussianDuration(w.medianSeconds),
                                   QString::number(w.takenBack), RussianDateTime(w.lastBuilt)};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Numbers are right-aligned; the word column keeps the default alignment.
            if (c > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(r, c, item);
        }
    }
}

// Writes the rows and grids currently shown for the chosen child and word folder. A short write is
// reported as a full disk.
QString ProgressPage::writeTable(const QString& path)
{
    const QByteArray csv = ProgressCsv(rows_, grids_);
    return files::saveWhole(path, [&](QIODevice& out) {
        return out.write(csv) == csv.size() ? QString() : QStringLiteral("на диске не хватает места");
    });
}

// Example with width 1000: widths [300, 300, 300, 300] leave 700 for the others' 900. The first
// column becomes max(100, min(300, 250)) = 250, the total 1150 is too wide, and a scale of about
// 0.87 gives [217, 260, 260, 260].
std::vector<int> ReportTableColumns(const QFont& body, QPaintDevice* device, int width, const QStringList& heads,
                                    const std::vector<QStringList>& rows)
{
    QFont bold = body;
    bold.setBold(true);
    const QFontMetrics bodyMetrics(body, device), boldMetrics(bold, device);
    // The gap between columns is two average character widths.
    const int gap = bodyMetrics.averageCharWidth() * 2;
    const qsizetype columns = heads.size();
    std::vector<int> widths(size_t(columns), 0);
    for (qsizetype c = 0; c < columns; ++c) {
        // Headings are measured one word at a time in bold, so a heading may wrap between its
        // words.
        for (const QString& word : heads[c].split(u' '))
            widths[c] = std::max(widths[c], boldMetrics.horizontalAdvance(word));
        for (const QStringList& row : rows)
            widths[c] = std::max(widths[c], bodyMetrics.horizontalAdvance(row.value(c)));
        widths[c] += gap;
    }
    int others = 0;
    for (qsizetype c = 1; c < columns; ++c)
        others += widths[c];
    // When the others leave room, the first column grows to fill it all; otherwise it is held at
    // its own width or a quarter of the total, whichever is smaller.
    if (columns > 0)
        widths[0] = std::max(width - others, std::min(widths[0], width / 4));
    if (widths[0] + others > width) {
        const double scale = double(width) / (widths[0] + others);
        for (int& w : widths)
            w = int(w * scale);
    }
    return widths;
}

}  // namespace zk
