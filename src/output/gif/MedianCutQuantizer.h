// Palette choice for full-colour pictures: a variance-based median cut over a
// colour histogram, refined by a few k-means passes. Used wherever a picture
// with more colours than a GIF palette holds must be reduced without a
// method the user picked (plain save, added pictures).
#pragma once

#include "output/gif/PixelBuffers.h"

#include <cstdint>
#include <vector>

namespace tessaly::gif {

// Colours are counted in cells of 6 bits per channel that keep the sum of
// their pixels, so a cell stands for its pixels at their exact mean. The
// first 256 distinct colours are also kept exactly: a histogram of at most
// N colours gets exactly those colours as its palette.
//
// The cut repeatedly splits the box of cells with the largest squared error,
// across its widest channel, at the position that leaves the least error in
// the two halves. Each k-means pass then moves every entry to the mean of the
// cells nearest to it. Everything is deterministic: the same counts give the
// same palette.
class MedianCutQuantizer {
public:
    MedianCutQuantizer();

    // Counts the pixels whose mask byte is 0 (the mask may be null). Throws
    // std::invalid_argument when the pixel data does not match the size.
    void addColours(const RgbImage& image, const uint8_t* mask = nullptr);
    void addColour(Rgb colour, uint64_t count);

    uint64_t pixelCount() const { return pixels_; }
    // Distinct colours counted, exact up to 257 (more are reported as 257).
    size_t distinctColours() const { return exactOverflow_ ? 257 : exact_.size(); }

    // At most maxColours (1..256) entries, no two alike; the counted colours
    // themselves, in the order first counted, when there are no more than
    // that. One black entry when nothing was counted.
    std::vector<Rgb> palette(int maxColours) const;

    // Sum over the counted pixels of the squared distance to the nearest
    // entry of `palette` (1..256 entries): compares palettes for these
    // pixels. Beyond 256 distinct colours a pixel counts at its cell's mean.
    double squaredError(const std::vector<Rgb>& palette) const;

private:
    struct Cell {
        uint64_t count, r, g, b;
    };
    static constexpr int kCellBits = 6;
    static constexpr uint32_t kNoCell = 0xFFFFFFFFu;

    void countCell(uint32_t colour, uint64_t count);
    void countExact(uint32_t colour, uint64_t count);

    std::vector<uint32_t> cellOf_; // per cell key, its index in cells_
    std::vector<Cell> cells_;      // in the order first counted
    std::vector<uint32_t> exact_;  // distinct colours while there are at most 256
    std::vector<uint64_t> exactCount_;
    std::vector<uint32_t> exactTable_; // index into exact_ by hash of the colour
    bool exactOverflow_ = false;
    uint64_t pixels_ = 0;
};

} // namespace tessaly::gif
