// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real picture maker, slower by a fixed time for each picture it
// converts: an adding long enough to be ended or closed in the middle.
#include <chrono>
#include <thread>

#include "platform/media/JpegPictureMaker.h"

namespace zk::test {

class SlowMaker final : public PictureMaker {
public:
    explicit SlowMaker(std::chrono::milliseconds perPicture) : perPicture_(perPicture) {}

    QString writeJpeg(const QString& source, QIODevice& out) const override
    {
        std::this_thread::sleep_for(perPicture_);
        return real_.writeJpeg(source, out);
    }
    int drawnBackCount() const override { return real_.drawnBackCount(); }
    QString writeDrawnBack(int index, QIODevice& out) const override { return real_.writeDrawnBack(index, out); }

private:
    std::chrono::milliseconds perPicture_;
    JpegPictureMaker real_;
};

}  // namespace zk::test
