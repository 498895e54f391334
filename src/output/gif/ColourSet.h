// One bit per 24-bit colour: which colours a picture uses, and a colour it
// does not use (for a transparent key that no visible pixel can hit).
#pragma once

#include "output/gif/PixelBuffers.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tessaly::gif {

class ColourSet {
public:
    ColourSet() : m_bits(size_t(1) << 24 >> 6, 0) {}
    // Clears only the words in use: a set of a palette's few colours is
    // cleared per frame, and the whole set is 2 MB.
    void clear()
    {
        for (const uint32_t word : m_touched)
            m_bits[word] = 0;
        m_touched.clear();
    }
    void add(Rgb c)
    {
        const uint32_t v = pack(c);
        uint64_t& word = m_bits[v >> 6];
        if (!word)
            m_touched.push_back(v >> 6);
        word |= uint64_t(1) << (v & 63);
    }
    bool contains(Rgb c) const { const uint32_t v = pack(c); return m_bits[v >> 6] >> (v & 63) & 1; }
    // A colour not in the set, preferring `wanted`, then colours far from
    // common picture colours.
    Rgb unusedColour(Rgb wanted) const
    {
        if (!contains(wanted))
            return wanted;
        for (uint32_t v = 0xFF00FF; v != 0xFF00FE; v = (v + 0x010203) & 0xFFFFFF) {
            const Rgb c{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
            if (!contains(c))
                return c;
        }
        for (size_t word = 0; word < m_bits.size(); ++word)
            if (m_bits[word] != ~uint64_t(0))
                for (uint32_t bit = 0; bit < 64; ++bit)
                    if (!(m_bits[word] >> bit & 1)) {
                        const uint32_t v = uint32_t(word * 64 + bit);
                        return Rgb{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
                    }
        return wanted; // every 24-bit colour in use: beyond any picture budget
    }

private:
    static uint32_t pack(Rgb c) { return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b; }
    std::vector<uint64_t> m_bits;
    std::vector<uint32_t> m_touched; // words that may be non-zero
};

} // namespace tessaly::gif
