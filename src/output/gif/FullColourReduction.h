// The writer's reduction of a 24-bit frame to one palette: exact when the
// frame has few enough colours, else the median cut (or, when asked for,
// the histogram method).
#pragma once

#include "output/gif/HistogramReducer.h"
#include "output/gif/PixelBuffers.h"

#include <cstdint>
#include <optional>

namespace tessaly::gif {

enum class FullColourMethod : uint8_t {
    MedianCut, // median cut with k-means refinement, nearest colour
    Histogram, // the most frequent colours of a coarsening histogram
};

// A frame whose visible colours fit the palette (256, or 255 beside a
// transparent entry) is taken exactly by `histogram`, as is every frame with
// the Histogram method. A frame with more colours gets a median-cut palette
// and each pixel its nearest entry. Either way the result keeps the
// histogram method's shape: 256 entries, unused ones grey 128; the
// transparent colour's own entry follows the visible ones, and a visible
// entry equal to that colour is moved by one step in blue.
HistogramResult reduceFrameColours(HistogramReducer& histogram, const RgbImage& image,
    std::optional<Rgb> transparent, FullColourMethod method = FullColourMethod::MedianCut);

} // namespace tessaly::gif
