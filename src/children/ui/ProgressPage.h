#pragma once
// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The parent's page "Успехи": for a chosen child, or all children side by
// side, the play per day over the last 30 days (bars of games and words), the
// seconds and clicks of each finished game of one folder and grid (lines),
// and the words of one folder, the hardest first. The figures come from
// children/Figures.h; the page draws them as charts (ProgressCharts.h), writes
// them as a PDF report (ProgressReport.cpp, on every system), and the tables
// of words and of memory games as CSV. The journals are read on a thread of the
// page's own, so that a long one never holds the window; the figures show
// once they are read.
#include <QDate>
#include <QWidget>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "children/Children.h"
#include "children/Figures.h"
#include "children/ui/ChildrenServices.h"

class QComboBox;
class QLabel;
class QTableWidget;

class QBarSeries;
class QChart;
class QLineSeries;

namespace zk {

struct ChartFigures;

class ProgressPage : public QWidget {
    Q_OBJECT
public:
    ProgressPage(QString programFolder, ChildrenServices services, QWidget* parent = nullptr);
    ~ProgressPage() override;

    // Reads the children and their journals again, keeping the choices: the
    // journals on the page's thread, shown when read (journalsShown).
    void reload();
    // Whether journals are being read; the page shows the last ones meanwhile.
    bool reading() const { return reading_; }
    // The last day the bars show; today unless a test says otherwise.
    void setToday(QDate today);

    // Chooses the child by id, or all children with "" (while the journals
    // are read, once they are shown).
    void chooseChild(const QString& id);
    QComboBox* childChoice() const { return child_; }
    QComboBox* gridChoice() const { return grid_; }
    QComboBox* wordFolderChoice() const { return wordFolder_; }

    // The bars of the days chart and the lines of the games chart (seconds
    // and clicks of the child chosen, or the seconds of each child for all
    // children) as Qt Charts holds them; none where Qt Charts is missing.
    QBarSeries* dayBars() const { return dayBars_; }
    QList<QLineSeries*> gameLines() const;
    QTableWidget* wordTable() const { return table_; }
    // "3 строки не прочитаны", or "" when every line was read.
    QString unreadText() const;

    // Writes the report as a PDF: the charts, then the words and the memory
    // games played as tables. Returns the number of pages, 0 when the file
    // could not be written (why in `problem`). A file that was at `path`
    // stays as it was unless the new one is whole.
    int writeReport(const QString& path, QString* problem = nullptr);
    // Writes the tables of words and of memory games as CSV, whole or not at
    // all; "" or what failed.
    QString writeTable(const QString& path);
    // The names the save dialogs offer: safe on every system whatever the
    // child's name holds.
    QString reportName() const;
    QString tableName() const;

signals:
    // The journals read by reload() are shown.
    void journalsShown();

private:
    struct JournalsRead;
    void stopReading();
    void showRead(JournalsRead& read);
    void saveReport();
    void saveTable();
    void showChild();
    void showDays();
    void showGames();
    // The charting half (ProgressCharts.cpp, or ProgressChartsWindows.cpp):
    // a view for one chart, and the figures drawn in the views.
    QWidget* newChartView();
    void drawDays(const ChartFigures& figures);
    void drawGames(const ChartFigures& figures);
    void showWords();
    // The entries of the child chosen, all children's merged for "все дети".
    const std::vector<JournalEntry>& chosenEntries() const;
    QString chosenName() const;

    ChildrenStore store_;
    ChildrenServices services_;
    QDate today_;
    QList<Child> children_;
    std::vector<std::vector<JournalEntry>> journals_;  // per child, in children_'s order
    std::vector<JournalEntry> merged_;                 // all children's, for "все дети"
    int unread_ = 0;
    bool oldestLeft_ = false;
    std::vector<WordRow> rows_;
    std::vector<GridRow> grids_;

    std::thread reader_;
    std::shared_ptr<std::atomic<bool>> stopReader_;
    bool reading_ = false;
    std::optional<QString> choiceWhileReading_;  // shown once the journals are

    QComboBox* child_;
    QLabel* unreadLabel_;
    QWidget* dayView_;
    QBarSeries* dayBars_ = nullptr;
    QComboBox* grid_;
    QWidget* gameView_;
    QChart* gameChart_ = nullptr;
    QComboBox* wordFolder_;
    QTableWidget* table_;
};

}  // namespace zk
