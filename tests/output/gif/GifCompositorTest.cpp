// GifCompositor: what a browser shows for each disposal, transparency, the
// uncovered screen, and the opaque player mode.
#include "output/gif/GifCompositor.h"

#include <gtest/gtest.h>

using namespace tessaly::gif;

namespace {

// Entry 3 is the transparent index of these frames. Its colour has no letter in row(), so a
// transparent pixel that gets painted by mistake shows up as '?'.
const ColorTable kTable = {Rgb{255, 0, 0}, Rgb{0, 255, 0}, Rgb{0, 0, 255}, Rgb{9, 9, 9}, Rgb{255, 255, 255}};
constexpr uint8_t R = 0, G = 1, B = 2, T = 3, W = 4;

// A frame one pixel high. With neither a disposal nor transparency it has no control block at all,
// which is a different input from disposal 0.
GifFrame frame(int left, int width, std::vector<uint8_t> px, std::optional<uint8_t> disposal, bool transparent = false)
{
    GifFrame f;
    f.left = uint16_t(left);
    f.width = uint16_t(width);
    f.height = 1;
    f.indices = std::move(px);
    if (disposal || transparent)
        f.control = GifGraphicControl{disposal.value_or(0), false, 10, transparent, T};
    return f;
}

// One character per pixel: r g b w for opaque table colours, '.' for
// see-through, '?' for anything else.
std::string row(const RgbaImage& img)
{
    std::string s;
    for (int x = 0; x < img.width; ++x) {
        const uint8_t* p = &img.pixels[size_t(x) * 4];
        // A see-through pixel must have zero colour channels too. Colour left behind under alpha 0
        // counts as an error and prints '?'.
        if (p[3] == 0)
            s += p[0] == 0 && p[1] == 0 && p[2] == 0 ? '.' : '?';
        else if (p[3] != 255)
            s += '?';
        else if (p[0] == 255 && p[1] == 0 && p[2] == 0)
            s += 'r';
        else if (p[0] == 0 && p[1] == 255 && p[2] == 0)
            s += 'g';
        else if (p[0] == 0 && p[1] == 0 && p[2] == 255)
            s += 'b';
        else if (p[0] == 255 && p[1] == 255 && p[2] == 255)
            s += 'w';
        else
            s += '?';
    }
    return s;
}

// One string per frame, showing the canvas after that frame is drawn and before its own disposal
// is applied.
std::vector<std::string> render(const GifModel& m, GifCompositeOptions options = {})
{
    std::vector<std::string> rows;
    for (const RgbaImage& img : compositeAll(m, options))
        rows.push_back(row(img));
    return rows;
}

// Frame 0 paints all four pixels red. Frame 1 covers pixels 1 and 2 but paints only the first, and
// frame 2 puts blue at pixel 3. The effect of d0 therefore first shows in the second row and that
// of d1 in the third.
GifModel threeFrames(std::optional<uint8_t> d0, std::optional<uint8_t> d1)
{
    GifModel m;
    m.screenWidth = 4;
    m.screenHeight = 1;
    m.globalColorTable = kTable;
    m.frames.push_back(frame(0, 4, {R, R, R, R}, d0));
    m.frames.push_back(frame(1, 2, {G, T}, d1, true));
    m.frames.push_back(frame(3, 1, {B}, std::nullopt));
    return m;
}

} // namespace

// With background on frame 1 the whole rectangle is cleared, including pixel 2 that it never
// painted: "r..b". With previous on both frames, the empty canvas comes back after frame 0 and
// again after frame 1, so only the blue pixel remains: "...b".
TEST(GifCompositor, EachDisposal)
{
    struct Case {
        const char* name;
        std::optional<uint8_t> d0, d1;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"no extension", std::nullopt, std::nullopt, {"rrrr", "rgrr", "rgrb"}},
        {"unspecified", DisposalUnspecified, DisposalUnspecified, {"rrrr", "rgrr", "rgrb"}},
        {"leave", DisposalLeave, DisposalLeave, {"rrrr", "rgrr", "rgrb"}},
        {"background clears the rectangle", DisposalLeave, DisposalBackground, {"rrrr", "rgrr", "r..b"}},
        {"previous restores under the rectangle", DisposalLeave, DisposalPrevious, {"rrrr", "rgrr", "rrrb"}},
        {"background on the first frame", DisposalBackground, DisposalLeave, {"rrrr", ".g..", ".g.b"}},
        {"previous on the first frame", DisposalPrevious, DisposalLeave, {"rrrr", ".g..", ".g.b"}},
        {"previous twice", DisposalPrevious, DisposalPrevious, {"rrrr", ".g..", "...b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(render(threeFrames(c.d0, c.d1)), c.expected) << c.name;
}

TEST(GifCompositor, UncoveredScreenAndClipping)
{
    GifModel m;
    m.screenWidth = 5;
    m.screenHeight = 1;
    m.globalColorTable = kTable;
    m.frames.push_back(frame(1, 2, {W, T}, std::nullopt, true));
    // Starts at pixel 4 and is 3 wide, so only its first pixel is on the 5-pixel screen.
    m.frames.push_back(frame(4, 3, {B, B, B}, std::nullopt)); // reaches past the screen
    // Draws nothing, but still yields a picture, which repeats the one before.
    m.frames.push_back(frame(9, 1, {R}, std::nullopt));       // wholly outside
    EXPECT_EQ(render(m), (std::vector<std::string>{".w...", ".w..b", ".w..b"}));
}

TEST(GifCompositor, OpaqueModeUsesTheBackgroundColour)
{
    GifModel m = threeFrames(DisposalBackground, DisposalLeave);
    // Index 4 is white, so cleared pixels should become 'w' instead of '.'.
    m.backgroundIndex = W;
    EXPECT_EQ(render(m, {true, std::nullopt}), (std::vector<std::string>{"rrrr", "wgww", "wgwb"}));
    // An explicit colour takes precedence over the background index. The last frame's blue pixel
    // cannot be told from the blue background, so the second and third rows are equal.
    EXPECT_EQ(render(m, {true, Rgb{0, 0, 255}}), (std::vector<std::string>{"rrrr", "bgbb", "bgbb"}));

    // Restore-previous returns to the opaque background too.
    m = threeFrames(DisposalPrevious, DisposalLeave);
    // The model was rebuilt above, which dropped the background index set earlier.
    m.backgroundIndex = W;
    EXPECT_EQ(render(m, {true, std::nullopt}), (std::vector<std::string>{"rrrr", "wgww", "wgwb"}));
}

TEST(GifCompositor, StepsAndResets)
{
    const GifModel m = threeFrames(DisposalLeave, DisposalBackground);
    GifCompositor c(m);
    // -1 means that no frame has been drawn yet. The canvas can already be read and is fully
    // see-through.
    EXPECT_EQ(c.current(), -1);
    EXPECT_EQ(row(c.canvas()), "....");
    ASSERT_TRUE(c.renderNext());
    ASSERT_TRUE(c.renderNext());
    ASSERT_TRUE(c.renderNext());
    // Frame 1 was disposed of before frame 2 was drawn, the same result as in the table of
    // disposals.
    EXPECT_EQ(row(c.canvas()), "r..b");
    // At the end renderNext reports false and leaves the position on the last frame.
    EXPECT_FALSE(c.renderNext());
    EXPECT_EQ(c.current(), 2);
    // After the reset the next call must draw frame 0 again instead of reporting the end.
    c.reset();
    ASSERT_TRUE(c.renderNext());
    EXPECT_EQ(row(c.canvas()), "rrrr");
}
