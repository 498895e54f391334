// Colour reduction: colour limits of every method and dither, transparency
// reservation, octree palettes and the error-diffusion kernels.
#include "output/gif/ColourReduction.h"
#include "output/gif/OctreeQuantizer.h"
#include "output/gif/PaletteLookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <tuple>

using namespace tessaly::gif;

namespace {

// A picture with many colours: a hue/brightness sweep plus a little noise.
RgbImage colourfulPicture(int w = 64, int h = 48)
{
    // The noise comes from a fixed seed, so the picture is the same on every run. Red grows with
    // x, green with y, and blue falls along the diagonal. The divisors w - 1 and h - 1 make the
    // sweep reach 255 at the far edge and require at least two pixels on each side.
    RgbImage img(w, h);
    uint32_t seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            // The remainder is 0 to 8, so the noise lies between -4 and 4.
            const int noise = int((seed >> 16) % 9) - 4;
            // Clamping comes before the cast, because -4 cast directly to a byte would wrap to
            // 252.
            auto clamp = [](int v) { return uint8_t(std::clamp(v, 0, 255)); };
            img.set(x, y, {clamp(x * 255 / (w - 1) + noise), clamp(y * 255 / (h - 1) - noise),
                              clamp(255 - (x + y) * 255 / (w + h - 2) + noise)});
        }
    return img;
}

// Packs a colour as 0xRRGGBB, which gives the sets an order and makes failure messages readable in
// hex.
uint32_t key(Rgb c)
{
    return (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
}

// The colours that visible pixels show.
std::set<uint32_t> visibleColours(const ReducedImage& r)
{
    std::set<uint32_t> out;
    for (uint8_t i : r.image.indices) {
        // EXPECT does not stop the loop, so the range is tested again below before the palette is
        // read.
        EXPECT_LT(i, r.image.palette.size());
        if (int(i) != r.transparentIndex && i < r.image.palette.size())
            out.insert(key(r.image.palette[i]));
    }
    return out;
}

// maxColours bounds the distinct colours of visible pixels, not counting the transparent entry. In
// the table below it is 2 to the power of bits.
struct LimitCase {
    ColourReduction method;
    int bits;
    size_t maxColours;
};

const LimitCase kLimitCases[] = {
    {ColourReduction::Quantize, 8, 256}, {ColourReduction::Quantize, 7, 128},
    {ColourReduction::Quantize, 6, 64}, {ColourReduction::Quantize, 5, 32},
    {ColourReduction::Quantize, 4, 16}, {ColourReduction::Quantize, 3, 8},
    {ColourReduction::Quantize, 1, 2}, {ColourReduction::FourGrey, 2, 4},
    {ColourReduction::Monochrome, 1, 2}, {ColourReduction::Grey256, 8, 256},
    {ColourReduction::None, 8, 256},
};

// Checks colours against the fixed set a method may produce. Quantize and None pick their colours
// from the picture, so they reach the default branch and nothing is checked for them.
void expectMethodColours(ColourReduction method, const std::set<uint32_t>& colours)
{
    for (uint32_t c : colours) {
        const int r = int(c >> 16), g = int((c >> 8) & 255), b = int(c & 255);
        switch (method) {
        case ColourReduction::FourGrey:
            EXPECT_TRUE(c == 0 || c == 0x808080 || c == 0xC0C0C0 || c == 0xFFFFFF) << std::hex << c;
            break;
        case ColourReduction::Monochrome:
            EXPECT_TRUE(c == 0 || c == 0xFFFFFF) << std::hex << c;
            break;
        case ColourReduction::Grey256:
            EXPECT_TRUE(r == g && g == b) << std::hex << c;
            break;
        default:
            break;
        }
    }
}

} // namespace

// The parameters are the limit case, the dither index and whether a transparent colour is given.
// 11 cases, 7 dithers and 2 settings make 154 tests.
class ColourLimits : public ::testing::TestWithParam<std::tuple<LimitCase, int, bool>> {};

TEST_P(ColourLimits, HoldForEveryDitherWithAndWithoutTransparency)
{
    const auto [c, ditherIndex, withTransparency] = GetParam();
    RgbImage img = colourfulPicture();
    // Pure green does not occur in the sweep: green is only near 255 at the bottom, where the left
    // edge, with no red, still has a blue of about 147. The transparent pixels are therefore
    // exactly the block.
    const Rgb transparentColour{0, 255, 0};
    if (withTransparency) // a transparent block in the middle
        for (int y = 10; y < 20; ++y)
            for (int x = 20; x < 40; ++x)
                img.set(x, y, transparentColour);
    const ReductionSettings settings{c.method, c.bits, ditherModeFromIndex(ditherIndex)};
    const ReducedImage r = reduceColours(img, settings,
        withTransparency ? std::optional<Rgb>(transparentColour) : std::nullopt);

    // These are assertions because the loops below index by the size of the source picture.
    ASSERT_EQ(r.image.width, img.width);
    ASSERT_EQ(r.image.height, img.height);
    ASSERT_EQ(r.image.indices.size(), size_t(img.width) * size_t(img.height));
    // The transparent entry counts towards the 256, so a full palette has to give up a visible
    // colour for it.
    ASSERT_LE(r.image.palette.size(), 256u);
    const auto colours = visibleColours(r);
    EXPECT_LE(colours.size(), c.maxColours);
    EXPECT_GE(colours.size(), std::min<size_t>(c.maxColours, 2)); // the picture is not flattened to one colour
    expectMethodColours(c.method, colours);
    // Palette entries other than the transparent one obey the method too.
    std::set<uint32_t> paletteColours;
    // Entries that no pixel uses do not appear in visibleColours, so the palette is walked
    // separately.
    for (size_t i = 0; i < r.image.palette.size(); ++i)
        if (int(i) != r.transparentIndex)
            paletteColours.insert(key(r.image.palette[i]));
    expectMethodColours(c.method, paletteColours);

    if (withTransparency) {
        ASSERT_GE(r.transparentIndex, 0);
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                // Checked in both directions: a transparent pixel must get the reserved index, and
                // dithering must not push a visible pixel onto it.
                const bool isTransparent = img.at(x, y) == transparentColour;
                const uint8_t index = r.image.indices[size_t(y * img.width + x)];
                EXPECT_EQ(index == r.transparentIndex, isTransparent) << x << "," << y;
            }
        // A lookup of the transparent entry by colour cannot land on a visible entry.
        const Rgb t = r.image.palette[size_t(r.transparentIndex)];
        for (size_t i = 0; i < r.image.palette.size(); ++i)
            if (int(i) != r.transparentIndex) {
                EXPECT_FALSE(r.image.palette[i] == t);
            }
    } else {
        EXPECT_EQ(r.transparentIndex, -1);
    }
}

std::string limitCaseName(const ::testing::TestParamInfo<std::tuple<LimitCase, int, bool>>& info)
{
    // Indexed by the value of the enum, so the order here has to follow the order of
    // ColourReduction.
    static const char* const names[] = {"None", "Quantize", "FourGrey", "Monochrome", "Grey256"};
    const LimitCase& c = std::get<0>(info.param);
    // Test names must be unique and may hold only letters, digits and underscores. The bits tell
    // the Quantize cases apart, as in Quantize5_dither3_transparent.
    return std::string(names[int(c.method)]) + std::to_string(c.bits) + "_dither"
        + std::to_string(std::get<1>(info.param)) + (std::get<2>(info.param) ? "_transparent" : "");
}

// The end of Range is exclusive, so the dither indices run from 0 to 6.
INSTANTIATE_TEST_SUITE_P(AllMethods, ColourLimits,
    ::testing::Combine(::testing::ValuesIn(kLimitCases), ::testing::Range(0, 7), ::testing::Bool()), limitCaseName);

TEST(ColourReduction, TransparentEntryKeepsItsColourUnlessAVisibleEntryHasIt)
{
    RgbImage img(8, 2);
    for (int x = 0; x < 8; ++x) {
        img.set(x, 0, {0, 0, 0});       // black, visible
        img.set(x, 1, {255, 0, 255});   // magenta, transparent
    }
    // Black and white: the transparent magenta keeps its colour.
    ReducedImage r = reduceColours(img, {ColourReduction::Monochrome, 1, DitherMode::Nearest}, Rgb{255, 0, 255});
    // Black and white plus the reserved entry, which comes last at index 2.
    ASSERT_EQ(r.image.palette.size(), 3u);
    EXPECT_EQ(r.transparentIndex, 2);
    EXPECT_EQ(r.image.palette[2], (Rgb{255, 0, 255}));

    // Transparent black while visible pixels turn black too: the reserved entry
    // takes another colour so that a colour lookup cannot confuse the two.
    for (int x = 0; x < 8; ++x)
        img.set(x, 1, {10, 10, 10});
    // The dark grey of 10 in row 1 is nearest to black, so black is now needed both as a visible
    // colour and as the transparent one.
    r = reduceColours(img, {ColourReduction::Monochrome, 1, DitherMode::Nearest}, Rgb{0, 0, 0});
    ASSERT_EQ(r.transparentIndex, 2);
    EXPECT_FALSE(r.image.palette[2] == (Rgb{0, 0, 0}));
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(r.image.indices[size_t(x)], 2); // the former black row
        // Indices are stored row by row, so 8 + x is the second row of this picture.
        EXPECT_EQ(r.image.palette[r.image.indices[size_t(8 + x)]], (Rgb{0, 0, 0}));
    }
}

TEST(ColourReduction, GreyRampWithTransparencyUses255LevelsAndTheWholeRange)
{
    // Row 0 holds every grey once. Row 1 is entirely the transparent colour, which is not a grey
    // and so cannot match a ramp pixel.
    RgbImage img(256, 2);
    for (int x = 0; x < 256; ++x) {
        img.set(x, 0, {uint8_t(x), uint8_t(x), uint8_t(x)});
        img.set(x, 1, {1, 2, 3});
    }
    const ReducedImage r = reduceColours(img, {ColourReduction::Grey256, 8, DitherMode::Nearest}, Rgb{1, 2, 3});
    ASSERT_EQ(r.image.palette.size(), 256u);
    EXPECT_EQ(r.transparentIndex, 255);
    EXPECT_EQ(r.image.palette[0], (Rgb{0, 0, 0}));
    // 255 levels span the full range, so the step is 255/254, slightly more than 1. The last
    // visible entry is 254 and must still be pure white.
    EXPECT_EQ(r.image.palette[254], (Rgb{255, 255, 255}));
    // Each grey maps to a level at most one step away.
    for (int x = 0; x < 256; ++x) {
        const Rgb c = r.image.palette[r.image.indices[size_t(x)]];
        EXPECT_LE(std::abs(int(c.r) - x), 1) << x;
    }
    // Without transparency the ramp is exact.
    const ReducedImage exact = reduceColours(img, {ColourReduction::Grey256, 8, DitherMode::FloydSteinberg});
    for (int x = 0; x < 256; ++x)
        EXPECT_EQ(exact.image.palette[exact.image.indices[size_t(x)]].r, x);
}

// Six colours fit into the 8 entries that 3 bits allow, so nothing needs merging. An exact palette
// leaves no error, which is why the dithers must not alter a single pixel either.
TEST(ColourReduction, PicturesWithFewColoursKeepThemExactly)
{
    const Rgb colours[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {10, 20, 30}, {200, 100, 50}};
    RgbImage img(30, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            img.set(x, y, colours[(x / 5 + y) % 6]);
    for (ColourReduction method : {ColourReduction::None, ColourReduction::Quantize}) {
        for (int d = 0; d < 7; ++d) {
            const ReducedImage r = reduceColours(img, {method, 3, ditherModeFromIndex(d)});
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 30; ++x)
                    ASSERT_EQ(r.image.palette[r.image.indices[size_t(y * 30 + x)]], img.at(x, y))
                        << int(method) << " dither " << d;
        }
    }
}

// The second argument of add is a weight, the number of pixels with that colour. Within a cluster
// the weights are equal, so the result is the plain mean: red 10 to 19 gives 14.5 and red 200 to
// 209 gives 204.5.
TEST(ColourReduction, OctreeMergesClustersIntoTheirAverages)
{
    OctreeQuantizer octree(2);
    // Two clusters on opposite sides of the first split of every channel.
    for (int i = 0; i < 10; ++i) {
        octree.add({uint8_t(10 + i), uint8_t(20 + i), uint8_t(30 + i)}, 3);
        octree.add({uint8_t(200 + i), uint8_t(210 + i), uint8_t(220 + i)}, 1);
    }
    const auto palette = octree.palette();
    ASSERT_EQ(palette.size(), 2u);
    // Leaf averages; rounding 14.5 up.
    EXPECT_EQ(palette[0], (Rgb{15, 25, 35}));
    EXPECT_EQ(palette[1], (Rgb{205, 215, 225}));

    OctreeQuantizer single(1);
    single.add({0, 0, 0}, 1);
    single.add({255, 255, 255}, 3);
    ASSERT_EQ(single.palette().size(), 1u);
    // Here the weights matter: (0 * 1 + 255 * 3) / 4 = 191.25, which rounds to 191.
    EXPECT_EQ(single.palette()[0], (Rgb{191, 191, 191}));
}

TEST(ColourReduction, ErrorDiffusionKeepsTheAverageBrightness)
{
    // A flat grey of 100 in black and white: nearest makes it all black, every
    // kernel spreads the error so that about 100/255 of the pixels are white.
    RgbImage img(120, 120);
    // pixels is a flat array of channel bytes, so one value for all of them makes a grey.
    for (size_t i = 0; i < img.pixels.size(); ++i)
        img.pixels[i] = 100;
    for (int d = 0; d < 7; ++d) {
        const ReducedImage r = reduceColours(img, {ColourReduction::Monochrome, 1, ditherModeFromIndex(d)});
        size_t white = 0;
        for (uint8_t i : r.image.indices)
            white += r.image.palette[i].r == 255;
        const double fraction = double(white) / double(r.image.indices.size());
        // Dither 0 is plain nearest matching. 100 is closer to 0 than to 255, so no pixel turns
        // white.
        if (d == 0) {
            EXPECT_EQ(white, 0u);
        } else {
            // The expected share is about 0.392, or some 5650 of the 14400 pixels. The tolerance
            // leaves room for error that is lost at the borders.
            EXPECT_NEAR(fraction, 100.0 / 255.0, 0.02) << "dither " << d;
        }
    }
    // In colour too: a flat colour between the two entries of a 2-colour
    // palette averages back to itself.
    for (int d = 1; d < 7; ++d) {
        RgbImage flat(60, 60);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
                flat.set(x, y, {200, 120, 40});
        // Palette from the pure corners so the flat colour sits between entries.
        flat.set(0, 0, {255, 255, 255});
        flat.set(1, 0, {0, 0, 0});
        const ReducedImage r = reduceColours(flat, {ColourReduction::Quantize, 1, ditherModeFromIndex(d)});
        double sum[3] = {0, 0, 0};
        // Only the inner 40 by 40 pixels are averaged, hence the division by 1600. This leaves out
        // the two corner pixels and the borders, where diffusion has not settled or loses error.
        for (int y = 10; y < 50; ++y)
            for (int x = 10; x < 50; ++x) {
                const Rgb c = r.image.palette[r.image.indices[size_t(y * 60 + x)]];
                sum[0] += c.r;
                sum[1] += c.g;
                sum[2] += c.b;
            }
        EXPECT_NEAR(sum[0] / 1600, 200, 12) << "dither " << d;
        EXPECT_NEAR(sum[1] / 1600, 120, 12) << "dither " << d;
        EXPECT_NEAR(sum[2] / 1600, 40, 12) << "dither " << d;
    }
}

// The sweep has far more than 256 colours, so None has to reduce as well. The lower bound catches
// a reduction that throws away most of the table.
TEST(ColourReduction, ManyColoursWithoutAMethodStillFitOneTable)
{
    const RgbImage img = colourfulPicture(100, 100);
    const ReducedImage r = reduceColours(img, {ColourReduction::None, 8, DitherMode::Nearest});
    EXPECT_LE(r.image.palette.size(), 256u);
    EXPECT_GT(r.image.palette.size(), 128u);
}

TEST(ColourReduction, RejectsInconsistentInput)
{
    RgbImage bad(4, 4);
    // 4 by 4 pixels need 48 channel bytes, so 10 contradict the stated size and must be refused
    // before any pixel is read.
    bad.pixels.resize(10);
    EXPECT_THROW(reduceColours(bad, {}), std::invalid_argument);
    // 0 and 9 lie just outside the accepted range of 1 to 8 bits.
    EXPECT_THROW(reduceColours(RgbImage(2, 2), {ColourReduction::Quantize, 0, DitherMode::Nearest}), std::invalid_argument);
    EXPECT_THROW(reduceColours(RgbImage(2, 2), {ColourReduction::Quantize, 9, DitherMode::Nearest}), std::invalid_argument);
    // An empty picture is valid and yields a usable one-entry table.
    const ReducedImage empty = reduceColours(RgbImage(0, 0), {});
    EXPECT_TRUE(empty.image.indices.empty());
    EXPECT_EQ(empty.image.palette.size(), 1u);
}

// Compares the lookup with a plain search over the whole palette. The fixed seed makes a failure
// repeatable.
TEST(ColourReduction, PaletteLookupFindsTheNearestEntryWithTheLowestIndexOnTies)
{
    std::mt19937 rng(5);
    for (size_t size : {1u, 3u, 16u, 17u, 64u, 256u}) {
        std::vector<Rgb> palette;
        // Each channel takes one of 8 values from 0 to 252, so there are only 512 possible colours
        // and large palettes are likely to contain some twice.
        for (size_t i = 0; i < size; ++i) // coarse values so that ties and duplicates occur
            palette.push_back({uint8_t(rng() % 8 * 36), uint8_t(rng() % 8 * 36), uint8_t(rng() % 8 * 36)});
        PaletteLookup lookup(palette, 1000);
        for (int n = 0; n < 4000; ++n) {
            const int r = int(rng() % 256), g = int(rng() % 256), b = int(rng() % 256);
            size_t expected = 0;
            // Larger than the greatest possible squared distance, 3 * 255 * 255 = 195075, so entry
            // 0 is always accepted first.
            int best = 1 << 30;
            for (size_t i = 0; i < palette.size(); ++i) {
                const int dr = palette[i].r - r, dg = palette[i].g - g, db = palette[i].b - b;
                // The strict comparison keeps the earlier entry when distances are equal, which is
                // the tie rule the lookup has to match.
                if (dr * dr + dg * dg + db * db < best) {
                    best = dr * dr + dg * dg + db * db;
                    expected = i;
                }
            }
            ASSERT_EQ(lookup.nearest(r, g, b), expected) << size << " entries, colour " << r << "," << g << "," << b;
            ASSERT_EQ(lookup.nearest(r, g, b), expected); // the cached answer too
        }
    }
}
