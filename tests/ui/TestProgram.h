// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The program window as the window tests build it, and a program folder in a
// temporary directory for them: folders hold pictures drawn on the spot and
// settings written as text; message boxes are recorded instead of shown.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <vector>

#include "app/MainWindow.h"
#include "platform/Ini.h"
#include "platform/ui/UserMessages.h"
#include "../support/ShownBoxes.h"

namespace zk::fixture {

// Message boxes are recorded as boxes, errors with the caption "error".
using Box = test::Box;

// The doubles a test builds the window with; each one left empty is the
// program's own service. The random source is always seeded.
struct TestServices {
    int seed = 7;
    std::unique_ptr<UserMessages> messages = nullptr;
    std::unique_ptr<SoundPlayer> sound = nullptr;
    std::unique_ptr<Sleeper> sleeper = nullptr;
    std::unique_ptr<PictureChooser> chooser = nullptr;
    std::unique_ptr<SpeechMaker> speech = nullptr;
    std::unique_ptr<PictureDecoder> decoder = nullptr;
};

// The program window on `programFolder`, not shown yet, with the settings
// loaded as at start-up.
inline std::unique_ptr<MainWindow> buildWindow(const QString& programFolder, TestServices doubles)
{
    MainWindowServices s = MainWindowServices::real(programFolder);
    s.random = std::make_unique<SeededRandom>(doubles.seed);
    if (doubles.messages)
        s.messages = std::move(doubles.messages);
    if (doubles.sound)
        s.sound = std::move(doubles.sound);
    if (doubles.sleeper)
        s.sleeper = std::move(doubles.sleeper);
    if (doubles.chooser)
        s.pictureChooser = std::move(doubles.chooser);
    if (doubles.speech)
        s.speech = std::move(doubles.speech);
    if (doubles.decoder)
        s.decoder = std::move(doubles.decoder);
    auto w = std::make_unique<MainWindow>(std::move(s));
    w->LoadStartSettings();
    return w;
}

// Shows the window at the design size (1292 x 900) and waits until it is exposed.
// Runs `act` on the modal window as soon as one is up (the caller then opens it).
inline void whenModal(std::function<void(QWidget*)> act)
{
    QTimer::singleShot(0, [act] {
        if (QWidget* modal = QApplication::activeModalWidget())
            act(modal);
        else
            whenModal(act);
    });
}

inline void showAtDesignSize(MainWindow& w)
{
    w.resize(1292, 900);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
}

class ProgramFolder {
public:
    QString path() const { return dir_.path(); }
    QString folder(const QString& name) const { return dir_.filePath(name); }

    void pictures(const QString& folderName, const QStringList& names)
    {
        QDir().mkpath(folder(folderName));
        int hue = 0;
        for (const QString& n : names) {
            QImage img(64, 48, QImage::Format_RGB32);
            img.fill(QColor::fromHsv((hue += 37) % 360, 200, 220));
            ASSERT_TRUE(img.save(folder(folderName) + "/" + n, n.endsWith("bmp", Qt::CaseInsensitive) ? "BMP" : "JPG"));
        }
    }
    // `lines` go into section SETTINGS unless they open a section themselves.
    void settings(const QString& folderName, const QString& lines)
    {
        QDir().mkpath(folder(folderName));
        QFile f(folder(folderName) + "/sys.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cp1251::encode(lines.startsWith('[') ? lines : "[SETTINGS]\r\n" + lines));
    }
    void file(const QString& relPath, const QByteArray& bytes)
    {
        QFile f(dir_.filePath(relPath));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A picture of one colour, as a JPEG whatever its name.
    void solid(const QString& relPath, const QColor& colour)
    {
        QImage img(64, 48, QImage::Format_RGB32);
        img.fill(colour);
        ASSERT_TRUE(img.save(dir_.filePath(relPath), "JPG"));
    }

private:
    QTemporaryDir dir_;
};

}  // namespace zk::fixture
