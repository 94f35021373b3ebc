// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/ui/SettingsDialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

#include "folders/FolderState.h"
#include "platform/Failure.h"
#include "platform/ui/Fonts.h"
#include "settings/DialogRules.h"
#include "settings/GridSize.h"
#include "settings/HelpTexts.h"
#include "settings/SettingsStore.h"

namespace zk {

namespace {

// Which parent a check box is built on: the dialog's top strip, the main page, the sound group box
// or the word page. Each build method walks kChecks and takes only the entries of its own place.
enum class Place { Top, Main, Sound, Word };

// One check box: the key it shows and sets, its parent, its position in that parent's coordinates
// and its UTF-8 caption.
struct CheckDef {
    Key key;
    Place place;
    int x, y;
    const char* caption;
};

// Each key appears once here. addCheck files each box in checks_ under its key, so a second entry
// for the same key would take over the first one's place there. Within each parent, the boxes are
// created in table order.
const CheckDef kChecks[] = {
    {Key::SaveSettingsFolder, Place::Top, 10, 6, "Сохранять настройки в папке"},
    {Key::SaveFolderName, Place::Top, 325, 6, "При выходе запомнить папку и начать с неё в следующий раз"},
    {Key::MenuOFF, Place::Top, 10, 33, "Блокировать после загрузки игры меню"},
    {Key::SavePersonalCells, Place::Top, 325, 33, "Персональные настройки для каждой группы ячеек"},
    {Key::DivineWord, Place::Top, 10, 59, "Режим \"Зорилка слово\"..."},

    {Key::NoProportional, Place::Main, 10, 127, "Растягивать изображения (непропорционально)"},
    {Key::ShowSmallCellBig, Place::Main, 414, 127, "Показывать маленькие ячейки увеличенными"},
    {Key::ShowCellFirst, Place::Main, 10, 156, "Показывать все ячейки в начале"},
    {Key::ShowSmallCellBigLast, Place::Main, 414, 156, "Подсказка последней открытой мал. ячейки"},
    {Key::Show2OpenCell, Place::Main, 10, 186, "Показывать две разные открытые ячейки"},
    {Key::NoNearCell, Place::Main, 414, 186, "Уменьшить вероятность нахождения рядом"},
    {Key::ShowCellGuess, Place::Main, 10, 215, "Показывать все угаданные ячейки"},
    {Key::ShowCellSound, Place::Main, 10, 245, "Показывать ячейку пока озвучивание не закончится"},
    {Key::ShowProgress, Place::Main, 414, 245, "Показывать прогресс выполнения"},

    {Key::Sound1, Place::Sound, 250, 20, "Звук открытия ячейки  (\"1.wav\")"},
    {Key::Sound1Yes, Place::Sound, 250, 49, "Звук отгадывания  (\"1Yes.wav\")"},
    {Key::Sound1No, Place::Sound, 250, 79, "Звук не отгадывания  (\"1No.wav\")"},
    {Key::Compliment, Place::Sound, 506, 20, "Похвалить за успехи"},
    {Key::FullSound1Yes, Place::Sound, 506, 49, "Проиграть полностью \"1Yes.wav\""},
    {Key::FullSound1No, Place::Sound, 506, 79, "Проиграть полностью \"1No.wav\""},

    {Key::DivineWordSizeWord, Place::Word, 10, 22, "Длина слова не более букв"},
    {Key::DivineWordDopWord, Place::Word, 10, 59, "Усложнить выбор отобразив дополнительно букв (слогов)"},
    {Key::DivineWordLet, Place::Word, 10, 97, "Слово из букв (не использовать слоги)"},
    {Key::DivineWordPromp, Place::Word, 10, 127, "Подсказать количество букв в слове"},
    {Key::DivineWordOrder, Place::Word, 10, 157, "Разрешить перемещать буквы (слоги) только по порядку"},
    {Key::DivineWordLowerCase, Place::Word, 10, 190, "Буквы и слоги из строчных символом"},
    {Key::LowSpeedS, Place::Word, 10, 225, "Замедлить проговаривание слогов (для понимания лучше)"},
    {Key::Click1, Place::Word, 10, 257, "Перемещать букву на доску при однократном клике"},
    {Key::DivineFileOrder, Place::Word, 384, 22, "Выбор файлов по порядку (первый файл случайный)"},
    {Key::DivineSoundFirstPicture, Place::Word, 463, 97, "Озвучить слово при запуске"},
    {Key::DivineSoundPicture, Place::Word, 463, 127, "Озвучить слово, при клике на картинке"},
    {Key::DivineSoundFile, Place::Word, 463, 157, "Озвучить слово из файла *.mp3 или *.wav"},
    {Key::LockRunGame, Place::Word, 463, 241, "Блокировать кнопку \"Начать игру\""},
    {Key::UnLockAll, Place::Word, 463, 271, "Разблокировать все после N угадываний"},
};

// The object name of the control that shows `key`, as the key table names it.
QString BoxName(Key key) { return QString::fromLatin1(DefOf(key).boxName); }

// Columns and rows of the grid-size radio buttons; the sizes fill them column by column.
constexpr int kGridColumns[] = {10, 89, 158, 226, 295, 374, 473, 561, 650};
// Size i goes to column i / 3 and row i % 3. For example, size 4 lands at x 89, y 59. Nine columns
// of three rows give room for at most 27 sizes from GridSizes().
constexpr int kGridRows[] = {30, 59, 89};

// The caption index is the SoundCellMode value. Radio i sends setFromText(SoundCell, "i"), and
// showValue checks soundRadios_[int(SoundCell)].
const char* const kSoundCaptions[] = {"Озвучивать ячейку", "Озвучивать открытие ячейки", "Без звука"};
constexpr int kSoundRadioY[] = {20, 49, 81};

// Design heights that give way to a small screen.
constexpr int kPagesHeight = 552;
// layoutHeight takes shrink_ off each of these heights, so the two help memos lose as much height
// as the dialog does.
constexpr int kMemo1Height = 129;
constexpr int kMemo2Height = 209;
// The top of the three bottom buttons at full height. layoutHeight moves them up by shrink_.
constexpr int kButtonsY = 644;
// The status bar keeps this height and always sits on the dialog's current bottom edge.
constexpr int kStatusHeight = 19;

// A label at (x, y) with its UTF-8 text, sized to fit that text.
QLabel* addLabel(QWidget* parent, const QString& name, int x, int y, const char* text)
{
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(name);
    l->move(x, y);
    l->adjustSize();
    return l;
}

// A read-only help text with its vertical scroll bar always on. Its lines are joined with
// newlines.
QPlainTextEdit* addMemo(QWidget* parent, const QString& name, const QStringList& lines)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setReadOnly(true);
    memo->setFont(serifFont(17));
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);  // wrapped from the first show on
    memo->setPlainText(lines.join(u'\n'));
    // The text area takes the window colour as its base, so the help reads as part of the page and
    // not as an input box.
    QPalette pal = memo->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Window));
    memo->setPalette(pal);
    return memo;
}

// Radio buttons left unchecked by a blocked setChecked elsewhere in their
// group emit toggled(false); only the newly checked one counts.
template <typename F>
void onChecked(QRadioButton* r, QObject* context, F f)
{
    // With the dialog as context, the connection ends when the dialog is destroyed.
    QObject::connect(r, &QRadioButton::toggled, context, [f](bool on) {
        if (on)
            f();
    });
}

}  // namespace

// Builds every control first, because layoutHeight places pages_, both memos, the buttons and
// status_, and showValue reaches into checks_, edits_ and both radio lists. Then each key's
// control shows its value from the settings, with DivineWord last. Its page switch is then turned
// back by turnToMainPage, and showEvent chooses the page again on every show.
SettingsDialog::SettingsDialog(SettingsStore& store, const Settings& settings, const FolderState& folders, Links links,
                               QWidget* parent)
    : QDialog(parent), store_(store), s_(settings), folders_(folders), links_(std::move(links))
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Настройки"));
    setFont(sansFont(14));
    setModal(true);
    setSizeGripEnabled(false);

    buildTop();
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    auto* mainPage = new QWidget;
    mainPage->setObjectName(QStringLiteral("TabSheet1"));
    auto* wordPage = new QWidget;
    wordPage->setObjectName(QStringLiteral("TabSheet2"));
    pages_->addTab(mainPage, QStringLiteral("Основные"));
    pages_->addTab(wordPage, QStringLiteral("Режим \"Зорилка слово\""));
    buildMainPage(mainPage);
    buildWordPage(wordPage);
    buildButtons();

    status_ = new QStatusBar(this);
    status_->setObjectName(QStringLiteral("StatusBar1"));
    status_->setSizeGripEnabled(false);

    layoutHeight();
    for (const KeyDef& def : AllKeys())
        if (def.key != Key::DivineWord)
            showValue(def.key);
    showValue(Key::DivineWord);
    turnToMainPage();
}

// A check box whose toggles go to store_.setSwitch through act, so a Failure ends in an error box
// and not in the signal. showValue blocks its signals, so values shown from the settings are not
// sent back to the store.
QCheckBox* SettingsDialog::addCheck(QWidget* parent, Key key, int x, int y, const char* caption)
{
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(BoxName(key));
    box->move(x, y);
    box->adjustSize();
    checks_[key] = box;
    connect(box, &QCheckBox::toggled, this, [this, key](bool on) { act([&] { store_.setSwitch(key, on); }); });
    return box;
}

// A text box for a key. Number boxes get this dialog as their key filter (see eventFilter).
// NumberBox and DigitsBox keys refuse non-digits. A DigitsBox is limited to as many characters as
// its range maximum has digits: a maximum of 12 allows 2. Only user edits raise textEdited;
// setText from showValue does not.
QLineEdit* SettingsDialog::addEdit(QWidget* parent, Key key, const QRect& rect, bool bold)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(BoxName(key));
    edit->setFont(serifFont(17, bold));
    edit->setGeometry(rect);
    edits_[key] = edit;
    if (IsNumberBox(key))
        edit->installEventFilter(this);
    const KeyDef& def = DefOf(key);
    if (def.box == DialogBox::NumberBox || def.box == DialogBox::DigitsBox) {
        // The key filter drops typed letters; the validator also refuses them
        // from a paste, the middle button's selection and a drop.
        static const QRegularExpression digits(QStringLiteral("[0-9]*"));
        edit->setValidator(new QRegularExpressionValidator(digits, edit));
    }
    if (def.box == DialogBox::DigitsBox)
        edit->setMaxLength(int(QString::number(def.range.max).size()));
    connect(edit, &QLineEdit::textEdited, this, [this, key, edit](const QString& text) { textEdited(key, edit, text); });
    return edit;
}

// The up button gets the upper half of the box's height and the down button the rest: a box 27
// high gives 13 and 14. The buttons begin one pixel past QRect::right(), the box's last pixel
// column, so they touch it. They repeat while held and take no focus, so typing stays in the box.
void SettingsDialog::addArrows(QWidget* parent, int n, QLineEdit* edit, Key key)
{
    // The up-down control beside a count box: two stacked arrow buttons.
    const QRect r = edit->geometry();
    const int h = r.height() / 2;
    const struct {
        const char* suffix;
        Qt::ArrowType arrow;
        int delta;
        int y;
    } halves[] = {{"Up", Qt::UpArrow, +1, r.top()}, {"Down", Qt::DownArrow, -1, r.top() + h}};
    for (const auto& half : halves) {
        auto* b = new QToolButton(parent);
        b->setObjectName(QStringLiteral("UpDown%1%2").arg(n).arg(QLatin1String(half.suffix)));
        b->setArrowType(half.arrow);
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setGeometry(r.right() + 1, half.y, 17, half.delta > 0 ? h : r.height() - h);
        const int delta = half.delta;
        connect(b, &QToolButton::clicked, this, [this, key, edit, delta] {
            // ArrowStep gives the stepped text. setText does not raise textEdited, so the store is
            // told by the direct call, which also corrects the box to the value kept.
            const QString text = ArrowStep(key, edit->text(), delta);
            edit->setText(text);
            textEdited(key, edit, text);
        });
    }
}

// The strip above the pages: its check boxes and the bold folder description box.
void SettingsDialog::buildTop()
{
    for (const CheckDef& d : kChecks)
        if (d.place == Place::Top)
            addCheck(this, d.key, d.x, d.y, d.caption);
    addLabel(this, QStringLiteral("Label3"), 325, 64, "Краткое описание папки: ");
    addEdit(this, Key::Description, QRect(492, 59, 325, 27), true);
}

// The grid-size radios, the page's check boxes, the two timing boxes with their unit labels, the
// sound group and the help text. The memo's height is set later by layoutHeight.
void SettingsDialog::buildMainPage(QWidget* page)
{
    auto* sizes = new QGroupBox(QStringLiteral("  Ячеек в таблице  "), page);
    sizes->setObjectName(BoxName(Key::CellTabl));
    sizes->setGeometry(10, 1, 775, 120);
    const auto grids = GridSizes();
    for (int i = 0; i < static_cast<int>(grids.size()); ++i) {
        auto* r = new QRadioButton(grids[i].Caption(), sizes);
        r->setObjectName(QStringLiteral("RadioButton%1").arg(grids[i].Radio));
        r->move(kGridColumns[i / 3], kGridRows[i % 3]);
        r->adjustSize();
        gridRadios_.append(r);
        // The index is captured by value. selectGrid gets it as a fresh selection, through act.
        onChecked(r, this, [this, i] { act([&] { store_.selectGrid(i); }); });
    }

    for (const CheckDef& d : kChecks)
        if (d.place == Place::Main)
            addCheck(page, d.key, d.x, d.y, d.caption);
    // The boxes are as wide as five digits need; their unit labels follow them.
    QLineEdit* edit1 = addEdit(page, Key::ShowCellFirstSec, QRect(256, 153, 41, 27));
    QLineEdit* edit2 = addEdit(page, Key::Show2OpenCellMillesec, QRect(315, 183, 41, 27));
    // Five digits in the box font plus a 12 pixel margin. The boxes only grow to this width and
    // never shrink below their 41 pixel design width.
    const int digits = edit2->fontMetrics().horizontalAdvance(QStringLiteral("99999")) + 12;
    edit1->resize(std::max(edit1->width(), digits), edit1->height());
    edit2->resize(std::max(edit2->width(), digits), edit2->height());
    // The labels are placed from the resized right edges, so they have to come after the resize.
    addLabel(page, QStringLiteral("Label1"), edit1->geometry().right() + 9, 158, "секунд");
    addLabel(page, QStringLiteral("Label2"), edit2->geometry().right() + 7, 188, "мСек");

    auto* sound = new QGroupBox(QStringLiteral("Звук"), page);
    sound->setObjectName(BoxName(Key::SoundCell));
    sound->setGeometry(10, 271, 775, 109);
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(kSoundCaptions[i]), sound);
        r->setObjectName(QStringLiteral("RadioButton%1").arg(24 + i));
        r->move(10, kSoundRadioY[i]);
        r->adjustSize();
        soundRadios_.append(r);
        // The mode goes to the store as the text of its index, the way it is stored.
        onChecked(r, this, [this, i] { act([&] { store_.setFromText(Key::SoundCell, QString::number(i)); }); });
    }
    for (const CheckDef& d : kChecks)
        if (d.place == Place::Sound)
            addCheck(sound, d.key, d.x, d.y, d.caption);

    memo1_ = addMemo(page, QStringLiteral("Memo1"), MainHelpLines());
}

// The word game's check boxes, two letter-count boxes with arrow pairs numbered 1 and 2, the
// colour line box and its help text.
void SettingsDialog::buildWordPage(QWidget* page)
{
    for (const CheckDef& d : kChecks)
        if (d.place == Place::Word)
            addCheck(page, d.key, d.x, d.y, d.caption);
    addArrows(page, 1, addEdit(page, Key::DivineWordSizeWordCol, QRect(224, 19, 27, 27)),
              Key::DivineWordSizeWordCol);
    addArrows(page, 2, addEdit(page, Key::DivineWordDopWordCol, QRect(429, 56, 27, 27)),
              Key::DivineWordDopWordCol);
    addLabel(page, QStringLiteral("Label4"), 463, 186, "Длина N цветной линейки [слов]");
    addEdit(page, Key::LenColorLine, QRect(463, 203, 218, 27));
    memo2_ = addMemo(page, QStringLiteral("Memo2"), WordHelpLines());
}

void SettingsDialog::buildButtons()
{
    struct ButtonDef {
        const char* name;
        int x, width;
        const char* caption;
        QStyle::StandardPixmap icon;
    };
    // Each button's object name, left edge, width, caption and standard icon. All three share the
    // row at kButtonsY.
    const ButtonDef defs[] = {
        {"BitBtn2", 10, 129, "Сохранить", QStyle::SP_DialogSaveButton},
        {"BitBtn3", 182, 129, "Закрыть", QStyle::SP_DialogCloseButton},
        {"BitBtn1", 504, 315, "Сохранить и перезапустить игру", QStyle::SP_BrowserReload},
    };
    QPushButton* made[3] = {};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(style()->standardIcon(defs[i].icon), QString::fromUtf8(defs[i].caption), this);
        b->setObjectName(QString::fromLatin1(defs[i].name));
        b->setFont(serifFont(17, true));
        b->setGeometry(defs[i].x, kButtonsY, defs[i].width, 30);
        // No button becomes default by taking focus. Together with setDefault below, Enter always
        // means save and restart.
        b->setAutoDefault(false);
        made[i] = b;
    }
    saveButton_ = made[0];
    closeButton_ = made[1];
    restartButton_ = made[2];
    restartButton_->setDefault(true);
    connect(saveButton_, &QPushButton::clicked, this, &SettingsDialog::save);
    // Close discards nothing already set: fields change as they are edited, and only the files
    // wait for a save.
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(restartButton_, &QPushButton::clicked, this, &SettingsDialog::saveAndRestart);
}

// Shrinks the design height to fit `height`, by no less than 0 and no more than MaxShrink. A
// screen 40 pixels short of DesignHeight gives a shrink of 40 when MaxShrink allows it, and a
// taller screen gives 0. An unchanged shrink skips the relayout.
void SettingsDialog::fitHeight(int height)
{
    const int shrink = std::clamp(DesignHeight - height, 0, MaxShrink);
    if (shrink == shrink_)
        return;
    shrink_ = shrink;
    layoutHeight();
}

// Everything that stretches or sits below the pages moves by the same shrink_: the page area and
// both memos lose it in height, and the buttons move up by it. The bottom row therefore keeps its
// place under the pages.
void SettingsDialog::layoutHeight()
{
    const int h = DesignHeight - shrink_;
    setFixedSize(DesignWidth, h);
    pages_->setGeometry(10, 89, 807, kPagesHeight - shrink_);
    memo1_->setGeometry(0, 385, 785, kMemo1Height - shrink_);
    memo2_->setGeometry(0, 304, 785, kMemo2Height - shrink_);
    for (QPushButton* b : {saveButton_, closeButton_, restartButton_})
        b->move(b->x(), kButtonsY - shrink_);
    status_->setGeometry(0, h - kStatusHeight, DesignWidth, kStatusHeight);
}

// Puts the settings value of `key` into its control with that control's signals blocked, so
// nothing goes back to the store. A box's text is replaced only when it differs, so an equal value
// leaves the cursor where it is. A radio unchecked by this emits toggled(false), which onChecked
// ignores. Afterwards, each key's dependants follow it.
void SettingsDialog::showValue(Key key)
{
    const KeyDef& def = DefOf(key);
    if (auto it = checks_.find(key); it != checks_.end()) {
        const QSignalBlocker block(it->second);
        it->second->setChecked(s_.*std::get<bool Settings::*>(def.field));
    } else if (auto e = edits_.find(key); e != edits_.end()) {
        const QString& value = s_.*std::get<QString Settings::*>(def.field);
        if (e->second->text() != value) {
            const QSignalBlocker block(e->second);
            e->second->setText(value);
        }
    } else if (key == Key::SoundCell) {
        // SoundCell has to be 0, 1 or 2 to index the three radios.
        QRadioButton* r = soundRadios_[static_cast<int>(s_.SoundCell)];
        const QSignalBlocker block(r);
        r->setChecked(true);
    } else if (key == Key::CellTabl) {
        // CellTabl indexes gridRadios_, which holds one radio per entry of GridSizes() in order.
        QRadioButton* r = gridRadios_[s_.CellTabl];
        const QSignalBlocker block(r);
        r->setChecked(true);
    }

    // The hint for the last small cell can be changed only while small cells are shown enlarged.
    // The word game setting turns to its page.
    if (key == Key::ShowSmallCellBig)
        checks_[Key::ShowSmallCellBigLast]->setEnabled(s_.ShowSmallCellBig);
    else if (key == Key::DivineWord)
        pages_->setCurrentIndex(s_.DivineWord ? 1 : 0);
}

void SettingsDialog::turnToMainPage() { pages_->setCurrentIndex(0); }

// Runs one change. A Failure or any standard exception ends in an error box from the parent, so it
// never reaches Qt's event loop. Fields set before the throw keep their values.
void SettingsDialog::act(const std::function<void()>& change)
{
    try {
        change();
    } catch (const Failure& f) {
        links_.errorBox(f.message());
    } catch (const std::exception& e) {
        links_.errorBox(QString::fromUtf8(e.what()));
    }
}

// The store may keep another text than the one typed, or throw and keep the old one. Either way
// the box ends up showing the field's value.
void SettingsDialog::textEdited(Key key, QLineEdit* edit, const QString& text)
{
    act([&] { store_.setFromText(key, text); });
    // A correction equal to the stored value changes no field, yet the box
    // must show it.
    const QString& value = s_.*std::get<QString Settings::*>(DefOf(key).field);
    if (edit->text() != value) {
        const QSignalBlocker block(edit);
        edit->setText(value);
    }
}

void SettingsDialog::save()
{
    act([&] { store_.SaveSettings(); });
}

// Restarts only when the save returned without an exception, since act leaves `saved` false when
// it catches one. The dialog closes as accepted only when restartGame reports a game set up.
void SettingsDialog::saveAndRestart()
{
    // The game start runs while the dialog is still shown, so its load also
    // reloads the per-grid options of the size it selects.
    bool saved = false;
    act([&] {
        store_.SaveSettings();
        saved = true;
    });
    if (!saved)
        return;
    // A start that set up no game has shown why; the parent can mend it here.
    if (links_.restartGame())
        accept();
}

// The frame is taken as the difference between frame and client heights. Before the first show
// that difference is 0, so 32 stands in for a title bar. The page follows the word board when that
// link is set and reports it shown, and the title follows the current game folder. From here on
// the memos wrap at their width. Grid keys count as shown for as long as the dialog is open.
void SettingsDialog::showEvent(QShowEvent* e)
{
    if (const QScreen* screen = this->screen()) {
        // Before the first show the frame is unknown; a title bar is assumed.
        const int frame = frameGeometry().height() - geometry().height();
        fitHeight(screen->availableGeometry().height() - (frame > 0 ? frame : 32));
    }
    pages_->setCurrentIndex(links_.wordBoardShown && links_.wordBoardShown() ? 1 : 0);
    setWindowTitle(SettingsCaption(folders_.GameFolder));
    memo1_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo2_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    store_.setGridKeysShown(true);
    QDialog::showEvent(e);
}

// Only hides the program asks for end the showing of grid keys. A spontaneous hide comes from the
// window system.
void SettingsDialog::hideEvent(QHideEvent* e)
{
    // A minimised window stays open: its grid keys are still shown.
    if (!e->spontaneous())
        store_.setGridKeysShown(false);
    QDialog::hideEvent(e);
}

// Installed only on number boxes. A key press that types one character NumberBoxTakes refuses is
// eaten by returning true. Keys with no text, or with longer text, go on as usual.
bool SettingsDialog::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(e)->text();
        if (typed.size() == 1 && !NumberBoxTakes(typed[0]))
            return true;
    }
    return QDialog::eventFilter(watched, e);
}

}  // namespace zk
