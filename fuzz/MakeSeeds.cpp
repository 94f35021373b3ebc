// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the small seed corpus of every fuzz target into the folder given:
// <folder>/<target>/<name>. Everything is drawn or spelled out here.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QBuffer>
#include <turbojpeg.h>

#include <cstdio>

namespace {

// The corpus folder from the command line; every path put builds starts with it, so main sets it
// before the first put.
QString root;

void put(const char* target, const char* name, const QByteArray& bytes)
{
    const QString dir = root + u'/' + QLatin1String(target);
    QDir().mkpath(dir);
    QFile file(dir + u'/' + QLatin1String(name));
    // A folder or file that cannot be written is only reported on stderr; the other seeds are
    // still written and main still returns 0.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s/%s\n", target, name);
}

QImage drawn(int w, int h)
{
    // Three solid areas give the encoders edges and colour; for 13 × 7 the blue and red quarters
    // are 6 × 3 each, so the odd sizes leave a yellow strip on the right and at the bottom.
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, w, h, Qt::yellow);
    p.fillRect(0, 0, w / 2, h / 2, Qt::blue);
    p.fillRect(w / 2, h / 2, w / 2, h / 2, Qt::red);
    return image;
}

QByteArray jpeg(const QImage& source, int subsampling, bool progressive)
{
    // TurboJPEG is told TJPF_RGBX, four bytes per pixel, so the image is converted to the matching
    // Qt format and its own stride is passed as the pitch.
    const QImage image = source.convertToFormat(QImage::Format_RGBX8888);
    tjhandle handle = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    const int flags = progressive ? TJFLAG_PROGRESSIVE : 0;
    const int rc = tjCompress2(handle, image.constBits(), image.width(), int(image.bytesPerLine()), image.height(),
                               TJPF_RGBX, &out, &size, subsampling, 75, flags);
    // On failure the seed is empty rather than partial; the buffer TurboJPEG allocated is freed
    // with tjFree.
    QByteArray bytes = rc == 0 ? QByteArray(reinterpret_cast<const char*>(out), qsizetype(size)) : QByteArray();
    tjFree(out);
    tjDestroy(handle);
    return bytes;
}

void le16(QByteArray& b, quint32 v) { b += char(v); b += char(v >> 8); }
void le32(QByteArray& b, quint32 v) { le16(b, v & 0xffff); le16(b, v >> 16); }

// APP1 Exif right after SOI: IFD0 with the orientation, IFD1 with a thumbnail.
QByteArray withExif(const QByteArray& picture, int orientation, const QByteArray& thumbnail)
{
    QByteArray tiff = "II";
    le16(tiff, 42);
    le32(tiff, 8);
    // IFD0 sits at offset 8 and holds one entry: 2 count bytes, 12 entry bytes and 4 next-IFD
    // bytes make 18, so IFD1 starts at 8 + 18 = 26.
    le16(tiff, 1);
    le16(tiff, 0x0112);
    le16(tiff, 3);
    le32(tiff, 1);
    le16(tiff, quint32(orientation));
    le16(tiff, 0);
    le32(tiff, thumbnail.isEmpty() ? 0 : 26);
    if (!thumbnail.isEmpty()) {
        le16(tiff, 2);
        le16(tiff, 0x0201);
        le16(tiff, 4);
        le32(tiff, 1);
        // IFD1 takes 2 + 2 × 12 + 4 = 30 bytes, so the thumbnail appended right after it starts at
        // 26 + 30 = 56, counted from the "II".
        le32(tiff, 26 + 30);
        le16(tiff, 0x0202);
        le16(tiff, 4);
        le32(tiff, 1);
        le32(tiff, quint32(thumbnail.size()));
        le32(tiff, 0);
        tiff += thumbnail;
    }
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xFF\xE1", 2);
    // The big-endian length counts its own two bytes but not the marker; with 16 bits it only
    // holds payloads below 65534 bytes.
    segment += char((payload.size() + 2) >> 8);
    segment += char(payload.size() + 2);
    // The segment goes between the two SOI bytes and the rest of the picture, which follows
    // unchanged.
    return picture.left(2) + segment + payload + picture.mid(2);
}

QByteArray bmp(const QImage& image, QImage::Format format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(format).save(&buffer, "BMP");
    return bytes;
}

QByteArray cp1251(const char* utf8)
{
    // Only Cyrillic and ASCII occur here.
    QByteArray out;
    for (const QChar c : QString::fromUtf8(utf8)) {
        const char16_t u = c.unicode();
        // А..я run contiguously in both Unicode and code page 1251: 'а' is U+0430, 0x20 past
        // U+0410, so it becomes 0xC0 + 0x20 = 0xE0; Ё and ё lie outside that run.
        if (u >= 0x0410 && u <= 0x044F)
            out += char(0xC0 + (u - 0x0410));
        else if (u == 0x0401)
            out += char(0xA8);
        else if (u == 0x0451)
            out += char(0xB8);
        else
            out += char(u);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS-FOLDER\n", argv[0]);
        return 2;
    }
    root = QString::fromLocal8Bit(argv[1]);

    const QByteArray small = jpeg(drawn(64, 48), TJSAMP_420, false);
    const QByteArray thumb = jpeg(drawn(32, 24), TJSAMP_420, false);
    put("picture", "baseline.jpg", small);
    put("picture", "progressive.jpg", jpeg(drawn(48, 32), TJSAMP_444, true));
    put("picture", "grey.jpg", jpeg(drawn(16, 16), TJSAMP_GRAY, false));
    put("picture", "exif-thumbnail.jpg", withExif(small, 6, thumb));
    put("picture", "rgb24.bmp", bmp(drawn(13, 7), QImage::Format_RGB888));
    put("picture", "indexed.bmp", bmp(drawn(9, 5), QImage::Format_Indexed8));
    put("picture", "argb.bmp", bmp(drawn(6, 4), QImage::Format_ARGB32));

    put("exif", "orientation-6.jpg", withExif(small.left(200), 6, QByteArray()));
    put("exif", "thumbnail.jpg", withExif(small.left(200), 3, thumb));
    put("exif", "no-exif.jpg", small.left(300));

    // The first 16 bytes are the value written, the rest the file.
    const QByteArray value16 = QByteArray("Рекорд=1 \r\n;x ").leftJustified(16, ' ', true);
    // value16 is exactly 16 bytes: the six Cyrillic letters take 12 bytes in UTF-8, "=1 " three
    // more and "\r" the sixteenth, so the truncation drops "\n;x ".
    put("ini", "typical.ini", value16 + cp1251("[SETTINGS]\r\nCellTabl=4 X 4\r\nDescription=Звери\r\n"
                                                "R4x4=37 кликов за время 00:02:15\r\nHistory1=5\r\n"));
    put("ini", "utf8-bom.ini", "0123456789abcdef\xEF\xBB\xBF[SETTINGS]\nSlovo=\xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0\n");
    put("ini", "sections.ini", "K1=          \r\n K2=x\r\n[settings]\r\nk1 = a \r\n[Other]\r\nK2=b\r\n[SETTINGS]\r\nK3=c");
    put("ini", "empty.ini", "");
    // The forms the older program's files and Notepad give: quotes, lone CRs,
    // stray brackets, a ^Z at the end, numbers with words after them, UTF-16.
    put("ini", "windows-forms.ini",
        QByteArray("K2=\"quoted\"   \r\n").leftJustified(16, ' ', true) +
            cp1251("[notsection\r[SETTINGS]\rK0=\"Мои\"\rK1='1'\n[a]b]\r\nK3=5 сек\r\n\x1A"));
    const QString utf16 = QString::fromUtf8("[SETTINGS]\r\nK1=Ёлка\r\nK2=700ms\r\n");
    QByteArray le("\xFF\xFE"), be("\xFE\xFF");
    for (const QChar c : utf16) {
        // Low byte first after FF FE, high byte first after FE FF; every character here is in the
        // Basic Multilingual Plane, so each QChar is one UTF-16 unit.
        le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    }
    put("ini", "utf16-le.ini", QByteArray("1 ; 2").leftJustified(16, ' ', true) + le);
    put("ini", "utf16-be.ini", QByteArray("中").leftJustified(16, ' ', true) + be);

    put("record", "record.txt", cp1251("37 кликов за время 00:02:15"));
    put("record", "none.txt", cp1251("нет"));
    // 2147483647 is the largest 32-bit int, and 99:59:59 the longest clock below the 100 hours the
    // record target accepts.
    put("record", "long.txt", cp1251("2147483647 кликов за время 99:59:59"));

    // File names as the folder listing gives them (UTF-8).
    put("wordname", "plain.jpg", "кошка.jpg");
    put("wordname", "underscore.jpg", "кот_2.jpg");
    put("wordname", "hyphen.jpg", "бегемот-гиппопотам.jpg");
    put("wordname", "too-long.bmp", "достопримечательность.bmp");
    put("wordname", "short", "ab");

    // The case byte, the word, then the syllable file names line by line.
    const auto cased = [](bool lower, const char* lines) { return QByteArray(1, char(lower)) + lines; };
    put("syllables", "syllables.txt", cased(true, "кошка\nко.wav\nка.wav\nша.wav"));
    put("syllables", "opening-vowel.txt", cased(false, "ира\nир.wav\nра.wav"));
    put("syllables", "latin.txt", cased(true, "Mama\nma.wav"));
    put("syllables", "none.txt", cased(false, "ёжик"));
    return 0;
}
