// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The states of the main window that the README shows, reached the way a
// child or a parent reaches them. To add a picture: add a scene here and its
// name to scripts/screenshot.sh.
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/SoundPlayer.h"

namespace zk {

class MainWindow;

// Never blocks; runs `onSleep` instead, where a turn of the game waits with
// its cells drawn.
class CaptureSleeper final : public Sleeper {
public:
    void sleep(int) override
    {
        if (onSleep)
            onSleep();
    }
    std::function<void()> onSleep;
};

// The scene names; the first is the window as it opens.
QStringList SceneNames();

// The program folder `scene` plays in. A scene that needs other settings plays
// in a copy made in `scratch`, so the original keeps its settings and records.
// Throws Failure when the copy fails.
QString ScenePlayFolder(const QString& scene, const QString& programFolder, const QString& scratch);

// Plays `scene` on a window after its first activation and takes its picture;
// a null image when the scene could not be reached.
QImage PlayScene(const QString& scene, MainWindow& window, CaptureSleeper& sleeper);

}  // namespace zk
