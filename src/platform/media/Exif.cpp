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
constexpr quint32 kTypeShort = 3;
constexpr quint32 kTypeLong = 4;

// Orientation from a TIFF structure (the payload of an Exif APP1 after its
// six-byte signature); 0 when it holds none.
int tiffOrientation(ByteView tiff)
{
    if (tiff.startsWith(0, "II", 2))
        tiff.setBigEndian(false);
    else if (tiff.startsWith(0, "MM", 2))
        tiff.setBigEndian(true);
    else
        return 0;
    quint32 magic = 0, ifd0 = 0, count = 0;
    if (!tiff.u16(2, &magic) || magic != 42 || !tiff.u32(4, &ifd0) || !tiff.u16(ifd0, &count))
        return 0;
    for (quint32 i = 0; i < count; ++i) {
        const quint64 entry = quint64(ifd0) + 2 + quint64(i) * 12;
        quint32 tag = 0, type = 0, valueCount = 0;
        if (!tiff.u16(entry, &tag) || !tiff.u16(entry + 2, &type) || !tiff.u32(entry + 4, &valueCount))
            return 0;
        if (tag != kOrientationTag)
            continue;
        // A single SHORT or LONG sits in the entry's own value field.
        quint32 value = 0;
        if (valueCount != 1)
            return 0;
        if (type == kTypeShort) {
            if (!tiff.u16(entry + 8, &value))
                return 0;
        } else if (type == kTypeLong) {
            if (!tiff.u32(entry + 8, &value))
                return 0;
        } else {
            return 0;
        }
        return (value >= 1 && value <= 8) ? int(value) : 0;
    }
    return 0;
}

}  // namespace

int jpegExifOrientation(const QByteArray& jpeg)
{
    const ByteView file(reinterpret_cast<const unsigned char*>(jpeg.constData()), quint64(jpeg.size()));
    if (!file.startsWith(0, "\xFF\xD8", 2))
        return 1;
    quint64 pos = 2;
    for (;;) {
        quint32 byte = 0, marker = 0;
        if (!file.u8(pos, &byte) || byte != 0xFF)
            return 1;
        // Any number of 0xFF fill bytes may precede a marker code.
        while (file.u8(pos + 1, &marker) && marker == 0xFF)
            ++pos;
        if (!file.u8(pos + 1, &marker))
            return 1;
        if (marker == 0xDA || marker == 0xD9)  // start of scan, end of image
            return 1;
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {  // no length field
            pos += 2;
            continue;
        }
        quint32 length = 0;
        if (!file.u16(pos + 2, &length) || length < 2)
            return 1;
        if (marker == 0xE1) {
            const ByteView segment = file.sub(pos + 4, length - 2);
            if (segment.startsWith(0, "Exif\0\0", 6)) {
                const int orientation = tiffOrientation(segment.sub(6, segment.size()));
                return orientation == 0 ? 1 : orientation;
            }
        }
        pos += 2 + quint64(length);
    }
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
