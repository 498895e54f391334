// Save to fit a size limit: every result is within the limit and lasts as
// long as the animation; a limit nothing reaches is refused with the
// smallest size; Cancel keeps the best fit found; dropping frames keeps what
// the remaining frames show.
#include "output/OptimizedEncoding.h"
#include "output/fit/FitSearch.h"
#include "output/fit/FitVariants.h"
#include "output/gif/GifCompositor.h"
#include "output/gif/GifOptimizer.h"
#include "output/gif/GifReader.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace tessaly;
using namespace tessaly::gif;

namespace {

// A photo-like clip: a gradient that shifts each frame, with grain, so that
// it has far more than 256 colours and compresses poorly.
GifModel clip(int frames, int width, int height)
{
    GifOptimizer gif;
    uint32_t seed = 12345;
    for (int f = 0; f < frames; ++f) {
        RgbImage picture(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Unsigned arithmetic wraps modulo 2^32, so from the fixed seed each run gets the
                // same grain and the sizes measured by the tests can be repeated.
                seed = seed * 1664525u + 1013904223u;
                // The top four bits give 0 to 15, so the grain lies between -8 and 7. One value
                // serves all three channels of a pixel.
                const int grain = int(seed >> 28) - 8;
                // Clamping has to come before the narrowing to eight bits: a red of 250 with grain
                // 7 makes 257, which would wrap round to 1 instead of stopping at 255.
                picture.set(x, y, Rgb{uint8_t(std::clamp((x * 255) / width + grain, 0, 255)),
                                      uint8_t(std::clamp((y * 255) / height + f * 7 + grain, 0, 255)),
                                      uint8_t(std::clamp(((x + y + f * 5) * 3) % 256 + grain, 0, 255))});
            }
        const size_t i = gif.add(picture);
        // The delays cycle through 5, 6 and 7, so a clip of twelve frames lasts 4 * 18 = 72 in
        // all.
        gif.attach_graphic_control(i, uint16_t(5 + f % 3), std::nullopt, 1);
    }
    gif.attach_loop(0, 0);
    return gif.model();
}

// One false for each frame, sized from the model itself so that the two agree in length.
std::vector<bool> flags(const GifModel& m) { return std::vector<bool>(m.frames.size(), false); }

int totalDelay(const GifModel& m)
{
    int sum = 0;
    // A frame without a control block has no delay of its own and adds nothing to the sum.
    for (const GifFrame& f : m.frames)
        sum += f.control ? f.control->delay : 0;
    return sum;
}

GifModel read(const std::vector<uint8_t>& bytes)
{
    GifReadResult r = GifReader().loadFromBuffer(bytes);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can't be used in a function that
    // returns a value. After a failed read the caller therefore still goes on with whatever model
    // the reader left.
    EXPECT_TRUE(r.ok());
    return std::move(r.model);
}

} // namespace

// The save without options sets the scale: each limit is a share of its size. One search is run
// per limit and its levers are compared with those of the case before it.
TEST(FitSearch, EveryResultIsWithinTheLimitAndLastsAsLong)
{
    const GifModel source = clip(12, 96, 72);
    std::vector<uint8_t> plain;
    ASSERT_FALSE(encodeOptimized(animationOfModel(source, flags(source)), SaveAsOptions{}, plain));
    const int64_t full = int64_t(plain.size());

    // The cases must stay sorted from the loosest limit to the tightest, since the checks at the
    // end of the loop compare each result with the one before.
    struct Case {
        double share;          // limit as a share of the save without options
        bool levers;           // whether a lossy lever must be used
    } cases[] = {{2.0, false}, {0.5, true}, {0.2, true}, {0.05, true}};
    // Default levers stand in as the result before the first case, so that case too is held to the
    // scale and colour checks.
    FitLevers previous;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.share);
        const int64_t limit = int64_t(double(full) * c.share);
        FitSearch search(source, flags(source));
        const FitOutcome fit = search.run(limit, SaveAsOptions{});
        ASSERT_TRUE(fit.fitted) << fit.error.toStdString();
        EXPECT_FALSE(fit.cancelled);
        EXPECT_LE(int64_t(fit.bytes.size()), limit);
        // The right-hand side has the found global map setting and defaults for the rest. The two
        // differ only if some other lever moved, so the choice of global map alone doesn't count
        // as lossy.
        EXPECT_EQ(fit.levers != FitLevers{fit.levers.globalMap}, c.levers) << fit.leverText.toStdString();
        EXPECT_EQ(fit.leverText == "lossless optimisations only", !c.levers);
        const GifModel written = read(fit.bytes);
        EXPECT_EQ(totalDelay(written), totalDelay(source)) << "dropping frames keeps the length";
        // The expected width is rounded to the nearest pixel and is at least 1. At 35 percent, 96
        // gives 33.6 and so 34.
        EXPECT_EQ(written.screenWidth, std::max(1, int(std::lround(96 * fit.levers.scalePercent / 100.0))));
        // A tighter limit never gives a milder result.
        EXPECT_LE(fit.levers.scalePercent, previous.scalePercent);
        // The colour lever may fall back between cases, but not below 5 once it has reached it:
        // after 7, a 5 or 6 passes and a 4 fails, while after 3 anything from 3 up passes.
        EXPECT_GE(fit.levers.colourEntry, std::min(previous.colourEntry, 5)) << fit.leverText.toStdString();
        previous = fit.levers;
    }
}

TEST(FitSearch, ALimitBelowEveryCandidateIsRefusedWithTheSmallestSize)
{
    const GifModel source = clip(4, 48, 40);
    FitSearch search(source, flags(source));
    const FitOutcome fit = search.run(40, SaveAsOptions{});
    EXPECT_FALSE(fit.fitted);
    EXPECT_TRUE(fit.bytes.empty());
    // No bytes come back, yet the smallest size reached must still be reported. The message has to
    // quote it in the form SizeText gives, so a change of that format needs no change here.
    EXPECT_GT(fit.smallestSize, 40);
    EXPECT_TRUE(fit.error.contains(SaveAsPreview::SizeText(fit.smallestSize))) << fit.error.toStdString();
}

TEST(FitSearch, CancelKeepsTheBestFitFoundSoFar)
{
    const GifModel source = clip(12, 96, 72);
    std::vector<uint8_t> plain;
    ASSERT_FALSE(encodeOptimized(animationOfModel(source, flags(source)), SaveAsOptions{}, plain));
    const int64_t limit = int64_t(plain.size()) / 3;
    std::atomic_bool cancel{false};
    int rounds = 0;
    FitSearch search(source, flags(source));
    // The callback raises the flag whose address run was given, so the flag has to outlive the
    // search. A best fit of 0 or less is taken to mean that nothing has fitted yet.
    const FitOutcome fit = search.run(limit, SaveAsOptions{}, &cancel, [&](int64_t bestFit, int) {
        ++rounds;
        if (bestFit > 0)
            cancel = true; // the user presses Cancel once something fits
    });
    EXPECT_TRUE(fit.cancelled);
    ASSERT_TRUE(fit.fitted);
    EXPECT_LE(int64_t(fit.bytes.size()), limit);
    EXPECT_FALSE(read(fit.bytes).frames.empty());

    // Cancel before anything fits: nothing to keep.
    std::atomic_bool early{false};
    FitSearch again(source, flags(source));
    // Here the flag goes up at the first report, whatever the best size is. The checks below hold
    // only if nothing has fitted by the time the search stops.
    const FitOutcome none = again.run(limit, SaveAsOptions{}, &early, [&](int64_t, int) { early = true; });
    EXPECT_TRUE(none.cancelled);
    EXPECT_FALSE(none.fitted);
    EXPECT_TRUE(none.bytes.empty());
}

TEST(FitVariants, DroppedFramesGiveTheirTimeToTheFrameBeforeAndTheOthersShowTheSame)
{
    // Frame 1 is a small frame with see-through pixels drawn over frame 0;
    // frame 3 draws over frame 2 after frame 2 restored to the background.
    GifOptimizer gif;
    RgbImage wide(8, 6), small(4, 3);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            wide.set(x, y, Rgb{uint8_t(x * 30), uint8_t(y * 40), 90});
    // A checkerboard: pixels where x + y is odd get magenta, the colour passed as transparent
    // below, so half of the small picture lets the frame below show.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            small.set(x, y, (x + y) % 2 ? Rgb{255, 0, 255} : Rgb{0, 200, 0});
    const uint8_t disposals[] = {1, 1, 2, 0};
    for (int f = 0; f < 4; ++f) {
        const size_t i = f % 2 == 0 ? gif.add(wide) : gif.add(small, Rgb{255, 0, 255});
        // The delays are 10, 20, 30 and 40, all different, so the sums checked below show which
        // frame received whose time.
        gif.attach_graphic_control(i, uint16_t(10 * (f + 1)), f % 2 ? std::optional<Rgb>(Rgb{255, 0, 255}) : std::nullopt,
                                   disposals[f]);
        // Three columns to the right keeps the small frame on the screen: it covers columns 3 to 6
        // of 0 to 7.
        if (f % 2)
            gif.model().frames[i].left = 3;
    }
    const GifModel source = gif.model();

    // With 2, frames 1 and 3 go and frames 0 and 2 stay, each kept frame taking over the delay of
    // the one dropped after it.
    const EncodableAnimation dropped = withEveryNthDropped(shownAnimation(source, flags(source)), 2);
    ASSERT_EQ(dropped.frames.size(), 2u);
    EXPECT_EQ(dropped.frames[0].delay, 10 + 20);
    EXPECT_EQ(dropped.frames[1].delay, 30 + 40);

    std::vector<uint8_t> bytes;
    ASSERT_FALSE(encodeOptimized(dropped, SaveAsOptions{0, 0, true, true, true, true, false}, bytes));
    const GifModel written = read(bytes);
    GifCompositor before(source), after(written);
    for (int kept : {0, 2}) {
        SCOPED_TRACE(kept);
        // The source has to be played through its dropped frames as well, because their drawing
        // and disposal shape what follows. On the way from frame 0 to frame 2 this renders twice,
        // while the written file advances by one frame.
        for (int k = before.current(); k < kept; ++k)
            before.renderNext();
        ASSERT_TRUE(after.renderNext());
        EXPECT_EQ(after.canvas().pixels, before.canvas().pixels);
    }
}

TEST(FitSearch, SizesAreReadWithTheirUnit)
{
    // Units count in steps of 1024, so 1.5M is 1.5 * 1048576 = 1572864. Case, a space before the
    // unit and a trailing B make no difference. Zero, negative sizes, an unknown unit and a unit
    // without a number are refused, and so is the last entry, which is well formed and would fit
    // in 64 bits but is too large.
    const std::pair<const char*, std::optional<int64_t>> cases[] = {
        {"500K", 500 * 1024}, {"2M", 2 * 1024 * 1024}, {"2 MB", 2 * 1024 * 1024}, {"300kb", 300 * 1024},
        {"1048576", 1048576}, {"1.5M", 1572864}, {"0", std::nullopt}, {"-1K", std::nullopt},
        {"12G", std::nullopt}, {"M", std::nullopt}, {"", std::nullopt}, {"99999999999", std::nullopt},
    };
    for (const auto& [text, bytes] : cases)
        EXPECT_EQ(FitSearch::parseSize(QString::fromLatin1(text)), bytes) << text;
}
