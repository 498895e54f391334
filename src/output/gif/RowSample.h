// How a large frame will code is judged by a part of it: every eighth row,
// which LZW encodes in an eighth of the time. Small frames are judged whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessaly::gif {

// Frames of up to this many pixels are encoded whole to judge them.
inline constexpr size_t kWholeFrameJudged = size_t(1) << 16;

// Every eighth of the `rows` rows of `pixels` (`width` bytes each), in order.
inline void takeEveryEighthRow(const uint8_t* pixels, size_t width, size_t rows, std::vector<uint8_t>& out)
{
    out.clear();
    for (size_t y = 0; y < rows; y += 8)
        out.insert(out.end(), pixels + y * width, pixels + (y + 1) * width);
}

} // namespace tessaly::gif
