// Colour reduction of added pictures.
#include "import/PictureColours.h"

#include "document/AnimationDocument.h"
#include "document/SeeThrough.h"
#include "output/DocumentGifExport.h"
#include "output/FramePixels.h"
#include "output/gif/ColourReduction.h"
#include "output/gif/FramePalettes.h"

#include <new>
#include <vector>

namespace tessaly {

namespace {

// `picture`'s alpha put back on the reduced colours.
QImage withAlphaOf(const QImage& colours, const QImage& picture)
{
    // Both images are brought to ARGB32 so that their scan lines can be read as rows of QRgb. The
    // loops run over the size of `colours`, so `picture` must be at least as wide and as high.
    QImage out = colours.convertToFormat(QImage::Format_ARGB32);
    const QImage alpha = picture.format() == QImage::Format_ARGB32 ? picture
                                                                    : picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        const auto* a = reinterpret_cast<const QRgb*>(alpha.constScanLine(y));
        // A pixel below the threshold is copied whole from `picture`, hidden colour included. The
        // others take the reduced colour and keep their old alpha.
        for (int x = 0; x < out.width(); ++x)
            row[x] = qAlpha(a[x]) < kSeeThroughAlpha ? a[x]
                                                      : qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]), qAlpha(a[x]));
    }
    return out;
}

} // namespace

QImage reduceTo256Colours(const QImage& picture)
{
    if (picture.isNull())
        return picture;
    gif::ReductionSettings settings;
    settings.method = gif::ColourReduction::None; // exact when it already fits
    settings.dither = gif::DitherMode::Nearest;
    // This choice decides both how the pixels reach reduceColours and, at the end, whether the
    // result carries alpha.
    const bool seeThrough = hasSeeThroughPixels(picture);
    gif::ReducedImage reduced;
    gif::RgbImage rgb;
    if (!seeThrough) {
        rgb = toRgbImage(picture);
        reduced = gif::reduceColours(rgb, settings);
    } else {
        // Straight from the ARGB pixels, so the hidden colours do not blend in.
        const QImage argb = picture.format() == QImage::Format_ARGB32 ? picture
                                                                       : picture.convertToFormat(QImage::Format_ARGB32);
        rgb = gif::RgbImage(argb.width(), argb.height());
        // The mask holds one byte per pixel in row order, at y * width + x: 1 for a hidden pixel,
        // 0 for a visible one. In a picture 10 wide, pixel (3, 2) is entry 23.
        std::vector<uint8_t> mask(size_t(argb.width()) * size_t(argb.height()));
        for (int y = 0; y < argb.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < argb.width(); ++x) {
                rgb.set(x, y, gif::Rgb{uint8_t(qRed(line[x])), uint8_t(qGreen(line[x])), uint8_t(qBlue(line[x]))});
                mask[size_t(y) * size_t(argb.width()) + size_t(x)] = qAlpha(line[x]) < kSeeThroughAlpha;
            }
        }
        reduced = gif::reduceColours(rgb, settings, mask, gif::Rgb{255, 255, 255});
    }
    // The reduction yields palette indexes, so they are expanded to three bytes per pixel here:
    // pixel 2 fills bytes 6, 7 and 8.
    gif::RgbImage out(rgb.width, rgb.height);
    for (size_t i = 0; i < reduced.image.indices.size(); ++i) {
        const gif::Rgb c = reduced.image.palette[reduced.image.indices[i]];
        out.pixels[3 * i] = c.r;
        out.pixels[3 * i + 1] = c.g;
        out.pixels[3 * i + 2] = c.b;
    }
    return seeThrough ? withAlphaOf(toQImage(out), picture) : toQImage(out);
}

QImage addedFramePicture(const QImage& picture)
{
    if (picture.isNull() || !picture.hasAlphaChannel())
        return asFramePicture(picture);
    QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    // The picture was not null, so a null result means that the conversion could not get its
    // memory. Without the throw the loop would run over no lines and an empty picture would be
    // passed on as a frame.
    if (argb.isNull())
        throw std::bad_alloc();
    for (int y = 0; y < argb.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(argb.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb c = line[x];
            const int a = qAlpha(c);
            if (a < kSeeThroughAlpha) {
                // Clears the alpha byte and keeps the colour: a hidden 0x01FF8040 becomes
                // 0x00FF8040.
                line[x] = c & 0x00FFFFFFu;
                continue;
            }
            // Translucent areas over white, as a 24-bit frame always showed them.
            auto overWhite = [a](int v) { return (v * a + 255 * (255 - a) + 127) / 255; };
            // Adding 127 before the division rounds to the nearest value. For v = 100 and a = 128
            // the sum is 12800 + 32385 + 127 = 45312, which gives 177; with a = 255 the value
            // stays as it was. qRgb then makes the pixel opaque.
            line[x] = qRgb(overWhite(qRed(c)), overWhite(qGreen(c)), overWhite(qBlue(c)));
        }
    }
    return asFramePicture(argb);
}

FramesColourChoice reduceFramesColours(AnimationDocument& document, int first, int colours, gif::DitherMode dither)
{
    FramesColourChoice choice;
    // A start outside the document changes nothing and returns the default choice: not shared,
    // both errors 0.
    if (first < 0 || first >= document.frameCount())
        return choice;
    // The two lists run in step, entry k belonging to frame first + k. They are filled before any
    // frame is changed, because one palette for all the frames needs all their pixels.
    std::vector<gif::RgbImage> pictures;
    std::vector<std::optional<gif::Rgb>> transparent;
    for (int i = first; i < document.frameCount(); ++i) {
        FramePixels pixels = framePixelsForGif(document.picture(i), document.params(i));
        pictures.push_back(std::move(pixels.picture));
        transparent.push_back(pixels.transparentColour);
    }
    const gif::FramePalettesResult reduced = gif::reduceFramesTogether(pictures, transparent, colours, dither);
    choice.shared = reduced.shared;
    choice.sharedError = reduced.sharedError;
    choice.ownError = reduced.ownError;
    for (size_t k = 0; k < reduced.frames.size(); ++k) {
        // With first = 3, entry 2 of the result is frame 5.
        const int i = first + int(k);
        const gif::ReducedImage& r = reduced.frames[k];
        gif::RgbImage rgb(r.image.width, r.image.height);
        for (size_t p = 0; p < r.image.indices.size(); ++p) {
            const gif::Rgb c = r.image.palette[r.image.indices[p]];
            rgb.pixels[3 * p] = c.r;
            rgb.pixels[3 * p + 1] = c.g;
            rgb.pixels[3 * p + 2] = c.b;
        }
        // The old picture supplies the alpha, so the new one is finished before the layer is
        // touched.
        const QImage& before = document.picture(i);
        // See-through pixels stay see-through: the new colours under the old alpha.
        const QImage picture = hasSeeThroughPixels(before) ? withAlphaOf(toQImage(rgb), before) : toQImage(rgb);
        // The reduced picture takes the place of the layer's objects and bitmap, and the strip is
        // flattened last so that it follows the new layer.
        document.layer(i).objects().clear();
        document.layer(i).setBitmapWithAlpha(picture);
        document.flattenFrameToStrip(i);
    }
    return choice;
}

} // namespace tessaly
