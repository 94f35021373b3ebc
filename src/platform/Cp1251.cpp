// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows-1251 tables of the settings files (declared with IniFile).
#include "platform/Ini.h"

#include <array>

namespace zk {

namespace cp1251 {

namespace {

// Characters of the bytes 0x80..0xFF. 0x98 has no character in the code page;
// it maps to U+0098 so that any byte sequence survives a decode and re-encode.
constexpr std::array<char16_t, 128> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// The byte of each character up to the highest one the code page has, or -1.
constexpr char16_t kHighestChar = 0x2122;

const std::array<short, kHighestChar + 1>& reverseTable()
{
    static const std::array<short, kHighestChar + 1> table = [] {
        std::array<short, kHighestChar + 1> t{};
        t.fill(-1);
        for (int i = 0; i < 0x80; ++i)
            t[i] = short(i);
        for (int i = 0; i < 128; ++i)
            t[kHigh[i]] = short(0x80 + i);
        return t;
    }();
    return table;
}

// The byte of `c`, or -1.
int byteOf(char16_t c)
{
    return c <= kHighestChar ? reverseTable()[c] : -1;
}

}  // namespace

QString decode(const char* bytes, qsizetype count)
{
    QString text(count, Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < count; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out[i] = QChar(b < 0x80 ? char16_t(b) : kHigh[b - 0x80]);
    }
    return text;
}

QString decode(const QByteArray& bytes)
{
    return decode(bytes.constData(), bytes.size());
}

bool canEncode(const QString& text)
{
    for (const QChar c : text)
        if (byteOf(c.unicode()) < 0)
            return false;
    return true;
}

QByteArray encode(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const int b = byteOf(c);
        if (b >= 0) {
            bytes.append(char(b));
            continue;
        }
        bytes.append('?');
        // One mark per character, also for a surrogate pair.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
    return bytes;
}

}  // namespace cp1251

}  // namespace zk
