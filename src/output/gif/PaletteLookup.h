// Nearest-colour search in a small palette, fast enough to run once per
// pixel of a dithered picture.
#pragma once

#include "output/gif/PixelBuffers.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessaly::gif {

// Finds the palette entry with the smallest squared RGB distance to a colour;
// on equal distance the lower index wins. Results are cached per colour, so
// repeated colours cost one table probe; a miss searches only the entries
// that can be nearest anywhere in the colour's cell of a 16x16x16 grid, in
// order of their nearest approach to the cell, and stops at the first that
// cannot win (each cell's list is built when first needed).
class PaletteLookup {
public:
    // `palette` must hold 1..256 entries. `expectedLookups` sizes the cache:
    // a small picture does not pay for a large one.
    explicit PaletteLookup(const std::vector<Rgb>& palette, size_t expectedLookups = size_t(1) << 15);

    // r, g and b must be in 0..255.
    uint8_t nearest(int r, int g, int b)
    {
        const uint32_t key = (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
        const uint32_t slot = (key * 2654435761u) >> shift_;
        if (cacheKey_[slot] == key)
            return cacheIndex_[slot];
        const uint8_t index = search(r, g, b);
        cacheKey_[slot] = key;
        cacheIndex_[slot] = index;
        return index;
    }

    // For error-diffused colours, where a near miss is corrected by the
    // diffusion itself: a colour that is a palette entry gets that entry
    // (the lowest index among equal ones), any other colour the entry
    // nearest to the centre of its 8x8x8 block, found once per block.
    uint8_t nearestForDither(int r, int g, int b)
    {
        const uint32_t key = (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
        for (uint32_t slot = (key * 2654435761u) >> (32 - kExactBits);; slot = (slot + 1) & (kExactSize - 1)) {
            const uint32_t k = exactKey_[slot];
            if (k == key)
                return exactIndex_[slot];
            if (k == kEmpty)
                break;
        }
        if (blockIndex_.empty())
            blockIndex_.assign(size_t(1) << 15, int16_t(-1));
        const size_t block = (size_t(r >> 3) << 10) | (size_t(g >> 3) << 5) | size_t(b >> 3);
        int16_t index = blockIndex_[block];
        if (index < 0) {
            index = search((r & ~7) | 4, (g & ~7) | 4, (b & ~7) | 4);
            blockIndex_[block] = index;
        }
        return uint8_t(index);
    }

private:
    static constexpr int kMaxCacheBits = 12;
    static constexpr int kCellShift = 4; // cells of 8 values per channel
    static constexpr size_t kDirectLimit = 4; // below this, scan the palette directly

    uint8_t search(int r, int g, int b);
    void buildCell(size_t cell);

    std::vector<Rgb> palette_;
    std::vector<int32_t> cellStart_; // into candidates_, -1 until built
    std::vector<uint16_t> cellCount_;
    std::vector<uint8_t> candidates_;
    std::vector<int> candidateMin_; // per candidate, its nearest approach to the cell
    int shift_ = 32 - kMaxCacheBits;
    std::vector<uint32_t> cacheKey_;
    std::vector<uint8_t> cacheIndex_;
    // nearestForDither: the palette's own colours, and one entry per block.
    static constexpr int kExactBits = 9;
    static constexpr uint32_t kExactSize = 1u << kExactBits;
    static constexpr uint32_t kEmpty = 0xFFFFFFFFu;
    std::vector<uint32_t> exactKey_;
    std::vector<uint8_t> exactIndex_;
    std::vector<int16_t> blockIndex_;
};

} // namespace tessaly::gif
