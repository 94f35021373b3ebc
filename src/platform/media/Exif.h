// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The small part of a JPEG header the picture decoder needs: the orientation
// a camera records instead of rotating the pixels, the small preview it keeps
// in the EXIF block, and the picture's stored size. Every offset in the data
// is checked against its bounds, so a damaged or hostile file only loses its
// orientation or its preview.
#include <QByteArray>
#include <QImage>
#include <QSize>

namespace zk {

// What the segments before the first scan of a JPEG tell; `jpeg` may be
// just the start of the file.
struct JpegHeaderInfo {
    int orientation = 1;  // EXIF orientation 1..8; 1 when absent or damaged
    // The EXIF thumbnail (a JPEG of its own) as a byte range of `jpeg`, lying
    // inside its EXIF segment; thumbnailLength is 0 when there is none.
    qsizetype thumbnailOffset = 0;
    qsizetype thumbnailLength = 0;
    QSize frame;             // the stored (unturned) size; invalid until its header is seen
    bool reachedScan = false; // the walk got to the first scan: nothing more to learn
    bool cutShort = false;    // the walk ran off the end of `jpeg`: more bytes would tell more
};

JpegHeaderInfo scanJpegHeader(const QByteArray& jpeg);

// The EXIF orientation (1..8) of a JPEG file held in memory; 1 (as stored)
// when the file has no EXIF block, or when it is damaged or out of range.
// Looks only at the segments before the first scan.
int jpegExifOrientation(const QByteArray& jpeg);

// True for the orientations 5..8, which turn the picture by a quarter, so
// that the upright width is the stored height.
bool orientationSwapsSides(int orientation);

// `image` turned and mirrored so that a picture stored with `orientation`
// stands upright. Values outside 1..8 leave it unchanged.
QImage applyExifOrientation(QImage image, int orientation);

}  // namespace zk
