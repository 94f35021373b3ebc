// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/AboutBox.h"

#include <QDir>
#include <QFrame>
#include <QUrl>
#include <algorithm>
#include <tuple>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>

#include "platform/media/CardBack.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/UrlOpener.h"

namespace zk {

void LinkLabel::mousePressEvent(QMouseEvent* e)
{
    // The base handling runs first, so the pressed slot, which may open a link, sees the label
    // after its own press processing.
    QLabel::mousePressEvent(e);
    emit pressed();
}

namespace {

QLabel* addLabel(QLabel* label, const QString& name, int x, int y, const QFont& font)
{
    label->setObjectName(name);
    label->setFont(font);
    // Texts from the settings file are shown as they are, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->move(x, y);
    // adjustSize must come after the font and text are set: the constructor reads the resulting
    // geometry to place the values.
    label->adjustSize();
    return label;
}

}  // namespace

AboutBox::AboutBox(const AboutInfo& info, const QString& programFolder, UrlOpener& opener, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      opener_(opener),
      programFolder_(programFolder)
{
    setObjectName(QStringLiteral("FormAbout"));
    setWindowTitle(QStringLiteral("О программе"));
    setFont(sansFont(14));
    // Every child is placed at fixed pixel positions within this 335 × 315 size; no layout moves
    // them.
    setFixedSize(335, 315);

    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // rect() is read after setFixedSize, so the sunken frame covers the whole box.
    bevel->setGeometry(rect());

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setGeometry(14, 10, 50, 50);
    picture->setPixmap(QPixmap::fromImage(BuiltInCardBack(50)));

    auto black = [](QLabel* l) {
        l->setStyleSheet(QStringLiteral("color: black"));
        return l;
    };
    black(addLabel(new QLabel(QStringLiteral("Зорилка ЮН"), this), QStringLiteral("Label1"), 100, 11,
                   serifFont(27, true)));
    black(addLabel(new QLabel(QStringLiteral("v1.6  2016 г."), this), QStringLiteral("Label2"), 138, 41,
                   serifFont(17, true)));
    int valueLeft = 59;
    // Filled in the loop's order: 0 is "Автор:", 1 "e-mail:", 2 "www:"; the visibility lines below
    // rely on these indexes.
    QLabel* captions[3] = {};
    int i = 0;
    for (const auto& [name, text, y] : {std::tuple{"Label3", "Автор:", 74}, {"Label5", "e-mail:", 97}, {"Label6", "www:", 123}}) {
        QLabel* caption = addLabel(new QLabel(QString::fromUtf8(text), this), QString::fromLatin1(name), 10, y, sansFont(15, true));
        captions[i++] = caption;
        // The values start after the widest caption, whatever font stands in.
        valueLeft = std::max(valueLeft, caption->geometry().right() + 6);
    }
    addLabel(new QLabel(info.author, this), QStringLiteral("Label4"), valueLeft, 74, sansFont(15, true));

    QFont linkFont = sansFont(15);
    linkFont.setUnderline(true);
    mail_ = new LinkLabel(info.mail, this);
    web_ = new LinkLabel(info.web, this);
    // The links get their text before addLabel, so adjustSize fits them to the address.
    addLabel(mail_, QStringLiteral("Label7"), valueLeft, 97, linkFont);
    addLabel(web_, QStringLiteral("Label8"), valueLeft, 123, linkFont);
    for (LinkLabel* link : {mail_, web_}) {
        link->setStyleSheet(QStringLiteral("color: blue"));
        link->setCursor(Qt::PointingHandCursor);
    }
    connect(mail_, &LinkLabel::pressed, this, &AboutBox::openMail);
    connect(web_, &LinkLabel::pressed, this, &AboutBox::openWeb);
    // A line without an address is left out; the note takes its room.
    captions[1]->setVisible(!info.mail.isEmpty());
    mail_->setVisible(!info.mail.isEmpty());
    captions[2]->setVisible(!info.web.isEmpty());
    web_->setVisible(!info.web.isEmpty());
    // With a web address the note starts at 148, below the www row; with only mail it takes the
    // www row at 123; with neither it takes the e-mail row at 97.
    const int noteTop = !info.web.isEmpty() ? 148 : !info.mail.isEmpty() ? 123 : 97;

    // The licence stands on its own line above the buttons, so that no
    // school's note can push it out of view.
    QFont licenceFont = sansFont(13);
    licenceFont.setUnderline(true);
    licence_ = new LinkLabel(QStringLiteral("Свободная программа: GNU GPL 3 или новее"), this);
    addLabel(licence_, QStringLiteral("LabelLicence"), 10, 250, licenceFont);
    licence_->setStyleSheet(QStringLiteral("color: blue"));
    licence_->setCursor(Qt::PointingHandCursor);
    licence_->setToolTip(QStringLiteral("Программу можно копировать, изменять и распространять на условиях "
                                        "GNU General Public License версии 3 или любой более поздней. "
                                        "Она предоставляется без каких-либо гарантий."));
    connect(licence_, &LinkLabel::pressed, this, [this] { opener_.open(LicenceText()); });

    note_ = new QTextEdit(this);
    note_->setObjectName(QStringLiteral("RichEdit1"));
    // The note's bottom is always 248, just above the licence line at 250; with noteTop 148 it is
    // 100 pixels high.
    note_->setGeometry(10, noteTop, 316, 248 - noteTop);
    note_->setReadOnly(true);
    note_->setFrameShape(QFrame::NoFrame);
    note_->setFocusPolicy(Qt::NoFocus);
    // With no frame, focus or fill, the note reads as part of the box, and Tab and Enter stay with
    // the buttons.
    note_->viewport()->setAutoFillBackground(false);
    note_->setStyleSheet(QStringLiteral("background: transparent"));
    note_->setPlainText(QStringLiteral("Программа-игра-обучение.\n") + info.note +
                        QStringLiteral("\nПапка программы: ") + QDir::toNativeSeparators(programFolder) +
                        QStringLiteral("\nИсходный код: ") + SourceRepository() + QStringLiteral(", метка v1.6"));

    auto* openFolder = new QPushButton(QStringLiteral("Открыть папку программы"), this);
    openFolder->setObjectName(QStringLiteral("ButtonProgramFolder"));
    openFolder->setFont(sansFont(15, true));
    // Only the close button is default, so Enter closes the box instead of opening the folder.
    openFolder->setAutoDefault(false);
    auto* close = new QPushButton(QStringLiteral("Закрыть"), this);
    close->setObjectName(QStringLiteral("BitBtn1"));
    close->setFont(sansFont(15, true));
    close->setDefault(true);
    // Side by side at the bottom, the folder button as wide as its caption.
    const int folderWidth = std::min(openFolder->sizeHint().width(), width() - 20 - 90 - 8);
    openFolder->setGeometry(10, 274, folderWidth, 31);
    close->setGeometry(10 + folderWidth + 8, 274, width() - 10 - (10 + folderWidth + 8), 31);
    connect(openFolder, &QPushButton::clicked, this, [this] { opener_.open(QUrl::fromLocalFile(programFolder_)); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

// scripts/windows/build.sh names the same repository in the Windows note.
QString AboutBox::SourceRepository()
{
    static const QString kSourceRepository = QStringLiteral("https://zorilka.org/source/zorilka.git");
    return kSourceRepository;
}

QUrl AboutBox::LicenceText()
{
    return QUrl(QStringLiteral("https://www.gnu.org/licenses/gpl-3.0.html"));
}

void AboutBox::openMail()
{
    // The address is turned into a URL at press time from the label's text; when MailUrl gives
    // none, nothing is opened.
    if (const std::optional<QUrl> url = MailUrl(mail_->text()))
        opener_.open(*url);
}

void AboutBox::openWeb()
{
    if (const std::optional<QUrl> url = WebUrl(web_->text()))
        opener_.open(*url);
}

}  // namespace zk
