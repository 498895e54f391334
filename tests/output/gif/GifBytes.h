// Builds GIF streams block by block for tests, so a test can state exactly
// which bytes a file holds, damaged ones included.
#pragma once

#include "output/gif/Lzw.h"
#include "output/gif/PixelBuffers.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tessaly::gif::test {

// Everything is appended to b in call order, and the block methods return *this so that calls can
// be chained. Neither order nor values are checked. For a well-formed file call header first, gce
// directly before its image and trailer last.
struct GifBytes {
    std::vector<uint8_t> b;

    void u8(int v) { b.push_back(uint8_t(v)); }
    // GIF stores 16-bit values low byte first: 300 is written as 2C 01.
    void u16(int v)
    {
        b.push_back(uint8_t(v & 0xFF));
        b.push_back(uint8_t((v >> 8) & 0xFF));
    }
    void str(const std::string& s) { b.insert(b.end(), s.begin(), s.end()); }
    void table(const std::vector<Rgb>& t)
    {
        for (const Rgb& c : t) {
            u8(c.r);
            u8(c.g);
            u8(c.b);
        }
    }
    // Size field for a table of t.size() entries (a power of two).
    static int sizeBits(size_t n)
    {
        int bits = 1;
        while ((size_t(1) << bits) < n)
            ++bits;
        return bits - 1;
    }

    GifBytes& header(int w, int h, const std::vector<Rgb>& global = {}, int bg = 0, const char* version = "GIF89a")
    {
        str(version);
        u16(w);
        u16(h);
        // 0x80 announces a global table, bits 4 to 6 hold the colour resolution and the low three
        // bits the table size. Four entries give 0x91.
        u8(global.empty() ? 0 : 0x80 | (sizeBits(global.size()) << 4) | sizeBits(global.size()));
        u8(bg);
        u8(0);
        table(global);
        return *this;
    }
    GifBytes& gce(int disposal, int delay, bool transparent = false, int index = 0, bool userInput = false)
    {
        u8(0x21);
        u8(0xF9);
        // Four bytes follow before the terminator: the flags, two for the delay and the index.
        u8(4);
        // Disposal starts at bit 2, so disposal 2 with transparency is 9.
        u8((disposal << 2) | (userInput ? 2 : 0) | (transparent ? 1 : 0));
        u16(delay);
        u8(index);
        u8(0);
        return *this;
    }
    GifBytes& comment(const std::vector<std::string>& lines)
    {
        u8(0x21);
        u8(0xFE);
        for (const auto& l : lines) {
            // A line becomes one sub-block with a single length byte, so it should have 1 to 255
            // bytes. A length of 0 would read as the end of the comment.
            u8(int(l.size()));
            str(l);
        }
        u8(0);
        return *this;
    }
    GifBytes& loop(int count)
    {
        u8(0x21);
        u8(0xFF);
        u8(11);
        str("NETSCAPE2.0");
        // The sub-block holds the byte 1 and the 16-bit count, where 0 means to repeat forever.
        u8(3);
        u8(1);
        u16(count);
        u8(0);
        return *this;
    }
    // Image descriptor, optional local table, then `data` (LZW bytes already
    // joined) framed into sub-blocks after the code size byte.
    GifBytes& imageRaw(int left, int top, int w, int h, int minCodeSize, const std::vector<uint8_t>& data,
        const std::vector<Rgb>& local = {}, bool interlaced = false)
    {
        u8(0x2C);
        u16(left);
        u16(top);
        u16(w);
        u16(h);
        u8((local.empty() ? 0 : 0x80 | sizeBits(local.size())) | (interlaced ? 0x40 : 0));
        table(local);
        u8(minCodeSize);
        // A sub-block holds at most 255 bytes: 600 bytes are split into 255, 255 and 90. Empty
        // data leaves just the terminator.
        for (size_t at = 0; at < data.size(); at += 255) {
            const size_t n = std::min<size_t>(255, data.size() - at);
            u8(int(n));
            b.insert(b.end(), data.begin() + ptrdiff_t(at), data.begin() + ptrdiff_t(at + n));
        }
        u8(0);
        return *this;
    }
    // Image whose `indices` (in stored row order) are LZW-encoded here.
    GifBytes& image(int left, int top, int w, int h, const std::vector<uint8_t>& indices,
        const std::vector<Rgb>& local = {}, bool interlaced = false, int minCodeSize = 8)
    {
        u8(0x2C);
        u16(left);
        u16(top);
        u16(w);
        u16(h);
        u8((local.empty() ? 0 : 0x80 | sizeBits(local.size())) | (interlaced ? 0x40 : 0));
        table(local);
        LzwEncoder enc;
        // Nothing is written around this call, so the encoder itself appends the code size byte,
        // the sub-blocks and the terminator to b.
        enc.encode(indices.data(), indices.size(), minCodeSize, b);
        return *this;
    }
    GifBytes& trailer()
    {
        u8(0x3B);
        return *this;
    }
};

// Green falls by one per entry, so up to 256 entries stay distinct even where red and blue wrap
// around.
inline std::vector<Rgb> ramp(int n)
{
    std::vector<Rgb> t(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        t[size_t(i)] = {uint8_t(i * 7), uint8_t(255 - i), uint8_t(i * 13)};
    return t;
}

} // namespace tessaly::gif::test
