// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// PCM WAV files of 16-bit mono samples, as the program saves a parent's
// recordings.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace zk {

// The bytes of a WAV file (RIFF, PCM, 16-bit, one channel) holding `samples`.
QByteArray WavBytes(std::span<const std::int16_t> samples, int rate);

// The samples and rate of a 16-bit mono PCM WAV file's bytes; none for any
// other file or a damaged one.
struct WavSamples {
    std::vector<std::int16_t> samples;
    int rate = 0;
};
std::optional<WavSamples> ParseWav(const QByteArray& bytes);

// Writes `bytes` as the file `path`: first under a temporary name in the
// same folder, flushed, then renamed over `path`, so that nobody ever sees
// half a file and a failed write leaves an old file untouched. `beforeRename`
// (may be empty) runs between the two; when it gives a reason, nothing is
// renamed and that reason is returned. Returns "" on success, else the
// reason in Russian where the system shows it (FileWriteProblem), else the
// system's own text.
QString WriteFileSafely(const QString& path, const QByteArray& bytes,
                        const std::function<QString()>& beforeRename = {});

}  // namespace zk
