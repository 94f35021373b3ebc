// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "word/ui/WordScreen.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "platform/ui/BoardKeyFilter.h"
#include "platform/ui/Fonts.h"

namespace zk {

namespace {

// Black is the board of a word not yet built, green the finished one (showFinished); the replay
// button also takes the green as its own window colour.
const QColor kBoardBlack(0, 0, 0);
const QColor kBoardGreen(0, 128, 0);

// Sets the palette's Window role and turns on background autofill; without autofill a child widget
// does not paint its Window colour, so the board and slots would not show black or green.
void fill(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The small speaker of the word-file button.
QPixmap speakerIcon(QSize size)
{
    // Horizontal sizes are fixed pixels, vertical ones fractions of the height: for a height of 30
    // the box runs from y 10.5 and is 9 tall. Arc angles are in sixteenths of a degree, so each
    // arc spans -60° to +60°, two waves opening to the right.
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 230, 230));
    const qreal h = size.height();
    p.drawRect(QRectF(2, h * 0.35, 5, h * 0.3));
    p.drawPolygon(QPolygonF({QPointF(7, h * 0.35), QPointF(13, h * 0.12), QPointF(13, h * 0.88), QPointF(7, h * 0.65)}));
    p.setPen(QPen(QColor(230, 230, 230), 2));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(10, h * 0.25, 8, h * 0.5), -60 * 16, 120 * 16);
    p.drawArc(QRectF(10, h * 0.1, 13, h * 0.8), -60 * 16, 120 * 16);
    return pm;
}

}  // namespace

// Each panel keeps the number of its tile, so a press on either letter of a tile reports the same
// tile.
LetterPanel::LetterPanel(int tileNumber, QWidget* holder) : QLabel(holder), tileNumber_(tileNumber)
{
    setAlignment(Qt::AlignCenter);
    fill(this, Qt::white);
}

// Positions are in the panel's own pixels; WordScreen turns them into design pixels before
// re-emitting.
void LetterPanel::mousePressEvent(QMouseEvent* e) { emit pressed(this, e->button(), e->position().toPoint()); }
// The second press of a double click arrives only as this event.
void LetterPanel::mouseDoubleClickEvent(QMouseEvent* e) { emit pressed(this, e->button(), e->position().toPoint()); }
void LetterPanel::mouseMoveEvent(QMouseEvent* e) { emit moved(this, e->position().toPoint()); }
void LetterPanel::mouseReleaseEvent(QMouseEvent* e) { emit released(this, e->button(), e->position().toPoint()); }

// The holder is named after HolderOfTileNumber and its two letters after the next two numbers: a
// holder h gives "Panel h", "Panel h+1" and "Panel h+2". A new tile starts hidden.
TileView::TileView(int tileNumber, QWidget* parent) : QFrame(parent)
{
    const int holder = HolderOfTileNumber(tileNumber);
    setObjectName(QStringLiteral("Panel%1").arg(holder));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    for (int i = 0; i < 2; ++i) {
        letters_[i] = new LetterPanel(tileNumber, this);
        letters_[i]->setObjectName(QStringLiteral("Panel%1").arg(holder + 1 + i));
    }
    hide();
}

void TileView::show(const Tile& t, const WordScale& scale)
{
    // Font and letter geometry are rebuilt only when the factor changes; factor_ starts at 0, so
    // the first show with a nonzero factor builds them.
    if (scale.factor != factor_) {
        factor_ = scale.factor;
        const WordLayout layout;
        const QFont font = designFont({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                                       QStringLiteral("DejaVu Sans")},
                                      std::max(8, qRound(layout.letterFont * factor_)), true);
        for (int i = 0; i < 2; ++i) {
            letters_[i]->setFont(font);
            letters_[i]->setGeometry(scale.inside(
                QRect(i == 0 ? 2 : layout.secondLetterLeft, 2, layout.letterWidth, layout.letterHeight)));
        }
    }
    setGeometry(scale.toWindow(t.rect));
    letters_[0]->setText(t.first);
    letters_[1]->setText(t.second);
    letters_[1]->setVisible(t.secondVisible);
    // The palettes are replaced only when yellow or blue changes, so showing an unchanged tile
    // again leaves them alone.
    if (t.yellow != yellow_ || t.blue() != blue_) {
        yellow_ = t.yellow;
        blue_ = t.blue();
        for (LetterPanel* l : letters_) {
            QPalette p = l->palette();
            p.setColor(QPalette::Window, yellow_ ? QColor(255, 255, 0) : QColor(255, 255, 255));
            p.setColor(QPalette::WindowText, blue_ ? QColor(0, 0, 255) : QColor(0, 0, 0));
            l->setPalette(p);
        }
    }
    setVisible(t.visible);
}

// Slots, the word-file button and both buttons are children of the board and move and hide with
// it; the picture, labels and tiles are children of the client. The filter catches presses on the
// picture, board and word-file button.
WordScreen::WordScreen(QWidget* client, const WordLayout& layout) : QObject(client), layout_(layout)
{
    picture_ = new QLabel(client);
    picture_->setObjectName(QStringLiteral("Image2"));
    picture_->setScaledContents(true);
    picture_->setCursor(Qt::PointingHandCursor);
    picture_->installEventFilter(this);

    label9_ = new QLabel(QStringLiteral("ЗОРИЛКА СЛОВО"), client);
    label9_->setObjectName(QStringLiteral("Label9"));
    label9_->setStyleSheet(QStringLiteral("color: navy"));
    label9_->setAlignment(Qt::AlignCenter);
    label9_->adjustSize();

    label10_ = new QLabel(
        QStringLiteral("Переместите на доску буквы или слоги для составления слова (можно двойной клик [одинарный])"),
        client);
    label10_->setObjectName(QStringLiteral("Label10"));
    label10_->adjustSize();

    board_ = new QFrame(client);
    board_->setObjectName(QStringLiteral("Panel105"));
    board_->setFrameStyle(QFrame::Box | QFrame::Sunken);
    board_->setLineWidth(2);
    fill(board_, kBoardBlack);
    board_->installEventFilter(this);
    for (int k = 1; k <= WordLayout::SlotCount; ++k) {
        QFrame* s = new QFrame(board_);
        s->setObjectName(QStringLiteral("Panel%1").arg(105 + k));
        s->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        fill(s, kBoardBlack);
        s->setAttribute(Qt::WA_NoMousePropagation);  // a slot is not the board's click
        slots_[k - 1] = s;
    }
    image4_ = new QLabel(board_);
    image4_->setObjectName(QStringLiteral("Image4"));
    image4_->setCursor(Qt::PointingHandCursor);
    image4_->setToolTip(QStringLiteral("Озвучить слово из файла"));
    image4_->installEventFilter(this);

    bitBtn1_ = new QPushButton(QStringLiteral("Далее"), board_);
    bitBtn1_->setObjectName(QStringLiteral("BitBtn1"));
    bitBtn2_ = new QPushButton(QStringLiteral("Переиграть слово"), board_);
    bitBtn2_->setObjectName(QStringLiteral("BitBtn2"));
    // The buttons show on the finished word's green board only. Each has its
    // window colour of its own, so that the board's change of colour leaves
    // their palettes alone: the style caches a button's bevel once per
    // palette, and a new palette at each word would add bevels word after
    // word (a style sheet would too). "Далее" is outlined as on a plain window.
    QPalette next = QApplication::palette(bitBtn1_);
    // Setting Window to the colour it already has marks that role as the button's own, so the
    // board's later palette changes no longer reach it.
    next.setColor(QPalette::Window, next.color(QPalette::Window));
    next.setColor(QPalette::ButtonText, Qt::red);
    bitBtn1_->setPalette(next);
    QPalette replay = bitBtn2_->palette();
    replay.setColor(QPalette::Window, kBoardGreen);
    bitBtn2_->setPalette(replay);

    // Tiles are children of the client, not the board, so they can lie anywhere in the play area;
    // each letter's signals are re-emitted with its tile number and the position mapped to design
    // pixels by the scale current at that moment.
    for (int n = 1; n <= WordLayout::TileCount; ++n) {
        auto* t = new TileView(n, client);
        for (int i = 0; i < 2; ++i) {
            LetterPanel* l = t->letter(i);
            connect(l, &LetterPanel::pressed, this,
                    [this](LetterPanel* p, Qt::MouseButton b, QPoint at) { emit pressed(p->tileNumber(), p, b, scale_.toDesign(at));
                    });
            connect(l, &LetterPanel::moved, this,
                    [this](LetterPanel* p, QPoint at) { emit moved(p->tileNumber(), p, scale_.toDesign(at)); });
            connect(l, &LetterPanel::released, this, [this](LetterPanel* p, Qt::MouseButton b, QPoint at) {
                emit released(p->tileNumber(), p, b, scale_.toDesign(at));
            });
        }
        tiles_[n - 1] = t;
    }
    ring_ = new FocusRing(client);
    hideAll();
    // Gives the controls a first geometry from an empty tray and the default scale, with the play
    // area reaching the full fitted client height.
    place(TileTray(layout_), WordScale{}, 0, layout_.fitClient.height());
}

void WordScreen::place(const TileTray& tray, const WordScale& scale, int tabsWidth, int designBottom)
{
    // The tray's own board rect wins when it holds one; otherwise the layout places the board for
    // the play area's bottom.
    const QRect designBoard = tray.board().isValid() ? tray.board() : layout_.boardRect(designBottom);
    const QRect board = scale.toWindow(designBoard);
    // Mapped as window places, so a tile on a slot covers it to the pixel.
    const auto inBoard = [&](const QRect& r) {
        return scale.toWindow(r.translated(designBoard.topLeft())).translated(-board.topLeft());
    };
    board_->setGeometry(board);
    for (int k = 1; k <= WordLayout::SlotCount; ++k)
        slots_[k - 1]->setGeometry(inBoard(layout_.slotRect(k)));
    image4_->setGeometry(inBoard(layout_.wordFileButton));
    bitBtn1_->setGeometry(inBoard(layout_.nextButton));
    bitBtn2_->setGeometry(inBoard(layout_.replayButton));
    // Compared with scale_ before it is replaced below, so the icon and fonts are rebuilt only
    // when the factor changes; moving the assignment above this test would skip them.
    if (scale.factor != scale_.factor) {
        image4_->setPixmap(speakerIcon(image4_->size()));
        bitBtn1_->setFont(sansFont(std::max(8, qRound(16 * scale.factor)), true));
        // The title stays as wide as the picture under it.
        label9_->setFont(serifFont(std::max(8, qRound(23 * scale.factor)), true));
        label9_->adjustSize();
    }
    scale_ = scale;
    const QRect pic = scale.toWindow(layout_.pictureRect(tabsWidth, designBottom));
    picture_->setGeometry(pic);
    // Centres the title over the picture, titleGap above it: a picture at x 100, 300 wide, and a
    // title 200 wide put the title at x 150.
    label9_->move(pic.left() + pic.width() / 2 - label9_->width() / 2, pic.top() - label9_->height() - layout_.titleGap);
    // The instruction keeps the layout's left edge and sits titleGap above the board's top.
    label10_->move(scale.toWindow(layout_.instruction).x(), board.top() - label10_->height() - layout_.titleGap);
}

void WordScreen::showTiles(const TileTray& tray)
{
    for (int n = 1; n <= WordLayout::TileCount; ++n)
        tiles_[n - 1]->show(tray.tile(n), scale_);
    // Stacking follows the order the tray gave the tiles.
    std::array<int, WordLayout::TileCount> order{};
    for (int i = 0; i < WordLayout::TileCount; ++i)
        order[i] = i + 1;
    // Tiles are raised in ascending z, so the highest z ends on top; stable_sort keeps tile-number
    // order among equal z. With tile 1 at z 5 and tile 2 at z 3, tile 2 is raised first and tile 1
    // covers it.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return tray.tile(a).z < tray.tile(b).z; });
    for (int n : order)
        tiles_[n - 1]->raise();
    // Tiles may have moved or hidden, so the focus frame is placed again.
    setFocusTile(focusTile_);
}

void WordScreen::showTile(const TileTray& tray, int number)
{
    TileView* v = tiles_[number - 1];
    v->show(tray.tile(number), scale_);
    // `number` is 1-based; only this tile is raised, above all others.
    v->raise();
    setFocusTile(focusTile_);
}

void WordScreen::setFocusTile(int number)
{
    // The number is kept even when the frame is hidden, so a tile hidden now gets its frame back
    // when a later showTiles or showTile shows it again.
    focusTile_ = number;
    if (number == 0 || tiles_[number - 1]->isHidden()) {
        ring_->hide();
        return;
    }
    ring_->frame(tiles_[number - 1]->geometry());
}

void WordScreen::hideAll()
{
    // The buttons and the word-file button are not hidden one by one: as the board's children they
    // go with it.
    board_->hide();
    for (QFrame* s : slots_)
        s->hide();
    for (TileView* t : tiles_)
        t->hide();
    label9_->hide();
    label10_->hide();
    picture_->hide();
    setFocusTile(0);
}

void WordScreen::showFinished(bool finished, bool wordFileButton)
{
    // Only the board's fill changes; the buttons keep their own palettes, as the constructor sets
    // up.
    fill(board_, finished ? kBoardGreen : kBoardBlack);
    board_->update();
    bitBtn1_->setVisible(finished);
    bitBtn2_->setVisible(finished);
    image4_->setVisible(finished && wordFileButton);
}

void WordScreen::setPicture(const QImage& image)
{
    QPixmap pm = QPixmap::fromImage(image);
    // The pixmap carries the label's device pixel ratio; with scaled contents the label stretches
    // it to its geometry.
    pm.setDevicePixelRatio(picture_->devicePixelRatioF());
    picture_->setPixmap(pm);
}

bool WordScreen::eventFilter(QObject* watched, QEvent* event)
{
    // A press counts as the click; it goes no further, so a press on the
    // word-file button is not also one on the board around it.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == picture_) {
            emit pictureClicked();
            return true;
        }
        // A press on a slot never gets here, since slots stop mouse propagation; presses elsewhere
        // on the board count as the word-file click.
        if (watched == image4_ || watched == board_) {
            emit wordFileClicked();
            return true;
        }
    }
    // Other buttons and all other events go on to the watched widget unchanged.
    return QObject::eventFilter(watched, event);
}

}  // namespace zk
