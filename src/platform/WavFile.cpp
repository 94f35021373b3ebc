// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/WavFile.h"

#include "platform/WriteProblem.h"

#include <QSaveFile>
#include <QtEndian>

namespace zk {

namespace {

// Appends v as four little-endian bytes.
void put32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void put16(QByteArray& out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

}  // namespace

QByteArray WavBytes(std::span<const std::int16_t> samples, int rate)
{
    // Two bytes per sample: 1000 samples give 2000 data bytes.
    const quint32 dataBytes = quint32(samples.size() * 2);
    QByteArray out;
    out.reserve(44 + qsizetype(dataBytes));
    out += "RIFF";
    // The RIFF size is the file size minus 8: 44 header bytes minus 8, plus the data.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // one channel
    put32(out, quint32(rate));
    // The byte rate is rate times two bytes, so 22050 gives 44100; the block size is 2 and each
    // sample has 16 bits.
    put32(out, quint32(rate) * 2);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (std::int16_t s : samples)
        put16(out, quint16(s));
    return out;
}

std::optional<WavSamples> ParseWav(const QByteArray& bytes)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    const char* p = bytes.constData();
    qsizetype at = 12;
    bool format = false;
    WavSamples result;
    // Walks the chunks, each with an 8-byte header of id and little-endian size.
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = qFromLittleEndian<quint32>(p + at + 4);
        const qsizetype body = at + 8;
        // A chunk claiming more bytes than remain makes the whole file damaged.
        if (size > bytes.size() - body)
            return std::nullopt;
        if (id == "fmt ") {
            // Only PCM (format 1), one channel and 16 bits are accepted; the rate is read at
            // offset 4.
            if (size < 16 || qFromLittleEndian<quint16>(p + body) != 1 || qFromLittleEndian<quint16>(p + body + 2) != 1
                || qFromLittleEndian<quint16>(p + body + 14) != 16)
                return std::nullopt;
            result.rate = int(qFromLittleEndian<quint32>(p + body + 4));
            format = true;
        } else if (id == "data") {
            // A data chunk before any fmt chunk is rejected.
            if (!format)
                return std::nullopt;
            // An odd trailing byte is dropped.
            result.samples.resize(std::size_t(size / 2));
            for (std::size_t i = 0; i < result.samples.size(); ++i)
                result.samples[i] = qFromLittleEndian<qint16>(p + body + 2 * qsizetype(i));
            return result;
        }
        // Chunks are padded to an even length: a 5-byte chunk at 12 puts the next one at 12 + 8 +
        // 5 + 1 = 26.
        at = body + size + (size & 1);
    }
    // Running out of chunks without a data chunk is a failure.
    return std::nullopt;
}

QString WriteFileSafely(const QString& path, const QByteArray& bytes, const std::function<QString()>& beforeRename)
{
    QSaveFile out(path);
    // Qt's text says "Unknown error" for a full disk: the folder and the disk
    // say why, where they can.
    const auto failed = [&]() { return FileWriteProblem(path, bytes.size(), out.errorString()); };
    if (!out.open(QIODevice::WriteOnly))
        return failed();
    // commit() ignores a failing final flush (a full disk) and would rename a
    // cut-off file over the old one: flush and check first.
    if (out.write(bytes) != bytes.size() || !out.flush()) {
        // The reason is taken before cancelWriting so that it still reflects the failed write.
        const QString reason = failed();
        out.cancelWriting();
        return reason;
    }
    // A non-empty reason from the callback discards the temporary file and is returned unchanged.
    if (beforeRename) {
        const QString reason = beforeRename();
        if (!reason.isEmpty()) {
            out.cancelWriting();
            return reason;
        }
    }
    if (!out.commit())
        return failed();
    // An empty string means the file was written and renamed.
    return {};
}

}  // namespace zk
