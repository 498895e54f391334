// Hand-made GIF streams for the tests of load limits and damaged files: a
// two-colour global table and images of one pixel (15 bytes each), so a test
// knows where every block starts and can cut the stream anywhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessaly::test {

struct TinyGif {
    static constexpr size_t kHeaderBytes = 19; // signature, screen descriptor, 2-colour table
    static constexpr size_t kImageBytes = 15;  // descriptor, LZW code size, one sub-block, terminator

    // Where image `k` (0-based) starts.
    static constexpr size_t imageOffset(size_t k) { return kHeaderBytes + k * kImageBytes; }

    // `images` one-pixel images (alternating black and white) on a screen of
    // width x height, followed by the trailer when `trailer` is set.
    static std::vector<uint8_t> make(uint16_t width, uint16_t height, size_t images, bool trailer = true)
    {
        std::vector<uint8_t> b = {'G', 'I', 'F', '8', '9', 'a', uint8_t(width), uint8_t(width >> 8),
                                  uint8_t(height), uint8_t(height >> 8), 0x80, 0, 0,
                                  0, 0, 0, 255, 255, 255};
        for (size_t k = 0; k < images; ++k) {
            const uint8_t colour = uint8_t(k & 1);
            // Codes of 3 bits, first bit lowest: clear (4), the pixel, end (5).
            const unsigned codes = 4u | unsigned(colour) << 3 | 5u << 6;
            const uint8_t image[kImageBytes] = {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2,
                                                2, uint8_t(codes), uint8_t(codes >> 8), 0};
            b.insert(b.end(), image, image + kImageBytes);
        }
        if (trailer)
            b.push_back(0x3B);
        return b;
    }
};

} // namespace tessaly::test
