// The median-cut quantiser: exact palettes for few colours, the colour bound
// and the loss on many colours, determinism, and its use by the writer for
// frames with more than 256 colours.
#include "output/gif/ColourReduction.h"
#include "output/gif/FramePalettes.h"
#include "output/gif/FullColourReduction.h"
#include "output/gif/GifWriter.h"
#include "output/gif/MedianCutQuantizer.h"
#include "output/gif/PaletteLookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

using namespace tessaly::gif;

namespace {

// Quantises synthetic pictures whose colour counts are known in advance and judges the results by
// PSNR or by exact comparison. A palette comes from paletteOf or from a reduction, the picture is
// mapped onto it, and psnr looks the indices up again and compares them with the source. A score
// of 99 stands for a perfect match, so the lossless cases test for exactly that value. The later
// tests take the same kind of pictures through the GIF writer and through frames reduced together,
// where shared palettes and transparent entries come into play.
uint32_t key(Rgb c)
{
    return (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
}

// 64x64 pixels, 4096 colours: red across, green down, blue along the diagonal.
RgbImage gradient4096()
{
    // Red and green alone identify a pixel, so no two pixels share a colour. The largest blue is
    // (63 + 63) * 2 = 252, so the mask never changes a value.
    RgbImage img(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            img.set(x, y, {uint8_t(x * 4 + 2), uint8_t(y * 4 + 1), uint8_t(((x + y) * 2) & 0xFF)});
    return img;
}

// `count` colours spread over the cube, each on a run of `run` pixels.
RgbImage fewColours(int count, int run = 3)
{
    RgbImage img(count * run, 1);
    for (int i = 0; i < count * run; ++i) {
        const int c = i / run;
        // Blue drops by one per colour, which keeps up to 256 colours distinct even though red
        // wraps: colour 7 gives 7 * 37 = 259, stored as 3.
        img.set(i, 0, {uint8_t(c * 37), uint8_t(c * 11 + 5), uint8_t(255 - c)});
    }
    return img;
}

// Averages the squared error over the channels of the visible pixels, so at least one pixel must
// be visible. Both pictures must have the same size and row order, because i addresses the same
// pixel in each. An error of 1 in every channel gives an MSE of 1 and about 48.1 dB.
double psnr(const RgbImage& original, const IndexedImage& reduced, int transparentIndex = -1)
{
    double sum = 0;
    size_t n = 0;
    for (size_t i = 0; i < reduced.indices.size(); ++i) {
        // Stored indices are never negative, so the default of -1 leaves no pixel out.
        if (int(reduced.indices[i]) == transparentIndex)
            continue;
        const Rgb& e = reduced.palette.at(reduced.indices[i]);
        const uint8_t* p = &original.pixels[3 * i];
        const double dr = p[0] - e.r, dg = p[1] - e.g, db = p[2] - e.b;
        sum += dr * dr + dg * dg + db * db;
        n += 3;
    }
    const double mse = sum / double(n);
    // Zero error would mean a division by zero, so a perfect match gets the fixed score 99
    // instead.
    return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

// Uses a new quantiser for each call, because addColours adds to whatever has been counted before.
std::vector<Rgb> paletteOf(const RgbImage& img, int colours)
{
    MedianCutQuantizer q;
    q.addColours(img);
    return q.palette(colours);
}

} // namespace

TEST(MedianCutQuantizer, FewColoursComeOutExactlyInTheOrderCounted)
{
    // 255 and 256 sit just below and at the requested palette size, where an exact palette must
    // still be possible.
    for (int count : {1, 2, 17, 255, 256}) {
        SCOPED_TRACE(count);
        const RgbImage img = fewColours(count);
        const std::vector<Rgb> pal = paletteOf(img, 256);
        ASSERT_EQ(pal.size(), size_t(count));
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(pal[size_t(i)], img.at(i * 3, 0));
        // The same through the no-method reduction: every pixel unchanged.
        const ReducedImage r = reduceColours(img, {ColourReduction::None, 8, DitherMode::FloydSteinberg});
        // With each colour in the palette there is no error for Floyd-Steinberg to spread, so even
        // a diffusing mode must return the source.
        EXPECT_EQ(psnr(img, r.image), 99.0);
    }
}

TEST(MedianCutQuantizer, ManyColoursKeepTheBoundAndLoseLittle)
{
    // The 4096 colours are evenly spread, so 256 entries at best leave each
    // a 4x4 patch: about 35.9 dB. The floors sit just below that bound
    // (and its equivalents for fewer entries).
    struct Case {
        int colours;
        double floor;
    };
    // For 64 entries the ideal patch is 8x8: the variances are 84 for red, 84 for green and 42 for
    // blue, a mean of 70, which is about 29.7 dB against the floor of 29.
    const RgbImage img = gradient4096();
    for (const Case c : {Case{256, 35.0}, Case{64, 29.0}, Case{16, 23.0}, Case{2, 12.0}}) {
        SCOPED_TRACE(c.colours);
        const std::vector<Rgb> pal = paletteOf(img, c.colours);
        EXPECT_LE(pal.size(), size_t(c.colours));
        // Integer division rounds the minimum down: 230 of 256, 57 of 64, 14 of 16 and 1 of 2.
        EXPECT_GE(pal.size(), size_t(c.colours) * 9 / 10) << "entries left unused";
        std::set<uint32_t> distinct;
        for (Rgb e : pal)
            distinct.insert(key(e));
        // A repeated entry would satisfy the size check above while wasting a slot, so the packed
        // colours are counted as a set.
        EXPECT_EQ(distinct.size(), pal.size());
        IndexedImage out{img.width, img.height, {}, pal};
        // Mapping without diffusion measures the palette itself rather than the dithering noise.
        ditherRgb(img, nullptr, 0, pal, DitherMode::Nearest, out.indices);
        EXPECT_GT(psnr(img, out), c.floor);
    }
}

TEST(MedianCutQuantizer, BeatsTheOctreeAndTheHistogramOnAGradient)
{
    const RgbImage img = gradient4096();
    const ReducedImage ours = reduceColours(img, {ColourReduction::None, 8, DitherMode::Nearest});
    const ReducedImage octree = reduceColours(img, {ColourReduction::Quantize, 8, DitherMode::Nearest});
    HistogramReducer histogram;
    const HistogramResult frequent = histogram.reduce(img);
    EXPECT_LE(ours.image.palette.size(), 256u);
    // A lead of 1 dB means the other method has about 1.26 times the squared error, and the 3 dB
    // below about twice.
    EXPECT_GT(psnr(img, ours.image), psnr(img, octree.image) + 1.0);
    EXPECT_GT(psnr(img, ours.image), psnr(img, frequent.image) + 3.0);
}

TEST(MedianCutQuantizer, SameCountsGiveTheSamePalette)
{
    const RgbImage img = gradient4096();
    MedianCutQuantizer a, b;
    a.addColours(img);
    // Counted in two halves and colour by colour: the same cells and sums.
    RgbImage top(64, 32), bottom(64, 32);
    // Each half holds 64 * 32 * 3 = 6144 bytes. Adding the top first keeps the order in which
    // colours are first met, the same as in the whole picture.
    std::copy(img.pixels.begin(), img.pixels.begin() + 64 * 32 * 3, top.pixels.begin());
    std::copy(img.pixels.begin() + 64 * 32 * 3, img.pixels.end(), bottom.pixels.begin());
    b.addColours(top);
    b.addColours(bottom);
    EXPECT_EQ(a.palette(100), b.palette(100));
    // Asking twice shows that palette() leaves the counts as they were.
    EXPECT_EQ(a.palette(100), a.palette(100));
    EXPECT_DOUBLE_EQ(a.squaredError(a.palette(100)), b.squaredError(b.palette(100)));
}

TEST(MedianCutQuantizer, SquaredErrorRanksPalettes)
{
    const RgbImage img = gradient4096();
    MedianCutQuantizer q;
    q.addColours(img);
    const double fine = q.squaredError(q.palette(256));
    const double coarse = q.squaredError(q.palette(8));
    EXPECT_GT(fine, 0);
    // Going from 256 entries to 8 raises the colours per entry from 16 to 512. On this evenly
    // filled plane the squared error grows roughly with that number, so a factor of 8 leaves ample
    // room.
    EXPECT_GT(coarse, 8 * fine);
    EXPECT_EQ(q.pixelCount(), 64u * 64u);
    MedianCutQuantizer few;
    few.addColours(fewColours(5));
    // Exact comparison with zero is fair here, since each of the five colours has an identical
    // entry and no rounding arises.
    EXPECT_EQ(few.squaredError(few.palette(256)), 0.0);
}

TEST(MedianCutQuantizer, MaskedPixelsAreNotCountedAndBadInputIsRefused)
{
    RgbImage img = fewColours(3, 1);
    // A non-zero mask byte leaves its pixel out. With runs of one pixel, only the middle colour
    // disappears.
    const std::vector<uint8_t> mask{0, 1, 0};
    MedianCutQuantizer q;
    q.addColours(img, mask.data());
    EXPECT_EQ(q.pixelCount(), 2u);
    EXPECT_EQ(q.palette(256), (std::vector<Rgb>{img.at(0, 0), img.at(2, 0)}));
    // With nothing counted the palette still has one default entry, so callers never get an empty
    // one.
    EXPECT_EQ(MedianCutQuantizer().palette(4), std::vector<Rgb>{Rgb{}});
    EXPECT_THROW(q.palette(0), std::invalid_argument);
    // 0 and 257 lie just outside the accepted range of 1 to 256 entries.
    EXPECT_THROW(q.palette(257), std::invalid_argument);
    // Leaves 8 bytes for a picture of three pixels, which needs 9; the size mismatch must be
    // refused.
    img.pixels.pop_back();
    EXPECT_THROW(q.addColours(img), std::invalid_argument);
}

TEST(FullColourReduction, WriterReducesManyColoursByMedianCutAndFewExactly)
{
    const RgbImage img = gradient4096();
    HistogramReducer histogram;
    const HistogramResult old = histogram.reduce(img);
    for (const FullColourMethod method : {FullColourMethod::MedianCut, FullColourMethod::Histogram}) {
        GifWriter writer;
        writer.setFullColourMethod(method);
        ASSERT_FALSE(writer.addReducedFrame(img));
        // 200 colours fit a table without loss, so this frame must come out exact whichever method
        // handles the large one.
        writer.addFrame(fewColours(200));
        GifModel model;
        ASSERT_FALSE(writer.buildModel(model));
        ASSERT_EQ(model.frames.size(), 2u);
        // The table is fetched through the model for this frame, so the check pairs the indices
        // with the colours a decoder would use.
        const IndexedImage first{64, 64, model.frames[0].indices, model.colorTableFor(model.frames[0])};
        if (method == FullColourMethod::Histogram) {
            // Equal indices and palette show that the writer passes the frame through the
            // histogram reducer unaltered.
            EXPECT_EQ(first.indices, old.image.indices);
            EXPECT_EQ(first.palette, old.image.palette);
        } else {
            EXPECT_GT(psnr(img, first), psnr(img, old.image) + 3.0);
        }
        const IndexedImage second{600, 1, model.frames[1].indices, model.colorTableFor(model.frames[1])};
        EXPECT_EQ(psnr(fewColours(200), second), 99.0);
    }
}

TEST(FullColourReduction, TransparentColourKeepsItsOwnEntry)
{
    RgbImage img = gradient4096();
    // The transparent colour is also one the quantiser would like as an entry.
    const Rgb hole{img.at(5, 5)};
    img.set(40, 40, hole);
    img.set(41, 40, hole);
    HistogramReducer histogram;
    const HistogramResult r = reduceFrameColours(histogram, img, hole);
    ASSERT_GE(r.transparentIndex, 0);
    EXPECT_EQ(r.image.palette.size(), 256u);
    EXPECT_EQ(r.image.palette[size_t(r.transparentIndex)], hole);
    for (size_t i = 0; i < r.image.palette.size(); ++i) {
        // A second entry equal to the hole would let some hole pixels be drawn as visible ones.
        if (int(i) != r.transparentIndex) {
            EXPECT_NE(r.image.palette[i], hole);
        }
    }
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool isHole = img.at(x, y) == hole;
            // Checked in both directions: each hole pixel uses the transparent index, and no other
            // pixel does.
            EXPECT_EQ(int(r.image.indices[size_t(y * 64 + x)]) == r.transparentIndex, isHole) << x << "," << y;
        }
    // The hole pixels are left out of the score, so this measures what the 255 visible entries
    // achieve.
    EXPECT_GT(psnr(img, r.image, r.transparentIndex), 35.0);
}

TEST(FramePalettes, SharedWhenItLosesLittleElsePerFrame)
{
    // Two frames of 200 colours each: together 400 when their colours differ.
    RgbImage red(200, 1), blue(200, 1), redAgain(200, 1);
    // i + 40 runs from 40 to 239 and never wraps, giving 200 distinct colours per frame. redAgain
    // holds the colours of red in reverse order.
    for (int i = 0; i < 200; ++i) {
        red.set(i, 0, {uint8_t(i + 40), 10, 20});
        blue.set(i, 0, {10, 20, uint8_t(i + 40)});
        redAgain.set(199 - i, 0, {uint8_t(i + 40), 10, 20});
    }
    struct Case {
        const char* name;
        std::vector<RgbImage> frames;
        bool shared;
    };
    const Case cases[] = {
        {"same colours in another order", {red, redAgain}, true},
        {"400 colours together", {red, blue}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FramePalettesResult r =
            reduceFramesTogether(c.frames, {std::nullopt, std::nullopt}, 256, DitherMode::Nearest);
        EXPECT_EQ(r.shared, c.shared);
        ASSERT_EQ(r.frames.size(), 2u);
        if (c.shared) {
            EXPECT_EQ(r.frames[0].image.palette, r.frames[1].image.palette);
        }
        // Each frame fits 256 entries: with or without sharing, nothing is lost.
        for (size_t i = 0; i < 2; ++i)
            EXPECT_EQ(psnr(c.frames[i], r.frames[i].image), 99.0);
    }
    // Four entries for 400 colours: sharing would cost far more than the margin.
    const FramePalettesResult few =
        reduceFramesTogether({red, blue}, {std::nullopt, std::nullopt}, 4, DitherMode::FloydSteinberg);
    EXPECT_FALSE(few.shared);
    // Sharing four entries leaves about two per frame. Each then covers some 100 levels instead of
    // 50, which makes the squared error about four times as large.
    EXPECT_GT(few.sharedError, few.ownError * kSharedPaletteMargin);
    for (const ReducedImage& f : few.frames)
        EXPECT_LE(f.image.palette.size(), 4u);
}

TEST(FramePalettes, TransparentPixelsKeepTheirColourAndEntry)
{
    const RgbImage img = gradient4096();
    // A colour that occurs once in the gradient, so exactly one pixel may become transparent. The
    // name hides the helper function key within this test.
    const Rgb key = img.at(10, 10);
    const FramePalettesResult r = reduceFramesTogether({img, img}, {key, std::nullopt}, 256, DitherMode::Sierra);
    ASSERT_EQ(r.frames.size(), 2u);
    const ReducedImage& f = r.frames[0];
    ASSERT_EQ(f.transparentIndex, 255) << "255 visible entries beside the transparent one";
    EXPECT_EQ(f.image.palette[255], key);
    EXPECT_EQ(std::count(f.image.palette.begin(), f.image.palette.end(), key), 1);
    EXPECT_EQ(std::count(f.image.indices.begin(), f.image.indices.end(), uint8_t(255)), 1);
    // Indices are stored row by row, so pixel (10, 10) is at 10 * 64 + 10 = 650.
    EXPECT_EQ(f.image.indices[10 * 64 + 10], 255);
    // The second frame has the same picture but no transparent colour, so the first frame's entry
    // must not carry over to it.
    EXPECT_EQ(r.frames[1].transparentIndex, -1);
    // The list of transparent colours needs one element per frame, and an empty list for one frame
    // is refused.
    EXPECT_THROW(reduceFramesTogether({img}, {}, 256, DitherMode::Nearest), std::invalid_argument);
    EXPECT_THROW(reduceFramesTogether({img}, {std::nullopt}, 0, DitherMode::Nearest), std::invalid_argument);
}

TEST(FramePalettes, DampedDiffusionStillDithersCoarsePalettesAndLosesLessOnFineOnes)
{
    // Flat grey on black and white: about half the pixels of each.
    RgbImage grey(64, 16);
    std::fill(grey.pixels.begin(), grey.pixels.end(), uint8_t(128));
    const std::vector<Rgb> bw{{0, 0, 0}, {255, 255, 255}};
    std::vector<uint8_t> out;
    PaletteLookup lookup(bw);
    ditherRgb(grey, nullptr, 0, bw, lookup, DitherMode::FloydSteinberg, out, kDampedDiffusion);
    // White is entry 1 of bw. Grey 128 is 128 / 255 of full brightness, so about 514 of the 1024
    // pixels should be white; the limits are 409 and 614.
    const auto white = std::count(out.begin(), out.end(), uint8_t(1));
    EXPECT_GT(white, 64 * 16 * 4 / 10);
    EXPECT_LT(white, 64 * 16 * 6 / 10);

    // On a 256-entry palette of the picture the damped error adds less noise.
    const RgbImage img = gradient4096();
    const std::vector<Rgb> pal = paletteOf(img, 256);
    IndexedImage classic{64, 64, {}, pal}, damped{64, 64, {}, pal};
    // Both runs share the palette and its lookup, so the damping argument is the sole difference
    // between them.
    PaletteLookup fine(pal);
    ditherRgb(img, nullptr, 0, pal, fine, DitherMode::FloydSteinberg, classic.indices);
    ditherRgb(img, nullptr, 0, pal, fine, DitherMode::FloydSteinberg, damped.indices, kDampedDiffusion);
    EXPECT_GT(psnr(img, damped), psnr(img, classic));
}
