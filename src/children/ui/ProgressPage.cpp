// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "children/ui/ProgressPage.h"

#include <QDir>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "children/Journal.h"
#include "children/ui/ProgressCharts.h"

namespace zk {

namespace {

constexpr int kDays = 30;

// The bars' and lines' colours, one per child, then again.
const QColor kSeriesColours[] = {QColor(52, 120, 200), QColor(230, 120, 40), QColor(60, 160, 80),
                                 QColor(170, 70, 170), QColor(200, 60, 60),  QColor(90, 90, 90)};

QString gridText(const FolderGrid& g)
{
    return QStringLiteral("папка %1, поле %2 X %3 (игр: %4)").arg(g.folder).arg(g.rows).arg(g.cols).arg(g.games);
}

}  // namespace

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
    wordRow->addWidget(wordFolder_, 1);
    words->addLayout(wordRow);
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
    grid->setRowStretch(0, 3);
    grid->setRowStretch(1, 2);

    connect(child_, &QComboBox::currentIndexChanged, this, [this] { showChild(); });
    connect(grid_, &QComboBox::currentIndexChanged, this, [this] { showGames(); });
    connect(wordFolder_, &QComboBox::currentIndexChanged, this, [this] { showWords(); });
    connect(pdf, &QPushButton::clicked, this, [this] {
        const QString path = services_.saveFile(this, QStringLiteral("Сохранить отчёт"),
                                                QStringLiteral("Успехи %1.pdf").arg(chosenName()),
                                                QStringLiteral("PDF (*.pdf)"));
        if (!path.isEmpty() && writeReport(path) == 0)
            services_.error(this, QStringLiteral("Не удалось записать отчёт:\n%1").arg(QDir::toNativeSeparators(path)));
    });
    connect(csv, &QPushButton::clicked, this, [this] {
        const QString path = services_.saveFile(this, QStringLiteral("Сохранить таблицу"),
                                                QStringLiteral("Слова %1.csv").arg(chosenName()),
                                                QStringLiteral("CSV (*.csv)"));
        if (!path.isEmpty() && !writeTable(path))
            services_.error(this, QStringLiteral("Не удалось записать таблицу:\n%1").arg(QDir::toNativeSeparators(path)));
    });
    reload();
}

void ProgressPage::setToday(QDate today)
{
    today_ = today;
    showDays();
}

void ProgressPage::reload()
{
    const QString keep = child_->currentData().toString();
    children_ = store_.children();
    journals_.clear();
    unread_ = 0;
    for (const Child& c : children_) {
        JournalReading r = ReadJournalFile(store_.journalFile(c.id));
        unread_ += r.skipped;
        journals_.push_back(std::move(r.entries));
    }
    unreadLabel_->setText(unreadText());
    const QSignalBlocker block(child_);
    child_->clear();
    for (const Child& c : children_)
        child_->addItem(c.name, c.id);
    if (children_.size() > 1)
        child_->addItem(QStringLiteral("все дети"), QString());
    const int at = child_->findData(keep);
    child_->setCurrentIndex(at >= 0 ? at : 0);
    showChild();
}

void ProgressPage::chooseChild(const QString& id)
{
    const int at = child_->findData(id);
    if (at >= 0)
        child_->setCurrentIndex(at);
}

QString ProgressPage::unreadText() const { return UnreadLinesText(unread_); }

QString ProgressPage::chosenName() const
{
    return child_->currentIndex() >= 0 ? child_->currentText() : QString();
}

std::vector<JournalEntry> ProgressPage::chosenEntries() const
{
    const QString id = child_->currentData().toString();
    std::vector<JournalEntry> out;
    for (qsizetype i = 0; i < children_.size(); ++i) {
        if (id.isEmpty() || children_[i].id == id)
            out.insert(out.end(), journals_[i].begin(), journals_[i].end());
    }
    return out;
}

void ProgressPage::showChild()
{
    const std::vector<JournalEntry> entries = chosenEntries();
    {
        const QString keep = grid_->currentText().section(QStringLiteral(" (игр"), 0, 0);
        const QSignalBlocker block(grid_);
        grid_->clear();
        for (const FolderGrid& g : PlayedGrids(entries)) {
            grid_->addItem(gridText(g), QStringList{g.folder, QString::number(g.rows), QString::number(g.cols)});
            if (gridText(g).startsWith(keep + QStringLiteral(" (игр")))
                grid_->setCurrentIndex(grid_->count() - 1);
        }
    }
    {
        const QString keep = wordFolder_->currentText();
        const QSignalBlocker block(wordFolder_);
        wordFolder_->clear();
        wordFolder_->addItems(WordFolders(entries));
        const int at = wordFolder_->findText(keep);
        if (at >= 0)
            wordFolder_->setCurrentIndex(at);
    }
    showDays();
    showGames();
    showWords();
}

void ProgressPage::showDays()
{
    ChartFigures f;
    const QDate first = today_.addDays(-(kDays - 1));
    f.title = QStringLiteral("Игры и слова по дням: с %1 по %2").arg(RussianDate(first), RussianDate(today_));
    f.places = kDays;
    const QString id = child_->currentData().toString();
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
            ChartSeries set{children_[i].name, kSeriesColours[i % std::size(kSeriesColours)], {}};
            for (const DayPlay& d : PlayPerDay(journals_[i], today_, kDays))
                set.values.push_back(d.games + d.words);
            f.series.push_back(std::move(set));
        }
    }
    // Thirty dates do not fit under the bars: every fifth day is named, at
    // its bar.
    for (int i = (kDays - 1) % 5; i < kDays; i += 5)
        f.labels.push_back({i, RussianShortDate(first.addDays(i))});
    f.most = 4;
    for (const ChartSeries& s : f.series)
        for (qreal v : s.values)
            f.most = std::max(f.most, v);
    drawDays(f);
}

void ProgressPage::showGames()
{
    ChartFigures f;
    const QStringList key = grid_->currentData().toStringList();
    if (key.size() != 3) {
        f.title = QStringLiteral("Игр на память ещё нет");
        drawGames(f);
        return;
    }
    const int rows = key[1].toInt(), cols = key[2].toInt();
    const QString id = child_->currentData().toString();
    struct Line {
        QString name;
        std::vector<GamePoint> points;
    };
    std::vector<Line> lines;
    if (!id.isEmpty() || children_.size() <= 1) {
        lines.push_back({QString(), GamesOverTime(chosenEntries(), key[0], rows, cols)});
    } else {
        for (qsizetype i = 0; i < children_.size(); ++i)
            lines.push_back({children_[i].name, GamesOverTime(journals_[i], key[0], rows, cols)});
    }
    QDate from, to;
    f.most = 10;
    size_t longest = 1;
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
        const QDate a = l.points.front().when.date(), b = l.points.back().when.date();
        from = from.isValid() ? std::min(from, a) : a;
        to = to.isValid() ? std::max(to, b) : b;
    }
    for (const ChartSeries& s : f.series)
        for (qreal v : s.values)
            f.most = std::max(f.most, v);
    f.title = from.isValid() ? QStringLiteral("Время и клики игры за игрой: с %1 по %2").arg(RussianDate(from), RussianDate(to))
                             : QStringLiteral("Игр на память ещё нет");
    f.places = int(std::max<size_t>(2, longest));
    f.placesTitle = QStringLiteral("игры по порядку");
    drawGames(f);
}

void ProgressPage::showWords()
{
    rows_ = WordsTable(chosenEntries(), wordFolder_->currentText());
    table_->setRowCount(int(rows_.size()));
    for (int r = 0; r < int(rows_.size()); ++r) {
        const WordRow& w = rows_[r];
        const QStringList cells = {w.word, QString::number(w.built), RussianDuration(w.medianSeconds),
                                   QString::number(w.takenBack), RussianDateTime(w.lastBuilt)};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(r, c, item);
        }
    }
}

bool ProgressPage::writeTable(const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(WordsTableCsv(rows_));
    return file.commit();
}

}  // namespace zk
