// The GIF writer's own reduction of 24-bit pictures to 256 colours: a
// histogram of masked colours in a fixed-size hash table, the most frequent
// colours taken as the palette, and a 256-level grey ramp as alternative.
#pragma once

#include "output/gif/PixelBuffers.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tessaly::gif {

struct HistogramResult {
    IndexedImage image;        // always 256 palette entries
    int transparentIndex = -1; // entry of the transparent pixels, or -1
    // Channel masks of the final count (255 = all bits kept).
    uint8_t maskRed = 255, maskGreen = 255, maskBlue = 255;
    size_t distinctColors = 0; // masked visible colours of the final count
    bool exact = true;         // every pixel keeps its colour
};

class HistogramReducer {
public:
    static constexpr int kMaxColors = 2049;

    // Counts pixels bottom row first, left to right, as masked colours; at
    // most 2049 distinct colours fit, and a 2050th empties the count,
    // coarsens one mask (blue, red, green in turn) and starts again. The most frequent colours
    // become the palette (ties: counted first wins), unfilled slots are grey
    // 128, and other colours take the nearest entry by squared distance.
    //
    // With `transparent` set, pixels of exactly that colour are left out of
    // the count and get an entry of their own, right after the taken colours;
    // at most 255 visible colours are taken, no visible colour maps to that
    // entry, and a visible entry that would equal the transparent colour is
    // moved by one step in blue, so a later look-up by colour finds only the
    // transparent entry.
    HistogramResult reduce(const RgbImage& image, std::optional<Rgb> transparent = std::nullopt);

    // Grey ramp: entry i is (i, i, i) and each pixel takes its luminance.
    // With `transparent` set, one entry holds that colour: its own grey level
    // when it is grey, else an unused level (or the level nearest its
    // luminance); visible pixels of that level move to the next level.
    HistogramResult reduceToGrey(const RgbImage& image, std::optional<Rgb> transparent = std::nullopt);

private:
    // The colours of one count, in the order they were first seen, and an
    // open-addressing index over them (entry number + 1, 0 = free). Only the
    // capacity of 2049 colours shapes the result; the index is just fast.
    struct Entry {
        uint32_t key; // masked 0x00RRGGBB
        uint32_t count;
    };
    static constexpr int kIndexBits = 12;
    static constexpr uint32_t kIndexSize = 1u << kIndexBits;
    static constexpr uint16_t kTransparentId = kMaxColors; // id of transparent pixels
    std::vector<Entry> entries_;
    uint16_t index_[kIndexSize] = {};
    std::vector<uint16_t> pixelId_; // entry of each pixel
};

} // namespace tessaly::gif
