// The optimizer must not change what a browser shows: for a table of small
// animations and every option set, the composited pictures and their times
// on screen are the same before optimising and after writing and reading the
// result back. With colour reduction, the colour limits hold on the pictures
// and transparency stays where it was.
#include "output/gif/GifCompositor.h"
#include "output/gif/GifOptimizer.h"
#include "output/gif/GifReader.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

using namespace tessaly::gif;

namespace {

GifFrame frame(int left, int top, int width, int height, std::vector<uint8_t> px, std::optional<int> transparent,
    uint8_t disposal, uint16_t delay)
{
    GifFrame f;
    f.left = uint16_t(left);
    f.top = uint16_t(top);
    f.width = uint16_t(width);
    f.height = uint16_t(height);
    f.indices = std::move(px);
    f.indices.resize(size_t(width) * size_t(height), 0);
    if (transparent || disposal || delay)
        f.control = GifGraphicControl{disposal, false, delay, transparent.has_value(), uint8_t(transparent.value_or(0))};
    return f;
}

std::vector<uint8_t> fill(int w, int h, uint8_t v)
{
    return std::vector<uint8_t>(size_t(w) * size_t(h), v);
}

// A w x h block of `v` with a border of `border` (the transparent index).
std::vector<uint8_t> framed(int w, int h, uint8_t v, uint8_t border, int thickness = 1)
{
    std::vector<uint8_t> px(size_t(w) * size_t(h), border);
    for (int y = thickness; y < h - thickness; ++y)
        for (int x = thickness; x < w - thickness; ++x)
            px[size_t(y * w + x)] = v;
    return px;
}

const ColorTable kColours = {{255, 0, 0}, {0, 200, 0}, {0, 0, 255}, {250, 250, 250}, {30, 30, 30}, {255, 255, 0}};
constexpr uint8_t R = 0, G = 1, B = 2, W = 3, K = 4, Y = 5;

struct Animation {
    std::string name;
    GifModel model;
};

GifModel screen(int w, int h, std::vector<GifFrame> frames, ColorTable table = kColours)
{
    GifModel m;
    m.screenWidth = uint16_t(w);
    m.screenHeight = uint16_t(h);
    m.globalColorTable = std::move(table);
    m.frames = std::move(frames);
    m.loop = GifLoop{0, std::nullopt};
    return m;
}

// An animation of `frames` random frames: rectangles that may reach past
// the screen, any disposal, transparency, repeated frames and pixels that
// repeat the previous picture, few colours so that merges happen.
GifModel randomAnimation(uint32_t seed)
{
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int w = pick(3, 9), h = pick(3, 7);
    const int colours = pick(2, 5);
    ColorTable table(kColours.begin(), kColours.begin() + colours);
    table.push_back({9, 9, 9}); // the transparent entry of transparent frames
    const uint8_t t = uint8_t(colours);
    GifModel m = screen(w, h, {}, table);
    const int n = pick(2, 7);
    for (int i = 0; i < n; ++i) {
        if (i > 0 && pick(0, 4) == 0) { // repeat the previous frame
            GifFrame copy = m.frames.back();
            if (copy.control)
                copy.control->delay = uint16_t(pick(0, 3) * 10);
            m.frames.push_back(copy);
            continue;
        }
        const int fw = pick(1, w + 1), fh = pick(1, h + 1);
        const int left = pick(0, w), top = pick(0, h); // may reach past the screen
        const bool transparent = pick(0, 1) == 1;
        std::vector<uint8_t> px(size_t(fw) * size_t(fh));
        const int style = pick(0, 2);
        for (int y = 0; y < fh; ++y)
            for (int x = 0; x < fw; ++x) {
                // Opaque frames may show the entry that others use for transparency.
                uint8_t v = uint8_t(pick(0, transparent ? colours - 1 : colours));
                if (style == 1)
                    v = uint8_t((x + y) % colours);
                if (transparent && (pick(0, 2) == 0 || style == 2))
                    v = t;
                px[size_t(y * fw + x)] = v;
            }
        const uint8_t disposal = uint8_t(pick(0, 3));
        const uint16_t delay = uint16_t(pick(0, 4) * 10);
        GifFrame f = frame(left, top, fw, fh, px, transparent ? std::optional<int>(t) : std::nullopt, disposal, delay);
        if (pick(0, 5) == 0) { // a local map with the same colours in another order
            f.localColorTable = table;
            std::rotate(f.localColorTable.begin(), f.localColorTable.begin() + 1, f.localColorTable.end());
            for (uint8_t& v : f.indices)
                v = uint8_t((v + table.size() - 1) % table.size());
            if (f.control)
                f.control->transparentIndex = uint8_t((t + table.size() - 1) % table.size());
        }
        m.frames.push_back(f);
    }
    return m;
}

std::vector<Animation> animations()
{
    std::vector<Animation> out;
    const int w = 8, h = 6;
    // Partial opaque frames over a full background, one per disposal.
    for (uint8_t d = 0; d <= 3; ++d)
        out.push_back({"partial opaque, disposal " + std::to_string(d),
            screen(w, h,
                {frame(0, 0, w, h, fill(w, h, W), {}, DisposalLeave, 10),
                    frame(2, 1, 3, 3, fill(3, 3, R), {}, d, 20), frame(3, 2, 3, 3, fill(3, 3, B), {}, d, 30),
                    frame(1, 1, 6, 4, fill(6, 4, G), {}, d, 10), frame(0, 0, 2, 2, fill(2, 2, K), {}, 0, 10)})});
    // Restore to background over content that stays: the frame's transparent
    // border is cleared with the rest of its rectangle.
    out.push_back({"restore background over kept content",
        screen(w, h,
            {frame(0, 0, w, h, fill(w, h, W), {}, DisposalLeave, 10),
                frame(1, 1, 6, 4, framed(6, 4, R, Y), Y, DisposalBackground, 20),
                frame(0, 0, 2, 2, fill(2, 2, B), {}, DisposalLeave, 10)})});
    // The same where the cleared border lies over already cleared pixels.
    out.push_back({"restore background over cleared content",
        screen(w, h,
            {frame(0, 0, w, h, fill(w, h, W), {}, DisposalBackground, 10),
                frame(1, 1, 6, 4, framed(6, 4, R, Y), Y, DisposalBackground, 20),
                frame(0, 0, 2, 2, fill(2, 2, B), {}, DisposalLeave, 10)})});
    // Restore previous on the first frame returns to the empty screen.
    out.push_back({"restore previous on the first frame",
        screen(w, h,
            {frame(1, 1, 4, 3, fill(4, 3, R), {}, DisposalPrevious, 10),
                frame(2, 2, 4, 3, framed(4, 3, G, Y), Y, DisposalPrevious, 10),
                frame(2, 2, 4, 3, framed(4, 3, G, Y), Y, DisposalLeave, 10),
                frame(2, 2, 4, 3, framed(4, 3, G, Y), Y, DisposalLeave, 10)})});
    // Sub-images reaching outside the screen, transparent borders included.
    out.push_back({"outside the screen",
        screen(w, h,
            {frame(5, 3, 6, 6, framed(6, 6, B, Y, 2), Y, DisposalBackground, 10),
                frame(6, 4, 5, 5, fill(5, 5, R), {}, DisposalLeave, 10),
                frame(9, 7, 3, 3, fill(3, 3, G), {}, DisposalLeave, 10),
                frame(0, 0, 10, 8, framed(10, 8, K, Y, 3), Y, DisposalLeave, 10)})});
    // Transparency: identical frames, a fully transparent frame after an
    // opaque one and after one that clears itself, repeated pixels.
    out.push_back({"transparency",
        screen(w, h,
            {frame(0, 0, w, h, fill(w, h, B), {}, DisposalLeave, 10),
                frame(0, 0, w, h, fill(w, h, B), {}, DisposalLeave, 40),
                frame(0, 0, w, h, fill(w, h, Y), Y, DisposalLeave, 30),
                frame(2, 2, 3, 2, fill(3, 2, R), {}, DisposalBackground, 20),
                frame(0, 0, w, h, fill(w, h, Y), Y, DisposalLeave, 30),
                frame(1, 1, 4, 4, framed(4, 4, R, Y), Y, DisposalLeave, 10),
                frame(1, 1, 4, 4, framed(4, 4, G, Y), Y, DisposalPrevious, 10),
                frame(0, 0, w, h, fill(w, h, Y), Y, DisposalLeave, 50)})});
    for (uint32_t seed = 1; seed <= 60; ++seed)
        out.push_back({"random " + std::to_string(seed), randomAnimation(seed)});
    return out;
}

// What a viewer shows over time: the pictures with their delays, where a
// picture that repeats the one before only extends its time, and a still
// picture has no time.
struct Timeline {
    std::vector<std::vector<uint8_t>> pictures;
    std::vector<uint32_t> delays;
    std::optional<GifLoop> loop;
    bool operator==(const Timeline&) const = default;
};

Timeline timeline(const GifModel& m)
{
    Timeline t;
    GifCompositor c(m);
    size_t i = 0;
    while (c.renderNext()) {
        const GifFrame& f = m.frames[i++];
        const uint32_t delay = f.control ? f.control->delay : 0;
        if (!t.pictures.empty() && t.pictures.back() == c.canvas().pixels) {
            t.delays.back() += delay;
        } else {
            t.pictures.push_back(c.canvas().pixels);
            t.delays.push_back(delay);
        }
    }
    if (t.pictures.size() <= 1) {
        t.delays.assign(t.delays.size(), 0);
    } else {
        t.loop = m.loop;
    }
    return t;
}

// Index of the first differing picture, for the failure message.
std::string difference(const Timeline& a, const Timeline& b)
{
    if (a.pictures.size() != b.pictures.size())
        return std::to_string(a.pictures.size()) + " pictures became " + std::to_string(b.pictures.size());
    for (size_t i = 0; i < a.pictures.size(); ++i) {
        if (a.pictures[i] != b.pictures[i])
            return "picture " + std::to_string(i) + " differs";
        if (a.delays[i] != b.delays[i])
            return "delay of picture " + std::to_string(i) + ": " + std::to_string(a.delays[i]) + " became "
                + std::to_string(b.delays[i]);
    }
    return a.loop == b.loop ? "" : "loop differs";
}

GifModel writeAndRead(GifOptimizer& opt)
{
    std::vector<uint8_t> bytes;
    const GifError e = opt.save_to_buffer(bytes);
    EXPECT_FALSE(e) << e.message;
    GifReader reader;
    GifReadResult r = reader.loadFromBuffer(bytes);
    EXPECT_TRUE(r.ok()) << r.error.message;
    return r.model;
}

struct OptionSet {
    const char* name;
    unsigned options;
    bool globalMap;
};

const OptionSet kOptionSets[] = {
    {"crop", OptimizeCrop, false},
    {"merge", OptimizeMerge, false},
    {"clean-up", OptimizeCleanUp, false},
    {"colour map", OptimizeColorMap, false},
    {"plain save", kPlainSaveOptions, false},
    {"merge and crop", OptimizeMerge | OptimizeCrop, false},
    {"everything", OptimizeCrop | OptimizeMerge | OptimizeCleanUp | OptimizeColorMap | OptimizeReduceColors, false},
    {"redraw", OptimizeRedraw, false},
    {"redraw, merge and crop", OptimizeRedraw | OptimizeMerge | OptimizeCrop, false},
    {"global map", 0, true},
    {"everything and global map", OptimizeCrop | OptimizeMerge | OptimizeCleanUp | OptimizeColorMap, true},
};

} // namespace

TEST(GifOptimizerRendering, NoOptionSetChangesWhatIsShown)
{
    for (const Animation& a : animations()) {
        const Timeline before = timeline(a.model);
        for (const OptionSet& set : kOptionSets) {
            GifOptimizer opt;
            opt.set_model(a.model);
            if (set.options) {
                const GifError e = opt.optimize(set.options, ColourReduction::None, DitherMode::Nearest, 8);
                ASSERT_FALSE(e) << a.name << ", " << set.name << ": " << e.message;
            }
            if (set.globalMap) {
                ASSERT_FALSE(opt.optimize_global_color_map()) << a.name << ", " << set.name;
            }
            const GifModel after = writeAndRead(opt);
            const Timeline shown = timeline(after);
            EXPECT_TRUE(shown == before) << a.name << ", " << set.name << ": " << difference(before, shown);
        }
    }
}

TEST(GifOptimizerRendering, OptimisingTwiceStillShowsTheSame)
{
    for (const Animation& a : animations()) {
        GifOptimizer opt;
        opt.set_model(a.model);
        const unsigned all = OptimizeCrop | OptimizeMerge | OptimizeCleanUp | OptimizeColorMap;
        ASSERT_FALSE(opt.optimize(all, ColourReduction::None, DitherMode::Nearest, 8));
        // The second pass sees merged and cropped frames as references.
        ASSERT_FALSE(opt.optimize(all, ColourReduction::None, DitherMode::Nearest, 8));
        const Timeline before = timeline(a.model), after = timeline(opt.model());
        EXPECT_TRUE(after == before) << a.name << ": " << difference(before, after);
    }
}

namespace {

struct ReductionCase {
    ColourReduction method;
    int bits;
    size_t limit;
};

// Colourful frames for the reduction: every pixel its own colour.
GifModel colourfulAnimation()
{
    GifModel m = randomAnimation(7);
    ColorTable table;
    for (int i = 0; i < 255; ++i)
        table.push_back({uint8_t(i), uint8_t(255 - i), uint8_t((i * 37) & 255)});
    table.push_back({9, 9, 9});
    std::mt19937 rng(3);
    for (GifFrame& f : m.frames) {
        const int t = f.hasTransparency() ? f.control->transparentIndex : -1;
        const ColorTable& old = m.colorTableFor(f);
        for (uint8_t& v : f.indices)
            v = (int(v) == t || old[v] == Rgb{9, 9, 9}) ? uint8_t(255) : uint8_t(rng() % 255);
        f.localColorTable.clear();
        if (f.control)
            f.control->transparentIndex = 255;
    }
    m.globalColorTable = table;
    return m;
}

} // namespace

TEST(GifOptimizerRendering, ColourReductionKeepsItsLimitsAndTheTransparency)
{
    const ReductionCase cases[] = {
        {ColourReduction::Quantize, 8, 256}, {ColourReduction::Quantize, 5, 32}, {ColourReduction::Quantize, 4, 16},
        {ColourReduction::Quantize, 3, 8}, {ColourReduction::FourGrey, 2, 4}, {ColourReduction::Monochrome, 1, 2},
        {ColourReduction::Grey256, 8, 256},
    };
    // Every dither on the hand-made animations, two on a few random ones.
    std::vector<Animation> inputs;
    for (Animation& a : animations())
        if (a.name.rfind("random", 0) != 0 || inputs.size() < 20)
            inputs.push_back(std::move(a));
    inputs.push_back({"colourful", colourfulAnimation()});
    for (const Animation& a : inputs) {
        const Timeline before = timeline(a.model);
        const int dithers = a.name.rfind("random", 0) == 0 ? 2 : 7;
        for (const ReductionCase& c : cases) {
            for (int dither = 0; dither < dithers; ++dither) {
                for (unsigned options : {unsigned(OptimizeReduceColors), kPlainSaveOptions | OptimizeMerge | OptimizeCleanUp}) {
                    GifOptimizer opt;
                    opt.set_model(a.model);
                    ASSERT_FALSE(opt.optimize(options, c.method, ditherModeFromIndex(dither), c.bits));
                    const Timeline after = timeline(writeAndRead(opt));
                    const std::string what = a.name + ", method " + std::to_string(int(c.method)) + " bits "
                        + std::to_string(c.bits) + " dither " + std::to_string(dither);
                    std::set<uint32_t> colours;
                    ASSERT_LE(after.pictures.size(), before.pictures.size()) << what;
                    for (const auto& picture : after.pictures)
                        for (size_t p = 0; p < picture.size(); p += 4) {
                            if (picture[p + 3] == 0)
                                continue;
                            const uint8_t r = picture[p], g = picture[p + 1], b = picture[p + 2];
                            colours.insert((uint32_t(r) << 16) | (uint32_t(g) << 8) | b);
                            if (c.method == ColourReduction::Grey256) {
                                ASSERT_TRUE(r == g && g == b) << what;
                            }
                            if (c.method == ColourReduction::FourGrey) {
                                ASSERT_TRUE(r == g && g == b && (r == 0 || r == 128 || r == 192 || r == 255)) << what;
                            }
                            if (c.method == ColourReduction::Monochrome) {
                                ASSERT_TRUE(r == g && g == b && (r == 0 || r == 255)) << what;
                            }
                        }
                    EXPECT_LE(colours.size(), c.limit) << what;
                    // Reduction changes colours only: with the pictures that
                    // turned alike merged, the see-through pixels of each
                    // picture are those of the original's.
                    if (after.pictures.size() == before.pictures.size()) {
                        for (size_t i = 0; i < after.pictures.size(); ++i)
                            for (size_t p = 3; p < after.pictures[i].size(); p += 4)
                                ASSERT_EQ(after.pictures[i][p], before.pictures[i][p]) << what << ", picture " << i;
                    }
                }
            }
        }
    }
}
