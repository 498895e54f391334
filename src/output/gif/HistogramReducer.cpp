// Histogram colour reduction and grey ramp of the GIF writer.
#include "output/gif/HistogramReducer.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace tessaly::gif {

namespace {

// Packed colours fill only the low 24 bits, so this value can stand for "no colour" without ever
// matching a pixel.
constexpr uint32_t kEmpty = 0xFFFFFFFFu;

inline uint32_t pack(uint8_t r, uint8_t g, uint8_t b)
{
    return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
}

inline Rgb unpack(uint32_t k)
{
    return {uint8_t(k >> 16), uint8_t(k >> 8), uint8_t(k)};
}

// ITU-R BT.601 weights, rounded.
inline uint8_t luminance(uint8_t r, uint8_t g, uint8_t b)
{
    // The weights sum to 1000, so a grey keeps its own level (255 gives 255500 / 1000 = 255). The
    // grey ramp relies on this when the transparent colour is itself grey.
    return uint8_t((299u * r + 587u * g + 114u * b + 500u) / 1000u);
}

inline uint32_t distance2(Rgb a, Rgb b)
{
    // Widened to int so differences can be negative; the largest sum, 3 * 255 * 255 = 195075, fits
    // easily.
    const int dr = int(a.r) - b.r, dg = int(a.g) - b.g, db = int(a.b) - b.b;
    return uint32_t(dr * dr + dg * dg + db * db);
}

void checkImage(const RgbImage& image)
{
    // The sign tests come first because a negative size cast to size_t would become huge. The
    // pixel loops below index without bounds checks and depend on this match.
    if (image.width <= 0 || image.height <= 0
        || image.pixels.size() != size_t(image.width) * size_t(image.height) * 3)
        throw std::invalid_argument("picture size does not match its pixel data");
}

} // namespace

// Works in three steps: count masked colours while noting an entry id per pixel, give each entry a
// palette index, then translate the ids through a small map. The pixels' colours are thus not
// looked up again after the count.
HistogramResult HistogramReducer::reduce(const RgbImage& image, std::optional<Rgb> transparent)
{
    checkImage(image);
    const int w = image.width, h = image.height;
    const size_t count = size_t(w) * size_t(h);
    pixelId_.resize(count);
    const uint32_t tKey = transparent ? pack(transparent->r, transparent->g, transparent->b) : kEmpty;

    HistogramResult result;
    uint8_t mask[3] = {255, 255, 255}; // r, g, b
    static constexpr int kCoarsenOrder[3] = {2, 0, 1}; // blue, red, green
    int coarsened = 0;
    // Each pass recounts the whole picture, because a coarser mask merges colours and old ids no
    // longer apply. It ends because the masks lose a bit per retry, leaving ever fewer possible
    // colours.
    for (;;) {
        std::fill(std::begin(index_), std::end(index_), uint16_t(0));
        entries_.clear();
        bool overflow = false;
        uint32_t lastKey = kEmpty;
        uint16_t lastId = kTransparentId;
        // Repeats of the last colour are added up here and credited when the
        // colour changes, so a run does not wait on its own counter in memory.
        uint32_t run = 0;
        // A run of transparent pixels is dropped here, which also makes the first call harmless
        // while there are no entries yet.
        auto credit = [&] {
            if (lastId != kTransparentId)
                entries_[lastId].count += run;
            run = 0;
        };
        const uint32_t m = pack(mask[0], mask[1], mask[2]);
        for (int y = h - 1; y >= 0 && !overflow; --y) {
            const uint8_t* row = image.pixels.data() + size_t(y) * size_t(w) * 3;
            uint16_t* ids = pixelId_.data() + size_t(y) * size_t(w);
            for (int x = 0; x < w; ++x) {
                const uint32_t key = pack(row[3 * x], row[3 * x + 1], row[3 * x + 2]);
                // Compares the unmasked colour, so a repeat of a transparent pixel stays
                // transparent and needs no hashing.
                if (key == lastKey) {
                    ids[x] = lastId;
                    ++run;
                    continue;
                }
                credit();
                lastKey = key;
                // Tested before masking: a visible colour that merely masks to the transparent one
                // must still be counted.
                if (key == tKey) {
                    ids[x] = lastId = kTransparentId;
                    continue;
                }
                const uint32_t mk = key & m;
                // The multiplication wraps at 32 bits and its top 12 bits pick one of the 4096
                // slots. At most 2049 are ever filled, so the probe below always meets a match or
                // a free slot.
                uint32_t slot = (mk * 0x9E3779B1u) >> (32 - kIndexBits);
                uint16_t id;
                for (;;) {
                    const uint16_t e = index_[slot];
                    if (e == 0) {
                        // Reached only for a colour not found yet, so a picture with exactly 2049
                        // masked colours still passes.
                        if (entries_.size() == size_t(kMaxColors)) {
                            overflow = true;
                            break;
                        }
                        // Starts at zero because this pixel is held in `run` and credited later.
                        entries_.push_back(Entry{mk, 0});
                        index_[slot] = uint16_t(entries_.size());
                        id = uint16_t(entries_.size() - 1);
                        break;
                    }
                    if (entries_[e - 1u].key == mk) {
                        id = uint16_t(e - 1u);
                        break;
                    }
                    slot = (slot + 1) & (kIndexSize - 1);
                }
                if (overflow)
                    break;
                ids[x] = lastId = id;
                run = 1;
            }
        }
        if (!overflow) {
            // The last run has no colour change after it, so it is credited here, before the
            // counts are sorted.
            credit();
            break;
        }
        const int channel = kCoarsenOrder[coarsened++ % 3];
        // Clears one more low bit: 255, 254, 252 and so on. The fourth overflow returns to blue,
        // giving masks of 254 red, 254 green and 252 blue.
        mask[channel] = uint8_t(mask[channel] << 1);
    }
    result.maskRed = mask[0];
    result.maskGreen = mask[1];
    result.maskBlue = mask[2];
    const size_t distinct = entries_.size();
    result.distinctColors = distinct;

    // Most frequent first; among equal counts the one counted first (entries
    // are kept in the order they were first counted).
    std::vector<uint16_t> order(distinct);
    std::iota(order.begin(), order.end(), uint16_t(0));
    std::stable_sort(order.begin(), order.end(),
        [&](uint16_t a, uint16_t b) { return entries_[a].count > entries_[b].count; });

    // One of the 256 entries is held back for the transparent colour, even if no pixel uses it.
    const size_t capacity = transparent ? 255 : 256;
    const size_t taken = std::min(capacity, distinct);
    std::vector<Rgb>& palette = result.image.palette;
    palette.assign(256, Rgb{128, 128, 128});
    std::vector<uint8_t> paletteOf(distinct, 0);
    for (size_t i = 0; i < taken; ++i) {
        Rgb c = unpack(entries_[order[i]].key);
        // Masking can create this clash: with a blue mask of 254, visible (10, 20, 31) becomes
        // (10, 20, 30). If that is the transparent colour, the entry is stored as (10, 20, 31).
        if (transparent && c == *transparent)
            c.b = c.b < 255 ? uint8_t(c.b + 1) : uint8_t(c.b - 1);
        palette[i] = c;
        paletteOf[order[i]] = uint8_t(i);
    }
    if (transparent) {
        result.transparentIndex = int(taken);
        palette[taken] = *transparent;
    }
    // Runs only when the palette is full, so the grey filler entries are never candidates.
    for (size_t i = taken; i < distinct; ++i) {
        const Rgb c = unpack(entries_[order[i]].key);
        uint32_t best = UINT32_MAX;
        int bestIndex = 0;
        for (int p = 0; p < 256; ++p) {
            if (p == result.transparentIndex)
                continue;
            const uint32_t d = distance2(c, palette[size_t(p)]);
            // The strict comparison gives ties to the lower index, which is the more frequent
            // colour.
            if (d < best) {
                best = d;
                bestIndex = p;
            }
        }
        paletteOf[order[i]] = uint8_t(bestIndex);
    }

    result.image.width = w;
    result.image.height = h;
    result.image.indices.resize(count);
    // Ids 0 to 2048 are colour entries and 2049 marks transparent pixels, hence one element more
    // than the colour limit.
    uint8_t map[kTransparentId + 1];
    std::fill(std::begin(map), std::end(map), uint8_t(0));
    std::copy(paletteOf.begin(), paletteOf.end(), map);
    map[kTransparentId] = uint8_t(std::max(result.transparentIndex, 0));
    const uint16_t* ids = pixelId_.data();
    uint8_t* out = result.image.indices.data();
    for (size_t i = 0; i < count; ++i)
        out[i] = map[ids[i]];
    return result;
}

// Every pixel first gets its luminance as index; a transparent colour then takes over one level,
// and visible pixels on that level are shifted off it.
HistogramResult HistogramReducer::reduceToGrey(const RgbImage& image, std::optional<Rgb> transparent)
{
    checkImage(image);
    const size_t count = size_t(image.width) * size_t(image.height);
    HistogramResult result;
    result.image.width = image.width;
    result.image.height = image.height;
    result.image.palette.resize(256);
    for (int i = 0; i < 256; ++i)
        result.image.palette[size_t(i)] = {uint8_t(i), uint8_t(i), uint8_t(i)};
    result.image.indices.resize(count);
    const uint8_t* px = image.pixels.data();
    uint8_t* out = result.image.indices.data();
    bool levelUsed[256] = {};
    for (size_t i = 0; i < count; ++i, px += 3) {
        out[i] = luminance(px[0], px[1], px[2]);
        levelUsed[out[i]] = true;
    }
    result.distinctColors = size_t(std::count(std::begin(levelUsed), std::end(levelUsed), true));
    if (!transparent)
        return result;

    const Rgb t = *transparent;
    // Transparent pixels were counted as visible above; redo their levels.
    std::fill(std::begin(levelUsed), std::end(levelUsed), false);
    px = image.pixels.data();
    for (size_t i = 0; i < count; ++i, px += 3)
        if (!(px[0] == t.r && px[1] == t.g && px[2] == t.b))
            levelUsed[out[i]] = true;
    int slot;
    // A grey transparent colour already equals the ramp entry of its level, so replacing that
    // entry changes nothing in the palette.
    if (t.r == t.g && t.g == t.b) {
        slot = t.r;
    } else {
        const int lum = luminance(t.r, t.g, t.b);
        slot = lum;
        // Searches outward from the luminance, darker side first: with 100 and 99 in use and 101
        // free, it takes 101. If all levels are used, the luminance itself stays chosen.
        for (int d = 0; d < 256; ++d) {
            if (lum - d >= 0 && !levelUsed[lum - d]) {
                slot = lum - d;
                break;
            }
            if (lum + d <= 255 && !levelUsed[lum + d]) {
                slot = lum + d;
                break;
            }
        }
    }
    // Level 255 has no next level, so its pixels go down to 254.
    const uint8_t moved = uint8_t(slot < 255 ? slot + 1 : slot - 1);
    px = image.pixels.data();
    for (size_t i = 0; i < count; ++i, px += 3) {
        // Tests the source colour, not the index, since different colours share a level: pure red
        // and grey 76 both have luminance 76.
        if (px[0] == t.r && px[1] == t.g && px[2] == t.b)
            out[i] = uint8_t(slot);
        else if (out[i] == slot)
            out[i] = moved;
    }
    result.image.palette[size_t(slot)] = t;
    result.transparentIndex = slot;
    return result;
}

} // namespace tessaly::gif
