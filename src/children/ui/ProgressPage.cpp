// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "children/ui/ProgressPage.h"

#include <QCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

#include "children/Journal.h"

namespace zk {

namespace {

constexpr int kDays = 30;

// The bars' and lines' colours, one per child, then again.
const QColor kSeriesColours[] = {QColor(52, 120, 200), QColor(230, 120, 40), QColor(60, 160, 80),
                                 QColor(170, 70, 170), QColor(200, 60, 60),  QColor(90, 90, 90)};

QChart* newChart(const QString& title)
{
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));
    return chart;
}

// A fresh chart in `view` in place of its last one, which is deleted with
// its series and axes: a chart whose axes were swapped keeps drawing the old
// axes' labels for a while.
QChart* renewChart(QChartView* view)
{
    QChart* old = view->chart();
    QChart* chart = newChart(QString());
    view->setChart(chart);
    delete old;
    return chart;
}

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
    dayChart_ = newChart(QString());
    dayView_ = new QChartView(dayChart_, this);
    dayView_->setRenderHint(QPainter::Antialiasing);
    dayView_->setMinimumSize(420, 260);
    grid->addWidget(dayView_, 0, 0);

    auto* games = new QVBoxLayout;
    auto* gridRow = new QHBoxLayout;
    gridRow->addWidget(new QLabel(QStringLiteral("Игра на память:"), this));
    grid_ = new QComboBox(this);
    gridRow->addWidget(grid_, 1);
    games->addLayout(gridRow);
    gameChart_ = newChart(QString());
    gameView_ = new QChartView(gameChart_, this);
    gameView_->setRenderHint(QPainter::Antialiasing);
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
            services_.error(this, QStringLiteral("Не удалось записать отчёт:\n%1").arg(path));
    });
    connect(csv, &QPushButton::clicked, this, [this] {
        const QString path = services_.saveFile(this, QStringLiteral("Сохранить таблицу"),
                                                QStringLiteral("Слова %1.csv").arg(chosenName()),
                                                QStringLiteral("CSV (*.csv)"));
        if (!path.isEmpty() && !writeTable(path))
            services_.error(this, QStringLiteral("Не удалось записать таблицу:\n%1").arg(path));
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
    dayChart_ = renewChart(dayView_);
    const QDate first = today_.addDays(-(kDays - 1));
    dayChart_->setTitle(QStringLiteral("Игры и слова по дням: с %1 по %2").arg(RussianDate(first), RussianDate(today_)));
    dayBars_ = new QBarSeries;
    const QString id = child_->currentData().toString();
    if (!id.isEmpty() || children_.size() <= 1) {
        const std::vector<DayPlay> days = PlayPerDay(chosenEntries(), today_, kDays);
        auto* games = new QBarSet(QStringLiteral("игры на память"));
        auto* words = new QBarSet(QStringLiteral("слова"));
        games->setColor(kSeriesColours[0]);
        words->setColor(kSeriesColours[1]);
        for (const DayPlay& d : days) {
            games->append(d.games);
            words->append(d.words);
        }
        dayBars_->append(games);
        dayBars_->append(words);
    } else {
        // All children side by side: each child's games and words together.
        for (qsizetype i = 0; i < children_.size(); ++i) {
            auto* set = new QBarSet(children_[i].name);
            set->setColor(kSeriesColours[i % std::size(kSeriesColours)]);
            for (const DayPlay& d : PlayPerDay(journals_[i], today_, kDays))
                set->append(d.games + d.words);
            dayBars_->append(set);
        }
    }
    dayChart_->addSeries(dayBars_);
    // Thirty dates do not fit under the bars: every fifth day is named, at
    // its bar, on an axis of the bars' places 0 .. 29.
    auto* days = new QCategoryAxis;
    days->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    days->setRange(-0.5, kDays - 0.5);
    for (int i = (kDays - 1) % 5; i < kDays; i += 5)
        days->append(RussianShortDate(first.addDays(i)), i);
    days->setGridLineVisible(false);
    dayChart_->addAxis(days, Qt::AlignBottom);
    dayBars_->attachAxis(days);
    auto* count = new QValueAxis;
    count->setLabelFormat(QStringLiteral("%d"));
    count->setMin(0);
    qreal most = 0;
    for (QBarSet* set : dayBars_->barSets())
        for (int i = 0; i < set->count(); ++i)
            most = std::max(most, set->at(i));
    count->setMax(std::max<qreal>(most, 4));
    count->applyNiceNumbers();
    dayChart_->addAxis(count, Qt::AlignLeft);
    dayBars_->attachAxis(count);
}

QList<QLineSeries*> ProgressPage::gameLines() const
{
    QList<QLineSeries*> lines;
    for (QAbstractSeries* s : gameChart_->series())
        if (auto* line = qobject_cast<QLineSeries*>(s))
            lines << line;
    return lines;
}

void ProgressPage::showGames()
{
    gameChart_ = renewChart(gameView_);
    const QStringList key = grid_->currentData().toStringList();
    if (key.size() != 3) {
        gameChart_->setTitle(QStringLiteral("Игр на память ещё нет"));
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
    int most = 10;
    size_t longest = 1;
    auto* seconds0 = static_cast<QLineSeries*>(nullptr);
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        if (l.points.empty())
            continue;
        auto* seconds = new QLineSeries;
        seconds->setName(l.name.isEmpty() ? QStringLiteral("секунды") : l.name + QStringLiteral(": секунды"));
        seconds->setColor(kSeriesColours[i % std::size(kSeriesColours)]);
        seconds->setPointsVisible(l.points.size() < 60);
        for (size_t k = 0; k < l.points.size(); ++k) {
            seconds->append(qreal(k + 1), l.points[k].seconds);
            most = std::max(most, l.points[k].seconds);
        }
        gameChart_->addSeries(seconds);
        if (!seconds0)
            seconds0 = seconds;
        if (l.name.isEmpty()) {
            auto* clicks = new QLineSeries;
            clicks->setName(QStringLiteral("клики"));
            clicks->setColor(kSeriesColours[1]);
            clicks->setPointsVisible(l.points.size() < 60);
            for (size_t k = 0; k < l.points.size(); ++k) {
                clicks->append(qreal(k + 1), l.points[k].clicks);
                most = std::max(most, l.points[k].clicks);
            }
            gameChart_->addSeries(clicks);
        }
        longest = std::max(longest, l.points.size());
        const QDate a = l.points.front().when.date(), b = l.points.back().when.date();
        from = from.isValid() ? std::min(from, a) : a;
        to = to.isValid() ? std::max(to, b) : b;
    }
    gameChart_->setTitle(from.isValid() ? QStringLiteral("Время и клики игры за игрой: с %1 по %2").arg(RussianDate(from), RussianDate(to))
                                        : QStringLiteral("Игр на память ещё нет"));
    auto* order = new QValueAxis;
    order->setTitleText(QStringLiteral("игры по порядку"));
    order->setLabelFormat(QStringLiteral("%d"));
    order->setRange(1, std::max<qreal>(2, qreal(longest)));
    auto* value = new QValueAxis;
    value->setLabelFormat(QStringLiteral("%d"));
    value->setRange(0, most);
    value->applyNiceNumbers();
    gameChart_->addAxis(order, Qt::AlignBottom);
    gameChart_->addAxis(value, Qt::AlignLeft);
    for (QLineSeries* line : gameLines()) {
        line->attachAxis(order);
        line->attachAxis(value);
    }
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

int ProgressPage::writeReport(const QString& path)
{
    {
        // QPdfWriter says nothing of a file it cannot make: try it first.
        QFile probe(path);
        const bool existed = probe.exists();
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Append))
            return 0;
        probe.close();
        if (!existed)
            probe.remove();
    }
    QPdfWriter pdf(path);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    pdf.setResolution(120);
    pdf.setTitle(QStringLiteral("Успехи: %1").arg(chosenName()));
    pdf.setCreator(QStringLiteral("Зорилка ЮН v1.6"));
    QPainter p;
    if (!p.begin(&pdf))
        return 0;
    const QRect page = pdf.pageLayout().paintRectPixels(pdf.resolution());
    const int width = page.width();
    int y = 0;
    QFont title = p.font();
    title.setPointSizeF(16);
    title.setBold(true);
    QFont body = p.font();
    body.setPointSizeF(10);
    p.setFont(title);
    p.drawText(QRect(0, y, width, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Успехи: %1").arg(chosenName()));
    y += 44;
    p.setFont(body);
    QString subtitle = QStringLiteral("Отчёт от %1").arg(RussianDate(today_));
    if (unread_ > 0)
        subtitle += QStringLiteral(" (") + unreadText() + QStringLiteral(")");
    p.drawText(QRect(0, y, width, 24), Qt::AlignLeft | Qt::AlignVCenter, subtitle);
    y += 32;

    // The charts as they would show at a fixed size, scaled to the page.
    const int chartHeight = (page.height() - y - 20) / 2;
    for (QChartView* view : {dayView_, gameView_}) {
        const QSize old = view->size();
        view->resize(900, 440);
        p.save();
        p.translate(0, y);
        p.scale(double(width) / 900, double(chartHeight) / 440);
        view->QWidget::render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
        p.restore();
        view->resize(old);
        y += chartHeight + 10;
    }
    int pages = 1;
    if (!rows_.empty()) {
        pdf.newPage();
        ++pages;
        y = 0;
        p.setFont(title);
        p.drawText(QRect(0, y, width, 40), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Слова папки %1, самые трудные первыми").arg(wordFolder_->currentText()));
        y += 48;
        p.setFont(body);
        const int line = p.fontMetrics().height() + 6;
        const QStringList heads = {QStringLiteral("Слово"), QStringLiteral("Собрано раз"),
                                   QStringLiteral("Медиана времени"), QStringLiteral("Плиток возвращено"),
                                   QStringLiteral("Последний раз")};
        const double share[] = {0.28, 0.14, 0.18, 0.18, 0.22};
        auto rowOut = [&](const QStringList& cells, bool bold) {
            QFont f = body;
            f.setBold(bold);
            p.setFont(f);
            int x = 0;
            for (int c = 0; c < cells.size(); ++c) {
                const int w = int(width * share[c]);
                p.drawText(QRect(x, y, w - 8, line), (c ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, cells[c]);
                x += w;
            }
            y += line;
        };
        rowOut(heads, true);
        p.drawLine(0, y, width, y);
        // One page of the hardest words; the CSV holds them all.
        const int fit = (page.height() - y - 2 * line) / line;
        int shown = 0;
        for (const WordRow& w : rows_) {
            if (shown == fit)
                break;
            rowOut({w.word, QString::number(w.built), RussianDuration(w.medianSeconds), QString::number(w.takenBack),
                    RussianDateTime(w.lastBuilt)},
                   false);
            ++shown;
        }
        if (shown < int(rows_.size()))
            p.drawText(QRect(0, y + 4, width, line), Qt::AlignLeft,
                       QStringLiteral("и ещё слов: %1 (все они в таблице CSV)").arg(rows_.size() - shown));
    }
    return p.end() ? pages : 0;
}

}  // namespace zk
