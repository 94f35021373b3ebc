// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Pictures of the demo program folder, drawn with QPainter. Every picture is
// a square kSide x kSide image; drawing needs a QGuiApplication (fonts).
#include <QImage>
#include <QPainter>
#include <QString>
#include <functional>
#include <vector>

namespace zk::demo {

inline constexpr int kSide = 400;

struct Picture {
    // File name without ".jpg"; make_demo.sh speaks it into the recording.
    QString name;
    std::function<void(QPainter&)> draw;
};

struct DemoFolder {
    QString folder;  // relative to the program folder, e.g. "2"
    std::vector<Picture> pictures;
    bool labelled = false;  // write each picture's name small in a corner
    bool cardBack = false;  // also draw the folder's card back "1.jpg"
};

// The picture folders of the demo, in a fixed order.
std::vector<DemoFolder> demoFolders();

QImage renderPicture(const Picture& picture, bool labelled);
QImage renderCardBack();

}  // namespace zk::demo
