// Reduction of a 24-bit picture to a palette picture: octree quantisation,
// the four-grey palette, black and white, or a 256-level grey ramp, each with
// any of the dither modes. Transparent pixels keep a palette entry of their
// own.
#pragma once

#include "output/gif/Dither.h"
#include "output/gif/PixelBuffers.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tessaly::gif {

enum class ColourReduction : uint8_t {
    None,       // exact palette when the picture has few enough colours, else octree at 8 bits
    Quantize,   // octree, at most 2^bits colours
    FourGrey,   // black, 128, 192 and white grey
    Monochrome, // black and white
    Grey256,    // 256-level grey ramp
};

struct ReductionSettings {
    ColourReduction method = ColourReduction::Quantize;
    int bits = 8; // 1..8, used by Quantize
    DitherMode dither = DitherMode::Nearest;
};

struct ReducedImage {
    IndexedImage image;
    // Index of the entry reserved for transparent pixels, or -1. Its palette
    // colour is the requested transparent colour unless a visible entry has
    // that colour, in which case it is a colour no visible entry has.
    int transparentIndex = -1;
};

// The four greys of the fixed four-grey palette, darkest first.
const std::vector<Rgb>& fourGreyPalette();

// Grey value of a colour (ITU-R BT.601 weights, rounded).
inline uint8_t luminance(uint8_t r, uint8_t g, uint8_t b)
{
    return uint8_t((299u * r + 587u * g + 114u * b + 500u) / 1000u);
}

// Reduces `image`. When `transparent` is set, every pixel of exactly that
// colour is transparent: it maps to one extra palette entry that no visible
// pixel maps to. The visible colours are bounded by the method: 2^bits for
// Quantize (and at most 255 when an entry is reserved), the four greys, black
// and white, or 256 greys (255 evenly spread greys when an entry is
// reserved). The palette holds only entries that the method can produce.
// Throws std::invalid_argument when the picture's pixel data does not match
// its size or bits is outside 1..8.
ReducedImage reduceColours(const RgbImage& image, const ReductionSettings& settings,
    std::optional<Rgb> transparent = std::nullopt);

// The same with the transparent pixels given by a mask (non-zero =
// transparent, one byte per pixel) whatever their colour; `transparentColour`
// is the wanted colour of their entry.
ReducedImage reduceColours(const RgbImage& image, const ReductionSettings& settings,
    const std::vector<uint8_t>& transparentMask, Rgb transparentColour);

} // namespace tessaly::gif
