// Reduction of a 24-bit picture to a palette picture: median cut (no method
// chosen) or octree quantisation,
// the four-grey palette, black and white, or a 256-level grey ramp, each with
// any of the dither modes. Transparent pixels keep a palette entry of their
// own.
#pragma once

#include "output/gif/Dither.h"
#include "output/gif/PaletteLookup.h"
#include "output/gif/PixelBuffers.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tessaly::gif {

enum class ColourReduction : uint8_t {
    None,       // exact palette when the picture has few enough colours, else median cut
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

// Chooses one palette for one or more pictures and maps pictures onto it.
// For octree quantisation (and for no method) the palette comes from the
// colours counted with addColours/addColour; the grey methods have fixed
// palettes. With `reserveTransparent` the palette gets one extra entry that
// only transparent pixels map to, and the visible entries are bounded so
// that the whole palette fits 256 entries. Use: count, choosePalette, map.
class ColourReducer {
public:
    // Throws std::invalid_argument when bits is outside 1..8 for Quantize.
    explicit ColourReducer(const ReductionSettings& settings, bool reserveTransparent = false);
    ~ColourReducer();
    ColourReducer(const ColourReducer&) = delete;
    ColourReducer& operator=(const ColourReducer&) = delete;

    // Counts the colours of the pixels whose mask byte is 0 (mask may be null).
    void addColours(const RgbImage& image, const uint8_t* transparentMask = nullptr);
    void addColour(Rgb colour, uint64_t count);

    // Chooses the palette; `transparentColour` is the wanted colour of the
    // reserved entry (it gets another colour when a visible entry has it).
    void choosePalette(Rgb transparentColour = {0, 0, 0});
    const std::vector<Rgb>& palette() const { return palette_; }
    // The reserved entry, or -1.
    int transparentIndex() const { return transparentIndex_; }

    // Maps a picture onto the palette with the dither mode; masked pixels get
    // the reserved entry (the mask must be null without one).
    void map(const RgbImage& image, const uint8_t* transparentMask, std::vector<uint8_t>& indices);

private:
    struct Histogram;
    ReductionSettings settings_;
    bool reserve_;
    std::unique_ptr<Histogram> histogram_;
    std::vector<Rgb> palette_;
    std::unique_ptr<PaletteLookup> lookup_; // over the visible entries, kept for every picture mapped
    std::vector<uint8_t> greyLevels_;       // for the grey methods
    int transparentIndex_ = -1;
    bool chosen_ = false;
    std::vector<uint8_t> grey_;       // scratch for the grey methods
};

// Reduces one picture. When `transparent` is set, every pixel of exactly that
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
