// Strip picture → GIF frame pixels and transparent colour.
#include "output/FramePixels.h"

#include "output/DocumentGifExport.h"

#include <cstring>
#include <vector>

namespace tessaly {

namespace {

// Packs a colour as 0xRRGGBB, the same layout as the low 24 bits of a QRgb, so the result can
// index the bit table directly: (255, 128, 0) gives 0xFF8000.
uint32_t key(gif::Rgb c) { return (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b; }

// Premultiplied formats store colours scaled by alpha; ARGB32 holds them unscaled, so they can be
// compared with a GIF colour.
QImage straightArgb(const QImage& picture)
{
    return picture.format() == QImage::Format_ARGB32 ? picture : picture.convertToFormat(QImage::Format_ARGB32);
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
            // See-through pixels do not claim their colour, since it is not shown.
            if (qAlpha(line[x]) < kSeeThroughAlpha)
                continue;
            const uint32_t c = line[x] & 0xFFFFFF;
            // The upper bits pick the 64-bit word and the lower six the bit: colour 65 is bit 1 of
            // word 1.
            used[c >> 6] |= uint64_t(1) << (c & 63);
        }
    }
    const uint32_t first = key(start);
    for (uint32_t n = 0; n < (1u << 24); ++n) {
        // The mask wraps the search, so after 0xFFFFFF comes 0x000000.
        const uint32_t c = (first + n) & 0xFFFFFF;
        if (!(used[c >> 6] & (uint64_t(1) << (c & 63))))
            return gif::Rgb{uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)};
    }
    return start;
}

FramePixels framePixelsForGif(const QImage& picture, const FrameParams& params)
{
    FramePixels out;
    framePixelsForGif(picture, params, out);
    return out;
}

void framePixelsForGif(const QImage& picture, const FrameParams& params, FramePixels& out)
{
    // The buffer may still hold the previous frame's colour, and the early returns below rely on
    // it being empty to mean no transparency.
    out.transparentColour.reset();
    const gif::Rgb wanted{params.GIF_TranspColor.red, params.GIF_TranspColor.green, params.GIF_TranspColor.blue};
    // Every pixel is written below, so a buffer of the right size is reused
    // as it is.
    gif::RgbImage& rgb = out.picture;
    rgb.width = picture.width();
    rgb.height = picture.height();
    rgb.pixels.resize(size_t(rgb.width) * size_t(rgb.height) * 3);
    const size_t row = 3 * size_t(rgb.width);
    bool wantedShown = false;
    if (!picture.hasAlphaChannel()) {
        const QImage source = picture.format() == QImage::Format_RGB888
            ? picture
            : picture.convertToFormat(QImage::Format_RGB888);
        // Copied row by row because QImage pads its scan lines to four bytes and this buffer does
        // not: a width of 5 takes 15 bytes here and 16 there.
        for (int y = 0; y < rgb.height; ++y)
            std::memcpy(&rgb.pixels[row * size_t(y)], source.constScanLine(y), row);
        if (!params.GIF_FlagTranspColor)
            return;
        for (size_t i = 0; i < rgb.pixels.size() && !wantedShown; i += 3)
            wantedShown = rgb.pixels[i] == wanted.r && rgb.pixels[i + 1] == wanted.g && rgb.pixels[i + 2] == wanted.b;
        // If the wanted colour is 0x0000FF and a pixel shows it, the search moves on to 0x000100,
        // provided that one is free.
        out.transparentColour = wantedShown ? unusedOpaqueColour(source, wanted) : wanted;
        return;
    }
    // Read straight from the ARGB pixels: a format conversion may blend
    // the colour of see-through pixels away.
    const QImage argb = straightArgb(picture);
    // qRgb sets alpha to 255; masking it off leaves a comparison of colour alone.
    const QRgb wantedRgb = qRgb(wanted.r, wanted.g, wanted.b) & 0xFFFFFFu;
    bool seeThrough = false;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        uint8_t* dst = &rgb.pixels[row * size_t(y)];
        for (int x = 0; x < argb.width(); ++x, dst += 3) {
            const QRgb c = line[x];
            dst[0] = uint8_t(qRed(c));
            dst[1] = uint8_t(qGreen(c));
            dst[2] = uint8_t(qBlue(c));
            if (qAlpha(c) < kSeeThroughAlpha)
                seeThrough = true;
            else if ((c & 0xFFFFFFu) == wantedRgb)
                wantedShown = true;
        }
    }
    // A see-through pixel needs a transparent colour even when the frame's flag is off.
    if (!seeThrough && !params.GIF_FlagTranspColor)
        return;
    const gif::Rgb t = wantedShown ? unusedOpaqueColour(argb, wanted) : wanted;
    out.transparentColour = t;
    if (!seeThrough)
        return;
    // The transparent colour is known only after the full scan above, so see-through pixels are
    // repainted in a second pass. Without it they would keep their hidden colours and show up as
    // opaque.
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) < kSeeThroughAlpha)
                rgb.set(x, y, t);
    }
}

} // namespace tessaly
