// Error-diffusion dithering of RGB and grey pictures onto a palette.
#pragma once

#include "output/gif/PaletteLookup.h"
#include "output/gif/PixelBuffers.h"

#include <cstdint>
#include <vector>

namespace tessaly::gif {

// The dither modes as the save options number them.
enum class DitherMode : uint8_t {
    Nearest = 0,
    FloydSteinberg = 1,
    Stucki = 2,
    Sierra = 3,
    JarvisJudiceNinke = 4,
    StevensonArce = 5,
    Burkes = 6,
};

// Maps 0..6 to a dither mode; anything else is Nearest.
DitherMode ditherModeFromIndex(int index);

// Maps every pixel of `image` to an index of `palette` (1..256 entries),
// spreading the rounding error to unvisited neighbours with the kernel of
// `mode`. Pixels with a non-zero `transparentMask` byte (may be null) get
// `transparentIndex` and neither take nor pass on any error. `out` receives
// width * height indices.
void ditherRgb(const RgbImage& image, const uint8_t* transparentMask, uint8_t transparentIndex,
    const std::vector<Rgb>& palette, DitherMode mode, std::vector<uint8_t>& out);

// The same with a lookup made for `palette` and kept across pictures, so its
// search structures are built once. Diffused colours take the entry nearest
// their 8x8x8 block's centre unless `exact` asks for the nearest entry itself
// (slower, a little less noise).
void ditherRgb(const RgbImage& image, const uint8_t* transparentMask, uint8_t transparentIndex,
    const std::vector<Rgb>& palette, PaletteLookup& lookup, DitherMode mode, std::vector<uint8_t>& out,
    bool exact = false);

// The same for a grey picture (one byte per pixel, `width * height`) onto a
// set of grey levels (1..256 entries).
void ditherGrey(const uint8_t* grey, int width, int height, const uint8_t* transparentMask,
    uint8_t transparentIndex, const std::vector<uint8_t>& levels, DitherMode mode,
    std::vector<uint8_t>& out);

} // namespace tessaly::gif
