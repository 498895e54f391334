// The lossy encoder's search for the longest string it may write.
#include "output/gif/Lzw.h"

namespace tessaly::gif {

namespace {

constexpr uint32_t kNone = 0xFFFFFFFFu;
// Neighbours tried per pixel (nearest first) and branches per search: enough
// to find most longer strings, few enough that encoding stays near the speed
// of exact encoding.
constexpr uint16_t kNeighboursTried = 32;
constexpr int kBranchBudget = 24;

} // namespace

LzwEncoder::LossyReach LzwEncoder::lossyReach(uint32_t code, size_t i, const uint8_t* indices, size_t count,
                                              const LossyNeighbours& near, int keep, const uint8_t* alternates)
{
    // The value candidate `k` stands for at pixel `pos`, or kNone past the
    // last: the pixel's own value, its alternate, then its neighbours (never
    // the kept entry, which only its own pixels may use).
    auto candidate = [&](uint32_t pos, uint16_t k) -> uint32_t {
        const uint8_t own = indices[pos];
        if (k == 0)
            return own;
        if (k == 1)
            return alternates && alternates[pos] != own ? alternates[pos] : kNone - 1;
        if (int(own) == keep)
            return kNone;
        const uint8_t* first = near.begin(own);
        const size_t n = size_t(near.end(own) - first);
        const size_t at = size_t(k - 2);
        if (at >= n || at >= kNeighboursTried)
            return kNone;
        return int(first[at]) == keep ? kNone - 1 : first[at];
    };

    LossyReach best{code, i};
    int budget = kBranchBudget;
    searchStack_.clear();
    searchStack_.push_back({code, uint32_t(i), 0, false});
    while (!searchStack_.empty()) {
        SearchNode& top = searchStack_.back();
        if (top.pos > best.end)
            best = {top.code, top.pos};
        if (top.pos >= count)
            break; // nothing reaches further
        bool pushed = false;
        while (!pushed && (!top.branched || budget > 0)) {
            const uint32_t value = candidate(top.pos, top.next);
            if (value == kNone)
                break;
            ++top.next;
            if (value == kNone - 1)
                continue; // no such candidate here
            const uint32_t child = find((top.code << 8) | value);
            if (child == kNone)
                continue;
            if (top.branched)
                --budget;
            top.branched = true;
            const uint32_t pos = top.pos + 1;
            searchStack_.push_back({child, pos, 0, false});
            pushed = true;
        }
        if (!pushed)
            searchStack_.pop_back();
    }
    return best;
}

} // namespace tessaly::gif
