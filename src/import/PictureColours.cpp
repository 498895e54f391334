// Colour reduction of added pictures.
#include "import/PictureColours.h"

#include "document/AnimationDocument.h"
#include "output/DocumentGifExport.h"
#include "output/FramePixels.h"
#include "output/gif/ColourReduction.h"
#include "output/gif/FramePalettes.h"

namespace tessaly {

// Pictures are turned into plain RGB, reduced to a palette with one index per pixel, and expanded
// back to RGB through that palette, so the result is an ordinary picture with few colours. One
// function does this for a single picture. The other does it for the last frames of a document,
// reducing them in one call and writing each result back into its frame. A transparent key or an
// old alpha channel is restored while the pixels are rebuilt.
QImage reduceTo256Colours(const QImage& picture, std::optional<RgbTriple> transparentKey)
{
    // A null picture comes back as it is, before any conversion needs its size or pixels.
    if (picture.isNull())
        return picture;
    const gif::RgbImage rgb = toRgbImage(picture);
    std::optional<gif::Rgb> key;
    if (transparentKey)
        key = gif::Rgb{transparentKey->red, transparentKey->green, transparentKey->blue};
    gif::ReductionSettings settings;
    settings.method = gif::ColourReduction::None; // exact when it already fits
    settings.dither = gif::DitherMode::Nearest;
    const gif::ReducedImage reduced = gif::reduceColours(rgb, settings, key);
    gif::RgbImage out(rgb.width, rgb.height);
    for (size_t i = 0; i < reduced.image.indices.size(); ++i) {
        gif::Rgb c = reduced.image.palette[reduced.image.indices[i]];
        // Pixels on the transparent index take the key itself rather than the palette entry, so a
        // later comparison with the key still finds them.
        if (key && int(reduced.image.indices[i]) == reduced.transparentIndex)
            c = *key;
        out.pixels[3 * i] = c.r;
        out.pixels[3 * i + 1] = c.g;
        out.pixels[3 * i + 2] = c.b;
    }
    return toQImage(out);
}

FramesColourChoice reduceFramesColours(AnimationDocument& document, int first, int colours, gif::DitherMode dither)
{
    FramesColourChoice choice;
    // A start outside the document, which includes an empty document, changes nothing and returns
    // the default choice with zero errors.
    if (first < 0 || first >= document.frameCount())
        return choice;
    // Gathered for the whole range first, because one palette over all the frames can only be
    // judged with every picture at hand.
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
        // Results are numbered from the first reduced frame: with `first` 2, result 1 belongs to
        // document frame 3.
        const int i = first + int(k);
        const gif::ReducedImage& r = reduced.frames[k];
        gif::RgbImage rgb(r.image.width, r.image.height);
        for (size_t p = 0; p < r.image.indices.size(); ++p) {
            const gif::Rgb c = r.image.palette[r.image.indices[p]];
            rgb.pixels[3 * p] = c.r;
            rgb.pixels[3 * p + 1] = c.g;
            rgb.pixels[3 * p + 2] = c.b;
        }
        QImage picture = toQImage(rgb);
        const QImage& before = document.picture(i);
        if (before.hasAlphaChannel()) {
            // Erased pixels stay erased: the new colours under the old alpha.
            QImage withAlpha = picture.convertToFormat(QImage::Format_ARGB32);
            const QImage alpha = before.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < withAlpha.height(); ++y) {
                auto* row = reinterpret_cast<QRgb*>(withAlpha.scanLine(y));
                const auto* a = reinterpret_cast<const QRgb*>(alpha.constScanLine(y));
                for (int x = 0; x < withAlpha.width(); ++x)
                    row[x] = qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]), qAlpha(a[x]));
            }
            picture = withAlpha;
        }
        document.layer(i).objects().clear();
        document.layer(i).setBitmap(picture);
        document.flattenFrameToStrip(i);
    }
    return choice;
}

} // namespace tessaly
