// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A saved recording is a standard PCM WAV file: its header read field by
// field, and read back by a second program (sox) where one is installed.
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include "platform/SoundRecorder.h"
#include "platform/WavFile.h"

using namespace zk;

namespace {

quint32 wavLe32(const QByteArray& b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 wavLe16(const QByteArray& b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }

TEST(WavFile, ASavedTakeHasTheStandardPcmHeaderAndASecondProgramReadsItsRateAndLength)
{
    const QString soxi = QStandardPaths::findExecutable("soxi");
    QTemporaryDir dir;
    for (const int rate : {SoundRecorder::kRate, 48000, 22050, 8000}) {
        SCOPED_TRACE(rate);
        const std::vector<std::int16_t> samples(rate / 10 + 1, 1000);  // a tenth of a second and one sample
        const QByteArray wav = WavBytes(samples, rate);
        const quint32 data = quint32(samples.size() * 2);
        ASSERT_EQ(wav.size(), 44 + int(data));
        EXPECT_EQ(wav.left(4), "RIFF");
        EXPECT_EQ(wavLe32(wav, 4), 36 + data);
        EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
        EXPECT_EQ(wavLe32(wav, 16), 16u);                 // the PCM format chunk's size
        EXPECT_EQ(wavLe16(wav, 20), 1u);                  // PCM
        EXPECT_EQ(wavLe16(wav, 22), 1u);                  // mono
        EXPECT_EQ(wavLe32(wav, 24), quint32(rate));       // sample rate
        EXPECT_EQ(wavLe32(wav, 28), quint32(rate * 2));   // byte rate
        EXPECT_EQ(wavLe16(wav, 32), 2u);                  // block align
        EXPECT_EQ(wavLe16(wav, 34), 16u);                 // bits per sample
        EXPECT_EQ(wav.mid(36, 4), "data");
        EXPECT_EQ(wavLe32(wav, 40), data);
        if (soxi.isEmpty())
            continue;
        const QString path = dir.filePath(QString("take%1.wav").arg(rate));
        ASSERT_EQ(WriteFileSafely(path, wav), "");
        for (const auto& [option, expected] : {std::pair{"-r", QString::number(rate)},
                                               std::pair{"-s", QString::number(samples.size())}}) {
            QProcess p;
            p.start(soxi, {option, path});
            ASSERT_TRUE(p.waitForFinished(10000));
            EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), expected) << option;
        }
    }
    if (soxi.isEmpty())
        GTEST_SKIP() << "soxi (sox) is not installed: the header alone was checked";
}

}  // namespace
