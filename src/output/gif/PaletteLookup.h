// Nearest-colour search in a small palette, fast enough to run once per
// pixel of a dithered picture.
#pragma once

#include "output/gif/PixelBuffers.h"

#include <cstdint>
#include <vector>

namespace tessaly::gif {

// Finds the palette entry with the smallest squared RGB distance to a colour;
// on equal distance the lower index wins. Results are cached per colour, so
// repeated and near-repeated colours cost one table probe.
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

private:
    static constexpr int kMaxCacheBits = 15;
    int shift_ = 32 - kMaxCacheBits;
    struct Entry {
        int r, g, b;
        uint8_t index;
    };
    uint8_t search(int r, int g, int b) const;

    std::vector<Entry> byGreen_; // entries sorted by green, then index
    std::vector<uint32_t> cacheKey_;
    std::vector<uint8_t> cacheIndex_;
};

} // namespace tessaly::gif
