// The lossy encoder's choice of the string it writes next.
#include "output/gif/Lzw.h"

#include <algorithm>

namespace tessaly::gif {

namespace {

constexpr uint32_t kNone = 0xFFFFFFFFu;
// Neighbours tried per pixel (nearest first) and branches per search: enough
// to find most longer strings, few enough that encoding stays near the speed
// of exact encoding.
constexpr uint16_t kNeighboursTried = 32;
constexpr int kBranchBudget = 24;
// Ends judged by where the string after them reaches: those this close to
// the furthest end. Further back, a string rarely wins.
constexpr size_t kEndsJudged = 8;
// Longest walk of the following string that is counted.
constexpr size_t kNextWalk = 512;
// The colour error a pixel gained must pay for, in units of the level's
// limit: a neighbour at the limit must gain three pixels.
constexpr double kPixelsPerLimit = 3.0;
// Spread of that price from string to string (±half): without it, all the
// changes that gain the same number of pixels would start at one level,
// and the quality would fall in steps as the level rises.
constexpr double kPriceSpread = 0.5;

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
        return int(first[at]) == keep || first[at] >= valueLimit_ ? kNone - 1 : first[at];
    };

    // Every place a string may end, with the squared colour error of the
    // pixels it changed.
    int budget = kBranchBudget;
    ends_.clear();
    searchStack_.clear();
    searchStack_.push_back({code, uint32_t(i), 0, false, 0});
    size_t furthest = i;
    bool anyChanged = false;
    while (!searchStack_.empty()) {
        SearchNode& top = searchStack_.back();
        if (top.next == 0) {
            ends_.push_back({top.code, top.pos, top.error});
            furthest = std::max<size_t>(furthest, top.pos);
            anyChanged |= top.error != 0;
        }
        if (top.pos >= count)
            break; // nothing reaches further
        bool pushed = false;
        while (!pushed && (!top.branched || budget > 0)) {
            const uint32_t value = candidate(top.pos, top.next);
            if (value == kNone)
                break;
            const bool neighbour = top.next >= 2;
            ++top.next;
            if (value == kNone - 1)
                continue; // no such candidate here
            const uint32_t child = find((top.code << 8) | value);
            if (child == kNone)
                continue;
            if (top.branched)
                --budget;
            top.branched = true;
            uint32_t error = top.error;
            if (neighbour) {
                const Rgb& o = near.colour(indices[top.pos]);
                const Rgb& c = near.colour(uint8_t(value));
                const int dr = o.r - c.r, dg = o.g - c.g, db = o.b - c.b;
                error += uint32_t(dr * dr + dg * dg + db * db);
            }
            const uint32_t pos = top.pos + 1;
            searchStack_.push_back({child, pos, 0, false, error});
            pushed = true;
        }
        if (!pushed)
            searchStack_.pop_back();
    }
    if (!anyChanged) {
        for (const End& e : ends_)
            if (e.pos == furthest)
                return {e.code, e.pos};
    }

    // Where the exact string starting at p reaches with the table as it is.
    auto nextReach = [&](size_t p) -> size_t {
        if (p >= count)
            return count;
        uint32_t c = indices[p];
        size_t j = p + 1;
        for (const size_t stop = std::min(count, p + kNextWalk); j < stop; ++j) {
            uint32_t next = find((c << 8) | indices[j]);
            if (next == kNone && alternates && alternates[j] != indices[j])
                next = find((c << 8) | alternates[j]);
            if (next == kNone)
                break;
            c = next;
        }
        return j;
    };
    // An end is worth where the string after it reaches, less the price of
    // its error: changing pixels to end a string elsewhere pays only when
    // the two strings together cover more.
    const uint32_t spread = uint32_t(i) * 2654435761u;
    const double jitter = 1.0 + kPriceSpread * ((spread >> 8) / double(1u << 24) * 2.0 - 1.0);
    const double price = near.limit() > 0 ? jitter * kPixelsPerLimit / near.limit() : 0.0;
    LossyReach best{code, i};
    double bestWorth = -1e300;
    uint32_t bestError = 0;
    reachMemo_.assign(furthest - i + 1, 0);
    for (const End& e : ends_) {
        if (e.pos + kEndsJudged < furthest)
            continue;
        size_t& reach = reachMemo_[e.pos - i];
        if (reach == 0)
            reach = nextReach(e.pos);
        const double worth = double(reach) - price * e.error;
        if (worth > bestWorth || (worth == bestWorth && (e.pos > best.end || (e.pos == best.end && e.error < bestError)))) {
            bestWorth = worth;
            best = {e.code, e.pos};
            bestError = e.error;
        }
    }
    return best;
}

} // namespace tessaly::gif
