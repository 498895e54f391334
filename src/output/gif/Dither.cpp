// Error diffusion with the classic kernels. The accumulated error is kept
// multiplied by the kernel's divisor and divided once when a pixel is read,
// so no precision is lost between taps.
#include "output/gif/Dither.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace tessaly::gif {

namespace {

struct Tap {
    int dx, dy, weight;
};

template <size_t N>
struct Kernel {
    int divisor;
    int rows;  // error rows kept: largest dy + 1
    int reach; // largest |dx|
    std::array<Tap, N> taps;
};

constexpr Kernel<4> kFloydSteinberg{16, 2, 1, {{{1, 0, 7}, {-1, 1, 3}, {0, 1, 5}, {1, 1, 1}}}};
constexpr Kernel<12> kJarvis{48, 3, 2,
    {{{1, 0, 7}, {2, 0, 5}, {-2, 1, 3}, {-1, 1, 5}, {0, 1, 7}, {1, 1, 5}, {2, 1, 3}, {-2, 2, 1},
        {-1, 2, 3}, {0, 2, 5}, {1, 2, 3}, {2, 2, 1}}}};
constexpr Kernel<12> kStucki{42, 3, 2,
    {{{1, 0, 8}, {2, 0, 4}, {-2, 1, 2}, {-1, 1, 4}, {0, 1, 8}, {1, 1, 4}, {2, 1, 2}, {-2, 2, 1},
        {-1, 2, 2}, {0, 2, 4}, {1, 2, 2}, {2, 2, 1}}}};
constexpr Kernel<10> kSierra{32, 3, 2,
    {{{1, 0, 5}, {2, 0, 3}, {-2, 1, 2}, {-1, 1, 4}, {0, 1, 5}, {1, 1, 4}, {2, 1, 2}, {-1, 2, 2},
        {0, 2, 3}, {1, 2, 2}}}};
constexpr Kernel<7> kBurkes{32, 2, 2,
    {{{1, 0, 8}, {2, 0, 4}, {-2, 1, 2}, {-1, 1, 4}, {0, 1, 8}, {1, 1, 4}, {2, 1, 2}}}};
constexpr Kernel<12> kStevensonArce{200, 4, 3,
    {{{2, 0, 32}, {-3, 1, 12}, {-1, 1, 26}, {1, 1, 30}, {3, 1, 16}, {-2, 2, 12}, {0, 2, 26},
        {2, 2, 12}, {-3, 3, 5}, {-1, 3, 12}, {1, 3, 12}, {3, 3, 5}}}};

// Rounds acc / divisor to the nearest integer, halves away from zero.
inline int scaledError(int acc, int divisor)
{
    // Division truncates toward zero, so adding half the divisor with the
    // sign of acc rounds halves away from zero without a branch.
    const int half = divisor / 2;
    return (acc + (acc < 0 ? -half : half)) / divisor;
}

inline int clampByte(int v)
{
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

// C channels per pixel; K is one of the kernels above, so its divisor and
// taps are constants the compiler folds in. `pick(values)` returns the
// palette index for the error-adjusted pixel and `entry(index, channel)` the
// palette's value.
template <int C, const auto& K, class Pick, class Entry>
void diffuse(const uint8_t* src, int width, int height, const uint8_t* mask, uint8_t transparentIndex, Pick pick,
    Entry entry, uint8_t* out, const DiffusionStyle& style)
{
    const bool damped = style.clamp > 0 || style.sixteenths != 16;
    constexpr int rows = K.rows, reach = K.reach, divisor = K.divisor;
    const size_t stride = size_t(width + 2 * reach) * C;
    std::vector<int> errors(stride * rows, 0);
    for (int y = 0; y < height; ++y) {
        // Row dy below this one, with the padding columns skipped.
        int* row[rows];
        for (int dy = 0; dy < rows; ++dy)
            row[dy] = errors.data() + size_t((y + dy) % rows) * stride + reach * C;
        const uint8_t* s = src + size_t(y) * size_t(width) * C;
        uint8_t* o = out + size_t(y) * size_t(width);
        const uint8_t* m = mask ? mask + size_t(y) * size_t(width) : nullptr;
        for (int x = 0; x < width; ++x) {
            if (m && m[x]) {
                o[x] = transparentIndex;
                continue;
            }
            const int* e = row[0] + x * C;
            int value[C];
            for (int c = 0; c < C; ++c)
                value[c] = clampByte(int(s[x * C + c]) + scaledError(e[c], divisor));
            const uint8_t index = pick(value);
            o[x] = index;
            int diff[C];
            bool any = false;
            for (int c = 0; c < C; ++c) {
                diff[c] = value[c] - entry(index, c);
                any |= diff[c] != 0;
            }
            if (!any)
                continue; // exact palette colours spread nothing
            if (damped)
                for (int c = 0; c < C; ++c) {
                    if (style.clamp > 0)
                        diff[c] = std::clamp(diff[c], -style.clamp, style.clamp);
                    diff[c] = diff[c] * style.sixteenths / 16;
                }
            // Rows past the bottom are written but never read.
#pragma GCC unroll 16
            for (size_t k = 0; k < K.taps.size(); ++k) {
                int* target = row[K.taps[k].dy] + (x + K.taps[k].dx) * C;
#pragma GCC unroll 3
                for (int c = 0; c < C; ++c)
                    target[c] += diff[c] * K.taps[k].weight;
            }
        }
        // This row's slot becomes the row `rows` below; the padding columns
        // collect error that falls off the edges and are cleared with it.
        std::fill_n(row[0] - reach * C, stride, 0);
    }
}

template <int C, class Pick, class Entry>
void diffuseWith(DitherMode mode, const uint8_t* src, int width, int height, const uint8_t* mask,
    uint8_t transparentIndex, Pick pick, Entry entry, uint8_t* out, const DiffusionStyle& style = {})
{
    switch (mode) {
    case DitherMode::FloydSteinberg:
        return diffuse<C, kFloydSteinberg>(src, width, height, mask, transparentIndex, pick, entry, out, style);
    case DitherMode::Stucki:
        return diffuse<C, kStucki>(src, width, height, mask, transparentIndex, pick, entry, out, style);
    case DitherMode::Sierra:
        return diffuse<C, kSierra>(src, width, height, mask, transparentIndex, pick, entry, out, style);
    case DitherMode::JarvisJudiceNinke:
        return diffuse<C, kJarvis>(src, width, height, mask, transparentIndex, pick, entry, out, style);
    case DitherMode::StevensonArce:
        return diffuse<C, kStevensonArce>(src, width, height, mask, transparentIndex, pick, entry, out, style);
    case DitherMode::Burkes:
        return diffuse<C, kBurkes>(src, width, height, mask, transparentIndex, pick, entry, out, style);
    case DitherMode::Nearest:
        break;
    }
    const size_t count = size_t(width) * size_t(height);
    for (size_t i = 0; i < count; ++i) {
        if (mask && mask[i]) {
            out[i] = transparentIndex;
            continue;
        }
        int value[C];
        for (int c = 0; c < C; ++c)
            value[c] = src[i * C + c];
        out[i] = pick(value);
    }
}

void checkSize(int width, int height, size_t bytes, int channels)
{
    if (width < 0 || height < 0 || bytes != size_t(width) * size_t(height) * size_t(channels))
        throw std::invalid_argument("dither: picture size does not match its pixel data");
}

} // namespace

DitherMode ditherModeFromIndex(int index)
{
    return index >= 0 && index <= 6 ? DitherMode(index) : DitherMode::Nearest;
}

void ditherRgb(const RgbImage& image, const uint8_t* transparentMask, uint8_t transparentIndex,
    const std::vector<Rgb>& palette, DitherMode mode, std::vector<uint8_t>& out)
{
    checkSize(image.width, image.height, image.pixels.size(), 3);
    PaletteLookup lookup(palette, size_t(image.width) * size_t(image.height));
    ditherRgb(image, transparentMask, transparentIndex, palette, lookup, mode, out);
}

void ditherRgb(const RgbImage& image, const uint8_t* transparentMask, uint8_t transparentIndex,
    const std::vector<Rgb>& palette, PaletteLookup& lookup, DitherMode mode, std::vector<uint8_t>& out,
    const DiffusionStyle& style)
{
    checkSize(image.width, image.height, image.pixels.size(), 3);
    if (palette.empty() || palette.size() > 256)
        throw std::invalid_argument("dither: 1..256 palette entries required");
    const size_t pixels = size_t(image.width) * size_t(image.height);
    out.resize(pixels);
    const Rgb* pal = palette.data();
    auto entry = [pal](uint8_t i, int c) { return c == 0 ? int(pal[i].r) : c == 1 ? int(pal[i].g) : int(pal[i].b); };
    if (mode == DitherMode::Nearest || style.exactNearest) {
        diffuseWith<3>(
            mode, image.pixels.data(), image.width, image.height, transparentMask, transparentIndex,
            [&lookup](const int* v) { return lookup.nearest(v[0], v[1], v[2]); }, entry, out.data(), style);
    } else {
        diffuseWith<3>(
            mode, image.pixels.data(), image.width, image.height, transparentMask, transparentIndex,
            [&lookup](const int* v) { return lookup.nearestForDither(v[0], v[1], v[2]); }, entry, out.data(),
            style);
    }
}

void ditherGrey(const uint8_t* grey, int width, int height, const uint8_t* transparentMask,
    uint8_t transparentIndex, const std::vector<uint8_t>& levels, DitherMode mode,
    std::vector<uint8_t>& out)
{
    if (width < 0 || height < 0)
        throw std::invalid_argument("dither: negative picture size");
    if (levels.empty() || levels.size() > 256)
        throw std::invalid_argument("dither: 1..256 grey levels required");
    // Nearest level for every grey value; ties go to the lower index.
    std::array<uint8_t, 256> nearest{};
    for (int v = 0; v < 256; ++v) {
        int best = 1 << 20;
        for (size_t i = 0; i < levels.size(); ++i) {
            const int d = std::abs(int(levels[i]) - v);
            if (d < best) {
                best = d;
                nearest[size_t(v)] = uint8_t(i);
            }
        }
    }
    out.resize(size_t(width) * size_t(height));
    const uint8_t* lv = levels.data();
    diffuseWith<1>(
        mode, grey, width, height, transparentMask, transparentIndex,
        [&nearest](const int* v) { return nearest[size_t(v[0])]; },
        [lv](uint8_t i, int) { return int(lv[i]); }, out.data());
}

} // namespace tessaly::gif
