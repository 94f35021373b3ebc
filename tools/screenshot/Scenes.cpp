#include "Scenes.h"

#include "app/MainWindow.h"
#include "folders/ProgramFolder.h"
#include "folders/ui/FolderNavigator.h"
#include "folders/ui/FolderStrip.h"
#include "memory/ui/BoardView.h"
#include "platform/Files.h"
#include "platform/Ini.h"
#include "settings/Settings.h"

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

}  // namespace

QStringList SceneNames() { return {QStringLiteral("start"), QStringLiteral("turn"), QStringLiteral("preview")}; }

QString ScenePlayFolder(const QString& scene, const QString& programFolder, const QString& scratch)
{
    if (scene != QStringLiteral("turn"))
        return programFolder;
    FillProgramFolder(scratch, programFolder);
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
    return window.grab().toImage();
}

}  // namespace zk
