// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/MainWindowServices.h"

#include "platform/media/EspeakSpeechMaker.h"
#include "platform/media/JpegPictureMaker.h"
#include "platform/media/SdlSoundPlayer.h"
#include "platform/media/SdlSoundRecorder.h"
#include "platform/media/ThumbnailStore.h"
#include "platform/ui/LiveSleeper.h"

namespace zk {

// Builds every service as its platform implementation; `children` is filled by value from
// ChildrenServices::real(). The owned pointers move out with the returned struct.
MainWindowServices MainWindowServices::real(const QString& programFolder)
{
    MainWindowServices s;
    s.programFolder = programFolder;
    s.random = std::make_unique<SeededRandom>(SeededRandom::clockSeed());
    s.decoder = std::make_unique<StoredPictureDecoder>(
        std::make_unique<FilePictureDecoder>(), std::make_unique<ThumbnailStore>(ThumbnailStore::standardRoot()));
    s.messages = std::make_unique<BoxMessages>();
    s.sound = std::make_unique<SdlSoundPlayer>();
    s.recorder = std::make_unique<SdlSoundRecorder>();
    s.speech = std::make_unique<EspeakSpeechMaker>();
    s.sleeper = std::make_unique<LiveSleeper>();
    s.opener = std::make_unique<DesktopUrlOpener>();
    s.pictureChooser = std::make_unique<DialogPictureChooser>();
    s.pictureMaker = std::make_unique<JpegPictureMaker>();
    s.children = ChildrenServices::real();
    return s;
}

void MainWindowServices::wire(QWidget* window)
{
    // Both calls dereference their pointers, so sound, sleeper and messages must be set before
    // wire runs.
    sound->waitThrough(*sleeper);
    messages->showOver(window);
}

WorkshopServices MainWindowServices::forWorkshop(const QString& programFolder, const QString& currentFolder) const
{
    // The pointers lent here stay owned by this struct, so the WorkshopServices must not outlive
    // it.
    WorkshopServices s(*messages);
    s.programFolder = programFolder;
    s.currentFolder = currentFolder;
    s.thumbnails = decoder.get();
    s.maker = pictureMaker.get();
    // The keeper is cached per decoder: the first call, or a call after the decoder was replaced,
    // builds a new one, and later calls with the same decoder reuse it. A decoder that is not a
    // StoredPictureDecoder gets no keeper, so s.keeper is null.
    if (keeperOf != decoder.get()) {
        const auto* stored = dynamic_cast<const StoredPictureDecoder*>(decoder.get());
        keeper = stored ? std::make_unique<StorePictureKeeper>(*stored) : nullptr;
        keeperOf = decoder.get();
    }
    s.keeper = keeper.get();
    s.chooser = pictureChooser.get();
    s.opener = opener.get();
    s.player = sound.get();
    s.recorder = recorder.get();
    s.speech = speech.get();
    return s;
}

}  // namespace zk
