// Colour reduction: a colour histogram feeds the octree, and the palette
// chosen is applied per pixel, with or without error diffusion.
#include "output/gif/ColourReduction.h"

#include "output/gif/MedianCutQuantizer.h"
#include "output/gif/OctreeQuantizer.h"

#include <algorithm>
#include <stdexcept>

namespace tessaly::gif {

namespace {

// Inverse of the 0xRRGGBB packing used for histogram keys: 0x0A141E gives red 10, green 20, blue
// 30.
Rgb unpack(uint32_t c)
{
    return {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)};
}

// The palette colour of the transparent entry: the requested colour, or the
// next colour after it that no visible entry has.
Rgb uniqueTransparentColour(Rgb wanted, const std::vector<Rgb>& visible)
{
    // Counting up through 24-bit values ends because the reserved entry leaves at most 255 visible
    // colours to step over. With black wanted and already visible, the next candidate is (0, 0,
    // 1); the mask below wraps white round to black.
    uint32_t c = (uint32_t(wanted.r) << 16) | (uint32_t(wanted.g) << 8) | wanted.b;
    for (;;) {
        const Rgb rgb = unpack(c);
        if (std::find(visible.begin(), visible.end(), rgb) == visible.end())
            return rgb;
        c = (c + 1) & 0xFFFFFFu;
    }
}

std::vector<uint8_t> greyLevels(ColourReduction method, bool reserve)
{
    switch (method) {
    case ColourReduction::FourGrey:
        return {0, 128, 192, 255};
    case ColourReduction::Monochrome:
        return {0, 255};
    default: {
        // The reserved entry takes one of the 256 slots, so the ramp then has 255 levels.
        const int n = reserve ? 255 : 256;
        std::vector<uint8_t> levels(static_cast<size_t>(n));
        // Spreads the levels evenly over 0..255 with rounding. With n = 256 level i is i itself;
        // with n = 255 level 126 stays 126 but level 127 becomes (127 * 255 + 127) / 254 = 128, so
        // grey 127 is the one left out and white is still reached.
        for (int i = 0; i < n; ++i)
            levels[size_t(i)] = uint8_t((i * 255 + (n - 1) / 2) / (n - 1));
        return levels;
    }
    }
}

bool isGrey(ColourReduction m)
{
    return m == ColourReduction::FourGrey || m == ColourReduction::Monochrome || m == ColourReduction::Grey256;
}

// Negative sizes are tested first, since converting them to size_t would make them huge. The pixel
// loops rely on three bytes per pixel being present.
void checkPicture(const RgbImage& image)
{
    if (image.width < 0 || image.height < 0
        || image.pixels.size() != size_t(image.width) * size_t(image.height) * 3)
        throw std::invalid_argument("colour reduction: picture size does not match its pixel data");
}

} // namespace

// Distinct colours in order of first appearance with their pixel counts.
struct ColourReducer::Histogram {
    static constexpr uint32_t kEmpty = 0xFFFFFFFFu;
    struct Entry {
        uint32_t colour; // 0xRRGGBB
        uint64_t count;
    };
    std::vector<Entry> entries;
    // Open-addressing table of positions in entries. Its size must stay a power of two, because
    // the hash is reduced with size - 1 as a mask.
    std::vector<uint32_t> table = std::vector<uint32_t>(1024, kEmpty);

    static size_t hash(uint32_t colour) { return colour * 2654435761u; }

    // Returns the colour's entry, adding one with count 0 if it is new. Adding can reallocate
    // entries, so a reference from an earlier call must not be kept across this one.
    Entry& find(uint32_t colour)
    {
        const size_t mask = table.size() - 1;
        size_t slot = hash(colour) & mask;
        while (table[slot] != kEmpty) {
            if (entries[table[slot]].colour == colour)
                return entries[table[slot]];
            slot = (slot + 1) & mask;
        }
        table[slot] = uint32_t(entries.size());
        entries.push_back({colour, 0});
        // Keeping the table at most half full guarantees a free slot, which is what ends the probe
        // loop. The 513th colour makes 1026 > 1024 and doubles the table to 2048.
        if (entries.size() * 2 > table.size())
            grow();
        return entries.back();
    }

    void grow()
    {
        table.assign(table.size() * 2, kEmpty);
        const size_t mask = table.size() - 1;
        // The entries are already distinct, so reinserting needs only a free slot and no colour
        // comparison. Entries themselves do not move, so first-appearance order survives.
        for (uint32_t i = 0; i < entries.size(); ++i) {
            size_t slot = hash(entries[i].colour) & mask;
            while (table[slot] != kEmpty)
                slot = (slot + 1) & mask;
            table[slot] = i;
        }
    }
};

ColourReducer::ColourReducer(const ReductionSettings& settings, bool reserveTransparent)
    : settings_(settings), reserve_(reserveTransparent), histogram_(std::make_unique<Histogram>())
{
    if (settings.method == ColourReduction::Quantize && (settings.bits < 1 || settings.bits > 8))
        throw std::invalid_argument("colour reduction: reduction bits must be 1..8");
}

// Defined here because destroying the unique_ptr needs the complete Histogram, which the header
// only declares.
ColourReducer::~ColourReducer() = default;

void ColourReducer::addColour(Rgb colour, uint64_t count)
{
    // A zero count must not create an entry, or a colour no pixel has could take a palette place.
    if (isGrey(settings_.method) || count == 0)
        return;
    histogram_->find((uint32_t(colour.r) << 16) | (uint32_t(colour.g) << 8) | colour.b).count += count;
}

void ColourReducer::addColours(const RgbImage& image, const uint8_t* transparentMask)
{
    checkPicture(image);
    if (isGrey(settings_.method))
        return;
    const size_t count = size_t(image.width) * size_t(image.height);
    const uint8_t* p = image.pixels.data();
    // No 24-bit colour equals kEmpty, so the first unmasked pixel always does a lookup and sets
    // last before it is used. Runs of one colour then cost a single lookup.
    uint32_t lastColour = Histogram::kEmpty;
    Histogram::Entry* last = nullptr;
    for (size_t i = 0; i < count; ++i, p += 3) {
        if (transparentMask && transparentMask[i])
            continue;
        const uint32_t colour = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
        if (colour != lastColour) {
            lastColour = colour;
            last = &histogram_->find(colour); // stable until the next find
        }
        ++last->count;
    }
}

void ColourReducer::choosePalette(Rgb transparentColour)
{
    const int maxVisible = reserve_ ? 255 : 256;
    palette_.clear();
    if (isGrey(settings_.method)) {
        greyLevels_ = greyLevels(settings_.method, reserve_);
        for (uint8_t v : greyLevels_)
            palette_.push_back({v, v, v});
    } else {
        const auto& entries = histogram_->entries;
        if (settings_.method == ColourReduction::None && int(entries.size()) <= maxVisible) {
            // Few enough colours: the palette is the pictures' own colours.
            for (const auto& e : entries)
                palette_.push_back(unpack(e.colour));
        } else if (settings_.method == ColourReduction::None) {
            // No method chosen: the quantiser that loses the least.
            MedianCutQuantizer quantizer;
            for (const auto& e : entries)
                quantizer.addColour(unpack(e.colour), e.count);
            palette_ = quantizer.palette(maxVisible);
        } else {
            // With 8 bits and a reserved entry the limit is 255, not 256; with 4 bits it is 16
            // visible colours, and the reserved entry makes 17.
            OctreeQuantizer octree(std::min(1 << settings_.bits, maxVisible));
            for (const auto& e : entries)
                octree.add(unpack(e.colour), e.count);
            palette_ = octree.palette();
        }
        // Happens when every pixel was masked or nothing was counted; ditherRgb throws on an empty
        // palette.
        if (palette_.empty())
            palette_.push_back({0, 0, 0}); // nothing visible: a valid one-entry table
    }
    transparentIndex_ = -1;
    if (reserve_) {
        // Taken before the push, so it is both the reserved entry's index and the number of
        // visible entries, which map relies on to split them.
        transparentIndex_ = int(palette_.size());
        palette_.push_back(uniqueTransparentColour(transparentColour, palette_));
    }
    chosen_ = true;
    // A lookup built over the previous palette would return indices that no longer fit this one.
    lookup_.reset();
    // The histogram is no longer needed.
    *histogram_ = Histogram{};
}

void ColourReducer::map(const RgbImage& image, const uint8_t* transparentMask, std::vector<uint8_t>& indices)
{
    checkPicture(image);
    if (!chosen_)
        throw std::logic_error("ColourReducer::map before choosePalette");
    if (transparentMask && transparentIndex_ < 0)
        throw std::invalid_argument("ColourReducer::map: a transparency mask needs a reserved entry");
    // Without a reserved entry this is 0, but the check above means the mask is then null and the
    // value is never written.
    const uint8_t t = uint8_t(std::max(transparentIndex_, 0));
    const size_t count = size_t(image.width) * size_t(image.height);
    if (isGrey(settings_.method)) {
        grey_.resize(count);
        const uint8_t* p = image.pixels.data();
        // Pure red gives (299 * 255 + 500) / 1000 = 76, which FourGrey without dithering maps to
        // 128, at distance 52 against 76 from black.
        for (size_t i = 0; i < count; ++i, p += 3)
            grey_[i] = luminance(p[0], p[1], p[2]);
        ditherGrey(grey_.data(), image.width, image.height, transparentMask, t, greyLevels_, settings_.dither, indices);
    } else {
        const size_t visible = transparentIndex_ < 0 ? palette_.size() : size_t(transparentIndex_);
        // The reserved entry is last and is left out, so no visible pixel can be matched to it.
        const std::vector<Rgb> visiblePalette(palette_.begin(), palette_.begin() + std::ptrdiff_t(visible));
        if (!lookup_)
            lookup_ = std::make_unique<PaletteLookup>(visiblePalette, count);
        ditherRgb(image, transparentMask, t, visiblePalette, *lookup_, settings_.dither, indices);
    }
}

const std::vector<Rgb>& fourGreyPalette()
{
    // Same values and order as the FourGrey levels above, so indices agree between the two.
    static const std::vector<Rgb> palette{{0, 0, 0}, {128, 128, 128}, {192, 192, 192}, {255, 255, 255}};
    return palette;
}

namespace {

ReducedImage reduce(const RgbImage& image, const ReductionSettings& settings, const uint8_t* mask,
    std::optional<Rgb> transparent)
{
    checkPicture(image);
    // The reserved entry exists exactly when a colour is passed; both callers supply a mask only
    // together with one, as map requires.
    ColourReducer reducer(settings, transparent.has_value());
    reducer.addColours(image, mask);
    reducer.choosePalette(transparent.value_or(Rgb{}));
    ReducedImage out;
    out.image.width = image.width;
    out.image.height = image.height;
    reducer.map(image, mask, out.image.indices);
    out.image.palette = reducer.palette();
    out.transparentIndex = reducer.transparentIndex();
    return out;
}

} // namespace

ReducedImage reduceColours(const RgbImage& image, const ReductionSettings& settings, std::optional<Rgb> transparent)
{
    // Checked before the loop below reads the pixels to build the mask.
    checkPicture(image);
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
    checkPicture(image);
    // Only a bare pointer is passed on, so the mask's length can be checked only here.
    if (transparentMask.size() != size_t(image.width) * size_t(image.height))
        throw std::invalid_argument("reduceColours: transparency mask does not match the picture");
    return reduce(image, settings, transparentMask.data(), transparentColour);
}

} // namespace tessaly::gif
