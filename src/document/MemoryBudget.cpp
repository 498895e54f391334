// Memory cost of frames, with saturating arithmetic.
#include "document/MemoryBudget.h"

#include "document/AnimationDocument.h"

#include <limits>

namespace tessaly {

namespace {

// Prices frames in bytes with arithmetic that stops at the largest 64-bit value, so an overflow
// cannot wrap round to a small cost. Existing frames are priced at their own picture sizes, and
// the new ones are added before the comparison with the budget.
constexpr uint64_t kSaturated = std::numeric_limits<uint64_t>::max();

uint64_t times(uint64_t a, uint64_t b)
{
    uint64_t product = 0;
    return __builtin_mul_overflow(a, b, &product) ? kSaturated : product;
}

uint64_t plus(uint64_t a, uint64_t b)
{
    uint64_t sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? kSaturated : sum;
}

} // namespace

uint64_t framesMemoryCost(uint64_t frames, uint64_t width, uint64_t height)
{
    // 10 frames of 100 x 50 cost 10 x 100 x 50 x 8 = 400000 bytes.
    return times(times(times(frames, width), height), kFrameBytesPerPixel);
}

uint64_t documentMemoryCost(const AnimationDocument& document)
{
    uint64_t cost = 0;
    for (int i = 0; i < document.frameCount(); ++i) {
        const QImage& picture = document.picture(i);
        cost = plus(cost, framesMemoryCost(1, uint64_t(picture.width()), uint64_t(picture.height())));
    }
    return cost;
}

bool fitsMemoryBudget(const AnimationDocument& document, uint64_t frames, uint64_t width, uint64_t height,
                      uint64_t budget)
{
    // A total equal to the budget still fits.
    return plus(documentMemoryCost(document), framesMemoryCost(frames, width, height)) <= budget;
}

} // namespace tessaly
