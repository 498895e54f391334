// Nearest-colour search over per-cell candidate lists.
#include "output/gif/PaletteLookup.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace tessaly::gif {

PaletteLookup::PaletteLookup(const std::vector<Rgb>& palette, size_t expectedLookups) : palette_(palette)
{
    if (palette.empty() || palette.size() > 256)
        throw std::invalid_argument("PaletteLookup: palette must hold 1..256 entries");
    int bits = 6;
    while (bits < kMaxCacheBits && (size_t(1) << bits) < expectedLookups)
        ++bits;
    shift_ = 32 - bits;
    cacheKey_.assign(size_t(1) << bits, 0xFFFFFFFFu);
    cacheIndex_.assign(size_t(1) << bits, 0);
    exactKey_.assign(kExactSize, kEmpty);
    exactIndex_.assign(kExactSize, 0);
    for (size_t i = 0; i < palette_.size(); ++i) {
        const uint32_t key = (uint32_t(palette_[i].r) << 16) | (uint32_t(palette_[i].g) << 8) | palette_[i].b;
        uint32_t slot = (key * 2654435761u) >> (32 - kExactBits);
        while (exactKey_[slot] != kEmpty && exactKey_[slot] != key)
            slot = (slot + 1) & (kExactSize - 1);
        if (exactKey_[slot] == kEmpty) { // a duplicate keeps the lower index
            exactKey_[slot] = key;
            exactIndex_[slot] = uint8_t(i);
        }
    }
    if (palette_.size() > kDirectLimit) {
        const size_t cells = size_t(1) << (3 * (8 - kCellShift));
        cellStart_.assign(cells, -1);
        cellCount_.assign(cells, 0);
    }
}

void PaletteLookup::buildCell(size_t cell)
{
    constexpr int side = 1 << kCellShift;
    constexpr int per = 8 - kCellShift;
    const int lo[3] = {int(cell >> (2 * per)) * side, int((cell >> per) & ((1 << per) - 1)) * side,
        int(cell & ((1 << per) - 1)) * side};
    // An entry can be nearest somewhere in the cell only when its closest
    // approach to the cell is within the farthest distance of the entry
    // whose farthest point is closest.
    std::vector<int> minDist(palette_.size());
    int bound = INT_MAX;
    for (size_t i = 0; i < palette_.size(); ++i) {
        const int v[3] = {palette_[i].r, palette_[i].g, palette_[i].b};
        int dMin = 0, dMax = 0;
        for (int c = 0; c < 3; ++c) {
            const int hi = lo[c] + side - 1;
            const int below = v[c] < lo[c] ? lo[c] - v[c] : (v[c] > hi ? v[c] - hi : 0);
            const int far = std::max(std::abs(v[c] - lo[c]), std::abs(v[c] - hi));
            dMin += below * below;
            dMax += far * far;
        }
        minDist[i] = dMin;
        bound = std::min(bound, dMax);
    }
    // Nearest approach first, so that a search can stop at the first entry
    // that cannot beat the best distance found.
    std::vector<uint8_t> list;
    for (size_t i = 0; i < palette_.size(); ++i)
        if (minDist[i] <= bound)
            list.push_back(uint8_t(i));
    std::stable_sort(list.begin(), list.end(), [&](uint8_t a, uint8_t b) { return minDist[a] < minDist[b]; });
    cellStart_[cell] = int32_t(candidates_.size());
    for (uint8_t i : list) {
        candidates_.push_back(i);
        candidateMin_.push_back(minDist[i]);
    }
    cellCount_[cell] = uint16_t(list.size());
}

uint8_t PaletteLookup::search(int r, int g, int b)
{
    if (cellStart_.empty()) {
        uint32_t best = UINT32_MAX; // distance and index in one key: ties go to the lower index
        for (size_t i = 0; i < palette_.size(); ++i) {
            const Rgb& e = palette_[i];
            const int dr = e.r - r, dg = e.g - g, db = e.b - b;
            const uint32_t key = (uint32_t(dr * dr + dg * dg + db * db) << 8) | uint32_t(i);
            best = key < best ? key : best;
        }
        return uint8_t(best & 0xFF);
    }
    constexpr int per = 8 - kCellShift;
    const size_t cell = (size_t(r >> kCellShift) << (2 * per)) | (size_t(g >> kCellShift) << per)
        | size_t(b >> kCellShift);
    if (cellStart_[cell] < 0)
        buildCell(cell);
    const uint8_t* list = candidates_.data() + cellStart_[cell];
    const int* lower = candidateMin_.data() + cellStart_[cell];
    const size_t count = cellCount_[cell];
    uint32_t best = UINT32_MAX;
    for (size_t k = 0; k < count; ++k) {
        // Entries from here on are at least `lower[k]` away; one at exactly
        // the best distance may still win on a lower index.
        if (uint32_t(lower[k]) > (best >> 8))
            break;
        const Rgb& e = palette_[list[k]];
        const int dr = e.r - r, dg = e.g - g, db = e.b - b;
        const uint32_t key = (uint32_t(dr * dr + dg * dg + db * db) << 8) | list[k];
        best = key < best ? key : best;
    }
    return uint8_t(best & 0xFF);
}

} // namespace tessaly::gif
