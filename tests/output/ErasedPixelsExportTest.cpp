// Erased pixels are see-through on the canvas, so they are see-through in the
// written file too: plain save and Save As, with the frame's transparency on
// or off, and playback shows the same. Frames without erased pixels are
// written as before.
#include "document/AnimationDocument.h"
#include "editor/PlaybackController.h"
#include "editor/tools/RasterTools.h"
#include "output/DocumentGifExport.h"
#include "output/FramePixels.h"
#include "output/SaveAsPreview.h"
#include "output/gif/GifCompositor.h"
#include "output/gif/GifReader.h"
#include "support/DocumentFixture.h"

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::gif;

namespace {

constexpr int kWidth = 30;
constexpr int kHeight = 20;

// Erases a band across frame 0 (rows 8..11, every column) as an eraser
// stroke does, and commits it to the layer and the strip.
void eraseBandAcrossFrame(AnimationDocument& doc)
{
    doc.setCurrentIndex(0);
    doc.loadFrameLayer(0);
    const ColourValue background = doc.params(0).GIF_Background.value();
    eraseStamp(doc.canvas(), QPoint(0, 10), 4, EraserShape::Square, background, defaultRandomSource());
    eraseSegment(doc.canvas(), QPoint(0, 10), QPoint(kWidth + 2, 10), 4, EraserShape::Square, background,
                 defaultRandomSource());
    doc.commitCanvas();
}

bool inBand(int y) { return y >= 8 && y <= 11; }

std::vector<RgbaImage> decode(const std::vector<uint8_t>& bytes, GifModel* model = nullptr)
{
    GifReadResult read = GifReader().loadFromBuffer(bytes);
    EXPECT_TRUE(read.ok()) << read.error.message;
    if (model)
        *model = read.model;
    return compositeAll(read.model);
}

uint8_t alphaAt(const RgbaImage& image, int x, int y) { return image.pixels[4 * (size_t(y) * image.width + x) + 3]; }

Rgb colourAt(const RgbaImage& image, int x, int y)
{
    const uint8_t* p = &image.pixels[4 * (size_t(y) * image.width + x)];
    return {p[0], p[1], p[2]};
}

// Frame 0 of the decoded file: the band is transparent, the rest opaque in
// the frame's colour.
void expectBandSeeThrough(const RgbaImage& frame, Rgb opaque)
{
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (inBand(y)) {
                ASSERT_EQ(alphaAt(frame, x, y), 0) << "erased pixel " << x << "," << y << " is see-through";
            } else {
                ASSERT_EQ(alphaAt(frame, x, y), 255) << x << "," << y;
                ASSERT_EQ(colourAt(frame, x, y), opaque) << x << "," << y;
            }
        }
}

class ErasedPixels : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::fillDocument(doc, 2, kWidth, kHeight);
        // Frame 0 is solid red, the background white: an opaque write of the
        // erased pixels would show as white.
        QImage red(kWidth, kHeight, QImage::Format_RGB888);
        red.fill(QColor(255, 0, 0));
        doc.layer(0).setBitmap(red);
        doc.flattenFrameToStrip(0);
        for (int i = 0; i < 2; ++i) {
            FrameParams p = doc.params(i);
            p.GIF_Background = RgbTriple{255, 255, 255};
            p.GIF_TranspColor = RgbTriple{255, 255, 255};
            doc.setParams(i, p);
        }
    }

    AnimationDocument doc;
};

} // namespace

TEST_F(ErasedPixels, PlainSaveWritesThemTransparentWhenTheFrameHadTransparencyOff)
{
    ASSERT_FALSE(doc.params(0).GIF_FlagTranspColor);
    eraseBandAcrossFrame(doc);

    std::vector<uint8_t> bytes;
    ASSERT_FALSE(encodePlainSave(doc, bytes));
    GifModel model;
    const std::vector<RgbaImage> frames = decode(bytes, &model);
    ASSERT_EQ(frames.size(), 2u);
    expectBandSeeThrough(frames[0], Rgb{255, 0, 0});
    ASSERT_TRUE(model.frames[0].control.has_value());
    EXPECT_TRUE(model.frames[0].control->transparent) << "transparency is switched on in the written frame";
    EXPECT_FALSE(doc.params(0).GIF_FlagTranspColor) << "writing leaves the document's parameters alone";
}

TEST_F(ErasedPixels, ATransparentFrameKeepsItsOwnTransparentColour)
{
    FrameParams p = doc.params(0);
    p.GIF_FlagTranspColor = true;
    p.GIF_TranspColor = RgbTriple{10, 20, 30}; // blue 10, green 20, red 30
    doc.setParams(0, p);
    eraseBandAcrossFrame(doc);

    const FramePixels pixels = framePixelsForGif(doc.picture(0), doc.params(0));
    ASSERT_TRUE(pixels.transparentColour.has_value());
    EXPECT_EQ(*pixels.transparentColour, (Rgb{30, 20, 10}));
    EXPECT_EQ(pixels.picture.at(5, 9), (Rgb{30, 20, 10}));
    EXPECT_EQ(pixels.picture.at(5, 2), (Rgb{255, 0, 0}));

    std::vector<uint8_t> bytes;
    ASSERT_FALSE(encodePlainSave(doc, bytes));
    expectBandSeeThrough(decode(bytes)[0], Rgb{255, 0, 0});
}

TEST_F(ErasedPixels, VisiblePixelsOfTheTransparentColourStayVisible)
{
    // A black line on a frame whose transparent colour is black.
    FrameParams p = doc.params(0);
    p.GIF_FlagTranspColor = true;
    p.GIF_TranspColor = RgbTriple{0, 0, 0};
    doc.setParams(0, p);
    doc.setCurrentIndex(0);
    doc.loadFrameLayer(0);
    QImage& bitmap = doc.canvas().bitmapForWriting();
    for (int x = 0; x < kWidth; ++x)
        bitmap.setPixelColor(x, 2, QColor(0, 0, 0));
    doc.commitCanvas();
    eraseBandAcrossFrame(doc);

    const FramePixels pixels = framePixelsForGif(doc.picture(0), doc.params(0));
    ASSERT_TRUE(pixels.transparentColour.has_value());
    EXPECT_NE(*pixels.transparentColour, (Rgb{0, 0, 0})) << "the key moves to a colour nothing shows";
    EXPECT_EQ(pixels.picture.at(5, 2), (Rgb{0, 0, 0}));

    std::vector<uint8_t> bytes;
    ASSERT_FALSE(encodePlainSave(doc, bytes));
    const RgbaImage frame = decode(bytes)[0];
    for (int x = 0; x < kWidth; ++x) {
        EXPECT_EQ(alphaAt(frame, x, 2), 255) << "x " << x;
        EXPECT_EQ(colourAt(frame, x, 2), (Rgb{0, 0, 0}));
        EXPECT_EQ(alphaAt(frame, x, 9), 0);
    }
}

TEST_F(ErasedPixels, SaveAsWithDefaultOptionsWritesThemTransparent)
{
    eraseBandAcrossFrame(doc);
    SaveAsPreview preview;
    ASSERT_TRUE(preview.build(doc)) << preview.error().toStdString();
    expectBandSeeThrough(decode(preview.result())[0], Rgb{255, 0, 0});
    ASSERT_TRUE(preview.apply(SaveAsOptions{})) << preview.error().toStdString();
    expectBandSeeThrough(decode(preview.result())[0], Rgb{255, 0, 0});
}

TEST_F(ErasedPixels, TheChosenColourIsOneNoVisiblePixelHas)
{
    // The frame's (switched off) transparent colour is white, and the
    // visible pixels include white: another colour must mark the erased ones.
    doc.setCurrentIndex(0);
    doc.loadFrameLayer(0);
    QImage& bitmap = doc.canvas().bitmapForWriting();
    for (int x = 0; x < kWidth; ++x)
        bitmap.setPixelColor(x, 0, QColor(255, 255, 255));
    bitmap.setPixelColor(0, 1, QColor(0, 0, 0));
    doc.commitCanvas();
    eraseBandAcrossFrame(doc);

    const FramePixels pixels = framePixelsForGif(doc.picture(0), doc.params(0));
    ASSERT_TRUE(pixels.transparentColour.has_value());
    EXPECT_NE(*pixels.transparentColour, (Rgb{255, 255, 255}));
    EXPECT_NE(*pixels.transparentColour, (Rgb{255, 0, 0}));
    EXPECT_NE(*pixels.transparentColour, (Rgb{0, 0, 0}));

    std::vector<uint8_t> bytes;
    ASSERT_FALSE(encodePlainSave(doc, bytes));
    const RgbaImage frame = decode(bytes)[0];
    for (int x = 0; x < kWidth; ++x) {
        EXPECT_EQ(alphaAt(frame, x, 0), 255) << "white pixels stay visible, x " << x;
        EXPECT_EQ(alphaAt(frame, x, 9), 0);
    }
    EXPECT_EQ(colourAt(frame, 0, 1), (Rgb{0, 0, 0}));
}

TEST_F(ErasedPixels, ObjectsDrawnOverErasedPixelsCoverThem)
{
    eraseBandAcrossFrame(doc);
    VectorObject box(ObjectKind::Box);
    box.rect = {0, 6, 10, 14};
    box.brushColour = colourValue(0, 0, 255);
    box.brushStyle = BrushStyle::Solid;
    box.penStyle = PenStyle::Clear;
    doc.layer(0).objects().append(std::make_unique<VectorObject>(box));
    doc.flattenFrameToStrip(0);

    const FramePixels pixels = framePixelsForGif(doc.picture(0), doc.params(0));
    ASSERT_TRUE(pixels.transparentColour.has_value());
    EXPECT_EQ(pixels.picture.at(4, 9), (Rgb{0, 0, 255})) << "under the box: its colour";
    EXPECT_EQ(pixels.picture.at(20, 9), *pixels.transparentColour) << "beside the box: erased";
}

TEST_F(ErasedPixels, FramesWithoutErasedPixelsAreUnchanged)
{
    // Erasing frame 0 leaves frame 1 a 24-bit picture, written as before.
    eraseBandAcrossFrame(doc);
    EXPECT_EQ(doc.picture(1).format(), QImage::Format_RGB888);
    const FramePixels plain = framePixelsForGif(doc.picture(1), doc.params(1));
    EXPECT_FALSE(plain.transparentColour.has_value());
    EXPECT_EQ(plain.picture.pixels, toRgbImage(doc.picture(1)).pixels);

    // An alpha plane that is opaque everywhere changes nothing either.
    doc.setCurrentIndex(1);
    doc.loadFrameLayer(1);
    doc.canvas().alphaForWriting();
    doc.commitCanvas();
    EXPECT_EQ(doc.picture(1).format(), QImage::Format_RGB888);
}

TEST_F(ErasedPixels, PlaybackShowsTheFrameBeforeThroughThem)
{
    // Frame 1 (blue) erased over frame 0 (red), which stays on the screen:
    // the band shows red while frame 1 plays, as in the written file.
    QImage blue(kWidth, kHeight, QImage::Format_RGB888);
    blue.fill(QColor(0, 0, 255));
    doc.layer(1).setBitmap(blue);
    doc.flattenFrameToStrip(1);
    for (int i = 0; i < 2; ++i) {
        FrameParams p = doc.params(i);
        p.GIF_Action = tessaly::DisposalLeave;
        doc.setParams(i, p);
    }
    doc.setCurrentIndex(1);
    doc.loadFrameLayer(1);
    eraseSegment(doc.canvas(), QPoint(-1, 10), QPoint(kWidth + 2, 10), 4, EraserShape::Square,
                 doc.params(0).GIF_Background.value(), defaultRandomSource());
    doc.commitCanvas();

    doc.setCurrentIndex(0);
    PlaybackController player(doc);
    player.play();
    player.tick();
    ASSERT_EQ(player.shownFrame(), 1);
    EXPECT_EQ(player.picture().pixel(5, 9) & 0xFFFFFF, 0xFF0000u) << "frame 0 through the erased band";
    EXPECT_EQ(player.picture().pixel(5, 2) & 0xFFFFFF, 0x0000FFu);
}
