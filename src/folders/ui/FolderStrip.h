// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The left strip: seven tab pages, six of 20 folder buttons ("1".."20",
// "A0".."J9") and the history page with 20 buttons. A button's caption is the
// name of its folder relative to the program folder, so one click handler and
// one hover handler serve every button.
#include <QColor>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <vector>

class QTabWidget;
class QFrame;

namespace zk {

class FolderButton : public QToolButton {
    Q_OBJECT
public:
    FolderButton(const QString& name, QWidget* parent);

    QColor captionColor() const { return color_; }
    bool underlined() const { return font().underline(); }
    void setLook(const QColor& color, bool underline);

signals:
    void hovered(FolderButton* button);

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QColor color_ = Qt::black;
};

class FolderStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int Width = 81;
    static constexpr int PageControlWidth = 79;
    static constexpr int PageCount = 7;
    static constexpr int ButtonsPerPage = 20;

    explicit FolderStrip(QWidget* parent = nullptr);

    QTabWidget* pages() const { return pages_; }
    // Page p (0 = "1-20", 6 = "История игр"), button i from the top.
    FolderButton* button(int page, int i) const { return buttons_[page][i]; }
    std::vector<FolderButton*> allButtons() const;
    FolderButton* historyButton(int i) const { return buttons_[PageCount - 1][i]; }

signals:
    void folderClicked(FolderButton* button);
    void folderHovered(FolderButton* button);
    // The mouse moved over the tab control outside its buttons.
    void backgroundHovered();

protected:
    void resizeEvent(QResizeEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Places the buttons of `page` for a page `pageHeight` high.
    void layOutButtons(int page, int pageHeight);
    // Makes the tab captions as large as the strip's height lets all tabs show.
    void fitTabs();

    QFrame* bevel2_;
    QTabWidget* pages_;
    std::array<std::array<FolderButton*, ButtonsPerPage>, PageCount> buttons_{};
};

}  // namespace zk
