// Process-wide codec counts (relaxed: nothing synchronises through them).
#include "output/gif/CodecCounters.h"

#include <atomic>

namespace tessaly::gif {

namespace {

std::atomic<uint64_t> encodes{0};
std::atomic<uint64_t> decodes{0};

} // namespace

CodecCounts codecCounts()
{
    return {encodes.load(std::memory_order_relaxed), decodes.load(std::memory_order_relaxed)};
}

void countEncode()
{
    encodes.fetch_add(1, std::memory_order_relaxed);
}

void countDecode()
{
    decodes.fetch_add(1, std::memory_order_relaxed);
}

} // namespace tessaly::gif
