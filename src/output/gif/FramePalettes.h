// Reduction of several full-colour frames together: one palette over all of
// them when that loses hardly more than a palette of each frame's own.
#pragma once

#include "output/gif/ColourReduction.h"
#include "output/gif/Dither.h"
#include "output/gif/PixelBuffers.h"

#include <optional>
#include <vector>

namespace tessaly::gif {

// A shared palette is taken when its squared error over all frames is at
// most this factor times the error of per-frame palettes (0.25 dB).
inline constexpr double kSharedPaletteMargin = 1.06;

struct FramePalettesResult {
    // Per frame: the palette picture, with an entry of its own for the
    // frame's transparent colour (that colour itself; a visible entry equal
    // to it is moved by one step in blue), or transparentIndex -1.
    std::vector<ReducedImage> frames;
    bool shared = false;      // every frame has the same visible entries
    double sharedError = 0;   // squared error of the shared palette
    double ownError = 0;      // of each frame's own palette, summed
};

// Reduces every frame to at most `colours` (1..256) visible colours (255
// beside a transparent entry) with the median cut and `dither`. Pixels of a
// frame's transparent colour take its transparent entry. Frames whose
// colours fit keep them exactly. Throws std::invalid_argument when the
// colour count is outside 1..256, the lists differ in length or a picture's
// data does not match its size.
FramePalettesResult reduceFramesTogether(const std::vector<RgbImage>& frames,
    const std::vector<std::optional<Rgb>>& transparent, int colours, DitherMode dither,
    double margin = kSharedPaletteMargin);

} // namespace tessaly::gif
