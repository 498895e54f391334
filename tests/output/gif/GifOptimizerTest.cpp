// GifOptimizer on hand-built models: each option's rules, the cases where a
// rewrite would change the rendering, and the model operations.
#include "output/gif/ColorMaps.h"
#include "output/gif/GifCompositor.h"
#include "output/gif/GifModelWriter.h"
#include "output/gif/GifOptimizer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

using namespace tessaly::gif;

namespace {

const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kBlack{0, 0, 0};

// A frame whose pixels are given as rows of palette indexes.
GifFrame frame(int left, int top, std::vector<std::vector<uint8_t>> rows, std::optional<int> transparent = {},
    uint8_t disposal = 0, uint16_t delay = 0)
{
    GifFrame f;
    f.left = uint16_t(left);
    f.top = uint16_t(top);
    f.height = uint16_t(rows.size());
    f.width = uint16_t(rows.empty() ? 0 : rows[0].size());
    for (const auto& r : rows)
        f.indices.insert(f.indices.end(), r.begin(), r.end());
    if (transparent || disposal || delay) {
        GifGraphicControl c;
        c.disposal = disposal;
        c.delay = delay;
        c.transparent = transparent.has_value();
        c.transparentIndex = uint8_t(transparent.value_or(0));
        f.control = c;
    }
    return f;
}

GifModel model(int w, int h, ColorTable global, std::vector<GifFrame> frames)
{
    GifModel m;
    m.screenWidth = uint16_t(w);
    m.screenHeight = uint16_t(h);
    m.globalColorTable = std::move(global);
    m.frames = std::move(frames);
    return m;
}

// The colours a frame shows, row by row; transparent pixels as nullopt.
std::vector<std::optional<Rgb>> shown(const GifModel& m, const GifFrame& f)
{
    std::vector<std::optional<Rgb>> out;
    for (uint8_t i : f.indices)
        if (f.hasTransparency() && i == f.control->transparentIndex)
            out.push_back(std::nullopt);
        else
            out.push_back(m.colorTableFor(f).at(i));
    return out;
}

} // namespace

// --- colour map -----------------------------------------------------------

TEST(GifOptimizerColorMap, PacksA256EntryMapToTheTenUsedEntriesByUse)
{
    ColorTable table(256, Rgb{128, 128, 128});
    for (int i = 0; i < 10; ++i)
        table[size_t(20 * i + 5)] = Rgb{uint8_t(i * 20), uint8_t(i), uint8_t(255 - i)};
    // Colour k (at entry 20k+5) is used k+1 times.
    std::vector<uint8_t> row;
    for (int k = 0; k < 10; ++k)
        for (int n = 0; n <= k; ++n)
            row.push_back(uint8_t(20 * k + 5));
    GifModel m = model(int(row.size()), 1, table, {frame(0, 0, {row})});
    const auto before = shown(m, m.frames[0]);

    GifOptimizer opt;
    opt.set_model(m);
    ASSERT_FALSE(opt.optimize(OptimizeColorMap, ColourReduction::None, DitherMode::Nearest, 8));
    const GifModel& out = opt.model();
    ASSERT_EQ(out.globalColorTable.size(), 10u);
    for (int k = 0; k < 10; ++k) // most used first
        EXPECT_EQ(out.globalColorTable[size_t(k)], table[size_t(20 * (9 - k) + 5)]);
    EXPECT_EQ(shown(out, out.frames[0]), before);
}

TEST(GifOptimizerColorMap, KeepsTheTransparentEntryAndRemapsTheBackground)
{
    // Entry 0 unused, 1 white also drawn, 2 transparent but never drawn, 3 and 4 drawn.
    const ColorTable global{kBlack, kWhite, kGreen, kRed, kBlue};
    GifModel m = model(4, 1, global, {frame(0, 0, {{4, 4, 3, 1}}, 2)});
    m.backgroundIndex = 1;
    GifFrame local = frame(0, 0, {{1, 1, 0}}, 0);
    local.localColorTable = {kGreen, kBlue, kWhite};
    m.frames.push_back(local);

    packColorMap(m, kGlobalColorMap);
    packColorMap(m, 1);
    ASSERT_EQ(m.globalColorTable.size(), 4u);
    EXPECT_EQ(m.globalColorTable[0], kBlue);
    EXPECT_EQ(m.globalColorTable[1], kWhite);
    EXPECT_EQ(m.globalColorTable[2], kRed);
    EXPECT_EQ(m.backgroundIndex, 1);
    ASSERT_TRUE(m.frames[0].hasTransparency());
    EXPECT_EQ(m.frames[0].control->transparentIndex, 3);
    EXPECT_EQ(m.globalColorTable[3], kGreen);
    EXPECT_EQ(m.frames[0].indices, (std::vector<uint8_t>{0, 0, 2, 1}));

    // The local map: blue used twice, then the transparent green; white unused.
    EXPECT_EQ(m.frames[1].localColorTable, (ColorTable{kBlue, kGreen}));
    EXPECT_EQ(m.frames[1].control->transparentIndex, 1);
    EXPECT_EQ(m.frames[1].indices, (std::vector<uint8_t>{0, 0, 1}));

    // A background entry that no pixel uses is cut; the nearest colour left
    // stands in for it.
    GifModel n = model(3, 1, {kBlack, kWhite, kRed}, {frame(0, 0, {{2, 0, 2}})});
    n.backgroundIndex = 1;
    packColorMap(n, kGlobalColorMap);
    EXPECT_EQ(n.globalColorTable, (ColorTable{kRed, kBlack}));
    EXPECT_EQ(n.backgroundIndex, 0);
}

TEST(GifOptimizerColorMap, LeavesAMapWithIndexesBeyondItForTheWriterToReport)
{
    GifModel m = model(2, 1, {kRed, kBlue}, {frame(0, 0, {{1, 5}})});
    const GifModel before = m;
    packColorMap(m, kGlobalColorMap);
    EXPECT_EQ(m, before);
    GifOptimizer opt;
    opt.set_model(m);
    const GifError e = opt.optimize(kPlainSaveOptions, ColourReduction::None, DitherMode::Nearest, 8);
    EXPECT_EQ(e.code, GifErrorCode::IndexOutOfRange);
    EXPECT_EQ(opt.model(), before);
}

// --- clean-up -------------------------------------------------------------

TEST(GifOptimizerCleanUp, SingleFrameLosesLoopCommentsAndAPlainGraphicControl)
{
    GifModel m = model(2, 1, {kRed, kBlue}, {frame(0, 0, {{0, 1}}, {}, DisposalBackground, 50)});
    m.loop = GifLoop{0, std::nullopt};
    m.frames[0].comments.push_back({{"hello"}});
    m.frames[0].extensions.push_back({0x01, {"plain text"}});
    m.trailingComments.push_back({{"bye"}});
    GifOptimizer opt;
    opt.set_model(m);
    ASSERT_FALSE(opt.optimize(OptimizeCleanUp, ColourReduction::None, DitherMode::Nearest, 8));
    const GifModel& out = opt.model();
    EXPECT_FALSE(out.loop);
    ASSERT_EQ(out.frames.size(), 1u);
    EXPECT_FALSE(out.frames[0].control);
    EXPECT_TRUE(out.frames[0].comments.empty());
    EXPECT_TRUE(out.frames[0].extensions.empty());
    EXPECT_TRUE(out.trailingComments.empty());

    // Transparency keeps the extension.
    m.frames[0].control->transparent = true;
    opt.set_model(m);
    ASSERT_FALSE(opt.optimize(OptimizeCleanUp, ColourReduction::None, DitherMode::Nearest, 8));
    EXPECT_TRUE(opt.model().frames[0].control);
}

TEST(GifOptimizerCleanUp, AnimationKeepsLoopAndExtensionsThatMatter)
{
    GifModel m = model(2, 1, {kRed, kBlue},
        {frame(0, 0, {{0, 1}}, {}, DisposalLeave, 0), frame(0, 0, {{1, 0}}, {}, DisposalLeave, 10),
            frame(0, 0, {{1, 1}}, {}, DisposalBackground, 0)});
    m.loop = GifLoop{3, std::nullopt};
    GifOptimizer opt;
    opt.set_model(m);
    ASSERT_FALSE(opt.optimize(OptimizeCleanUp, ColourReduction::None, DitherMode::Nearest, 8));
    const GifModel& out = opt.model();
    EXPECT_TRUE(out.loop);
    EXPECT_FALSE(out.frames[0].control);                 // delay 0, leave: passive
    EXPECT_TRUE(out.frames[1].control);                  // has a delay
    ASSERT_TRUE(out.frames[2].control);                  // restore to background matters
    EXPECT_EQ(out.frames[2].control->disposal, DisposalBackground);
}

TEST(GifOptimizerCleanUp, ClearsTransparencyThatNoPixelUses)
{
    GifModel m = model(2, 1, {kRed, kBlue, kGreen}, {frame(0, 0, {{0, 1}}, 2, DisposalLeave, 10)});
    optimizer_steps::cleanUpTransparencyAndDisposal(m);
    EXPECT_FALSE(m.frames[0].hasTransparency());
}

struct DisposalCase {
    const char* name;
    GifFrame next;
    uint8_t expected;
};

TEST(GifOptimizerCleanUp, DropsADisposalOnlyWhenTheNextOpaqueFrameCoversThisOne)
{
    // This frame: 2x2 at 1,1 with restore to background.
    const GifFrame self = frame(1, 1, {{0, 0}, {0, 0}}, {}, DisposalBackground, 10);
    const DisposalCase cases[] = {
        {"next covers it", frame(0, 0, {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}}, {}, 0, 10), DisposalUnspecified},
        {"next inside it", frame(1, 1, {{1}}, {}, 0, 10), DisposalBackground},
        {"next overlaps it", frame(2, 2, {{1, 1}, {1, 1}}, {}, 0, 10), DisposalBackground},
        {"next is transparent", frame(0, 0, {{1, 1, 1}, {1, 1, 1}, {1, 1, 2}}, 2, 0, 10), DisposalBackground},
        {"next restores the previous picture", frame(0, 0, {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, {}, DisposalPrevious, 10),
            DisposalBackground},
    };
    for (const DisposalCase& c : cases) {
        for (uint8_t disposal : {DisposalBackground, DisposalPrevious}) {
            GifFrame first = self;
            first.control->disposal = disposal;
            GifModel m = model(4, 4, {kRed, kBlue, kGreen}, {first, c.next});
            optimizer_steps::cleanUpTransparencyAndDisposal(m);
            const uint8_t expected = c.expected == DisposalUnspecified ? uint8_t(DisposalUnspecified) : disposal;
            EXPECT_EQ(m.frames[0].control->disposal, expected) << c.name << ", disposal " << int(disposal);
        }
    }
}

// --- merge ----------------------------------------------------------------

TEST(GifOptimizerMerge, IdenticalOpaqueFramesMergeAndCropRemovesTheSecond)
{
    GifModel m = model(3, 2, {kRed, kBlue},
        {frame(0, 0, {{0, 1, 0}, {1, 0, 1}}), frame(0, 0, {{0, 1, 0}, {1, 0, 1}}, {}, 0, 70)});
    GifOptimizer opt;
    opt.set_model(m);
    ASSERT_FALSE(opt.optimize(OptimizeMerge, ColourReduction::None, DitherMode::Nearest, 8));
    {
        const GifModel& out = opt.model();
        ASSERT_EQ(out.frames.size(), 2u);
        ASSERT_TRUE(out.frames[1].hasTransparency());
        const uint8_t t = out.frames[1].control->transparentIndex;
        EXPECT_EQ(out.globalColorTable.size(), 3u); // a new entry for transparency
        EXPECT_EQ(t, 2);
        EXPECT_EQ(out.frames[1].indices, std::vector<uint8_t>(6, t));
        EXPECT_EQ(out.frames[1].control->delay, 70);
    }
    // With crop the empty second frame goes and its delay stays with the
    // first, which gets a graphic control extension for it.
    opt.set_model(m);
    ASSERT_FALSE(opt.optimize(OptimizeMerge | OptimizeCrop, ColourReduction::None, DitherMode::Nearest, 8));
    const GifModel& out = opt.model();
    ASSERT_EQ(out.frames.size(), 1u);
    ASSERT_TRUE(out.frames[0].control);
    EXPECT_EQ(out.frames[0].control->delay, 70);
}

TEST(GifOptimizerMerge, ReusesAnotherFramesTransparentIndexOnlyWhenThisFrameDoesNotShowIt)
{
    // Frame 1 is transparent with index 2 of the global map.
    const ColorTable global{kRed, kBlue, kGreen, kWhite};
    GifFrame f0 = frame(0, 0, {{0, 1}});
    GifFrame f1 = frame(0, 0, {{2, 1}}, 2, DisposalLeave);
    // Frame 2 repeats a pixel and shows green (entry 2) itself.
    GifFrame f2 = frame(0, 0, {{2, 1}});
    GifModel m = model(2, 1, global, {f0, f1, f2});
    optimizer_steps::mergeIdenticalPixels(m);
    ASSERT_TRUE(m.frames[2].hasTransparency());
    EXPECT_EQ(m.frames[2].control->transparentIndex, 4); // a new entry, not the green one
    EXPECT_EQ(m.globalColorTable.size(), 5u);
    EXPECT_EQ(m.frames[2].indices, (std::vector<uint8_t>{2, 4}));

    // Without green in frame 2 the existing transparent index serves.
    m = model(2, 1, global, {f0, f1, frame(0, 0, {{3, 1}})});
    optimizer_steps::mergeIdenticalPixels(m);
    ASSERT_TRUE(m.frames[2].hasTransparency());
    EXPECT_EQ(m.frames[2].control->transparentIndex, 2);
    EXPECT_EQ(m.globalColorTable.size(), 4u);
    EXPECT_EQ(m.frames[2].indices, (std::vector<uint8_t>{3, 2}));
}

TEST(GifOptimizerMerge, ComparesColoursAcrossMapsAndSkipsAFullMap)
{
    GifFrame f1 = frame(0, 0, {{1, 0}});
    f1.localColorTable = {kRed, kBlue}; // blue, red: the first pixel differs
    GifModel m = model(2, 1, {kRed, kBlue}, {frame(0, 0, {{0, 0}}), f1});
    optimizer_steps::mergeIdenticalPixels(m);
    ASSERT_TRUE(m.frames[1].hasTransparency());
    EXPECT_EQ(m.frames[1].localColorTable.size(), 3u);
    EXPECT_EQ(m.frames[1].indices, (std::vector<uint8_t>{1, 2}));

    ColorTable full(256, kWhite);
    full[0] = kRed;
    m = model(2, 1, full, {frame(0, 0, {{0, 0}}), frame(0, 0, {{0, 0}})});
    const GifModel before = m;
    optimizer_steps::mergeIdenticalPixels(m);
    EXPECT_EQ(m, before);
}

TEST(GifOptimizerMerge, UsesTheLastFrameThatStaysOnScreenAsReference)
{
    // Frame 1 restores the previous picture, so frame 2 lies over frame 0.
    GifModel m = model(2, 1, {kRed, kBlue, kGreen},
        {frame(0, 0, {{0, 1}}), frame(0, 0, {{2, 2}}, {}, DisposalPrevious), frame(0, 0, {{0, 2}})});
    optimizer_steps::mergeIdenticalPixels(m);
    ASSERT_TRUE(m.frames[2].hasTransparency());
    EXPECT_EQ(m.frames[2].indices[0], m.frames[2].control->transparentIndex);
    EXPECT_EQ(m.frames[2].indices[1], 2);

    // A reference that clears its area is no reference.
    m = model(2, 1, {kRed, kBlue}, {frame(0, 0, {{0, 1}}, {}, DisposalBackground), frame(0, 0, {{0, 1}})});
    optimizer_steps::mergeIdenticalPixels(m);
    EXPECT_FALSE(m.frames[1].hasTransparency());
}

// Every frame's composited picture.
std::vector<std::vector<uint8_t>> pictures(const GifModel& m)
{
    std::vector<std::vector<uint8_t>> out;
    for (const RgbaImage& image : compositeAll(m))
        out.push_back(image.pixels);
    return out;
}

TEST(GifOptimizerMerge, ComparesWithTheScreenAndKeepsEachChoiceOfIndex)
{
    // Frame 1 lets frame 0 show through two pixels; frame 2 repeats the
    // screen at both ends, the left one only visible through frame 1.
    const uint8_t R = 0, B = 1, G = 2, T = 3;
    GifModel m = model(3, 1, {kRed, kBlue, kGreen, kWhite},
        {frame(0, 0, {{R, B, G}}), frame(0, 0, {{T, T, R}}, T, DisposalLeave), frame(0, 0, {{R, G, R}})});
    const GifModel before = m;
    optimizer_steps::mergeIdenticalPixels(m);
    ASSERT_TRUE(m.frames[2].hasTransparency());
    EXPECT_EQ(m.frames[2].control->transparentIndex, T); // frame 1's entry, unused by frame 2
    EXPECT_EQ(m.frames[2].indices, (std::vector<uint8_t>{T, G, T}));
    EXPECT_EQ(m.frames[2].alternates, (std::vector<uint8_t>{R, G, R}));
    // Frame 1's transparent pixels may also be written with the colour under them.
    EXPECT_EQ(m.frames[1].indices, (std::vector<uint8_t>{T, T, R}));
    EXPECT_EQ(m.frames[1].alternates, (std::vector<uint8_t>{R, B, R}));
    EXPECT_EQ(pictures(m), pictures(before));

    // Packing the map and cropping keep each alternative on its pixel and colour.
    GifOptimizer opt;
    opt.set_model(before);
    ASSERT_FALSE(opt.optimize(OptimizeMerge | OptimizeColorMap | OptimizeCrop, ColourReduction::None,
                              DitherMode::Nearest, 8));
    for (const GifFrame& f : opt.model().frames) {
        if (!f.hasAlternates())
            continue;
        GifFrame other = f;
        other.indices = f.alternates;
        GifModel swapped = opt.model();
        swapped.frames[size_t(&f - opt.model().frames.data())] = other;
        EXPECT_EQ(pictures(swapped), pictures(before));
    }
}

// --- crop -----------------------------------------------------------------

TEST(GifOptimizerCrop, RemovesTransparentBordersAndMovesTheRectangle)
{
    const uint8_t T = 2;
    GifModel m = model(5, 4, {kRed, kBlue, kGreen},
        {frame(0, 0, {{T, T, T, T, T}, {T, T, 0, 1, T}, {T, T, T, 1, T}, {T, T, T, T, T}}, T, DisposalLeave, 5)});
    GifOptimizer opt;
    opt.set_model(m);
    ASSERT_FALSE(opt.optimize_for_plain_save());
    const GifFrame& f = opt.model().frames[0];
    EXPECT_EQ(f.left, 2);
    EXPECT_EQ(f.top, 1);
    EXPECT_EQ(f.width, 2);
    EXPECT_EQ(f.height, 2);
    // The kept 2x2 block shows the same colours after packing and cropping.
    ASSERT_EQ(shown(opt.model(), f).size(), 4u);
    EXPECT_EQ(shown(opt.model(), f)[0], kRed);
    EXPECT_EQ(shown(opt.model(), f)[1], kBlue);
    EXPECT_EQ(shown(opt.model(), f)[2], std::nullopt);
    EXPECT_EQ(shown(opt.model(), f)[3], kBlue);
}

TEST(GifOptimizerCrop, RestoreToBackgroundKeepsTheAreaItMustClear)
{
    const uint8_t T = 2;
    // Frame 0 paints the left half and stays; frame 1 shows one pixel at the
    // right and then clears its whole 4x1 rectangle, erasing frame 0's
    // pixels 0 and 1 too.
    GifModel m = model(4, 1, {kRed, kBlue, kGreen},
        {frame(0, 0, {{0, 0}}, {}, DisposalLeave, 10), frame(0, 0, {{T, T, T, 1}}, T, DisposalBackground, 10),
            frame(3, 0, {{0}}, {}, DisposalLeave, 10)});
    optimizer_steps::cropTransparentBorders(m);
    // Column 2 was clear already and goes; columns 0 and 1 must stay.
    ASSERT_EQ(m.frames.size(), 3u);
    EXPECT_EQ(m.frames[1].left, 0);
    EXPECT_EQ(m.frames[1].width, 4);

    // When frame 0 restores the background itself, all of frame 1's border is clear.
    m.frames[0].control->disposal = DisposalBackground;
    optimizer_steps::cropTransparentBorders(m);
    EXPECT_EQ(m.frames[1].left, 3);
    EXPECT_EQ(m.frames[1].width, 1);
}

TEST(GifOptimizerCrop, AnEmptyFrameGivesItsDelayToThePreviousOneOnlyWhenThatOneStays)
{
    const uint8_t T = 2;
    const GifFrame empty = frame(0, 0, {{T, T}}, T, DisposalLeave, 40);

    // Opaque previous frame without an extension: it gets one with the delay.
    GifModel m = model(2, 1, {kRed, kBlue, kGreen}, {frame(0, 0, {{0, 1}}), empty});
    m.frames[1].comments.push_back({{"kept"}});
    optimizer_steps::cropTransparentBorders(m);
    ASSERT_EQ(m.frames.size(), 1u);
    ASSERT_TRUE(m.frames[0].control);
    EXPECT_EQ(m.frames[0].control->delay, 40);
    ASSERT_EQ(m.trailingComments.size(), 1u); // the comment is not lost

    // A previous frame that clears itself: during the empty frame's delay the
    // screen shows the cleared picture, so the empty frame stays (as 1x1).
    m = model(2, 1, {kRed, kBlue, kGreen}, {frame(0, 0, {{0, 1}}, {}, DisposalBackground, 20), empty});
    optimizer_steps::cropTransparentBorders(m);
    ASSERT_EQ(m.frames.size(), 2u);
    EXPECT_EQ(m.frames[0].control->delay, 20);
    EXPECT_EQ(m.frames[1].width * m.frames[1].height, 1);
    EXPECT_EQ(m.frames[1].control->delay, 40);

    // An empty first frame keeps its time on screen.
    m = model(2, 1, {kRed, kBlue, kGreen}, {empty, frame(0, 0, {{0, 1}})});
    optimizer_steps::cropTransparentBorders(m);
    ASSERT_EQ(m.frames.size(), 2u);
    EXPECT_EQ(m.frames[0].width * m.frames[0].height, 1);
    EXPECT_EQ(m.frames[0].control->delay, 40);

    // Delays that would overflow the 16-bit field stay apart.
    m = model(2, 1, {kRed, kBlue, kGreen}, {frame(0, 0, {{0, 1}}, {}, DisposalLeave, 65500), empty});
    optimizer_steps::cropTransparentBorders(m);
    EXPECT_EQ(m.frames.size(), 2u);
}

// --- global colour map ----------------------------------------------------

namespace {

// The colour each pixel shows, transparent pixels as -1.
std::vector<int64_t> shownColours(const GifModel& m)
{
    std::vector<int64_t> out;
    for (const GifFrame& f : m.frames) {
        const ColorTable& table = m.colorTableFor(f);
        for (uint8_t v : f.indices) {
            if (f.hasTransparency() && v == f.control->transparentIndex)
                out.push_back(-1);
            else
                out.push_back(int64_t(table[v].r) << 16 | table[v].g << 8 | table[v].b);
        }
    }
    return out;
}

// A w x 2 frame with its own map of w colours (r = 0..w-1, g = `green`) and
// one spare entry; with `transparent`, pixel 5 is transparent.
GifFrame rampFrame(int w, uint8_t green, bool transparent)
{
    GifFrame f;
    f.width = uint16_t(w);
    f.height = 2;
    for (int i = 0; i < w; ++i)
        f.localColorTable.push_back({uint8_t(i), green, uint8_t(7)});
    f.localColorTable.push_back({1, 2, 3});
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < w; ++x)
            f.indices.push_back(uint8_t(x));
    if (transparent) {
        f.indices[5] = uint8_t(w);
        f.control = GifGraphicControl{};
        f.control->transparent = true;
        f.control->transparentIndex = uint8_t(w);
    }
    return f;
}

} // namespace

TEST(GifOptimizerGlobalMap, SharedColoursGetOneMapWithAnExtraTransparentEntry)
{
    GifModel m;
    m.screenWidth = 150;
    m.screenHeight = 2;
    m.frames = {rampFrame(150, 40, false), rampFrame(150, 40, true)};
    const std::vector<int64_t> before = shownColours(m);
    GifOptimizer opt;
    opt.set_model(m);
    ASSERT_FALSE(opt.optimize_global_color_map());
    const GifModel& out = opt.model();
    ASSERT_EQ(out.globalColorTable.size(), 151u);
    for (const GifFrame& f : out.frames)
        EXPECT_TRUE(f.localColorTable.empty());
    EXPECT_EQ(out.frames[1].control->transparentIndex, 150);
    EXPECT_EQ(shownColours(out), before);
    // No visible colour is used by the transparent entry.
    for (int i = 0; i < 150; ++i)
        EXPECT_FALSE(out.globalColorTable[size_t(i)] == out.globalColorTable[150]);
}

TEST(GifOptimizerGlobalMap, FramesWhoseColoursDoNotFitKeepTheirOwnMap)
{
    // 300 colours over two frames (the second transparent), then a frame
    // repeating the first one's colours: no colour may be lost.
    GifModel m;
    m.screenWidth = 150;
    m.screenHeight = 2;
    m.frames = {rampFrame(150, 0, false), rampFrame(150, 100, true), rampFrame(150, 0, false)};
    const std::vector<int64_t> before = shownColours(m);
    buildGlobalColorMap(m);
    EXPECT_FALSE(validateForOptimizing(m));
    EXPECT_EQ(shownColours(m), before);
    EXPECT_TRUE(m.frames[0].localColorTable.empty());
    EXPECT_TRUE(m.frames[2].localColorTable.empty()) << "a frame whose colours are in the map shares it";
    EXPECT_FALSE(m.frames[1].localColorTable.empty());
    EXPECT_LE(m.globalColorTable.size(), 256u);

    // A frame that used the old global map and does not fit gets a copy.
    GifModel g;
    g.screenWidth = 256;
    g.screenHeight = 2;
    GifFrame wide = rampFrame(200, 9, false);
    g.globalColorTable = wide.localColorTable;
    wide.localColorTable.clear();
    g.frames = {rampFrame(150, 50, false), rampFrame(150, 50, false), wide};
    const std::vector<int64_t> gBefore = shownColours(g);
    buildGlobalColorMap(g);
    EXPECT_EQ(shownColours(g), gBefore);
    EXPECT_EQ(g.frames[2].localColorTable.size(), 200u) << "packed to the colours it shows";
}

TEST(GifOptimizerGlobalMap, AFrameOfFewColoursKeepsAMapOfItsOwnWhereThatCodesShorter)
{
    // Frame 0 shows 200 colours; frame 1 four others in noise (the shared
    // map puts them after frame 0's, and 2-bit codes instead of 8-bit ones
    // pay for its map many times); frame 2 two of frame 0's in four pixels
    // (its map would cost more than it saves).
    GifModel m;
    m.screenWidth = 200;
    m.screenHeight = 200;
    GifFrame many = rampFrame(200, 30, false);
    many.height = 200;
    many.indices.resize(size_t(200) * 200);
    for (size_t i = 0; i < many.indices.size(); ++i)
        many.indices[i] = uint8_t(i % 200);
    GifFrame few = many;
    few.localColorTable.clear();
    for (uint8_t i = 0; i < 4; ++i)
        few.localColorTable.push_back({i, 99, 7});
    uint32_t seed = 7;
    for (uint8_t& v : few.indices)
        v = uint8_t((seed = seed * 1103515245u + 12345u) >> 16 & 3);
    GifFrame tiny = rampFrame(2, 30, false);
    tiny.localColorTable = many.localColorTable;
    m.frames = {many, few, tiny};
    const std::vector<int64_t> before = shownColours(m);

    GifModel shared = m;
    buildGlobalColorMap(shared);
    GifOptimizer opt;
    opt.set_model(m);
    ASSERT_FALSE(opt.optimize_global_color_map());
    const GifModel& out = opt.model();
    EXPECT_EQ(shownColours(out), before);
    EXPECT_TRUE(out.frames[0].localColorTable.empty());
    EXPECT_EQ(out.frames[1].localColorTable.size(), 4u);
    EXPECT_TRUE(out.frames[2].localColorTable.empty());
    std::vector<uint8_t> withOwn, withShared;
    ASSERT_FALSE(writeGifModel(out, withOwn));
    ASSERT_FALSE(writeGifModel(shared, withShared));
    EXPECT_LT(withOwn.size(), withShared.size());
}

// --- model operations -----------------------------------------------------

TEST(GifOptimizerModel, AddReducesAndAttachesExtensions)
{
    RgbImage picture(4, 2);
    for (int x = 0; x < 4; ++x) {
        picture.set(x, 0, {uint8_t(x * 60), 10, 200});
        picture.set(x, 1, kGreen);
    }
    GifOptimizer opt;
    opt.set_colour_reduction(ColourReduction::Monochrome);
    EXPECT_EQ(opt.add(picture, kGreen), 0u);
    opt.set_colour_reduction(ColourReduction::FourGrey);
    EXPECT_EQ(opt.add(picture), 1u);
    opt.attach_loop(0, 7);
    opt.attach_graphic_control(0, 25, kGreen, DisposalBackground);
    opt.attach_graphic_control(1, 30, kRed, DisposalLeave); // red is not in the grey map
    opt.attach_comment(1, {"one", "two"});
    opt.set_interlaced(1, true);

    const GifModel& m = opt.model();
    EXPECT_EQ(m.screenWidth, 4);
    EXPECT_EQ(m.screenHeight, 2);
    EXPECT_EQ(m.globalColorTable.size(), 3u); // black, white and the transparent entry
    EXPECT_TRUE(m.frames[0].localColorTable.empty());
    EXPECT_EQ(m.frames[1].localColorTable, fourGreyPalette());
    ASSERT_TRUE(m.frames[0].hasTransparency());
    EXPECT_EQ(m.frames[0].control->delay, 25);
    EXPECT_EQ(m.frames[0].control->disposal, DisposalBackground);
    EXPECT_EQ(m.globalColorTable[m.frames[0].control->transparentIndex], kGreen);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(m.frames[0].indices[size_t(4 + x)], m.frames[0].control->transparentIndex);
    ASSERT_TRUE(m.frames[1].control);
    EXPECT_FALSE(m.frames[1].control->transparent);
    EXPECT_EQ(m.loop->count, 7);
    EXPECT_EQ(m.frames[1].comments.at(0).lines.size(), 2u);
    EXPECT_TRUE(m.frames[1].interlaced);

    EXPECT_THROW(opt.attach_graphic_control(5, 0, std::nullopt, 0), std::out_of_range);
    EXPECT_THROW(opt.attach_graphic_control(0, 0, std::nullopt, 4), std::invalid_argument);
    EXPECT_THROW(opt.attach_loop(1, 0), std::invalid_argument);
    EXPECT_THROW(opt.add(RgbImage(0, 3)), std::invalid_argument);
}

TEST(GifOptimizerModel, ReduceColoursOptionReducesLoadedFramesAndKeepsTransparency)
{
    GifModel m;
    m.screenWidth = 16;
    m.screenHeight = 16;
    for (int i = 0; i < 256; ++i)
        m.globalColorTable.push_back({uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)});
    GifFrame f;
    f.width = 16;
    f.height = 16;
    for (int i = 0; i < 256; ++i)
        f.indices.push_back(uint8_t(i));
    f.control = GifGraphicControl{};
    f.control->transparent = true;
    f.control->transparentIndex = 17;
    m.frames = {f};
    for (int dither = 0; dither < 7; ++dither) {
        GifOptimizer opt;
        opt.set_model(m);
        ASSERT_FALSE(opt.optimize(OptimizeReduceColors | OptimizeColorMap, ColourReduction::Quantize,
            ditherModeFromIndex(dither), 4));
        const GifFrame& out = opt.model().frames[0];
        std::set<uint32_t> colours;
        for (size_t i = 0; i < out.indices.size(); ++i) {
            const bool transparent = out.indices[i] == out.control->transparentIndex;
            EXPECT_EQ(transparent, i == 17) << i;
            if (!transparent) {
                const Rgb c = opt.model().colorTableFor(out)[out.indices[i]];
                colours.insert((uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b);
            }
        }
        EXPECT_LE(colours.size(), 16u);
        EXPECT_GE(colours.size(), 8u);
    }
}

// --- writing --------------------------------------------------------------

TEST(GifOptimizerWrite, PackedMapsAreWrittenPaddedWithMatchingSizeFields)
{
    // A 256-entry global map of which 10 entries are used, and a local map
    // of which 3 are used.
    ColorTable global(256, Rgb{128, 128, 128});
    std::vector<uint8_t> row;
    for (int i = 0; i < 10; ++i) {
        global[size_t(i * 3)] = Rgb{uint8_t(i * 25), 0, 0};
        row.push_back(uint8_t(i * 3));
    }
    GifFrame second = frame(0, 0, {{0, 1, 2, 0, 1, 2, 0, 1, 2, 0}});
    second.localColorTable = ColorTable(16, kWhite);
    second.localColorTable[1] = kRed;
    second.localColorTable[2] = kBlue;
    GifOptimizer opt;
    opt.set_model(model(10, 1, global, {frame(0, 0, {row}), second}));
    ASSERT_FALSE(opt.optimize(OptimizeColorMap, ColourReduction::None, DitherMode::Nearest, 8));
    std::vector<uint8_t> bytes;
    ASSERT_FALSE(opt.save_to_buffer(bytes));

    ASSERT_GT(bytes.size(), 13u + 48u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "GIF87a"); // no extension anywhere
    EXPECT_EQ(bytes[10] & 0x87, 0x83); // global table flag, 2^(3+1) = 16 entries
    EXPECT_EQ(bytes[13 + 48], 0x2C);   // the first image right after 16 entries
    // The second image's descriptor: local table of 3 entries written as 4.
    size_t at = 13 + 48;
    // Skip the first image: descriptor, LZW minimum code size, sub-blocks.
    at += 10;
    ++at;
    while (bytes.at(at) != 0)
        at += size_t(bytes[at]) + 1;
    ++at;
    ASSERT_EQ(bytes.at(at), 0x2C);
    EXPECT_EQ(bytes.at(at + 9) & 0x87, 0x81);
    EXPECT_EQ(bytes.at(at + 10 + 12), 2); // LZW minimum code size after 4 entries
}

TEST(GifOptimizerGlobalMap, EarlyFramesTakeTheFirstEntriesAndCodeInFewerBits)
{
    // Frame 0 shows 4 colours; frame 1, over many more pixels, 100 others.
    GifModel m;
    m.screenWidth = 100;
    m.screenHeight = 200;
    GifFrame few = rampFrame(100, 30, false);
    for (size_t i = 0; i < few.indices.size(); ++i)
        few.indices[i] = uint8_t(i % 4);
    GifFrame many = rampFrame(100, 60, false);
    many.height = 200;
    many.indices.resize(100 * 200);
    for (size_t i = 0; i < many.indices.size(); ++i)
        many.indices[i] = uint8_t(i % 100);
    m.frames = {few, many};
    const std::vector<int64_t> before = shownColours(m);

    buildGlobalColorMap(m);
    EXPECT_EQ(shownColours(m), before);
    ASSERT_TRUE(m.frames[0].localColorTable.empty());
    EXPECT_GE(m.globalColorTable.size(), 104u);
    EXPECT_EQ(indexBits(m.frames[0]), 2) << "frame 0's colours should take the first entries";
}
