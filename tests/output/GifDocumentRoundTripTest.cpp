// Opening a GIF into the document and saving it with the plain-save pipeline
// must not change what a viewer shows, frame by frame. The reference
// compositor renders both files.
#include "document/AnimationDocument.h"
#include "output/AppendGifAsFrames.h"
#include "output/DocumentGifExport.h"
#include "output/gif/GifCompositor.h"
#include "output/gif/GifModelWriter.h"
#include "output/gif/GifReader.h"

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::gif;

namespace {

// Specs name colours by their index here, so index 3 means blue and index 0, used for the checker,
// means black. The repeated red lets a case make index 7 transparent while index 1 is drawn: a
// save that went by colour instead of index would lose the visible red.
const ColorTable kPalette = {{0, 0, 0}, {255, 0, 0}, {0, 200, 0}, {0, 0, 255}, {255, 255, 0}, {255, 255, 255},
                             {90, 90, 90}, {255, 0, 0}}; // entry 7 repeats entry 1's colour

// Cases fill this by position, so the order of the fields is part of each one. {2, 1, 3, 2, 3,
// false, 1} is a 3×2 sub-image at left 2, top 1, filled with index 3, without holes, disposal 1
// and the default delay of 10.
struct FrameSpec {
    int left, top, width, height;
    uint8_t fillIndex;               // every pixel, except a 1-pixel checker of index 0 when `holes`
    // The checker just writes index 0. It is see-through when transparentIndex is 0 as well; with
    // transparentIndex 7 the same pixels are drawn in black.
    bool holes = false;              // index 0 pixels are transparent
    std::optional<uint8_t> disposal; // no graphic control extension when absent
    // Reaches the model only with a graphic control, so it is dropped when both disposal and
    // transparentIndex are absent.
    uint16_t delay = 10;
    std::optional<uint8_t> transparentIndex;
};

GifModel makeGif(int width, int height, const std::vector<FrameSpec>& frames, bool loop = true)
{
    GifModel model;
    model.screenWidth = uint16_t(width);
    model.screenHeight = uint16_t(height);
    model.globalColorTable = kPalette;
    // Index 5 is white and opaque. If one render painted the background where the other left
    // pixels clear, sameShown would report the difference.
    model.backgroundIndex = 5;
    if (loop)
        model.loop = GifLoop{0, std::nullopt};
    for (const FrameSpec& s : frames) {
        GifFrame f;
        f.left = uint16_t(s.left);
        f.top = uint16_t(s.top);
        f.width = uint16_t(s.width);
        f.height = uint16_t(s.height);
        // One index per pixel, row by row. The cast makes the multiplication run in size_t rather
        // than int.
        f.indices.assign(size_t(s.width) * s.height, s.fillIndex);
        // Row y starts at x = y & 1 and steps by two. In a 3×2 frame, row 0 gets index 0 at x 0
        // and 2, and row 1 at x 1.
        if (s.holes)
            for (int y = 0; y < s.height; ++y)
                for (int x = (y & 1); x < s.width; x += 2)
                    f.indices[size_t(y) * s.width + x] = 0;
        // Either value alone is enough to create the control; with neither, f.control stays empty
        // and the file has no such extension for this frame. A spec that gives just a transparent
        // index gets disposal 0.
        if (s.disposal || s.transparentIndex) {
            GifGraphicControl c;
            c.disposal = s.disposal.value_or(0);
            c.delay = s.delay;
            c.transparent = s.transparentIndex.has_value();
            c.transparentIndex = s.transparentIndex.value_or(0);
            f.control = c;
        }
        model.frames.push_back(std::move(f));
    }
    return model;
}

std::vector<RgbaImage> render(const GifModel& model) { return compositeAll(model); }

// Compares what is visible: two pixels with alpha 0 match whatever colour they hold, and any other
// alpha counts as drawn, with its exact value ignored. `where` is written only when the result is
// false, and names the first difference in row order.
bool sameShown(const RgbaImage& a, const RgbaImage& b, std::string& where)
{
    if (a.width != b.width || a.height != b.height) {
        where = "size differs";
        return false;
    }
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            // Four bytes per pixel with alpha last. In an image 6 wide, pixel (2, 1) starts at
            // byte 4 * (1 * 6 + 2) = 32.
            const uint8_t* p = &a.pixels[4 * (size_t(y) * a.width + x)];
            const uint8_t* q = &b.pixels[4 * (size_t(y) * b.width + x)];
            const bool clearP = p[3] == 0, clearQ = q[3] == 0;
            if (clearP != clearQ || (!clearP && (p[0] != q[0] || p[1] != q[1] || p[2] != q[2]))) {
                where = "pixel " + std::to_string(x) + "," + std::to_string(y);
                return false;
            }
        }
    return true;
}

// Every frame of `saved` shows what the same frame of `original` shows.
void expectSameAnimation(const GifModel& original, const GifModel& saved)
{
    const auto before = render(original);
    const auto after = render(saved);
    // Stops here on a mismatch, because the loop below indexes `after` by the length of `before`.
    // The return leaves this helper only; the calling test goes on.
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        std::string where;
        EXPECT_TRUE(sameShown(before[i], after[i], where)) << "frame " << i << ": " << where;
    }
}

// Takes the model through real bytes twice: written and read back, added to the document, saved by
// encodePlainSave, and read again. The document is the caller's, so a test can look at its frames
// afterwards. Failures use EXPECT because ASSERT needs a function that returns void.
GifModel openAndSave(const GifModel& original, AnimationDocument& doc)
{
    std::vector<uint8_t> bytes;
    // The writer returns an error object that tests true on failure, hence EXPECT_FALSE for
    // success; encodePlainSave below follows the same pattern.
    EXPECT_FALSE(writeGifModel(original, bytes));
    GifReader reader;
    GifReadResult read = reader.loadFromBuffer(bytes);
    EXPECT_TRUE(read.ok()) << read.error.message;
    AppendGifOptions options;
    options.fileName = "in.gif";
    AppendGifAsFrames(doc, read.model, options);
    doc.setCurrentIndex(0);
    doc.loadFrameLayer(0);
    std::vector<uint8_t> saved;
    const GifError error = encodePlainSave(doc, saved);
    EXPECT_FALSE(error) << error.message;
    GifReadResult again = GifReader().loadFromBuffer(saved);
    EXPECT_TRUE(again.ok()) << again.error.message;
    return again.model;
}

// `name` becomes the last part of the test's name, so it must be unique and made of characters
// that GoogleTest accepts there. Width and height are those of the logical screen, not of a frame.
struct RoundTripCase {
    const char* name;
    int width, height;
    std::vector<FrameSpec> frames;
};

class GifDocumentRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(GifDocumentRoundTrip, SavedFileShowsTheSamePictures)
{
    const RoundTripCase& c = GetParam();
    const GifModel original = makeGif(c.width, c.height, c.frames);
    AnimationDocument doc;
    const GifModel saved = openAndSave(original, doc);

    // The loop below would pass without checking anything if the document held no frames, so the
    // count is settled first.
    ASSERT_EQ(doc.frameCount(), int(original.frames.size()));
    expectSameAnimation(original, saved);
    for (int i = 0; i < doc.frameCount(); ++i) {
        EXPECT_EQ(doc.params(i).GIF_WinWidth, c.width);
        // A document frame covers the whole screen even when the file's sub-image does not: a 3×2
        // sub-image on an 8×6 screen still gives an 8×6 picture.
        EXPECT_EQ(doc.picture(i).size(), QSize(c.width, c.height));
    }
}

// The seventh value of a frame is the GIF disposal: 0 unspecified, 1 leave, 2 restore to
// background, 3 restore to previous. In SubImageReachingOutsideScreen the 5×5 frame at (4, 2) runs
// to x 9 and y 7 on a 6×4 screen, so just its top-left 2×2 pixels can show.
INSTANTIATE_TEST_SUITE_P(
    Animations, GifDocumentRoundTrip,
    ::testing::Values(
        RoundTripCase{"FullOpaqueFrames", 6, 4, {{0, 0, 6, 4, 1, false, 1}, {0, 0, 6, 4, 2, false, 1}}},
        RoundTripCase{"PartialOpaqueLeave", 8, 6, {{0, 0, 8, 6, 1, false, 1}, {2, 1, 3, 2, 3, false, 1}}},
        RoundTripCase{"PartialOpaqueNone", 8, 6, {{0, 0, 8, 6, 1, false, 0}, {2, 1, 3, 2, 3, false, 0}}},
        RoundTripCase{"PartialRestoreBackgroundOverContent", 8, 6,
                      {{0, 0, 8, 6, 1, false, 1}, {2, 1, 3, 2, 3, false, 2}, {5, 3, 2, 2, 4, false, 1}}},
        RoundTripCase{"PartialRestorePrevious", 8, 6,
                      {{0, 0, 8, 6, 1, false, 1}, {1, 1, 3, 3, 2, false, 3}, {4, 2, 3, 3, 3, false, 1}}},
        RoundTripCase{"RestorePreviousOnFirstFrame", 8, 6,
                      {{1, 1, 4, 3, 2, false, 3}, {3, 2, 4, 3, 3, false, 1}}},
        RoundTripCase{"FirstFramePartialLeavesClearScreen", 8, 6, {{2, 2, 3, 3, 4, false, 1}, {0, 0, 2, 2, 3, false, 1}}},
        RoundTripCase{"TransparentHoles", 8, 6,
                      {{0, 0, 8, 6, 1, false, 1}, {0, 0, 8, 6, 3, true, 1, 10, 0}, {1, 1, 5, 4, 4, true, 2, 10, 0}}},
        RoundTripCase{"TransparentIndexSharesVisibleColour", 6, 4,
                      {{0, 0, 6, 4, 2, false, 1}, {0, 0, 6, 4, 1, true, 1, 10, 7}}},
        RoundTripCase{"NoGraphicControl", 6, 4, {{0, 0, 6, 4, 1, false, std::nullopt}, {1, 1, 2, 2, 3, false, std::nullopt}}},
        RoundTripCase{"SubImageReachingOutsideScreen", 6, 4, {{0, 0, 6, 4, 1, false, 1}, {4, 2, 5, 5, 3, false, 1}}},
        RoundTripCase{"RestoreBackgroundThenTransparentFrame", 8, 6,
                      {{0, 0, 8, 6, 1, false, 2}, {0, 0, 8, 6, 3, true, 1, 10, 0}}},
        // Whole-screen frames between partial ones, with every disposal
        // before and after them.
        RoundTripCase{"WholeFramesBetweenPartialOnes", 8, 6,
                      {{0, 0, 8, 6, 1, false, 1},
                       {2, 1, 3, 2, 3, false, 2},
                       {0, 0, 8, 6, 4, false, 1},
                       {1, 1, 4, 4, 2, true, 2, 10, 0},
                       {0, 0, 8, 6, 6, false, 3},
                       {3, 2, 3, 3, 5, true, 3, 10, 0},
                       {0, 0, 8, 6, 2, false, std::nullopt},
                       {1, 2, 3, 2, 1, true, 1, 10, 0},
                       {4, 1, 4, 4, 3, false, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A partial frame of a full 256-colour table over an undrawn canvas: its
// picture holds 256 colours and erased pixels, more than a palette with a
// transparent entry holds, yet the save keeps every colour.
TEST(GifDocumentRoundTripColours, PartialFramesOfAFullTableOverNothingKeepEveryColour)
{
    GifModel original;
    original.screenWidth = 24;
    original.screenHeight = 20;
    original.globalColorTable = {{0, 0, 0}, {255, 255, 255}};
    for (int k = 0; k < 2; ++k) {
        GifFrame f;
        // Frame 0 covers x 0 to 15 and y 0 to 15, frame 1 x 8 to 23 and y 4 to 19. Each leaves
        // part of the 24×20 screen undrawn, which is where the erased pixels come from.
        f.left = uint16_t(8 * k);
        f.top = uint16_t(4 * k);
        f.width = f.height = 16;
        // Red equals c, so the 256 entries all differ. Blue is shifted by 40 in the second frame,
        // so the two tables are not the same: entry 0 has blue 0 in one and 40 in the other.
        for (int c = 0; c < 256; ++c)
            f.localColorTable.push_back(Rgb{uint8_t(c), uint8_t(255 - c), uint8_t((c * 7 + 40 * k) & 255)});
        // 16×16 is 256 pixels, so every table entry is used exactly once and a single lost colour
        // shows up as a wrong pixel. The second frame runs through its table backwards.
        for (int i = 0; i < 256; ++i)
            f.indices.push_back(uint8_t(k == 0 ? i : 255 - i));
        f.control = GifGraphicControl{};
        f.control->disposal = 3; // restore previous: the canvas stays empty
        f.control->delay = 10;
        original.frames.push_back(std::move(f));
    }
    AnimationDocument doc;
    expectSameAnimation(original, openAndSave(original, doc));
}

TEST(AppendGifAsFrames, FrameValuesLoopAndComments)
{
    // Frame 0 has disposal 2 and delay 7. Frame 1 has neither disposal nor transparent index, so
    // it carries no graphic control and shows the defaults checked below.
    GifModel model = makeGif(6, 4, {{0, 0, 6, 4, 1, false, 2, 7}, {0, 0, 6, 4, 2, false, std::nullopt}});
    model.loop = GifLoop{5, std::nullopt};
    model.frames[0].comments.push_back(GifComment{{"first", "second"}});
    model.frames[0].interlaced = true;
    model.trailingComments.push_back(GifComment{{"made here"}});

    AnimationDocument doc;
    AppendGifOptions options;
    options.fileName = "a.gif";
    const AppendGifResult result = AppendGifAsFrames(doc, model, options);
    EXPECT_EQ(result.framesAdded, 2);
    EXPECT_EQ(doc.flags().LoopCountFromFile, 5);
    // Comments after the last frame belong to the animation, while those stored with a frame go to
    // that frame's parameters.
    EXPECT_EQ(doc.animation().comment, QStringList{"made here"});
    const FrameParams& p0 = doc.params(0);
    EXPECT_EQ(p0.FileName, "a.gif");
    EXPECT_EQ(p0.GIF_DelayTime, 7);
    EXPECT_EQ(p0.GIF_Action, 2);
    EXPECT_TRUE(p0.GIF_Interlaced);
    EXPECT_EQ(p0.GIF_Comments, (QStringList{"first", "second"}));
    EXPECT_FALSE(p0.GIF_FlagTranspColor);
    // Without a graphic control extension: delay 30 and restore to background.
    EXPECT_EQ(doc.params(1).GIF_DelayTime, 30);
    EXPECT_EQ(doc.params(1).GIF_Action, 2);
    EXPECT_EQ(doc.layerCount(), 2);

    // A single-image GIF does not set the loop count; a later file does not either.
    AnimationDocument single;
    // A preset of 9 differs from the loop count 0 that makeGif puts into the one-frame model, so
    // an overwritten value would be noticed.
    single.flags().LoopCountFromFile = 9;
    AppendGifAsFrames(single, makeGif(6, 4, {{0, 0, 6, 4, 1}}), options);
    EXPECT_EQ(single.flags().LoopCountFromFile, 9);

    // A multi-frame GIF without a looping extension plays once.
    AnimationDocument once;
    AppendGifAsFrames(once, makeGif(6, 4, {{0, 0, 6, 4, 1}, {0, 0, 6, 4, 2}}, false), options);
    EXPECT_EQ(once.flags().LoopCountFromFile, kNoLoopExtension);
}

TEST(AppendGifAsFrames, OpaquePartialFrameIsSeeThroughAroundItsSubImage)
{
    AnimationDocument doc;
    AppendGifAsFrames(doc, makeGif(8, 6, {{0, 0, 8, 6, 1, false, 1}, {2, 1, 3, 2, 3, false, 1}}), {});
    const FrameParams& p = doc.params(1);
    ASSERT_TRUE(p.GIF_FlagTranspColor);
    // The key is the colour that stands for transparent in this frame. Pixels around the sub-image
    // hold it with alpha 0, so the mask in the next check removes the alpha byte and keeps the
    // RGB.
    const QRgb key = p.GIF_TranspColor.toQRgb();
    const QImage& picture = doc.picture(1);
    EXPECT_EQ(picture.pixel(0, 0), key & 0x00FFFFFFu) << "see-through, keeping the transparent colour";
    // The sub-image covers x 2 to 4 and y 1 to 2, so (3, 2) lies inside it and shows index 3,
    // blue.
    EXPECT_EQ(picture.pixel(3, 2), qRgb(0, 0, 255));
    for (int y = 1; y < 3; ++y)
        for (int x = 2; x < 5; ++x) {
            EXPECT_EQ(qAlpha(picture.pixel(x, y)), 255);
            EXPECT_NE(picture.pixel(x, y), key) << "the sub-image never uses the key";
        }
    EXPECT_EQ(doc.layer(1).alphaAt(0, 0), 0) << "the layer holds the same alpha";
}

TEST(AppendGifAsFrames, CancelStopsAfterTheCurrentFrame)
{
    AnimationDocument doc;
    AppendGifOptions options;
    int served = 0;
    options.serveEvents = [&] { ++served; };
    // Becomes true once events have been served twice. The two frames added by then stay in the
    // document, and the third is not added.
    options.cancelRequested = [&] { return served >= 2; };
    const AppendGifResult result =
        AppendGifAsFrames(doc, makeGif(4, 4, {{0, 0, 4, 4, 1}, {0, 0, 4, 4, 2}, {0, 0, 4, 4, 3}}), options);
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.framesAdded, 2);
    EXPECT_EQ(doc.frameCount(), 2);
}

} // namespace
