// Choice between the exact, the histogram and the median-cut reduction of a
// frame for the writer.
#include "output/gif/FullColourReduction.h"

#include "output/gif/ColourReduction.h"

#include <algorithm>

namespace tessaly::gif {

// Runs the histogram reduction on every frame first, returns that result when it lost nothing or
// was asked for, and otherwise reduces the image again by median cut and reshapes the outcome to
// match.
HistogramResult reduceFrameColours(HistogramReducer& histogram, const RgbImage& image,
    std::optional<Rgb> transparent, FullColourMethod method)
{
    HistogramResult exact = histogram.reduce(image, transparent);
    const size_t capacity = transparent ? 255 : 256;
    // Full masks mean no colour bits were dropped; 256 distinct colours pass without transparency
    // but fail beside it, where the capacity is 255.
    const bool lossless = exact.maskRed == 255 && exact.maskGreen == 255 && exact.maskBlue == 255
        && exact.distinctColors <= capacity;
    exact.exact = lossless;
    if (lossless || method == FullColourMethod::Histogram)
        return exact;

    ReducedImage reduced = reduceColours(image, ReductionSettings{ColourReduction::None, 8, DitherMode::Nearest},
        transparent);
    HistogramResult out;
    out.exact = false;
    out.distinctColors = exact.distinctColors;
    out.image = std::move(reduced.image);
    std::vector<Rgb>& palette = out.image.palette;
    if (transparent && reduced.transparentIndex >= 0) {
        const size_t t = size_t(reduced.transparentIndex);
        // Stops before t so that the transparent entry itself is not moved; blue 255 steps down to
        // 254, as adding one would wrap to 0.
        for (size_t i = 0; i < t; ++i)
            if (palette[i] == *transparent)
                palette[i].b = palette[i].b < 255 ? uint8_t(palette[i].b + 1) : uint8_t(palette[i].b - 1);
        palette[t] = *transparent;
        out.transparentIndex = int(t);
    }
    palette.resize(256, Rgb{128, 128, 128});
    return out;
}

} // namespace tessaly::gif
