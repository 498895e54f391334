// Memory cost of frames, with saturating arithmetic.
#include "document/MemoryBudget.h"

#include "document/AnimationDocument.h"

#include <limits>

namespace tessaly {

namespace {

// Adds up what a document's frames take in memory and compares the sum with a budget. times() and
// plus() give kSaturated when a result does not fit in 64 bits, so an overflow cannot wrap round
// to a small cost that would pass. fitsMemoryBudget() puts new frames and working pictures on top
// of documentMemoryCost(), while storedFramesFit() starts from a byte count.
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
    // 100 frames of 640x480 come to 100 * 307,200 * 4 = 122,880,000 bytes.
    return times(times(times(frames, width), height), kFrameBytesPerPixel);
}

uint64_t workingMemoryCost(uint64_t width, uint64_t height)
{
    return times(times(width, height), kWorkingBytesPerPixel);
}

namespace {

uint64_t layerOwnBytes(const LayerView& layer, const StoredPicture& strip)
{
    // A layer that shares the strip's picture adds nothing, since documentMemoryCost() has just
    // counted that picture.
    if (!layer.storedPixels().isNull())
        return layer.storedPixels() == strip ? 0 : layer.storedPixels().storedBytes();
    // Split for editing: a 24-bit bitmap and an alpha plane.
    const QSize size = layer.size();
    // 640x480 takes 921,600 bytes, or 1,228,800 with a plane.
    return uint64_t(size.width()) * uint64_t(size.height()) * (layer.hasAlpha() ? 4 : 3);
}

} // namespace

uint64_t documentMemoryCost(const AnimationDocument& document)
{
    uint64_t cost = 0;
    for (int i = 0; i < document.frameCount(); ++i) {
        const StoredPicture& picture = document.storedPicture(i);
        cost = plus(cost, picture.storedBytes());
        // Frames beyond the last layer count with their strip picture alone.
        if (i < document.layerCount())
            cost = plus(cost, layerOwnBytes(document.layer(i), picture));
    }
    return cost;
}

bool fitsMemoryBudget(const AnimationDocument& document, uint64_t frames, uint64_t width, uint64_t height,
                      uint64_t budget)
{
    return plus(plus(documentMemoryCost(document), framesMemoryCost(frames, width, height)),
                workingMemoryCost(width, height))
        <= budget;
}

bool storedFramesFit(uint64_t storedBytes, uint64_t width, uint64_t height, uint64_t budget)
{
    return plus(storedBytes, workingMemoryCost(width, height)) <= budget;
}

} // namespace tessaly
