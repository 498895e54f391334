// Colour reduction: a colour histogram feeds the octree, and the palette
// chosen is applied either per distinct colour (nearest) or per pixel with
// error diffusion.
#include "output/gif/ColourReduction.h"

#include "output/gif/OctreeQuantizer.h"

#include <algorithm>
#include <stdexcept>

namespace tessaly::gif {

namespace {

// Distinct colours of a picture in order of first appearance, with the
// entry of every pixel (transparent pixels get kNoEntry).
class Histogram {
public:
    static constexpr uint32_t kNoEntry = 0xFFFFFFFFu;

    struct Entry {
        uint32_t colour; // 0xRRGGBB
        uint64_t count;
    };

    Histogram(const RgbImage& image, const uint8_t* mask)
    {
        const size_t count = size_t(image.width) * size_t(image.height);
        pixelEntry_.resize(count);
        resizeTable(1024);
        const uint8_t* p = image.pixels.data();
        uint32_t lastColour = kNoEntry, lastEntry = kNoEntry;
        for (size_t i = 0; i < count; ++i, p += 3) {
            if (mask && mask[i]) {
                pixelEntry_[i] = kNoEntry;
                continue;
            }
            const uint32_t colour = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
            if (colour != lastColour) {
                lastColour = colour;
                lastEntry = find(colour);
            }
            ++entries_[lastEntry].count;
            pixelEntry_[i] = lastEntry;
        }
    }

    const std::vector<Entry>& entries() const { return entries_; }
    const std::vector<uint32_t>& pixelEntries() const { return pixelEntry_; }

private:
    static uint32_t hash(uint32_t colour) { return colour * 2654435761u; }

    uint32_t find(uint32_t colour)
    {
        size_t slot = hash(colour) & mask_;
        while (table_[slot] != kNoEntry) {
            if (entries_[table_[slot]].colour == colour)
                return table_[slot];
            slot = (slot + 1) & mask_;
        }
        const uint32_t index = uint32_t(entries_.size());
        entries_.push_back({colour, 0});
        table_[slot] = index;
        if (entries_.size() * 2 > table_.size())
            resizeTable(table_.size() * 2);
        return index;
    }

    void resizeTable(size_t size)
    {
        table_.assign(size, kNoEntry);
        mask_ = size - 1;
        for (uint32_t i = 0; i < entries_.size(); ++i) {
            size_t slot = hash(entries_[i].colour) & mask_;
            while (table_[slot] != kNoEntry)
                slot = (slot + 1) & mask_;
            table_[slot] = i;
        }
    }

    std::vector<Entry> entries_;
    std::vector<uint32_t> table_;
    size_t mask_ = 0;
    std::vector<uint32_t> pixelEntry_;
};

Rgb unpack(uint32_t c)
{
    return {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)};
}

// The palette colour of the transparent entry: the requested colour, or the
// next colour after it that no visible entry has.
Rgb uniqueTransparentColour(Rgb wanted, const std::vector<Rgb>& visible)
{
    uint32_t c = (uint32_t(wanted.r) << 16) | (uint32_t(wanted.g) << 8) | wanted.b;
    for (;;) {
        const Rgb rgb = unpack(c);
        if (std::find(visible.begin(), visible.end(), rgb) == visible.end())
            return rgb;
        c = (c + 1) & 0xFFFFFFu;
    }
}

void reduceByPalette(const RgbImage& image, const uint8_t* mask, const Histogram& histogram,
    std::vector<Rgb> palette, DitherMode dither, ReducedImage& out)
{
    if (palette.empty())
        palette.push_back({0, 0, 0}); // nothing visible: a valid one-entry table
    const uint8_t transparentIndex = uint8_t(std::min<size_t>(palette.size(), 255));
    if (dither == DitherMode::Nearest) {
        // Every pixel of one colour maps alike: search once per distinct colour.
        PaletteLookup lookup(palette);
        const auto& entries = histogram.entries();
        std::vector<uint8_t> entryIndex(entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            const Rgb c = unpack(entries[i].colour);
            entryIndex[i] = lookup.nearest(c.r, c.g, c.b);
        }
        const auto& pixels = histogram.pixelEntries();
        out.image.indices.resize(pixels.size());
        for (size_t i = 0; i < pixels.size(); ++i)
            out.image.indices[i] = pixels[i] == Histogram::kNoEntry ? transparentIndex : entryIndex[pixels[i]];
    } else {
        ditherRgb(image, mask, transparentIndex, palette, dither, out.image.indices);
    }
    out.image.palette = std::move(palette);
}

std::vector<uint8_t> greyLevels(ColourReduction method, bool reserve)
{
    switch (method) {
    case ColourReduction::FourGrey:
        return {0, 128, 192, 255};
    case ColourReduction::Monochrome:
        return {0, 255};
    default: {
        const int n = reserve ? 255 : 256;
        std::vector<uint8_t> levels(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            levels[size_t(i)] = uint8_t((i * 255 + (n - 1) / 2) / (n - 1));
        return levels;
    }
    }
}

} // namespace

const std::vector<Rgb>& fourGreyPalette()
{
    static const std::vector<Rgb> palette{{0, 0, 0}, {128, 128, 128}, {192, 192, 192}, {255, 255, 255}};
    return palette;
}

namespace {

void checkInput(const RgbImage& image, const ReductionSettings& settings)
{
    if (image.width < 0 || image.height < 0
        || image.pixels.size() != size_t(image.width) * size_t(image.height) * 3)
        throw std::invalid_argument("reduceColours: picture size does not match its pixel data");
    if (settings.method == ColourReduction::Quantize && (settings.bits < 1 || settings.bits > 8))
        throw std::invalid_argument("reduceColours: reduction bits must be 1..8");
}

// `maskData` marks transparent pixels; `transparent` is set exactly when it is.
ReducedImage reduce(const RgbImage& image, const ReductionSettings& settings, const uint8_t* maskData,
    std::optional<Rgb> transparent)
{
    ReducedImage out;
    out.image.width = image.width;
    out.image.height = image.height;
    const size_t count = size_t(image.width) * size_t(image.height);

    const int maxVisible = transparent ? 255 : 256;

    switch (settings.method) {
    case ColourReduction::None:
    case ColourReduction::Quantize: {
        const Histogram histogram(image, maskData);
        const auto& entries = histogram.entries();
        const bool exact = settings.method == ColourReduction::None && int(entries.size()) <= maxVisible;
        if (exact) {
            // Few enough colours: the palette is the picture's own colours.
            std::vector<Rgb> palette;
            palette.reserve(entries.size() + 1);
            for (const auto& e : entries)
                palette.push_back(unpack(e.colour));
            if (palette.empty())
                palette.push_back({0, 0, 0});
            const uint8_t transparentIndex = uint8_t(std::min<size_t>(palette.size(), 255));
            const auto& pixels = histogram.pixelEntries();
            out.image.indices.resize(count);
            for (size_t i = 0; i < count; ++i)
                out.image.indices[i] = pixels[i] == Histogram::kNoEntry ? transparentIndex : uint8_t(pixels[i]);
            out.image.palette = std::move(palette);
        } else {
            const int bits = settings.method == ColourReduction::None ? 8 : settings.bits;
            OctreeQuantizer octree(std::min(1 << bits, maxVisible));
            for (const auto& e : entries)
                octree.add(unpack(e.colour), e.count);
            reduceByPalette(image, maskData, histogram, octree.palette(), settings.dither, out);
        }
        break;
    }
    case ColourReduction::FourGrey:
    case ColourReduction::Monochrome:
    case ColourReduction::Grey256: {
        const std::vector<uint8_t> levels = greyLevels(settings.method, transparent.has_value());
        std::vector<uint8_t> grey(count);
        const uint8_t* p = image.pixels.data();
        for (size_t i = 0; i < count; ++i, p += 3)
            grey[i] = luminance(p[0], p[1], p[2]);
        const uint8_t transparentIndex = uint8_t(levels.size());
        ditherGrey(grey.data(), image.width, image.height, maskData, transparentIndex, levels,
            settings.dither, out.image.indices);
        out.image.palette.reserve(levels.size() + 1);
        for (uint8_t v : levels)
            out.image.palette.push_back({v, v, v});
        break;
    }
    }

    if (transparent) {
        out.transparentIndex = int(out.image.palette.size());
        out.image.palette.push_back(uniqueTransparentColour(*transparent, out.image.palette));
    }
    return out;
}

} // namespace

ReducedImage reduceColours(const RgbImage& image, const ReductionSettings& settings, std::optional<Rgb> transparent)
{
    checkInput(image, settings);
    std::vector<uint8_t> mask;
    if (transparent) {
        const size_t count = size_t(image.width) * size_t(image.height);
        mask.resize(count);
        const uint8_t* p = image.pixels.data();
        for (size_t i = 0; i < count; ++i, p += 3)
            mask[i] = p[0] == transparent->r && p[1] == transparent->g && p[2] == transparent->b;
    }
    return reduce(image, settings, transparent ? mask.data() : nullptr, transparent);
}

ReducedImage reduceColours(const RgbImage& image, const ReductionSettings& settings,
    const std::vector<uint8_t>& transparentMask, Rgb transparentColour)
{
    checkInput(image, settings);
    if (transparentMask.size() != size_t(image.width) * size_t(image.height))
        throw std::invalid_argument("reduceColours: transparency mask does not match the picture");
    return reduce(image, settings, transparentMask.data(), transparentColour);
}

} // namespace tessaly::gif
