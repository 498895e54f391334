// See-through pixels of frame pictures (see the header).
#include "document/SeeThrough.h"

namespace tessaly {

namespace {

// Gives 32-bit pixels with unpremultiplied alpha, so scan lines can be read as QRgb. An ARGB32
// picture comes back sharing its pixels with the argument.
QImage straightArgb(const QImage& picture)
{
    return picture.format() == QImage::Format_ARGB32 ? picture : picture.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

bool hasSeeThroughPixels(const QImage& picture)
{
    if (!picture.hasAlphaChannel())
        return false;
    const QImage argb = straightArgb(picture);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        // The test is against 255, not kSeeThroughAlpha: one pixel of alpha 200 makes the picture
        // count, though drawnOver treats that pixel as covering.
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return true;
    }
    return false;
}

QImage asFramePicture(const QImage& picture)
{
    if (picture.isNull())
        return picture;
    if (hasSeeThroughPixels(picture))
        return straightArgb(picture);
    // A conversion of straight ARGB to 24 bits keeps every colour of an
    // opaque picture.
    return picture.format() == QImage::Format_RGB888 ? picture : picture.convertToFormat(QImage::Format_RGB888);
}

qsizetype makeColourSeeThrough(QImage& picture, QRgb colour)
{
    // With the alpha cleared, the value serves both as the key to compare with and as the fully
    // see-through pixel to write: 0xFF00FF00 becomes 0x0000FF00.
    colour &= 0x00FFFFFFu;
    QImage argb = straightArgb(picture);
    qsizetype changed = 0;
    // Counting first, through constScanLine, leaves `picture` and its format untouched when
    // nothing matches. Matching pixels already at alpha 0 are not counted.
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            changed += (line[x] & 0x00FFFFFFu) == colour && qAlpha(line[x]) != 0;
    }
    if (changed == 0)
        return 0;
    for (int y = 0; y < argb.height(); ++y) {
        // The non-const scanLine detaches shared pixels, so other copies of the picture keep
        // theirs.
        auto* line = reinterpret_cast<QRgb*>(argb.scanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if ((line[x] & 0x00FFFFFFu) == colour)
                line[x] = colour;
    }
    picture = argb;
    return changed;
}

QImage filledSeeThrough(const QImage& picture, QRgb colour)
{
    if (!picture.hasAlphaChannel())
        return picture;
    QImage argb = straightArgb(picture).copy();
    for (int y = 0; y < argb.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(argb.scanLine(y));
        // With white as `colour`, 0x7F102030 (alpha 127) becomes 0xFFFFFFFF and 0x80102030 (alpha
        // 128) becomes 0xFF102030.
        for (int x = 0; x < argb.width(); ++x)
            line[x] = qAlpha(line[x]) < kSeeThroughAlpha ? (colour | 0xFF000000u) : (line[x] | 0xFF000000u);
    }
    return argb.convertToFormat(QImage::Format_RGB888);
}

QImage drawnOver(const QImage& picture, const QImage& backdrop)
{
    if (!picture.hasAlphaChannel() || picture.isNull())
        return picture;
    QImage out = straightArgb(picture).copy();
    const QImage under = backdrop.isNull() ? QImage() : straightArgb(backdrop);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        // Below the backdrop's last row, or with a null backdrop, `below` is null and belowWidth
        // 0, so the x test fails before `below` is read.
        const auto* below = y < under.height() ? reinterpret_cast<const QRgb*>(under.constScanLine(y)) : nullptr;
        const int belowWidth = below ? under.width() : 0;
        for (int x = 0; x < out.width(); ++x) {
            // Results have alpha 255 or 0 only. A pixel with nothing to show keeps its colour
            // bits: 0x40102030 becomes 0x00102030.
            if (qAlpha(line[x]) >= kSeeThroughAlpha)
                line[x] |= 0xFF000000u;
            else if (x < belowWidth && qAlpha(below[x]) >= kSeeThroughAlpha)
                line[x] = below[x] | 0xFF000000u;
            else
                line[x] &= 0x00FFFFFFu;
        }
    }
    return out;
}

} // namespace tessaly
