// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "folders/ui/FolderStrip.h"

#include <QEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTabBar>
#include <QTabWidget>

#include "folders/FolderButtonLayout.h"
#include "platform/ui/Fonts.h"

namespace zk {

namespace {
// The tabs' caption size; smaller only when the strip is too low for it.
constexpr int kTabFontPixels = 18;
constexpr int kSmallestTabFontPixels = 9;

// Captions and design names of the six folder pages, in tab order.
struct PageDef {
    const char* tab;
    QChar first;   // letter of the first ten buttons; '\0' for the numbered page
    QChar second;
    int firstButton;  // SpeedButton number of the first button
};
const std::array<PageDef, 6> kPages{{
    {"1-20", QChar(), QChar(), 1},
    {"AB", u'A', u'B', 101},
    {"CD", u'C', u'D', 21},
    {"EF", u'E', u'F', 41},
    {"GH", u'G', u'H', 61},
    {"IJ", u'I', u'J', 81},
}};
}  // namespace

FolderButton::FolderButton(const QString& name, QWidget* parent) : QToolButton(parent)
{
    setObjectName(name);
    setFont(sansFont(15, true));
    setAutoRaise(false);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setLook(Qt::black, false);
}

void FolderButton::setLook(const QColor& color, bool underline)
{
    if (color == color_ && underline == underlined())
        return;
    color_ = color;
    QFont f = font();
    f.setUnderline(underline);
    setFont(f);
    update();
}

void FolderButton::paintEvent(QPaintEvent*)
{
    // The caption's colour reaches the label alone. Set on the button, each
    // colour would be a new palette, and the style caches the bevel once per
    // palette: every game's marking would add bevels until the cache is full.
    QStylePainter p(this);
    QStyleOptionToolButton opt;
    initStyleOption(&opt);
    QStyleOptionToolButton label = opt;
    opt.text.clear();
    p.drawComplexControl(QStyle::CC_ToolButton, opt);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &label, this);
    label.rect = style()->subControlRect(QStyle::CC_ToolButton, &label, QStyle::SC_ToolButton, this)
                     .adjusted(frame, frame, -frame, -frame);
    label.palette.setColor(QPalette::ButtonText, color_);
    p.drawControl(QStyle::CE_ToolButtonLabel, label);
}

void FolderButton::mouseMoveEvent(QMouseEvent* e)
{
    emit hovered(this);
    QToolButton::mouseMoveEvent(e);
    // A move over a button is not a move over the page behind it.
    e->accept();
}

FolderStrip::FolderStrip(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Panel2"));
    bevel2_ = new QFrame(this);
    bevel2_->setObjectName(QStringLiteral("Bevel2"));
    bevel2_->setFrameShape(QFrame::VLine);
    bevel2_->setFrameShadow(QFrame::Sunken);

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    pages_->setTabPosition(QTabWidget::West);
    pages_->setDocumentMode(true);
    pages_->tabBar()->setFont(serifFont(18, true));
    pages_->tabBar()->setExpanding(false);
    pages_->setMouseTracking(true);
    pages_->installEventFilter(this);

    auto addPage = [&](const QString& tab, int page, auto nameOf, auto designOf) {
        auto* w = new QWidget;
        w->setMouseTracking(true);
        w->installEventFilter(this);
        for (int i = 0; i < ButtonsPerPage; ++i) {
            auto* b = new FolderButton(designOf(i), w);
            b->setText(nameOf(i));
            connect(b, &QToolButton::clicked, this, [this, b] { emit folderClicked(b); });
            connect(b, &FolderButton::hovered, this, &FolderStrip::folderHovered);
            buttons_[page][i] = b;
        }
        pages_->addTab(w, tab);
        layOutButtons(page, QWIDGETSIZE_MAX);  // the design places until the page has its size
    };

    for (int p = 0; p < 6; ++p) {
        const PageDef& def = kPages[p];
        addPage(
            QString::fromLatin1(def.tab), p,
            [&](int i) {
                if (def.first.isNull())
                    return QString::number(i + 1);
                return QString(i < 10 ? def.first : def.second) + QString::number(i % 10);
            },
            [&](int i) { return QStringLiteral("SpeedButton%1").arg(def.firstButton + i); });
    }
    addPage(
        QStringLiteral("История игр"), PageCount - 1, [](int) { return QString(); },
        [](int i) { return QStringLiteral("SpeedButtonH%1").arg(i + 1); });
    pages_->setCurrentIndex(0);
}

std::vector<FolderButton*> FolderStrip::allButtons() const
{
    std::vector<FolderButton*> all;
    for (const auto& page : buttons_)
        all.insert(all.end(), page.begin(), page.end());
    return all;
}

void FolderStrip::layOutButtons(int page, int pageHeight)
{
    const FolderButtonLayout layout = LayOutFolderButtons(pageHeight);
    for (int i = 0; i < ButtonsPerPage; ++i) {
        FolderButton* b = buttons_[page][i];
        b->setGeometry(FolderButtonLayout::Left, layout.tops[i], FolderButtonLayout::Width,
                       i == 0 ? layout.firstHeight : layout.height);
        QFont f = b->font();
        if (f.pixelSize() != layout.fontPixels) {
            f.setPixelSize(layout.fontPixels);
            b->setFont(f);
        }
    }
}

void FolderStrip::fitTabs()
{
    // All seven tabs stay in view: on a low strip their captions get smaller
    // rather than scroll.
    QTabBar* tabs = pages_->tabBar();
    QFont f = tabs->font();
    for (int px = kTabFontPixels; px >= kSmallestTabFontPixels; --px) {
        f.setPixelSize(px);
        tabs->setFont(f);
        if (tabs->sizeHint().height() <= height())
            break;
    }
}

void FolderStrip::resizeEvent(QResizeEvent*)
{
    fitTabs();
    pages_->setGeometry(0, 0, PageControlWidth, height());
    bevel2_->setGeometry(width() - 2, 0, 2, height());
}

bool FolderStrip::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove)
        emit backgroundHovered();
    if (event->type() == QEvent::Resize)
        if (const int page = pages_->indexOf(qobject_cast<QWidget*>(watched)); page >= 0)
            layOutButtons(page, static_cast<QResizeEvent*>(event)->size().height());
    return QWidget::eventFilter(watched, event);
}

}  // namespace zk
