// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The services the main window is built with: the real ones for the program,
// test doubles for the tests (a seeded random source, recorded message boxes,
// a sound player that plays nothing, waits that do not wait).
#include <QString>
#include <memory>

#include "platform/PictureKeeper.h"
#include "children/ui/ChildrenServices.h"
#include "platform/PictureMaker.h"
#include "platform/Random.h"
#include "platform/SoundPlayer.h"
#include "platform/SoundRecorder.h"
#include "platform/SpeechMaker.h"
#include "platform/media/PictureDecoder.h"
#include "platform/ui/UrlOpener.h"
#include "platform/ui/UserMessages.h"
#include "workshop/ui/WorkshopServices.h"

namespace zk {

struct MainWindowServices {
    QString programFolder;  // the start directory
    std::unique_ptr<RandomSource> random;
    std::unique_ptr<PictureDecoder> decoder;
    std::unique_ptr<UserMessages> messages;
    std::unique_ptr<SoundPlayer> sound;
    std::unique_ptr<SoundRecorder> recorder;  // the parent's microphone
    std::unique_ptr<SpeechMaker> speech;      // voices what the parent did not record
    std::unique_ptr<Sleeper> sleeper;
    std::unique_ptr<UrlOpener> opener;  // the about box's links, the file manager
    std::unique_ptr<PictureChooser> pictureChooser;  // the parent's window picks pictures with it
    std::unique_ptr<PictureMaker> pictureMaker;      // stores PNG and GIF as JPEG, draws card backs
    // Fills the store of `decoder` with the pictures the parent adds; made
    // for the decoder by forWorkshop() when it is the store's.
    mutable std::unique_ptr<PictureKeeper> keeper;
    mutable const PictureDecoder* keeperOf = nullptr;
    ChildrenServices children;                       // the file dialogs and questions of "Дети" and "Успехи"
    // The program's own: a clock-seeded random source, files decoded through
    // the thumbnail store, message boxes, SDL sound and capture, and waits
    // that keep the window alive.
    static MainWindowServices real(const QString& programFolder);
    // Ties the services to each other and to the window they serve: the
    // player's waits go through the sleeper, the boxes stand over `window`.
    // The window calls it once it exists, after a test replaced what it
    // replaces, so no service holds one that is gone.
    void wire(QWidget* window);
    // What the parent's window is lent of these, opened on `currentFolder`.
    WorkshopServices forWorkshop(const QString& programFolder, const QString& currentFolder) const;
};

}  // namespace zk
