// Strip picture → GIF frame pixels and transparent colour.
#include "output/FramePixels.h"

#include "output/DocumentGifExport.h"

#include <vector>

namespace tessaly {

namespace {

uint32_t key(gif::Rgb c) { return (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b; }

QImage straightArgb(const QImage& picture)
{
    return picture.format() == QImage::Format_ARGB32 ? picture : picture.convertToFormat(QImage::Format_ARGB32);
}

bool hasSeeThrough(const QImage& argb)
{
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) < kSeeThroughAlpha)
                return true;
    }
    return false;
}

} // namespace

gif::Rgb unusedOpaqueColour(const QImage& picture, gif::Rgb start)
{
    const QImage argb = straightArgb(picture);
    // One bit per 24-bit colour: 2 MB whatever the picture's size.
    std::vector<uint64_t> used((1u << 24) / 64, 0);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) < kSeeThroughAlpha)
                continue;
            const uint32_t c = line[x] & 0xFFFFFF;
            used[c >> 6] |= uint64_t(1) << (c & 63);
        }
    }
    const uint32_t first = key(start);
    for (uint32_t n = 0; n < (1u << 24); ++n) {
        const uint32_t c = (first + n) & 0xFFFFFF;
        if (!(used[c >> 6] & (uint64_t(1) << (c & 63))))
            return gif::Rgb{uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)};
    }
    return start;
}

FramePixels framePixelsForGif(const QImage& picture, const FrameParams& params)
{
    FramePixels out;
    if (params.GIF_FlagTranspColor)
        out.transparentColour = gif::Rgb{params.GIF_TranspColor.red, params.GIF_TranspColor.green,
                                         params.GIF_TranspColor.blue};
    if (!picture.hasAlphaChannel()) {
        out.picture = toRgbImage(picture);
        return out;
    }
    // Read straight from the ARGB pixels: a format conversion may blend
    // the colour of see-through pixels away.
    const QImage argb = straightArgb(picture);
    out.picture = gif::RgbImage(argb.width(), argb.height());
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            out.picture.set(x, y, gif::Rgb{uint8_t(qRed(line[x])), uint8_t(qGreen(line[x])), uint8_t(qBlue(line[x]))});
    }
    if (!hasSeeThrough(argb))
        return out;
    // Transparency off: the frame's own transparent colour is the first
    // choice, kept only when no visible pixel has it.
    if (!out.transparentColour)
        out.transparentColour = unusedOpaqueColour(
            argb, gif::Rgb{params.GIF_TranspColor.red, params.GIF_TranspColor.green, params.GIF_TranspColor.blue});
    const gif::Rgb t = *out.transparentColour;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) < kSeeThroughAlpha)
                out.picture.set(x, y, t);
    }
    return out;
}

} // namespace tessaly
