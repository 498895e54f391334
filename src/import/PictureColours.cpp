// 256-colour reduction of added pictures.
#include "import/PictureColours.h"

#include "output/DocumentGifExport.h"
#include "output/gif/ColourReduction.h"

namespace tessaly {

QImage reduceTo256Colours(const QImage& picture, std::optional<RgbTriple> transparentKey)
{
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
        if (key && int(reduced.image.indices[i]) == reduced.transparentIndex)
            c = *key;
        out.pixels[3 * i] = c.r;
        out.pixels[3 * i + 1] = c.g;
        out.pixels[3 * i + 2] = c.b;
    }
    return toQImage(out);
}

} // namespace tessaly
