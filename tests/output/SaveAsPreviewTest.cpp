// Save As preview: sizes and gain texts, Apply never stacks, options reach
// the file, interlace and looping survive as the source had them.
#include "import/OpenAnimation.h"
#include "output/DocumentGifExport.h"
#include "output/SaveAsPreview.h"
#include "output/gif/GifCompositor.h"
#include "output/gif/GifReader.h"
#include "support/DocumentFixture.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <set>

using namespace tessaly;
using tessaly::test::fillDocument;

namespace {

// A failed read is recorded but does not stop the test, so the caller still gets whatever model
// the reader left. The error message then stands first in the log, before the checks that fail
// because of it.
gif::GifModel parse(const std::vector<uint8_t>& bytes)
{
    gif::GifReadResult read = gif::GifReader().loadFromBuffer(bytes);
    EXPECT_TRUE(read.ok()) << read.error.message;
    return read.model;
}

// Gathers the distinct colours of the composited pictures, not of the colour tables, so unused
// table entries do not count. Each visible pixel is packed as red, green, blue into one number,
// for example (255, 128, 0) into 0xFF8000. Pixels with alpha 0 are skipped, because their colour
// is never seen.
std::set<uint32_t> shownColours(const gif::GifModel& model)
{
    std::set<uint32_t> colours;
    for (const auto& picture : gif::compositeAll(model))
        for (size_t i = 0; i < picture.pixels.size(); i += 4)
            if (picture.pixels[i + 3])
                colours.insert(uint32_t(picture.pixels[i]) << 16 | picture.pixels[i + 1] << 8 | picture.pixels[i + 2]);
    return colours;
}

} // namespace

TEST(SaveAsPreview, SizeTexts)
{
    // The units step by 1024: 1536 / 1024 is 1.50 KB, and 3145728 is 3 x 1024 x 1024. The gain is
    // the saved share of the first size, so 1000 to 750 gives 25, and a file that grew gives a
    // negative number.
    EXPECT_EQ(SaveAsPreview::SizeText(900), "900 Bytes");
    EXPECT_EQ(SaveAsPreview::SizeText(1536), "1.50 KB");
    EXPECT_EQ(SaveAsPreview::SizeText(3145728), "3.00 MB");
    EXPECT_EQ(SaveAsPreview::gainPercent(1000, 750), 25);
    EXPECT_EQ(SaveAsPreview::gainPercent(1000, 1250), -25);
    EXPECT_EQ(SaveAsPreview::gainPercent(3'000'000'000LL, 1'500'000'000LL), 50) << "no 32-bit overflow";
}

TEST(SaveAsPreview, ApplyStartsFromTheBuiltGifEachTime)
{
    AnimationDocument doc;
    fillDocument(doc, 4, 32, 24);
    // Only frame 1 gets the flag, so the checks on frames[1] below show that it stays with its own
    // frame through build and apply.
    FrameParams p = doc.params(1);
    p.GIF_Interlaced = true;
    doc.setParams(1, p);
    doc.setRepeatForever(false);
    doc.setRepeatCount(0); // plays once: no looping extension

    SaveAsPreview preview;
    ASSERT_TRUE(preview.build(doc));
    // Until the first apply there is no optimized size to show, and result() hands out the built
    // file itself.
    EXPECT_EQ(preview.optimizedSizeText(), "-");
    EXPECT_EQ(preview.result(), preview.built());
    EXPECT_TRUE(parse(preview.built()).frames[1].interlaced) << "Save As keeps the interlace flag";

    SaveAsOptions mono;
    mono.colourEntry = 7;
    ASSERT_TRUE(preview.apply(mono)) << preview.error().toStdString();
    const auto firstResult = preview.result();
    const gif::GifModel monoModel = parse(firstResult);
    // Two is an upper bound over all frames together, since shownColours puts every picture's
    // colours in one set.
    EXPECT_LE(shownColours(monoModel).size(), 2u);
    EXPECT_FALSE(monoModel.loop.has_value()) << "no looping extension for a source without one";
    EXPECT_TRUE(monoModel.frames[1].interlaced);

    // Same options, same preview object: if apply worked on its last result instead of the built
    // GIF, this second run could give other bytes.
    ASSERT_TRUE(preview.apply(mono));
    EXPECT_EQ(preview.result(), firstResult) << "a second Apply gives the same file, not a stacked one";

    SaveAsOptions grey;
    grey.colourEntry = 8;
    grey.crop = grey.sortAndPackColourMaps = true;
    ASSERT_TRUE(preview.apply(grey));
    // The three parts of the packed number must be equal for a grey: 0x808080 splits into 128, 128
    // and 128, while 0x808081 would fail. The colour is printed in hex.
    for (uint32_t c : shownColours(parse(preview.result())))
        EXPECT_TRUE((c >> 16) == ((c >> 8) & 0xFF) && (c >> 16) == (c & 0xFF)) << std::hex << c;
    EXPECT_NE(preview.optimizedSizeText(), "-");
    EXPECT_TRUE(preview.optimizedSizeText().contains("gain"));
}

TEST(SaveAsPreview, LoopingSourceKeepsItsLoop)
{
    AnimationDocument doc;
    fillDocument(doc, 2, 8, 8);
    doc.setRepeatForever(true);
    SaveAsPreview preview;
    ASSERT_TRUE(preview.build(doc));
    // Default options still run through apply, so this covers the rewritten file and not just the
    // built one. A count of 0 in the looping extension means repeat without end.
    ASSERT_TRUE(preview.apply({}));
    const gif::GifModel model = parse(preview.result());
    ASSERT_TRUE(model.loop.has_value());
    EXPECT_EQ(model.loop->count, 0);
}

TEST(SaveAsPreview, GlobalColourMapChangesNoPixel)
{
    // Two red and two blue gradients of 256 shades each: together 512
    // colours, more than one map holds.
    AnimationDocument doc;
    // Even frames run from black to red and odd ones from black to blue, so frames 0 and 2 are
    // equal, as are 1 and 3.
    for (int i = 0; i < 4; ++i) {
        QImage picture(256, 4, QImage::Format_RGB888);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 256; ++x)
                picture.setPixelColor(x, y, i % 2 ? QColor(0, 0, x) : QColor(x, 0, 0));
        FrameParams p;
        p.Width = p.GIF_WinWidth = 256;
        p.Height = p.GIF_WinHeight = 4;
        p.GIF_DelayTime = 10;
        doc.appendFrame(picture, p);
    }
    SaveAsPreview preview;
    ASSERT_TRUE(preview.build(doc));
    // The reference is the built file decoded again, so the loop below measures only what apply
    // changes.
    const auto built = gif::compositeAll(parse(preview.built()));
    ASSERT_EQ(built.size(), 4u);
    // The first round asks for the global map alone, the second for it together with the other
    // flags. Neither reduces colours, so both must keep each pixel exactly.
    for (SaveAsOptions options : {SaveAsOptions{}, SaveAsOptions{0, 0, true, true, true, true, true}}) {
        options.createGlobalColourMap = true;
        ASSERT_TRUE(preview.apply(options)) << preview.error().toStdString();
        const gif::GifModel model = parse(preview.result());
        const auto shown = gif::compositeAll(model);
        ASSERT_EQ(shown.size(), built.size());
        for (size_t i = 0; i < shown.size(); ++i)
            EXPECT_TRUE(shown[i].pixels == built[i].pixels) << "frame " << i << " changed";
        // 256 reds and 256 blues share black at x = 0, which leaves 256 + 256 - 1 = 511.
        EXPECT_EQ(shownColours(model).size(), 511u) << "the red and blue shades, black once";
        // Frames 0 and 2 hold the same picture, so they must be treated alike: both use the global
        // map or both carry a local one.
        EXPECT_EQ(model.frames[0].localColorTable.empty(), model.frames[2].localColorTable.empty());
    }
}

// Lossless options never give a longer file than plain save: on a file of
// transparent sprites the optimizer's own steps code longer.
TEST(SaveAsPreview, LosslessOptionsAreNoLongerThanPlainSave)
{
    AnimationDocument doc;
    ASSERT_TRUE(openAnimationFile(doc, QStringLiteral(TESSALY_TEST_DATA "/resave/magick-transparent-sprites.gif")).ok());
    std::vector<uint8_t> plain;
    // The plain save of the same document sets the size limit that the optimized file is held to.
    ASSERT_FALSE(encodePlainSave(doc, plain));
    SaveAsPreview preview;
    ASSERT_TRUE(preview.build(doc));
    ASSERT_TRUE(preview.apply(SaveAsOptions{0, 0, true, true, true, true, true}));
    EXPECT_LE(preview.optimizedSize(), int64_t(plain.size()));
    // A short file alone proves little, so the pictures are compared too, frame by frame.
    const auto built = gif::compositeAll(parse(preview.built()));
    const auto shown = gif::compositeAll(parse(preview.result()));
    ASSERT_EQ(shown.size(), built.size());
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_TRUE(shown[i].pixels == built[i].pixels) << "frame " << i;
}

TEST(SaveAsPreview, LossyShrinksTheFileAndThePreviewShowsItsPixels)
{
    // Noise over a smooth ramp: exact strings stay short, near colours abound.
    AnimationDocument doc;
    // A fixed seed and unsigned arithmetic, which wraps by definition, give the same noise on each
    // run, so the size limits below do not waver.
    uint32_t seed = 7;
    for (int i = 0; i < 3; ++i) {
        QImage picture(120, 60, QImage::Format_RGB888);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 120; ++x) {
                seed = seed * 1103515245u + 12345u;
                // The top four bits of the seed give 0 to 15, so the noise is -8 to 7 around the
                // ramp. At x = 0 the clamp lifts negative values to 0; at x = 119 the range is 230
                // to 245.
                const int v = std::clamp(2 * x + int(seed >> 28) - 8, 0, 255);
                picture.setPixelColor(x, y, QColor(v, v / 2, 255 - v));
            }
        FrameParams p;
        p.Width = p.GIF_WinWidth = 120;
        p.Height = p.GIF_WinHeight = 60;
        p.GIF_DelayTime = 10;
        doc.appendFrame(picture, p);
    }
    SaveAsPreview preview;
    ASSERT_TRUE(preview.build(doc));
    // The exact run uses the same merge option as the lossy one, so the difference in size comes
    // from the lossy level alone.
    SaveAsOptions exact;
    exact.merge = true;
    ASSERT_TRUE(preview.apply(exact)) << preview.error().toStdString();
    const int64_t exactSize = preview.optimizedSize();

    SaveAsOptions lossy = exact;
    lossy.lossy = 60;
    // Setting the options is not enough: shows() turns true for them only once apply has run with
    // them.
    EXPECT_FALSE(preview.shows(lossy));
    ASSERT_TRUE(preview.apply(lossy)) << preview.error().toStdString();
    EXPECT_TRUE(preview.shows(lossy));
    // At least a tenth must be saved: an exact size of 10000 needs a lossy one below 9000.
    EXPECT_LT(preview.optimizedSize(), exactSize * 9 / 10);
    // What the player shows is what the written bytes decode to.
    EXPECT_EQ(preview.shownModel(), parse(preview.result()));
    const auto built = gif::compositeAll(parse(preview.built()));
    const auto shown = gif::compositeAll(preview.shownModel());
    ASSERT_EQ(shown.size(), built.size());
    int worst = 0;
    for (size_t f = 0; f < shown.size(); ++f)
        for (size_t i = 0; i < shown[f].pixels.size(); i += 4) {
            // The squared distance over red, green and blue; alpha is left out. Differences of 10,
            // 5 and 10 give 100 + 25 + 100 = 225. The bytes are widened to int before the
            // subtraction, so a negative difference does not wrap.
            int d = 0;
            for (int c = 0; c < 3; ++c)
                d += (shown[f].pixels[i + c] - built[f].pixels[i + c]) * (shown[f].pixels[i + c] - built[f].pixels[i + c]);
            worst = std::max(worst, d);
        }
    EXPECT_GT(worst, 0) << "level 60 should trade some colours here";
    // Level 60 allows a squared distance of 3600 / 4 = 900, which is 30 in a straight line through
    // colour space.
    EXPECT_LE(worst, 60 * 60 / 4);
}
