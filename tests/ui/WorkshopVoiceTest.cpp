// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The parent's window shows the recording page as "Голос" when the program
// hands in its player and microphone, on the folder the window works on.
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/FakeSoundRecorder.h"
#include "support/PlayLog.h"
#include "support/ShownBoxes.h"
#include "workshop/ui/RecordingPage.h"
#include "workshop/ui/WorkshopWindow.h"

using namespace zk;

namespace {

TEST(WorkshopVoiceTest, TheParentsWindowHasAVoicePageOnItsFolder)
{
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    test::PlayLog player;
    test::FakeSoundRecorder mic;
    test::ShownBoxes boxes;
    WorkshopServices services(boxes);
    services.programFolder = program.path();
    services.currentFolder = program.filePath("5");
    {
        WorkshopWindow without(services);
        EXPECT_EQ(without.findChild<RecordingPage*>(), nullptr);
    }
    services.player = &player;
    services.recorder = &mic;
    WorkshopWindow window(services);
    auto* voice = window.findChild<RecordingPage*>("voicePage");
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(window.pages()->tabText(window.pages()->indexOf(voice)), "Голос");
    EXPECT_EQ(voice->folder(), window.folder());
    window.setFolder(program.filePath("7"));
    EXPECT_EQ(voice->folder(), program.filePath("7"));
}

}  // namespace
