// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Scenes.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPainter>

#include "app/MainWindow.h"
#include "folders/ProgramFolder.h"
#include "folders/ui/FolderNavigator.h"
#include "folders/ui/FolderStrip.h"
#include "memory/ui/BoardView.h"
#include "platform/Files.h"
#include "platform/Ini.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "settings/ui/SettingsDialog.h"
#include "word/TileMoves.h"
#include "word/ui/WordGame.h"

namespace zk {

namespace {

// A 5 X 6 board with one pair found, then a turn with two different pictures
// open and the second enlarged beside the board. The window is grabbed while
// the turn shows both.
QImage playTurn(MainWindow& window, CaptureSleeper& sleeper)
{
    const std::vector<Cell>& cells = window.board().cells;
    const int n = int(cells.size());
    const auto cellWith = [&](auto wanted) {
        for (int k = 0; k < n; ++k)
            if (cells[k].coverVisible && wanted(k))
                return k;
        return -1;
    };
    const int first = cellWith([](int) { return true; });
    const int partner = cellWith([&](int k) { return k != first && cells[k].name == cells[first].name; });
    if (first < 0 || partner < 0)
        return {};
    emit window.boardView()->cellPressed(first);
    emit window.boardView()->cellPressed(partner);

    const int a = cellWith([](int) { return true; });
    const int b = cellWith([&](int k) { return a >= 0 && cells[k].name != cells[a].name; });
    if (a < 0 || b < 0)
        return {};
    emit window.boardView()->cellPressed(a);
    QImage shot;
    sleeper.onSleep = [&] {
        if (shot.isNull())
            shot = window.grab().toImage();
    };
    emit window.boardView()->cellPressed(b);
    sleeper.onSleep = nullptr;
    return shot;
}

// The mouse rests on the button of folder "3": its preview opens.
QImage showPreview(MainWindow& window)
{
    for (FolderButton* button : window.folderStrip()->allButtons()) {
        if (button->text() == QStringLiteral("3")) {
            window.navigator()->buttonHovered(button);
            return window.grab().toImage();
        }
    }
    return {};
}

// A click of the child's left button on the first letter of tile n.
void clickTile(WordGame& game, int n)
{
    LetterPanel* letter = game.screen()->tileView(n)->letter(0);
    const QPointF at(20, 30);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, letter->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(letter, &e);
    }
}

// The word game of folder "4" with all parts of the word but the last moved
// onto the board by double clicks, in the word's order.
QImage playWord(MainWindow& window)
{
    window.folders().PendingFolder = QDir::current().filePath(QStringLiteral("4"));
    window.ActionRunExecute();
    WordGame* game = window.word();
    if (!game || game->task().WordParts.isEmpty())
        return {};
    const QStringList& parts = game->task().WordParts;
    const int placed = std::max(1, int(parts.size()) - 1);
    for (int part = 0; part < placed && part < parts.size(); ++part) {
        int tile = 0;
        for (int n = 1; n <= WordLayout::TileCount && !tile; ++n) {
            const Tile& t = game->tray().tile(n);
            if (t.visible && t.text() == parts[part] && !OnBoard(game->tray(), game->screen()->tileView(n)->pos()))
                tile = n;
        }
        if (!tile)
            return {};
        game->doubleClickTimer().stop();
        clickTile(*game, tile);
        clickTile(*game, tile);
    }
    game->doubleClickTimer().stop();
    QApplication::processEvents();
    return window.grab().toImage();
}

// The settings dialog as it opens, drawn framed in the middle of the window,
// which is dimmed behind it.
QImage showSettings(MainWindow& window)
{
    SettingsDialog* dialog = window.settingsDialog();
    dialog->show();
    QApplication::processEvents();
    const QImage page = dialog->grab().toImage();
    dialog->hide();
    QImage shot = window.grab().toImage();
    QPainter p(&shot);
    p.fillRect(shot.rect(), QColor(0, 0, 0, 90));
    const QRect at(QPoint((shot.width() - page.width()) / 2, (shot.height() - page.height()) / 2), page.size());
    p.drawImage(at.topLeft(), page);
    p.setPen(QPen(Qt::darkGray, 2));
    p.drawRect(at.adjusted(-1, -1, 1, 1));
    return shot;
}

}  // namespace

QStringList SceneNames()
{
    return {QStringLiteral("start"), QStringLiteral("turn"), QStringLiteral("preview"), QStringLiteral("word"),
            QStringLiteral("settings")};
}

QString ScenePlayFolder(const QString& scene, const QString& programFolder, const QString& scratch)
{
    if (scene != QStringLiteral("turn"))
        return programFolder;
    FillProgramFolder(scratch, programFolder, SettingsStore::LastFolderPlace());
    IniFile(files::join(scratch, QStringLiteral("2/sys.ini")))
        .write(SettingsSection(), {{KeyName(Key::CellTabl), QStringLiteral("5 X 6")},
                                   {KeyName(Key::Show2OpenCell), QStringLiteral("1")}});
    return scratch;
}

QImage PlayScene(const QString& scene, MainWindow& window, CaptureSleeper& sleeper)
{
    if (scene == QStringLiteral("turn"))
        return playTurn(window, sleeper);
    if (scene == QStringLiteral("preview"))
        return showPreview(window);
    if (scene == QStringLiteral("word"))
        return playWord(window);
    if (scene == QStringLiteral("settings"))
        return showSettings(window);
    return window.grab().toImage();
}

}  // namespace zk
