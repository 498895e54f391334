// Nearest-colour search: the palette is sorted by green so that the search
// can stop as soon as the green difference alone exceeds the best distance.
#include "output/gif/PaletteLookup.h"

#include <algorithm>
#include <stdexcept>

namespace tessaly::gif {

PaletteLookup::PaletteLookup(const std::vector<Rgb>& palette, size_t expectedLookups)
{
    int bits = 6;
    while (bits < kMaxCacheBits && (size_t(1) << bits) < expectedLookups)
        ++bits;
    shift_ = 32 - bits;
    cacheKey_.assign(size_t(1) << bits, 0xFFFFFFFFu);
    cacheIndex_.assign(size_t(1) << bits, 0);
    if (palette.empty() || palette.size() > 256)
        throw std::invalid_argument("PaletteLookup: palette must hold 1..256 entries");
    byGreen_.reserve(palette.size());
    for (size_t i = 0; i < palette.size(); ++i)
        byGreen_.push_back({palette[i].r, palette[i].g, palette[i].b, uint8_t(i)});
    std::sort(byGreen_.begin(), byGreen_.end(), [](const Entry& a, const Entry& b) {
        return a.g != b.g ? a.g < b.g : a.index < b.index;
    });
}

uint8_t PaletteLookup::search(int r, int g, int b) const
{
    const int n = int(byGreen_.size());
    int hi = int(std::lower_bound(byGreen_.begin(), byGreen_.end(), g,
                     [](const Entry& e, int value) { return e.g < value; })
        - byGreen_.begin());
    int lo = hi - 1;
    int best = 1 << 30;
    int bestIndex = 256;
    auto consider = [&](const Entry& e) {
        const int dr = e.r - r, dg = e.g - g, db = e.b - b;
        const int d = dr * dr + dg * dg + db * db;
        if (d < best || (d == best && e.index < bestIndex)) {
            best = d;
            bestIndex = e.index;
        }
    };
    // Walk outwards in both directions; a side stops once its green distance
    // alone is beyond the best (equal may still tie with a lower index).
    bool upOpen = hi < n, downOpen = lo >= 0;
    while (upOpen || downOpen) {
        if (upOpen) {
            const int dg = byGreen_[hi].g - g;
            if (dg * dg > best)
                upOpen = false;
            else {
                consider(byGreen_[hi]);
                upOpen = ++hi < n;
            }
        }
        if (downOpen) {
            const int dg = g - byGreen_[lo].g;
            if (dg * dg > best)
                downOpen = false;
            else {
                consider(byGreen_[lo]);
                downOpen = --lo >= 0;
            }
        }
    }
    return uint8_t(bestIndex);
}

} // namespace tessaly::gif
