// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PhotoSet.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSysInfo>
#include <turbojpeg.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <random>
#include <thread>

namespace zk::bench {

namespace {

// Bump when the photos change: older data is then generated again.
const char kStamp[] = "zk bench-deal photos v1\n";
// 4000 x 3000 pixels; as Format_RGB32 one photo takes 48,000,000 bytes in memory, and each
// generating thread holds one at a time.
constexpr int kWidth = 4000, kHeight = 3000;
constexpr int kQuality = 90;

// Builds the sys.ini text with CRLF line ends; for mid30 it is "[SETTINGS]\r\nCellTabl=6 X 8\r\n".
// restoreSettings both writes it and compares files against it byte for byte, so changing it
// rewrites every sys.ini.
QByteArray settingsText(const PhotoFolder& f)
{
    return "[SETTINGS]\r\nCellTabl=" + f.cellTabl.toLatin1() + "\r\n";
}

// One photo to generate. The worker threads only read the shared vector of jobs.
struct PhotoJob {
    QString path;
    // The only input of paintPhoto: the same seed always paints the same pixels.
    quint32 seed = 0;
    int orientation = 1;     // 1, or 6 / 8 for a portrait shot
    bool thumbnail = false;  // an EXIF IFD1 thumbnail
};

// Three draws of 0..255 from the shared generator, so each call shifts every later draw in
// paintPhoto.
QColor randomColour(std::mt19937& rng, int alpha = 255)
{
    std::uniform_int_distribution<int> c(0, 255);
    return QColor(c(rng), c(rng), c(rng), alpha);
}

// A sky-or-wall gradient, a few dozen soft shapes and per-pixel grain: the
// grain is what makes a phone photo weigh megabytes.
QImage paintPhoto(quint32 seed)
{
    // All randomness of the picture comes from this seeded generator. Reordering any draw below
    // changes the photos, and stampValid would still accept the old files unless kStamp changes.
    std::mt19937 rng(seed);
    auto uni = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    {
        // The painter lives only inside this block: its destructor ends painting before the grain
        // loop writes pixels through scanLine.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient bg(uni(0, kWidth), 0, uni(0, kWidth), kHeight);
        bg.setColorAt(0, randomColour(rng));
        bg.setColorAt(uni(0.3, 0.7), randomColour(rng));
        bg.setColorAt(1, randomColour(rng));
        p.fillRect(image.rect(), bg);
        p.setPen(Qt::NoPen);
        // 18 to 27 shapes. Each may start up to 200 pixels past the top or left edge, so some are
        // cut by the border.
        const int shapes = 18 + int(rng() % 10);
        for (int i = 0; i < shapes; ++i) {
            const double w = uni(150, 1600), h = uni(150, 1400);
            const QRectF r(uni(-200, kWidth - 100), uni(-200, kHeight - 100), w, h);
            QRadialGradient fill(r.center(), std::max(w, h) / 2);
            // Centre alpha is 120..249 and edge alpha 60..209, so the shapes blend over one
            // another.
            fill.setColorAt(0, randomColour(rng, 120 + int(rng() % 130)));
            fill.setColorAt(1, randomColour(rng, 60 + int(rng() % 150)));
            p.setBrush(fill);
            switch (rng() % 3) {
            case 0: p.drawEllipse(r); break;
            case 1: p.drawRoundedRect(r, w / 8, h / 8); break;
            default: {
                QPainterPath path;
                path.moveTo(r.topLeft() + QPointF(uni(0, w), 0));
                for (int k = 0; k < 5; ++k)
                    path.lineTo(r.topLeft() + QPointF(uni(0, w), uni(0, h)));
                path.closeSubpath();
                p.drawPath(path);
            }
            }
        }
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 12; ++i) {  // twigs and wires: sharp edges
            p.setPen(QPen(randomColour(rng), uni(2, 14)));
            p.drawLine(QPointF(uni(0, kWidth), uni(0, kHeight)), QPointF(uni(0, kWidth), uni(0, kHeight)));
        }
    }
    // Sensor grain: mostly luminance, a little colour; its strength varies
    // from photo to photo like the light did, and with it the file size.
    const int amplitude = 11 + int(rng() % 6);
    // A separate 32-bit shift-and-xor state gives the 12 million per-pixel draws, one per pixel,
    // instead of rng.
    quint32 x = seed * 2654435761u + 1;
    auto next = [&x] {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    };
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int i = 0; i < kWidth; ++i) {
            const quint32 r = next();
            // With amplitude 16, r & 255 = 0 gives 0 - 16 = -16, and 255 gives (4080 >> 7) - 16 =
            // 15. So luma spans about ±amplitude. cr and cb take 3 bits each (-3..4) and touch
            // only red and blue.
            const int luma = ((int(r & 255) * amplitude) >> 7) - amplitude;
            const int cr = int((r >> 5) & 7) - 3, cb = int((r >> 8) & 7) - 3;
            const QRgb px = line[i];
            line[i] = qRgb(std::clamp(qRed(px) + luma + cr, 0, 255), std::clamp(qGreen(px) + luma, 0, 255),
                           std::clamp(qBlue(px) + luma + cb, 0, 255));
        }
    }
    return image;
}

QByteArray compress(const QImage& image, int quality)
{
    // Format_RGB32 pixels are 32-bit words 0xffRRGGBB. Little-endian memory holds them as B,G,R,X
    // and big-endian as X,R,G,B, hence the two pixel formats.
    const int format = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? TJPF_BGRX : TJPF_XRGB;
    tjhandle handle = tjInitCompress();
    if (!handle)
        return {};
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // bytesPerLine is passed as the pitch, so row padding of the QImage is skipped; chroma is
    // subsampled 4:2:0.
    const int rc = tjCompress2(handle, image.constBits(), image.width(), int(image.bytesPerLine()), image.height(),
                               format, &out, &size, TJSAMP_420, quality, 0);
    // On failure bytes stays empty, the APP0 check below does nothing, and writePhoto reports the
    // empty result.
    QByteArray bytes = rc == 0 ? QByteArray(reinterpret_cast<const char*>(out), qsizetype(size)) : QByteArray();
    tjFree(out);
    tjDestroy(handle);
    // Cameras write EXIF, not JFIF: drop the APP0 segment the compressor adds.
    if (bytes.size() > 6 && quint8(bytes[2]) == 0xFF && quint8(bytes[3]) == 0xE0) {
        // Bytes 0–1 are SOI. The length at 4–5 counts itself but not the FF E0 marker, so removing
        // 2 + length bytes from offset 2 drops the whole segment: a length of 16 removes bytes 2
        // to 19.
        const int length = (quint8(bytes[4]) << 8) | quint8(bytes[5]);
        bytes.remove(2, 2 + length);
    }
    return bytes;
}

// Low byte first: 42 becomes 2A 00.
void le16(QByteArray& b, quint32 v)
{
    b += char(v & 0xFF);
    b += char((v >> 8) & 0xFF);
}

void le32(QByteArray& b, quint32 v)
{
    le16(b, v & 0xFFFF);
    le16(b, v >> 16);
}

// One IFD entry whose value fits the 4-byte field (SHORT = 3, LONG = 4).
void entry(QByteArray& b, quint16 tag, quint16 type, quint32 value)
{
    // A 12-byte entry: tag, type, a count of 1, then the 4-byte value field.
    le16(b, tag);
    le16(b, type);
    le32(b, 1);
    // A SHORT sits in the first two bytes of the field, padded with zeros.
    if (type == 3) {
        le16(b, value);
        le16(b, 0);
    } else {
        le32(b, value);
    }
}

// APP1 "Exif": little-endian TIFF, IFD0 with the orientation, and when a
// thumbnail is given IFD1 pointing at it (JPEGInterchangeFormat and its length).
QByteArray exifSegment(int orientation, const QByteArray& thumbnail)
{
    // Offsets count from the "II" byte. The 8-byte header puts IFD0 at 8. IFD0 takes 2 + 12 + 4 =
    // 18 bytes, so IFD1 sits at 26. IFD1 takes 2 + 3 × 12 + 4 = 42 bytes, so the thumbnail starts
    // at 68. Adding an entry to either IFD moves these offsets.
    constexpr quint32 ifd0 = 8, ifd1 = ifd0 + 2 + 12 + 4, thumbAt = ifd1 + 2 + 3 * 12 + 4;
    QByteArray tiff("II");
    le16(tiff, 42);
    le32(tiff, ifd0);
    le16(tiff, 1);
    entry(tiff, 0x0112, 3, quint32(orientation));
    // IFD0's next-IFD link: 0 ends the chain when there is no thumbnail.
    le32(tiff, thumbnail.isEmpty() ? 0 : ifd1);
    if (!thumbnail.isEmpty()) {
        le16(tiff, 3);
        entry(tiff, 0x0103, 3, 6);  // compression: JPEG
        entry(tiff, 0x0201, 4, thumbAt);
        entry(tiff, 0x0202, 4, quint32(thumbnail.size()));
        le32(tiff, 0);
        // The thumbnail must follow IFD1 directly so that it lands at thumbAt.
        tiff += thumbnail;
    }
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xFF\xE1", 2);
    // The length is big-endian and counts the payload plus its own two bytes, not the FF E1
    // marker.
    const int length = int(payload.size()) + 2;
    segment += char(length >> 8);
    segment += char(length & 0xFF);
    return segment + payload;
}

bool writePhoto(const PhotoJob& job, QString* error)
{
    // error must be non-null; every failing path writes through it.
    const QImage image = paintPhoto(job.seed);
    QByteArray jpeg = compress(image, kQuality);
    if (jpeg.isEmpty()) {
        *error = QStringLiteral("JPEG compression failed for %1").arg(job.path);
        return false;
    }
    QByteArray thumbnail;
    if (job.thumbnail)
        thumbnail = compress(image.scaled(160, 120, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), 80);
    // Orientation-1 photos without a thumbnail get no APP1. Otherwise it goes at offset 2, right
    // after SOI, where compress removed APP0.
    if (job.orientation != 1 || job.thumbnail)
        jpeg.insert(2, exifSegment(job.orientation, thumbnail));

    // A half-written photo keeps the .part name and never matches stampValid's *.jpg count.
    const QString temporary = job.path + QStringLiteral(".part");
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size()) {
        *error = QStringLiteral("cannot write %1: %2").arg(temporary, file.errorString());
        return false;
    }
    file.close();
    // QFile::rename does not replace an existing file, so the old photo is removed first.
    QFile::remove(job.path);
    if (!QFile::rename(temporary, job.path)) {
        *error = QStringLiteral("cannot rename %1").arg(temporary);
        return false;
    }
    return true;
}

// The data counts as present only when the stamp equals kStamp exactly, each folder holds exactly
// its number of .jpg files, and folder "1" exists. Any miss makes ensurePhotoSet regenerate
// everything.
bool stampValid(const QString& dataDir, const QString& program)
{
    QFile stamp(dataDir + QStringLiteral("/stamp.txt"));
    if (!stamp.open(QIODevice::ReadOnly) || stamp.readAll() != kStamp)
        return false;
    for (const PhotoFolder& f : photoFolders()) {
        const QStringList jpegs = QDir(program + '/' + f.name).entryList({QStringLiteral("*.jpg")}, QDir::Files);
        if (jpegs.size() != f.photos)
            return false;
    }
    return QDir(program + QStringLiteral("/1")).exists();
}

}  // namespace

const std::vector<PhotoFolder>& photoFolders()
{
    // Built once on the first call and shared afterwards. The order of the entries sets the order
    // of generation and of the folder seeds.
    static const std::vector<PhotoFolder> folders = {
        {QStringLiteral("big198"), 198, QStringLiteral("18 X 22"), 18 * 22},
        {QStringLiteral("mid30"), 30, QStringLiteral("6 X 8"), 6 * 8},
        {QStringLiteral("small8"), 8, QStringLiteral("2 X 2"), 2 * 2},
    };
    return folders;
}

void restoreSettings(const QString& programFolder)
{
    // Only the files of the common folder are removed; subfolders stay.
    QDir common(programFolder + QStringLiteral("/1"));
    for (const QString& name : common.entryList(QDir::Files))
        common.remove(name);
    for (const PhotoFolder& f : photoFolders()) {
        const QString dir = programFolder + '/' + f.name;
        QFile ini(dir + QStringLiteral("/sys.ini"));
        // A sys.ini that reads back unchanged is left untouched. A missing or differing file is
        // truncated and written again.
        if (!ini.open(QIODevice::ReadOnly) || ini.readAll() != settingsText(f)) {
            ini.close();
            if (ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
                ini.write(settingsText(f));
        }
        // Per-size settings or records the game may have written.
        for (const QString& name : QDir(dir).entryList({QStringLiteral("*.ini")}, QDir::Files))
            if (name != QLatin1String("sys.ini"))
                QFile::remove(dir + '/' + name);
    }
}

QString ensurePhotoSet(const QString& dataDir, QString* error)
{
    const QString program = QDir(dataDir).absoluteFilePath(QStringLiteral("program"));
    if (stampValid(dataDir, program)) {
        restoreSettings(program);
        return program;
    }

    // The stamp is removed first and written only at the very end. A generation that stops
    // half-way therefore leaves no stamp and is redone on the next call.
    QFile::remove(dataDir + QStringLiteral("/stamp.txt"));
    QDir(program).removeRecursively();
    if (!QDir().mkpath(program + QStringLiteral("/1"))) {
        *error = QStringLiteral("cannot create %1").arg(program);
        return {};
    }
    std::vector<PhotoJob> jobs;
    quint32 folderSeed = 1;
    for (const PhotoFolder& f : photoFolders()) {
        const QString dir = program + '/' + f.name;
        QDir().mkpath(dir);
        // Folder seeds chain: 1 becomes 8919 for big198, then 8919 × 7919 + 1000 for mid30,
        // wrapping modulo 2^32.
        folderSeed = folderSeed * 7919 + 1000;
        for (int i = 0; i < f.photos; ++i) {
            PhotoJob job;
            job.path = QStringLiteral("%1/IMG_%2.jpg").arg(dir).arg(1001 + i);
            // For the first photo of big198: 8919 × 100003 + 0 × 7 + 11 = 891,926,768.
            job.seed = folderSeed * 100003u + quint32(i) * 7u + 11u;
            // Half carry a thumbnail; a quarter are portrait shots, spread
            // over both halves.
            job.thumbnail = i % 2 == 0;
            // By i % 4: 0 is orientation 1 with a thumbnail, 1 is orientation 6 without, 2 is
            // orientation 8 with, and 3 is orientation 1 without.
            job.orientation = i % 4 == 1 ? 6 : i % 4 == 2 ? 8 : 1;
            jobs.push_back(job);
        }
    }
    restoreSettings(program);

    // hardware_concurrency may report 0, hence the floor of 1.
    const int threads = std::max(1, int(std::thread::hardware_concurrency()));
    std::printf("Generating %zu photos (%dx%d, quality %d) into %s on %d threads; this runs once.\n", jobs.size(),
                kWidth, kHeight, kQuality, qPrintable(program), threads);
    std::fflush(stdout);
    QElapsedTimer clock;
    clock.start();
    // Each atomic fetch-and-increment of next hands one job index to exactly one thread.
    std::atomic<size_t> next{0};
    std::atomic<int> done{0};
    std::mutex lock;
    QString firstError;
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            for (size_t k; (k = next++) < jobs.size();) {
                QString e;
                if (!writePhoto(jobs[k], &e)) {
                    std::lock_guard<std::mutex> guard(lock);
                    // Only the first error is kept. Setting next to jobs.size() makes every other
                    // thread stop after the job it holds.
                    if (firstError.isEmpty())
                        firstError = e;
                    next = jobs.size();
                    return;
                }
                // With 236 jobs, progress prints at 20, 40, …, 220 and 236. The lock keeps lines
                // from different threads apart.
                const int n = ++done;
                if (n % 20 == 0 || n == int(jobs.size())) {
                    std::lock_guard<std::mutex> guard(lock);
                    std::printf("  %d/%zu photos, %.0f s\n", n, jobs.size(), clock.elapsed() / 1000.0);
                    std::fflush(stdout);
                }
            }
        });
    }
    // Joining also makes firstError, written under the lock, visible here.
    for (std::thread& t : pool)
        t.join();
    if (!firstError.isEmpty()) {
        *error = firstError;
        return {};
    }
    QFile stamp(dataDir + QStringLiteral("/stamp.txt"));
    // write(kStamp) writes the text without its terminating zero, matching what stampValid reads
    // back.
    if (!stamp.open(QIODevice::WriteOnly) || stamp.write(kStamp) < 0) {
        *error = QStringLiteral("cannot write %1").arg(stamp.fileName());
        return {};
    }
    return program;
}

}  // namespace zk::bench
