// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The main window opened offscreen on a temporary program folder for the word
// game, with a sound player that records what it plays (every sound ends at
// once unless given a length), no real waits (recorded) and recorded message
// boxes; and a child's hand for the tiles.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "TestProgram.h"
#include "app/MainWindow.h"
#include "platform/Ini.h"
#include "word/TileMoves.h"
#include "word/ui/WordGame.h"
#include "../support/PlayLog.h"
#include "../support/ShownBoxes.h"
#include "../support/WordHand.h"

namespace zk::test {

class Quiet : public ShownBoxes, public Sleeper {
public:
    void sleep(int ms) override { slept << ms; }
    QList<int> slept;  // the waits asked for, in order
};

class WordWindow {
public:
    void touch(const QString& rel)
    {
        QDir().mkpath(QFileInfo(dir.filePath(rel)).path());
        QFile f(dir.filePath(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << rel.toStdString();
    }
    // The words of the demo folders "4" (syllables) and "5" (letters).
    static inline const QStringList kSyllableWords{"кот", "дом", "мяч", "сок", "лес", "сыр",
                                                   "жук", "лук", "кит", "мак", "сова"};
    static inline const QStringList kLetterWords{"рыба", "ёж",     "мышь",   "птица",
                                                 "улитка", "яблоко", "цветок", "солнце"};
    // A sound for every two-letter part (folder "18") and letter (folder
    // "12"), and a picture for each demo word in folders "4" and "5".
    void demoWordFolders()
    {
        const QString consonants = "БВГДЖЗЙКЛМНПРСТФХЦЧШЩ", vowels = "АЕЁИОУЫЭЮЯ";
        for (QChar c : consonants)
            for (QChar v : vowels)
                touch("18/" + QString(c) + v + ".wav");
        for (QChar c : QString("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"))
            touch("12/Буква_" + QString(c) + ".wav");
        for (const QString& word : kSyllableWords)
            picture("4/" + word + ".jpg");
        for (const QString& word : kLetterWords)
            picture("5/" + word + ".jpg");
    }
    void picture(const QString& rel)
    {
        QDir().mkpath(QFileInfo(dir.filePath(rel)).path());
        QImage img(50, 40, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        ASSERT_TRUE(img.save(dir.filePath(rel), "JPG"));
    }
    // Replaces the folder's settings file with `lines` ("Key=value\r\n"...).
    void settings(const QString& folder, const QString& lines)
    {
        QDir().mkpath(dir.filePath(folder));
        QFile f(dir.filePath(folder + "/sys.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cp1251::encode("[SETTINGS]\r\n" + lines));
    }
    void open(int seed)
    {
        auto quiet = std::make_unique<Quiet>();
        boxes = quiet.get();
        auto log = std::make_unique<PlayLog>();
        sound = log.get();
        auto sleeper = std::make_unique<Quiet>();
        waits = sleeper.get();
        w = fixture::buildWindow(dir.path(), {seed, std::move(quiet), std::move(log), std::move(sleeper)});
        fixture::showAtDesignSize(*w);
        QTest::qWait(10);
    }
    void play(const QString& folder)
    {
        w->folders().PendingFolder = dir.filePath(folder);
        w->ActionRunExecute();
    }

    WordGame& game() const { return *w->word(); }
    WordScreen* screen() const { return game().screen(); }
    const TileTray& tray() const { return game().tray(); }
    QPoint pos(int n) const { return tilePos(game(), n); }
    LetterPanel* letter(int n) const { return tileLetter(game(), n); }
    QPoint slot(int k) const { return tray().slotPosition(k); }
    // The letters of the tiles lit now, in tile order.
    QString litTiles() const
    {
        QString now;
        for (int n = 1; n <= 34; ++n)
            if (tray().tile(n).yellow)
                now += tray().tile(n).text();
        return now;
    }
    // A shown tile with `text` lying off the board; 0 when there is none.
    int tileOf(const QString& text) const { return test::tileOf(game(), text); }
    // A click opens the double-click window for the next release.
    void click(int n) { clickTile(game(), n); }
    // Drags tile n so that its top-left corner comes to `target`, then lets go.
    void drag(int n, QPoint target) { dragTile(game(), n, target); }

    QTemporaryDir dir;
    std::unique_ptr<MainWindow> w;
    Quiet* boxes = nullptr;
    Quiet* waits = nullptr;
    PlayLog* sound = nullptr;
};

}  // namespace zk::test
