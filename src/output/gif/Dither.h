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

// How error diffusion picks entries and passes error on. The default is the
// classic kernel: diffused colours take the entry nearest their 8x8x8
// block's centre and the whole error travels.
struct DiffusionStyle {
    bool exactNearest = false; // the nearest entry itself (slower, less noise)
    int clamp = 0;             // > 0: error per channel bounded to +-clamp before it is spread
    int sixteenths = 16;       // the share of the error spread, in sixteenths
};

// Full-colour pictures on a palette of their own: exact look-ups, and error
// spread at 7/8, so that small errors die out instead of adding noise to
// areas the palette already fits (a higher PSNR; coarse palettes are still
// dithered, as the rest adds up).
inline constexpr DiffusionStyle kDampedDiffusion{true, 0, 14};

// The same with a lookup made for `palette` and kept across pictures, so its
// search structures are built once.
void ditherRgb(const RgbImage& image, const uint8_t* transparentMask, uint8_t transparentIndex,
    const std::vector<Rgb>& palette, PaletteLookup& lookup, DitherMode mode, std::vector<uint8_t>& out,
    const DiffusionStyle& style = {});

// The same for a grey picture (one byte per pixel, `width * height`) onto a
// set of grey levels (1..256 entries).
void ditherGrey(const uint8_t* grey, int width, int height, const uint8_t* transparentMask,
    uint8_t transparentIndex, const std::vector<uint8_t>& levels, DitherMode mode,
    std::vector<uint8_t>& out);

} // namespace tessaly::gif
