// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A 16-bit mono PCM tone of `ms` milliseconds at 440 Hz, as a ".wav" file's bytes.
#include <QByteArray>
#include <cmath>

namespace zk::testdata {

inline QByteArray toneWav(int ms)
{
    const int rate = 22050, samples = int(qint64(rate) * ms / 1000);
    QByteArray pcm(samples * 2, 0);
    for (int i = 0; i < samples; ++i) {
        const qint16 v = qint16(8000 * std::sin(i * 2 * M_PI * 440 / rate));
        pcm[2 * i] = char(v & 0xff);
        pcm[2 * i + 1] = char((v >> 8) & 0xff);
    }
    auto u32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); };
    return "RIFF" + u32(36 + pcm.size()) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(rate) + u32(rate * 2) + u16(2) +
           u16(16) + "data" + u32(pcm.size()) + pcm;
}

}  // namespace zk::testdata
