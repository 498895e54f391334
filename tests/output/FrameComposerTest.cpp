// The document's frames composed as they play, checked pixel by pixel against
// the GIF engine's own compositor on the same file: every disposal on three
// small overlapping frames, with and without transparency; the file the
// document writes composes alike; changes reach exactly the frames drawn over
// them; and the work stays one pass over the frames.
#include "document/AnimationDocument.h"
#include "document/FrameComposer.h"
#include "output/AppendGifAsFrames.h"
#include "output/DocumentGifExport.h"
#include "output/gif/GifCompositor.h"
#include "output/gif/GifReader.h"
#include "support/DocumentFixture.h"
#include "support/OptimisedGif.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <string>

using namespace tessaly;

namespace {

// Differences between a composed picture and the engine's rendering: the
// see-through pixels must match, and the colours of the others.
std::string differences(const QImage& composed, const gif::RgbaImage& expected)
{
    // The sizes are compared first because the loops below run over the expected size and would
    // otherwise read outside a smaller composed picture.
    if (composed.width() != expected.width || composed.height() != expected.height)
        return "size " + std::to_string(composed.width()) + "x" + std::to_string(composed.height()) + " instead of "
            + std::to_string(expected.width) + "x" + std::to_string(expected.height);
    std::string out;
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x) {
            // Four bytes per pixel, row after row: on a screen 6 wide, pixel (2,1) starts at 4 *
            // (1 * 6 + 2) = 32, with its alpha at 35.
            const uint8_t* e = &expected.pixels[4 * (size_t(y) * size_t(expected.width) + size_t(x))];
            const QRgb c = composed.pixel(x, y);
            // Only an alpha of exactly 0 counts as see-through. The colour stored under such a
            // pixel is not compared, since nobody sees it and the two sides may keep different
            // values there.
            const bool clear = qAlpha(c) == 0;
            const bool expectedClear = e[3] == 0;
            if (clear != expectedClear
                || (!clear && (qRed(c) != e[0] || qGreen(c) != e[1] || qBlue(c) != e[2])))
                out += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
        }
    // An empty string means the pictures agree. Otherwise the failed EXPECT_EQ prints the
    // coordinates that differ.
    return out;
}

gif::ColorTable smallPalette()
{
    return {{200, 0, 0}, {0, 160, 0}, {0, 0, 220}, {250, 250, 0}, {10, 10, 10}};
}

// Three overlapping frames on a 6 x 5 screen; entry 4 is transparent in the
// frames that have transparency, entry 3 is the background entry.
gif::GifModel threeFrames(uint8_t d0, uint8_t d1, uint8_t d2, bool transparent)
{
    gif::GifModel model;
    model.screenWidth = 6;
    model.screenHeight = 5;
    model.globalColorTable = smallPalette();
    model.backgroundIndex = 3;
    // The number of indices must be w * h, row by row: 20, 9 and 12 for the three frames below.
    auto frame = [&](uint16_t left, uint16_t top, uint16_t w, uint16_t h, uint8_t disposal,
                     std::vector<uint8_t> indices) {
        gif::GifFrame f;
        f.left = left;
        f.top = top;
        f.width = w;
        f.height = h;
        // Entry 4 is named as the transparent one even when the flag is off, so the two variants
        // differ in nothing but the flag.
        f.control = gif::GifGraphicControl{disposal, false, 10, transparent, 4};
        f.indices = std::move(indices);
        model.frames.push_back(std::move(f));
    };
    // Without transparency entry 4 is an ordinary dark colour.
    frame(0, 0, 5, 4, d0, {0, 0, 0, 0, 4, //
                           0, 4, 0, 0, 0, //
                           0, 0, 0, 0, 0, //
                           4, 0, 0, 0, 0});
    // Frame 0 covers columns 0 to 4 and rows 0 to 3, and this frame lies inside it at columns 1 to
    // 3 and rows 1 to 3. What its disposal does therefore shows against pixels of frame 0.
    frame(1, 1, 3, 3, d1, {1, 4, 1, //
                           4, 1, 4, //
                           1, 1, 4});
    // This frame reaches the right and bottom edges, which the others leave uncovered. Its entry 3
    // lands on screen pixel (3,3): a visible pixel in the background colour, which must not be
    // mistaken for a cleared one.
    frame(2, 2, 4, 3, d2, {2, 2, 4, 2, //
                           4, 3, 2, 2, //
                           2, 4, 4, 2});
    return model;
}

gif::GifModel readBack(const std::vector<uint8_t>& bytes)
{
    gif::GifReadResult read = gif::GifReader().loadFromBuffer(bytes);
    EXPECT_FALSE(read.error) << read.error.message;
    return read.model;
}

void openInto(AnimationDocument& doc, const gif::GifModel& model)
{
    // Clearing first lets a composer that already watches the document go through the whole
    // change, from empty to filled.
    doc.clearDocument();
    AppendGifOptions options;
    options.fileName = QStringLiteral("case.gif");
    AppendGifAsFrames(doc, model, options);
    doc.setCurrentIndex(0);
    doc.loadFrameLayer(0);
}

// Every frame of `composer` against the engine's rendering of `model`.
void expectComposedAs(FrameComposer& composer, const gif::GifModel& model, const char* what)
{
    // The engine's frame count drives the loop, so the document needs at least as many frames as
    // the model. Thumbnails are held to the same size as the full pictures, because differences()
    // reports any other size.
    const std::vector<gif::RgbaImage> expected = gif::compositeAll(model);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(differences(composer.composed(int(i)), expected[i]), "") << what << ", frame " << i + 1;
        EXPECT_EQ(differences(composer.thumbnail(int(i)), expected[i]), "") << what << ", thumbnail " << i + 1;
    }
}

// A fresh composer's pictures: what a cached one must still show after changes.
void expectSameAsFresh(AnimationDocument& doc, FrameComposer& cached, const char* after)
{
    // The fresh composer has seen none of the changes and works from the document as it is now, so
    // a picture the cached one failed to renew shows up as a difference. Asking for each thumbnail
    // also fills the cached composer again for the next change.
    FrameComposer fresh(doc);
    for (int i = 0; i < doc.frameCount(); ++i) {
        EXPECT_EQ(cached.thumbnail(i), fresh.thumbnail(i)) << "after " << after << ", thumbnail " << i + 1;
        EXPECT_EQ(cached.backdrop(i), fresh.backdrop(i)) << "after " << after << ", backdrop " << i + 1;
    }
}

} // namespace

// Four disposals on each of three frames, with and without transparency, make 2 * 4 * 4 * 4 = 128
// cases.
TEST(FrameComposer, EveryDisposalComposesLikeTheGifEngineOnTheOpenedAndTheWrittenFile)
{
    for (const bool transparent : {true, false})
        for (uint8_t d0 = 0; d0 < 4; ++d0)
            for (uint8_t d1 = 0; d1 < 4; ++d1)
                for (uint8_t d2 = 0; d2 < 4; ++d2) {
                    SCOPED_TRACE(testing::Message() << "disposals " << int(d0) << int(d1) << int(d2)
                                                    << (transparent ? " transparent" : " opaque"));
                    const gif::GifModel file = readBack(test::gifBytes(threeFrames(d0, d1, d2, transparent)));
                    AnimationDocument doc;
                    // The composer is made while the document is still empty, so it must pick up
                    // the frames from the document's changes and not from its construction.
                    FrameComposer composer(doc);
                    openInto(doc, file);
                    ASSERT_EQ(doc.frameCount(), 3);
                    expectComposedAs(composer, file, "opened file");

                    std::vector<uint8_t> written;
                    ASSERT_FALSE(encodePlainSave(doc, written));
                    // The composer still shows the same document; only the reference changes, to
                    // the engine's rendering of the file just written.
                    expectComposedAs(composer, readBack(written), "written file");
                }
}

TEST(FrameComposer, BackdropIsWhatTheFrameIsDrawnOver)
{
    // Three 3 x 1 frames: red, then green with a see-through middle, then
    // blue with a see-through end.
    AnimationDocument doc;
    FrameComposer composer(doc);
    const QRgb red = qRgb(200, 0, 0), green = qRgb(0, 160, 0), blue = qRgb(0, 0, 220), key = qRgba(1, 2, 3, 0);
    auto add = [&](std::initializer_list<QRgb> pixels, uint8_t disposal) {
        QImage picture(int(pixels.size()), 1, QImage::Format_ARGB32);
        int x = 0;
        for (QRgb c : pixels)
            picture.setPixel(x++, 0, c);
        FrameParams p;
        p.GIF_Action = disposal;
        p.GIF_FlagTranspColor = true;
        p.GIF_TranspColor = RgbTriple{3, 2, 1};
        doc.appendFrame(picture, p);
    };
    add({red, red, red}, DisposalLeave);
    add({green, key, green}, DisposalPrevious);
    add({blue, blue, key}, DisposalNone);
    auto row = [](const QImage& image) {
        std::vector<QRgb> out;
        for (int x = 0; x < image.width(); ++x)
            out.push_back(qAlpha(image.pixel(x, 0)) == 0 ? 0 : image.pixel(x, 0) | 0xFF000000);
        return out;
    };
    EXPECT_EQ(row(composer.backdrop(0)), (std::vector<QRgb>{0, 0, 0}));
    EXPECT_EQ(row(composer.backdrop(1)), (std::vector<QRgb>{red, red, red}));
    EXPECT_EQ(row(composer.composed(1)), (std::vector<QRgb>{green, red, green}));
    EXPECT_EQ(row(composer.backdrop(2)), (std::vector<QRgb>{red, red, red})) << "frame 2 restored what it covered";
    EXPECT_EQ(row(composer.composed(2)), (std::vector<QRgb>{blue, blue, red}));

    FrameParams p = doc.params(0);
    p.GIF_Action = DisposalBackground;
    doc.setParams(0, p);
    EXPECT_EQ(row(composer.backdrop(1)), (std::vector<QRgb>{0, 0, 0}));
    EXPECT_EQ(row(composer.composed(1)), (std::vector<QRgb>{green, 0, green}));
    EXPECT_EQ(row(composer.composed(2)), (std::vector<QRgb>{blue, blue, 0}));
}

TEST(FrameComposer, ChangesReachTheFramesDrawnOverThemAndNoOthers)
{
    const gif::GifModel file = readBack(test::gifBytes(threeFrames(1, 1, 1, true)));
    AnimationDocument doc;
    FrameComposer composer(doc);
    openInto(doc, file);
    // The pictures are asked for once so that there is something to go stale. The spy comes after
    // this, which keeps the signals of opening the file out of its count.
    for (int i = 0; i < 3; ++i)
        composer.thumbnail(i);
    QSignalSpy invalidated(&composer, &FrameComposer::invalidated);

    FrameParams p = doc.params(1);
    p.GIF_DelayTime = 77;
    doc.setParams(1, p);
    EXPECT_EQ(invalidated.count(), 0) << "a delay changes no picture";

    // The delay of 77 is still in p and already in the document, so the disposal is the only thing
    // that changes here.
    p.GIF_Action = DisposalBackground;
    doc.setParams(1, p);
    ASSERT_EQ(invalidated.count(), 1);
    // The signal carries the index of the changed frame, although a new disposal first shows in
    // the frame after it. takeFirst also empties the spy.
    EXPECT_EQ(invalidated.takeFirst().at(0).toInt(), 1);
    expectSameAsFresh(doc, composer, "a disposal change");

    QImage picture = doc.picture(0);
    // Frame 1 is see-through at (3,3), so the new colour must appear in its picture too and not
    // only in frame 0.
    picture.setPixelColor(3, 3, QColor(1, 2, 3));
    doc.setStripPicture(0, picture);
    expectSameAsFresh(doc, composer, "a picture change");
    // The edits from here on build on each other, each starting from the pictures that the check
    // before it has filled in.
    doc.moveFrame(2, 0);
    expectSameAsFresh(doc, composer, "a move");
    doc.insertFrame(1, doc.picture(2), doc.params(2));
    expectSameAsFresh(doc, composer, "an insertion");
    doc.deleteFrames({0});
    expectSameAsFresh(doc, composer, "a deletion");

    // A larger picture makes a larger screen for every frame.
    QImage wide(9, 5, QImage::Format_RGB888);
    wide.fill(QColor(5, 6, 7));
    invalidated.clear();
    // A frame added at the end would leave the earlier pictures alone, but this one widens the
    // screen from 6 to 9 columns, so the composer must start again from frame 0.
    doc.insertFrame(doc.frameCount(), wide, doc.params(0));
    bool fromTheFirst = false;
    // One insertion may send several signals, so it is enough that one of them names frame 0.
    for (const QList<QVariant>& args : invalidated)
        fromTheFirst = fromTheFirst || args.at(0).toInt() == 0;
    EXPECT_TRUE(fromTheFirst);
    EXPECT_EQ(composer.screenSize(), QSize(9, 5));
    EXPECT_EQ(composer.thumbnail(0).size(), QSize(9, 5));
    expectSameAsFresh(doc, composer, "a larger frame");

    doc.clearDocument();
    EXPECT_EQ(composer.screenSize(), QSize(0, 0));
}

TEST(FrameComposer, AFrameGrowingAndShrinkingBackResizesTheThumbnailsBeforeIt)
{
    AnimationDocument doc;
    test::fillDocument(doc, 3, 6, 5);
    FrameComposer composer(doc);
    const QImage small = doc.picture(2);
    QImage large(9, 7, QImage::Format_RGB888);
    large.fill(QColor(5, 6, 7));
    // Each change comes after every thumbnail was drawn, as the strip does;
    // the last frame is what an effect such as Shadow grows and its undo shrinks.
    for (const auto& [picture, screen] : {std::pair{large, QSize(9, 7)}, std::pair{small, QSize(6, 5)}}) {
        for (int i = 0; i < 3; ++i)
            composer.thumbnail(i);
        doc.setStripPicture(2, picture);
        EXPECT_EQ(composer.screenSize(), screen);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(composer.thumbnail(i).size(), screen) << "thumbnail " << i + 1;
        expectSameAsFresh(doc, composer, "a resized last frame");
    }
}

TEST(FrameComposer, ErasedPixelsAreSeeThrough)
{
    AnimationDocument doc;
    test::fillDocument(doc, 2, 8, 6);
    FrameComposer composer(doc);
    const QRgb below = composer.composed(0).pixel(2, 2);
    // Erase two pixels of frame 2 on the canvas, as the eraser does, and commit.
    doc.setCurrentIndex(1);
    doc.loadFrameLayer(1);
    QImage& alpha = doc.canvas().alphaForWriting();
    // The alpha plane has one byte per pixel, so scanLine(y)[x] is the pixel itself and 0 erases
    // it. The composer sees this only after commitCanvas has passed the canvas on to the strip.
    alpha.scanLine(2)[2] = 0;
    alpha.scanLine(3)[3] = 0;
    doc.commitCanvas();
    const QImage shown = composer.composed(1);
    EXPECT_EQ(shown.pixel(2, 2), below) << "frame 1 shows through the erased pixel";
    // The colour was taken at (2,2) but is expected at (3,3) as well, which relies on the fixture
    // giving frame 1 the same colour at both places.
    EXPECT_EQ(shown.pixel(3, 3), below);
    EXPECT_EQ(shown.pixel(4, 4), doc.picture(1).pixel(4, 4));
}

TEST(FrameComposer, ThumbnailsOfALongAnimationTakeOnePass)
{
    // 300 frames of a frame-optimised animation, painted in strip order.
    const gif::GifModel file = readBack(test::gifBytes(
        test::optimisedGif(test::bouncingBallScenes(300, 64, 40), test::bouncingBallPalette(), 8)));
    AnimationDocument doc;
    FrameComposer composer(doc);
    openInto(doc, file);
    ASSERT_EQ(doc.frameCount(), 300);
    const std::vector<gif::RgbaImage> expected = gif::compositeAll(file);
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(differences(composer.thumbnail(i), expected[size_t(i)]), "") << "frame " << i + 1;
    // One drawing per frame: each thumbnail continues from the one before. Starting from the first
    // frame each time would take 300 * 301 / 2 = 45150.
    EXPECT_EQ(composer.framesDrawn(), 300);

    // Painted again: nothing is drawn again.
    for (int i = 299; i >= 0; --i)
        composer.thumbnail(i);
    EXPECT_EQ(composer.framesDrawn(), 300);

    // Frames here and there on the canvas start from a near checkpoint.
    const qint64 before = composer.framesDrawn();
    // The jumps go back and forth so that no request can simply continue from the last one. Each
    // may draw at most one checkpoint spacing of frames, hence five spacings for five requests.
    for (const int i : {250, 17, 160, 3, 299})
        composer.backdrop(i);
    EXPECT_LE(composer.framesDrawn() - before, 5 * FrameComposer::kMinCheckpointSpacing);

    // Editing frame 200 leaves the 200 thumbnails before it as they were.
    doc.setStripPicture(200, doc.picture(200).mirrored(true, false));
    const qint64 afterEdit = composer.framesDrawn();
    for (int i = 0; i < 200; ++i)
        composer.thumbnail(i);
    EXPECT_EQ(composer.framesDrawn(), afterEdit);
    for (int i = 200; i < 300; ++i)
        composer.thumbnail(i);
    // Frames 200 to 299 are 100 drawings. The extra spacing allows for composing up to frame 200
    // again from the nearest checkpoint before it.
    EXPECT_LE(composer.framesDrawn() - afterEdit, 100 + FrameComposer::kMinCheckpointSpacing);
}
