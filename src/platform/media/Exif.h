#pragma once
// The small part of EXIF the picture decoder needs: the orientation a camera
// records instead of rotating the pixels. Every offset in the data is checked
// against its bounds, so a damaged or hostile file only loses its orientation.
#include <QByteArray>
#include <QImage>

namespace zk {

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
