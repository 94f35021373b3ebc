// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/media/Exif.h"

#include <QTransform>
#include <cstring>

namespace zk {

namespace {

// Bounds-checked reads over one byte range; a read past the end yields
// false and leaves the output untouched.
class ByteView {
public:
    ByteView(const unsigned char* data, quint64 size, bool bigEndian = true)
        : data_(data), size_(size), bigEndian_(bigEndian) {}

    quint64 size() const { return size_; }
    void setBigEndian(bool bigEndian) { bigEndian_ = bigEndian; }

    bool u8(quint64 at, quint32* value) const
    {
        if (at >= size_)
            return false;
        *value = data_[at];
        return true;
    }
    bool u16(quint64 at, quint32* value) const
    {
        if (at > size_ || size_ - at < 2)
            return false;
        const quint32 a = data_[at], b = data_[at + 1];
        *value = bigEndian_ ? (a << 8 | b) : (b << 8 | a);
        return true;
    }
    bool u32(quint64 at, quint32* value) const
    {
        if (at > size_ || size_ - at < 4)
            return false;
        quint32 v = 0;
        for (int i = 0; i < 4; ++i) {
            const quint32 byte = data_[at + (bigEndian_ ? i : 3 - i)];
            v = v << 8 | byte;
        }
        *value = v;
        return true;
    }
    bool startsWith(quint64 at, const char* bytes, quint64 count) const
    {
        return at <= size_ && size_ - at >= count && std::memcmp(data_ + at, bytes, count) == 0;
    }
    ByteView sub(quint64 at, quint64 count) const
    {
        if (at > size_)
            return ByteView(data_, 0, bigEndian_);
        return ByteView(data_ + at, qMin(count, size_ - at), bigEndian_);
    }

private:
    const unsigned char* data_;
    quint64 size_;
    bool bigEndian_;
};

constexpr quint32 kOrientationTag = 0x0112;
constexpr quint32 kThumbnailOffsetTag = 0x0201;  // JPEGInterchangeFormat
constexpr quint32 kThumbnailLengthTag = 0x0202;  // JPEGInterchangeFormatLength
constexpr quint32 kTypeShort = 3;
constexpr quint32 kTypeLong = 4;

// The value of `tag` in the IFD at `ifd`, when it is a single SHORT or LONG
// (such a value sits in the entry's own value field). False when the tag is
// absent or holds anything else, or the IFD is damaged before it.
bool ifdNumber(const ByteView& tiff, quint32 ifd, quint32 tag, quint32* value)
{
    quint32 count = 0;
    if (!tiff.u16(ifd, &count))
        return false;
    for (quint32 i = 0; i < count; ++i) {
        const quint64 entry = quint64(ifd) + 2 + quint64(i) * 12;
        quint32 entryTag = 0, type = 0, valueCount = 0;
        if (!tiff.u16(entry, &entryTag) || !tiff.u16(entry + 2, &type) || !tiff.u32(entry + 4, &valueCount))
            return false;
        if (entryTag != tag)
            continue;
        if (valueCount != 1)
            return false;
        if (type == kTypeShort)
            return tiff.u16(entry + 8, value);
        if (type == kTypeLong)
            return tiff.u32(entry + 8, value);
        return false;
    }
    return false;
}

// The offset of the IFD that follows the one at `ifd`; 0 when there is none
// or the IFD is damaged.
quint32 nextIfd(const ByteView& tiff, quint32 ifd)
{
    quint32 count = 0, next = 0;
    if (!tiff.u16(ifd, &count) || !tiff.u32(quint64(ifd) + 2 + quint64(count) * 12, &next))
        return 0;
    return next;
}

struct TiffFacts {
    int orientation = 0;  // 0 when absent or out of range
    quint64 thumbnailOffset = 0;  // from the start of the TIFF block
    quint64 thumbnailLength = 0;  // 0 when there is no thumbnail inside the block
};

// What a TIFF structure (the payload of an Exif APP1 after its six-byte
// signature) tells: the orientation in IFD0 and the JPEG thumbnail of IFD1.
TiffFacts readTiff(ByteView tiff)
{
    TiffFacts facts;
    if (tiff.startsWith(0, "II", 2))
        tiff.setBigEndian(false);
    else if (tiff.startsWith(0, "MM", 2))
        tiff.setBigEndian(true);
    else
        return facts;
    quint32 magic = 0, ifd0 = 0;
    if (!tiff.u16(2, &magic) || magic != 42 || !tiff.u32(4, &ifd0))
        return facts;
    quint32 orientation = 0;
    if (ifdNumber(tiff, ifd0, kOrientationTag, &orientation) && orientation >= 1 && orientation <= 8)
        facts.orientation = int(orientation);

    const quint32 ifd1 = nextIfd(tiff, ifd0);
    quint32 offset = 0, length = 0;
    if (ifd1 != 0 && ifd1 != ifd0 && ifdNumber(tiff, ifd1, kThumbnailOffsetTag, &offset)
        && ifdNumber(tiff, ifd1, kThumbnailLengthTag, &length) && length > 0 && offset <= tiff.size()
        && length <= tiff.size() - offset && tiff.startsWith(offset, "\xFF\xD8", 2)) {
        facts.thumbnailOffset = offset;
        facts.thumbnailLength = length;
    }
    return facts;
}

// Markers of the frame headers (SOF0..SOF15), which hold the picture's size;
// C4, C8 and CC share the range but are other segments.
bool isFrameHeader(quint32 marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

}  // namespace

JpegHeaderInfo scanJpegHeader(const QByteArray& jpeg)
{
    JpegHeaderInfo info;
    const ByteView file(reinterpret_cast<const unsigned char*>(jpeg.constData()), quint64(jpeg.size()));
    if (!file.startsWith(0, "\xFF\xD8", 2))
        return info;
    bool exifSeen = false;
    quint64 pos = 2;
    for (;;) {
        // Like the decoder, pass over stray bytes up to the next marker, and
        // over any number of 0xFF fill bytes before its code.
        quint32 byte = 0, marker = 0;
        while (file.u8(pos, &byte) && byte != 0xFF)
            ++pos;
        while (file.u8(pos + 1, &marker) && marker == 0xFF)
            ++pos;
        if (!file.u8(pos + 1, &marker)) {
            info.cutShort = true;
            return info;
        }
        if (marker == 0xDA || marker == 0xD9) {  // start of scan, end of image
            info.reachedScan = true;
            return info;
        }
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01 || marker == 0x00) {  // no length field
            pos += 2;
            continue;
        }
        quint32 length = 0;
        if (!file.u16(pos + 2, &length)) {
            info.cutShort = true;
            return info;
        }
        if (length < 2)
            return info;
        if (marker == 0xE1 && !exifSeen) {
            // A segment running past the data is read as far as it goes; the
            // thumbnail counts only when it lies wholly inside what is there.
            const ByteView segment = file.sub(pos + 4, length - 2);
            if (segment.startsWith(0, "Exif\0\0", 6)) {
                exifSeen = true;
                const TiffFacts facts = readTiff(segment.sub(6, segment.size()));
                info.orientation = facts.orientation == 0 ? 1 : facts.orientation;
                if (facts.thumbnailLength > 0) {
                    info.thumbnailOffset = qsizetype(pos + 4 + 6 + facts.thumbnailOffset);
                    info.thumbnailLength = qsizetype(facts.thumbnailLength);
                }
            }
        }
        if (isFrameHeader(marker) && !info.frame.isValid()) {
            quint32 height = 0, width = 0;
            if (!file.u16(pos + 5, &height) || !file.u16(pos + 7, &width)) {
                info.cutShort = true;
                return info;
            }
            if (width > 0 && height > 0)
                info.frame = QSize(int(width), int(height));
        }
        pos += 2 + quint64(length);
    }
}

int jpegExifOrientation(const QByteArray& jpeg)
{
    return scanJpegHeader(jpeg).orientation;
}

bool orientationSwapsSides(int orientation)
{
    return orientation >= 5 && orientation <= 8;
}

QImage applyExifOrientation(QImage image, int orientation)
{
    const QTransform quarterTurn = QTransform().rotate(90);  // clockwise, y points down
    switch (orientation) {
    case 2:
        return std::move(image).mirrored(true, false);
    case 3:
        return std::move(image).mirrored(true, true);
    case 4:
        return std::move(image).mirrored(false, true);
    case 5:  // transpose
        return image.transformed(quarterTurn).mirrored(true, false);
    case 6:
        return image.transformed(quarterTurn);
    case 7:  // transverse
        return image.transformed(quarterTurn).mirrored(false, true);
    case 8:
        return image.transformed(QTransform().rotate(270));
    default:
        return image;
    }
}

}  // namespace zk
