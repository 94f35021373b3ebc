// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Speech.h"

#include "platform/RespellingsText.h"
#include "platform/WavFile.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace zk {

namespace {

// The ISFT text of a made sound.
constexpr char kMadeMark[] = "zorilka speech synthesizer";

bool isSpokenLetter(QChar c)
{
    const char16_t u = c.unicode();
    // The range А..я is the 64 letters of the basic Cyrillic block, U+0410 to U+044F; Ё (U+0401)
    // and ё (U+0451) lie outside it and need their own tests.
    return (u >= u'А' && u <= u'я') || u == u'Ё' || u == u'ё';
}

const Respelling* findLetter(QChar letter)
{
    // The letter is matched in upper case, so "б" and "Б" find the same entry; the first match in
    // table order wins, and the pointer points into the static table that Respellings() keeps.
    const QString upper = QString(letter).toUpper();
    for (const Respelling& r : Respellings()) {
        if (r.section == QLatin1String("letters") && r.written == upper)
            return &r;
    }
    return nullptr;
}

// The mean square of 20 ms around each sample, from running sums.
std::vector<double> speechLoudness(std::span<const std::int16_t> raw, int rate)
{
    const qsizetype n = qsizetype(raw.size());
    // sums[i] holds the sum of the squares of the first i samples, so any window's sum is one
    // subtraction; a double holds even 32768 squared exactly.
    std::vector<double> sums(std::size_t(n) + 1, 0.0);
    for (qsizetype i = 0; i < n; ++i)
        sums[std::size_t(i) + 1] = sums[std::size_t(i)] + double(raw[std::size_t(i)]) * raw[std::size_t(i)];
    // half is 10 ms of samples, so the window [i - half, i + half) spans 20 ms; at 22050 Hz half
    // is 220. Near either end the window is cut short and divided by its own length.
    const qsizetype half = std::max<qsizetype>(1, rate / 100);
    std::vector<double> loudness(static_cast<std::size_t>(n));
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype from = std::max<qsizetype>(0, i - half), to = std::min(n, i + half);
        loudness[std::size_t(i)] = (sums[std::size_t(to)] - sums[std::size_t(from)]) / double(to - from);
    }
    return loudness;
}

// Band-limited interpolation: a Blackman-windowed sinc, kSincSide taps a side.
constexpr int kSincSide = 16;

// The 2 * kSincSide weights of an output sample lying `frac` (0 <= frac < 1)
// past input sample c: weight j is that of input c - kSincSide + 1 + j.
void sincTaps(double frac, double cutoff, double* taps)
{
    for (int j = 0; j < 2 * kSincSide; ++j) {
        // x is the distance from the output position c + frac to input c - kSincSide + 1 + j,
        // running from frac + 15 down to frac - 16.
        const double x = frac + double(kSincSide - 1 - j);
        const double arg = std::numbers::pi * x * cutoff;
        // x is 0 only when frac is 0 at tap kSincSide - 1, where the output lands on an input
        // sample.
        const double sinc = x == 0 ? 1.0 : std::sin(arg) / arg;
        // The Blackman window is 1 at x = 0 and falls to 0 at |x| = kSincSide (0.42 - 0.5 + 0.08).
        const double w = 0.42 + 0.5 * std::cos(std::numbers::pi * x / kSincSide)
                         + 0.08 * std::cos(2 * std::numbers::pi * x / kSincSide);
        // Scaling by cutoff narrows the pass band to the target's Nyquist frequency when the rate
        // goes down, while the weights still sum to about 1, so the level is kept.
        taps[j] = cutoff * sinc * w;
    }
}

// Most rate pairs repeat their output positions after a few hundred samples
// (22050 to 44100 after two): their weights are worked out once per position
// instead of three sines and cosines per tap and sample, which cost more
// than the synthesis itself. An odd rate pair computes them as it goes.
constexpr std::int64_t kMostPhases = 4096;

std::vector<double> resampled(const std::vector<double>& in, int from, int to)
{
    if (from == to || in.empty())
        return in;
    constexpr int kTaps = 2 * kSincSide;
    // Upsampling keeps the whole input band (cutoff 1); 48000 to 44100 gives 0.91875.
    const double cutoff = std::min(1.0, double(to) / from);
    const std::int64_t common = std::gcd(std::int64_t(from), std::int64_t(to));
    // Output sample n lies at input position n * step / phases, step / phases
    // being from / to in lowest terms.
    const std::int64_t step = from / common, phases = to / common;
    std::vector<double> table;
    // The table holds phases * kTaps weights, at most 4096 * 32; above that, each output sample
    // computes its own.
    if (phases <= kMostPhases) {
        table.resize(std::size_t(phases * kTaps));
        for (std::int64_t p = 0; p < phases; ++p)
            sincTaps(double(p) / double(phases), cutoff, &table[std::size_t(p * kTaps)]);
    }
    // Truncated: 1000 samples from 22050 to 44100 give 2000.
    const qsizetype outSize = qsizetype(double(in.size()) * to / from);
    std::vector<double> out(static_cast<std::size_t>(outSize));
    const qsizetype last = qsizetype(in.size()) - 1;
    double ownTaps[kTaps];
    for (qsizetype n = 0; n < outSize; ++n) {
        // position counts in units of 1 / phases of an input sample; 64 bits keep n * step from
        // overflowing on long input.
        const std::int64_t position = std::int64_t(n) * step;
        const qsizetype centre = qsizetype(position / phases);
        const std::int64_t phase = position % phases;
        const double* taps = ownTaps;
        if (table.empty())
            sincTaps(double(phase) / double(phases), cutoff, ownTaps);
        else
            taps = &table[std::size_t(phase * kTaps)];
        const qsizetype first = centre - kSincSide + 1;
        const int j0 = int(std::max<qsizetype>(0, -first));
        // j0 and j1 drop taps that would fall before the first or after the last input, as if
        // silence lay beyond both ends; at centre 0, first is -15 and j0 is 15.
        const int j1 = int(std::min<qsizetype>(kTaps, last - first + 1));
        double sum = 0;
        for (int j = j0; j < j1; ++j)
            sum += in[std::size_t(first + j)] * taps[j];
        out[std::size_t(n)] = sum;
    }
    return out;
}

}  // namespace

QList<Respelling> ParseRespellings(const QString& text)
{
    QList<Respelling> table;
    QString section;
    for (const QString& raw : text.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // A "[name]" line starts a section; lines before the first one fail the check below and
        // are dropped.
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2);
            continue;
        }
        // Fields are split from the untrimmed line, so a line starting with a tab has an empty
        // first field and is skipped; each field is trimmed on its own.
        const QStringList fields = raw.split(u'\t');
        if (section.isEmpty() || fields.size() < 2 || fields[0].trimmed().isEmpty() || fields[1].trimmed().isEmpty())
            continue;
        // A missing or blank third field means the voice "ru"; fields past the third are ignored.
        const QString voice = fields.size() > 2 ? fields[2].trimmed() : QString();
        table.append({section, fields[0].trimmed(), fields[1].trimmed(),
                      voice.isEmpty() ? QStringLiteral("ru") : voice});
    }
    return table;
}

const QList<Respelling>& Respellings()
{
    // Parsed once, on the first call; C++ makes this static's initialisation thread-safe, and the
    // table lives to the program's end, so pointers into it stay valid.
    static const QList<Respelling> table = ParseRespellings(QString::fromUtf8(kRespellingsText));
    return table;
}

QString WithoutPictographs(const QString& text)
{
    const auto pictograph = [](char32_t c) {
        // Emoji and the symbols beside them; the signs below U+2190 ("№",
        // "°") are the synthesizer's to read.
        if (QChar::category(c) == QChar::Symbol_Other && c >= 0x2190)
            return true;
        return c == 0x200D                      // the joiner of a composed emoji
               || c == 0xFE0E || c == 0xFE0F    // text or emoji presentation
               || c == 0x20E3                   // a keycap
               || (c >= 0x1F3FB && c <= 0x1F3FF)  // skin tones
               || (c >= 0xE0020 && c <= 0xE007F);  // the tags of a flag
    };
    QString out;
    bool dropped = false;
    // Working in code points keeps an emoji beyond the BMP, a surrogate pair in UTF-16, one
    // character.
    for (const char32_t c : text.toUcs4()) {
        if (pictograph(c)) {
            dropped = true;
            out += u' ';
        } else {
            out += QString::fromUcs4(&c, 1);
        }
    }
    // Only text that lost something is simplified: "кот 🐱" becomes "кот  " and then "кот", while
    // text without pictographs keeps its own spacing.
    return dropped ? out.simplified() : out;
}

Utterance WordUtterance(const QString& word)
{
    QString text = WithoutPictographs(word);
    // Each words entry replaces in table order across the whole text, as a substring rather than a
    // whole word, so later entries see what earlier ones wrote.
    for (const Respelling& r : Respellings()) {
        if (r.section == QLatin1String("words"))
            text.replace(r.written, r.spoken, Qt::CaseInsensitive);
    }
    return {text, QStringLiteral("ru"), kWordSpeed};
}

Utterance LetterUtterance(QChar letter)
{
    // The table supplies the voice too, so a letter may be said by a voice other than "ru".
    if (const Respelling* r = findLetter(letter))
        return {r->spoken, r->voice, kPartSpeed};
    return {QString(letter).toLower(), QStringLiteral("ru"), kPartSpeed};
}

Utterance SyllableUtterance(const QString& syllable)
{
    return {syllable.toLower(), QStringLiteral("ru"), kPartSpeed};
}

QString UnspokenCharacters(const QString& word)
{
    QString odd;
    for (const char32_t code : WithoutPictographs(word).toUcs4()) {
        const QString c = QString::fromUcs4(&code, 1);
        // A single-unit spoken letter, blank or hyphen is skipped, as is a character already
        // listed; a surrogate pair never passes the size test. "Ёж2b2" gives "2b".
        if ((c.size() == 1 && (isSpokenLetter(c[0]) || c[0].isSpace() || c[0] == u'-')) || odd.contains(c))
            continue;
        odd += c;
    }
    return odd;
}

std::vector<std::int16_t> CleanSpeech(std::span<const std::int16_t> raw, int rate)
{
    if (raw.empty() || rate <= 0)
        return {};
    // 0.1 % of full scale is about 32.8; squared, about 1074, because loudness is a mean square.
    constexpr double kThreshold = 0.001 * 32768;
    const double threshold = kThreshold * kThreshold;  // on the mean square
    const std::vector<double> loudness = speechLoudness(raw, rate);
    const qsizetype n = qsizetype(raw.size());
    // At 22050 Hz the sound must stay above the threshold for 220 samples in a row; shorter clicks
    // neither start nor end the voice.
    const qsizetype hold = std::max<qsizetype>(1, rate / 100);  // 10 ms above the threshold
    qsizetype begin = -1;
    for (qsizetype i = 0, run = 0; i < n; ++i) {
        run = loudness[std::size_t(i)] > threshold ? run + 1 : 0;
        if (run >= hold) {
            begin = i - run + 1;
            break;
        }
    }
    if (begin < 0)
        return {};
    qsizetype end = begin;
    // Scanning back, the first run of hold loud samples ends the voice, end being one past its
    // last sample; the run found forward guarantees end >= begin + hold.
    for (qsizetype i = n - 1, run = 0; i >= begin; --i) {
        run = loudness[std::size_t(i)] > threshold ? run + 1 : 0;
        if (run >= hold) {
            end = i + run;
            break;
        }
    }

    // At 22050 Hz the lead is 441 zeros and the tail 1323; 64-bit arithmetic keeps rate * ms from
    // overflowing.
    std::vector<double> voice(std::size_t(qsizetype(std::int64_t(rate) * kSpeechLeadMs / 1000)), 0.0);
    for (qsizetype i = begin; i < end; ++i)
        voice.push_back(raw[std::size_t(i)]);
    voice.resize(voice.size() + std::size_t(std::int64_t(rate) * kSpeechTailMs / 1000), 0.0);
    // Trimming and padding happen at the raw rate; one resampling then brings all of it to
    // kSpeechRate.
    const std::vector<double> at44 = resampled(voice, rate, kSpeechRate);

    double peak = 0;
    for (double s : at44)
        peak = std::max(peak, std::abs(s));
    if (peak <= 0)
        return {};
    // -3 dBFS is a factor of about 0.708, so the loudest sample becomes about 23197; quiet takes
    // are raised and loud ones lowered by the same rule.
    const double scale = 32767.0 * std::pow(10.0, kSpeechPeakDbfs / 20.0) / peak;
    std::vector<std::int16_t> out(at44.size());
    for (std::size_t i = 0; i < at44.size(); ++i)
        out[i] = std::int16_t(std::clamp(std::lround(at44[i] * scale), -32768L, 32767L));
    return out;
}

QByteArray MadeSpeechWav(std::span<const std::int16_t> samples)
{
    QByteArray bytes = WavBytes(samples, kSpeechRate);
    // sizeof counts the mark's 26 characters and its NUL, 27 bytes, padded below to 28 since RIFF
    // chunks take even lengths.
    QByteArray text(kMadeMark, sizeof kMadeMark);  // with its NUL
    if (text.size() % 2)
        text.append('\0');
    QByteArray list = "INFOISFT";
    char size[4];
    // The ISFT size field says 27, without the pad byte; the LIST body is then 4 + 4 + 4 + 28 = 40
    // bytes.
    qToLittleEndian(quint32(sizeof kMadeMark), size);
    list.append(size, 4);
    list += text;
    bytes += "LIST";
    qToLittleEndian(quint32(list.size()), size);
    bytes.append(size, 4);
    bytes += list;
    // The RIFF size at offset 4 counts all but the 8 bytes of "RIFF" and the field itself, so it
    // is rewritten once the LIST chunk is appended.
    qToLittleEndian(quint32(bytes.size() - 8), size);
    bytes.replace(4, 4, QByteArray(size, 4));
    return bytes;
}

bool IsMadeSpeech(const QString& path)
{
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(12);
    // The 12-byte header must read "RIFF", a size, then "WAVE".
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return false;
    // At most 64 chunks are walked, which bounds the work on a file of many small chunks.
    for (int chunks = 0; chunks < 64; ++chunks) {
        const QByteArray header = file.read(8);
        if (header.size() < 8)
            return false;
        const quint32 size = qFromLittleEndian<quint32>(header.constData() + 4);
        // Only a LIST chunk of at most 4096 bytes is read; larger ones and every other chunk, the
        // samples included, are passed by seek.
        if (header.startsWith("LIST") && size <= 4096) {
            const QByteArray body = file.read(size);
            if (body.startsWith("INFO") && body.contains(kMadeMark))
                return true;
            // A chunk of odd size is followed by a pad byte, skipped here and in the seek below.
            if (size % 2)
                file.read(1);
            continue;
        }
        if (!file.seek(file.pos() + qint64(size) + (size % 2)))
            return false;
    }
    return false;
}

}  // namespace zk
