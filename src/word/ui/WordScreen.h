// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The word game's controls on the main window: the 34 tiles (each a holder
// with two letter panels), the board with its 12 slots and buttons, the
// picture and the two labels. They draw the state they are given and report
// the child's mouse; they decide nothing.
#include <QFrame>
#include <QLabel>
#include <array>

#include "word/TileTray.h"

class QPushButton;

namespace zk {

class FocusRing;

// One letter of a tile. Presses, moves and releases go to the screen's
// signals with the position inside the panel.
class LetterPanel : public QLabel {
    Q_OBJECT
public:
    LetterPanel(int tileNumber, QWidget* holder);
    int tileNumber() const { return tileNumber_; }

signals:
    void pressed(LetterPanel* panel, Qt::MouseButton button, QPoint at);
    void moved(LetterPanel* panel, QPoint at);
    void released(LetterPanel* panel, Qt::MouseButton button, QPoint at);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int tileNumber_;
};

class TileView : public QFrame {
    Q_OBJECT
public:
    TileView(int tileNumber, QWidget* parent);
    LetterPanel* letter(int i) const { return letters_[i]; }
    // Shows the tile at its place mapped by `scale`, letters scaled along.
    void show(const Tile& t, const WordScale& scale);

private:
    std::array<LetterPanel*, 2> letters_{};
    qreal factor_ = 0;
    bool yellow_ = false;
    bool blue_ = false;
};

class WordScreen : public QObject {
    Q_OBJECT
public:
    // The controls are made children of `client`, hidden.
    WordScreen(QWidget* client, const WordLayout& layout);

    TileView* tileView(int number) const { return tiles_[number - 1]; }
    QFrame* board() const { return board_; }
    QFrame* slot(int k) const { return slots_[k - 1]; }
    QLabel* picture() const { return picture_; }
    QLabel* title() const { return label9_; }
    QLabel* instruction() const { return label10_; }
    QLabel* wordFileButton() const { return image4_; }
    QPushButton* nextButton() const { return bitBtn1_; }
    QPushButton* replayButton() const { return bitBtn2_; }

    // Places the board, the picture and the title for a play area whose
    // bottom edge is `designBottom` (design pixels), right of tabs
    // `tabsWidth` wide; `scale` maps them to the window from now on, and
    // mouse positions the screen reports are in design pixels.
    void place(const TileTray& tray, const WordScale& scale, int tabsWidth, int designBottom);
    const WordScale& scale() const { return scale_; }
    // Shows every tile as the tray holds it (position, text, colour, order).
    void showTiles(const TileTray& tray);
    void showTile(const TileTray& tray, int number);
    void hideAll();
    // A finished word: the board green, "Далее" and "Переиграть слово"
    // shown, and the word file's button when `wordFileButton`; else the board
    // black and the three hidden.
    void showFinished(bool finished, bool wordFileButton);
    void setPicture(const QImage& image);
    // The keys' focus frame around tile `number`; 0 hides it. It follows the
    // tile as it is shown again.
    void setFocusTile(int number);
    int focusTile() const { return focusTile_; }

signals:
    void pictureClicked();
    // A click on the word-file button or the board itself.
    void wordFileClicked();
    void pressed(int tileNumber, LetterPanel* panel, Qt::MouseButton button, QPoint at);
    void moved(int tileNumber, LetterPanel* panel, QPoint at);
    void released(int tileNumber, LetterPanel* panel, Qt::MouseButton button, QPoint at);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WordLayout layout_;
    WordScale scale_{0, {}};  // none yet: the first place() sizes the board's controls
    std::array<TileView*, WordLayout::TileCount> tiles_{};
    QFrame* board_;
    std::array<QFrame*, WordLayout::SlotCount> slots_{};
    QLabel* image4_;
    QPushButton* bitBtn1_;
    QPushButton* bitBtn2_;
    QLabel* picture_;
    QLabel* label9_;
    QLabel* label10_;
    FocusRing* ring_;
    int focusTile_ = 0;
};

}  // namespace zk
