#pragma once
// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The parent's page "Успехи": for a chosen child, or all children side by
// side, the play per day over the last 30 days (bars of games and words), the
// seconds and clicks of each finished game of one folder and grid (lines),
// and the words of one folder, the hardest first. The figures come from
// children/Figures.h; the page draws them as charts (ProgressCharts.h), writes
// them as a PDF report where the system's Qt can, and the table as CSV.
#include <QDate>
#include <QWidget>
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

    // Reads the children and their journals again, keeping the choices.
    void reload();
    // The last day the bars show; today unless a test says otherwise.
    void setToday(QDate today);

    // Chooses the child by id, or all children with "".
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

    // Writes the report as a PDF of one or two pages; returns the number of
    // pages, 0 when the file could not be written.
    int writeReport(const QString& path);
    // Writes the words table as CSV; false when the file could not be written.
    bool writeTable(const QString& path);

private:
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
    std::vector<JournalEntry> chosenEntries() const;
    QString chosenName() const;

    ChildrenStore store_;
    ChildrenServices services_;
    QDate today_;
    QList<Child> children_;
    std::vector<std::vector<JournalEntry>> journals_;  // per child, in children_'s order
    int unread_ = 0;
    std::vector<WordRow> rows_;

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
