// Plain pixel buffers that the GIF engine takes in and gives out. No Qt here:
// the document converts its QImages to and from these at the boundary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessaly::gif {

// One colour as stored in GIF colour tables.
struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// 24-bit picture, rows packed without padding: pixel (x, y) starts at
// 3 * (y * width + x) and holds r, g, b.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    RgbImage() = default;
    RgbImage(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h) * 3, 0) {}
    Rgb at(int x, int y) const
    {
        const uint8_t* p = &pixels[3 * (size_t(y) * size_t(width) + size_t(x))];
        return {p[0], p[1], p[2]};
    }
    void set(int x, int y, Rgb c)
    {
        uint8_t* p = &pixels[3 * (size_t(y) * size_t(width) + size_t(x))];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
    }
};

// 32-bit picture with straight (not premultiplied) alpha, rows packed:
// pixel (x, y) starts at 4 * (y * width + x) and holds r, g, b, a.
// The compositor produces these.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    RgbaImage() = default;
    RgbaImage(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h) * 4, 0) {}
};

// Palette picture: one index per pixel into `palette`.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;
    std::vector<Rgb> palette;
};

} // namespace tessaly::gif
