// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the parent's window needs from outside: message boxes, the file
// dialog and the desktop's opener sit behind small interfaces so that tests
// script the window without a modal box or dialog. Every service must
// outlive the window. The messages are always there (a test that does not
// look at them passes a double); a null pointer leaves its feature out.
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
class QUrl;

namespace zk {

class PictureDecoder;
class PictureKeeper;
class PictureMaker;
class SoundPlayer;
class SoundRecorder;
class SpeechMaker;
class UrlOpener;
class UserMessages;

class PictureChooser {
public:
    virtual ~PictureChooser() = default;
    // The files the parent picked (any number); empty when cancelled.
    virtual QStringList choose(QWidget* parent) = 0;
};

// The desktop's multi-selection file dialog, starting in the user's pictures
// folder.
class DialogPictureChooser final : public PictureChooser {
public:
    QStringList choose(QWidget* parent) override;
};

struct WorkshopServices {
    explicit WorkshopServices(UserMessages& messages) : messages(messages) {}

    // Error boxes: what went wrong, nothing lost.
    UserMessages& messages;
    QString programFolder;
    QString currentFolder;           // the folder of the current game; may be empty
    const PictureDecoder* thumbnails = nullptr;  // thread-safe; decodes at thumbnail size
    const PictureMaker* maker = nullptr;
    // Decodes the pictures being added into the store `thumbnails` reads;
    // must outlive any copy (a copy goes on after the window closes, until
    // it reads its cancel flag). May be null.
    const PictureKeeper* keeper = nullptr;
    PictureChooser* chooser = nullptr;
    UrlOpener* opener = nullptr;
    // Both given: the page "Голос", where the parent records their own voice.
    SoundPlayer* player = nullptr;
    SoundRecorder* recorder = nullptr;
    // With the page "Голос": the speech synthesizer that voices what has no
    // recording, and the stored switch "Озвучивать новые названия" with what
    // stores a change of it (may be empty).
    SpeechMaker* speech = nullptr;
    bool voiceNewNames = true;
    std::function<void(bool)> keepVoiceNewNames;
};

}  // namespace zk
