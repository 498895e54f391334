// Transition frames: the preview run, the general insertion rule, and the
// insertion into a document as one undo step.
#include "document/AnimationDocument.h"
#include "editor/commands/CommandIds.h"
#include "editor/commands/CommandRegistry.h"
#include "editor/commands/EditorCommands.h"
#include "generators/TransitionFrames.h"
#include "generators/transitions/TransitionEffects.h"
#include "generators/transitions/TransitionEngine.h"
#include "support/DocumentFixture.h"
#include "undo/UndoJournal.h"

#include <QImage>
#include <QSet>
#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// Checks how a run of transition pictures is built and placed in an animation. The first tests
// work on bare images and compare the results with direct calls to the engine's render at the
// expected progress. The later ones run a request on the current frame of a fixture document, then
// check frame order, copied parameters, alpha, vector objects and the undo step. Frame positions
// follow from the run length: the asked number plus one in one-frame mode, plus two between two
// pictures.
QImage pattern(int w, int h, int shift)
{
    QImage picture(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.setPixel(x, y, qRgb((x * 9 + shift) % 256, (y * 13 + shift) % 256, 90));
    return picture;
}

QImage filled(int w, int h, QRgb colour)
{
    QImage picture(w, h, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}

// The colours of the picture's pixels, or of its visible ones alone.
int colourCount(const QImage& picture, bool visibleOnly = false)
{
    // Alpha is forced to opaque on insertion, so pixels with the same red, green and blue count as
    // one colour whatever their alpha.
    QSet<QRgb> colours;
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (!visibleOnly || qAlpha(argb.pixel(x, y)) == 255)
                colours.insert(argb.pixel(x, y) | 0xFF000000u);
    return int(colours.size());
}

// Four frames of 8 x 6 with distinct parameters on frame 1; 256 colours.
struct Fixture {
    AnimationDocument doc;
    UndoJournal journal;
    Fixture()
    {
        journal.attach(&doc);
        test::fillDocument(doc, 4, 8, 6);
        // The colour count is set on frame 0 and the other values on frame 1, so tests can tell
        // animation-wide values from those copied off the current frame.
        FrameParams p = doc.params(0);
        p.SamplesPerPixel = 256;
        p.BitsPerSample = 8;
        doc.setParams(0, p);
        p = doc.params(1);
        p.GIF_XPos = 3;
        p.GIF_YPos = 2;
        p.GIF_Action = DisposalBackground;
        p.GIF_Interlaced = true;
        p.GIF_Background = RgbTriple{1, 2, 3};
        p.GIF_Comments = {QStringLiteral("kept on its own frame")};
        doc.setParams(1, p);
        doc.setCurrentIndex(1);
        doc.loadFrameLayer(1);
    }
    // The context works on the fixture's own document and journal, so the fixture must outlive it.
    EditContext context() { return {doc, journal}; }
};

} // namespace

// Without an end picture the run goes from black to the start picture, so render gets the start
// picture as its end. The 20 steps are 5 % apart: picture 1 is at 0 %, picture 20 at 95 %, and
// picture 21 is the start picture itself.
TEST(TransitionPreview, OneFrameRunsFromBlackToTheStartPicture)
{
    const QImage start = pattern(10, 7, 0);
    const TransitionSettings settings{transitions::effectByName(QStringLiteral("Wipe Left to Right")), 20, 4, 0};
    const std::vector<TransitionPicture> preview = buildTransitionPreview(start, QImage(), settings);
    ASSERT_EQ(preview.size(), 21u);
    EXPECT_EQ(preview.front().picture, filled(10, 7, qRgb(0, 0, 0))) << "the first picture is pure black";
    EXPECT_EQ(preview.back().picture, start);
    for (size_t n = 1; n <= 20; ++n) {
        EXPECT_EQ(preview[n - 1].picture,
                  transitions::render(settings.effect, 5.0 * double(n - 1), filled(10, 7, qRgb(0, 0, 0)), start))
            << "picture " << n << " is at " << 5 * (n - 1) << " %";
    }
    // The settings hold the delay in hundredths of a second, the preview in milliseconds: 4
    // becomes 40.
    for (const TransitionPicture& item : preview)
        EXPECT_EQ(item.delayMs, 40);
}

TEST(TransitionPreview, TwoPicturesPutTheRunBetweenThem)
{
    const QImage start = pattern(10, 7, 0), end = pattern(10, 7, 100);
    const std::vector<TransitionPicture> preview = buildTransitionPreview(start, end, {1, 10, 0, 0});
    ASSERT_EQ(preview.size(), 12u);
    EXPECT_EQ(preview.front().picture, start);
    EXPECT_EQ(preview.back().picture, end);
    // Ten pictures between two fixed ends split the way into 11 steps, so neither end is drawn
    // twice: picture 1 is at about 9.1 %, picture 10 at about 90.9 %.
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(preview[size_t(n)].picture, transitions::render(1, 100.0 / 11 * n, start, end)) << n;
    EXPECT_EQ(preview.front().delayMs, 0);
    EXPECT_EQ(buildTransitionPreview(start, end, {1, 80, 4, 0}).size(), 82u);
    EXPECT_EQ(buildTransitionPreview(start, QImage(), {1, 80, 4, 0}).size(), 81u);
    // A 1 x 1 end picture counts as no end picture.
    EXPECT_EQ(buildTransitionPreview(start, filled(1, 1, 0xFF00FF00u), {1, 10, 4, 0}).size(), 11u);
}

TEST(TransitionPreview, InsertingAtTheEndAndOutsideTheList)
{
    const QImage a = pattern(6, 4, 0), b = pattern(6, 4, 50);
    std::vector<QImage> list{a, b};
    // Index 2 equals the list's size, so the run is appended. No picture follows it, so b turns
    // into the background colour at 25, 50, 75 and 100 %, in places 2 to 5.
    ASSERT_TRUE(insertTransitionPictures(list, 2, 4, 1, qRgb(255, 255, 255), 0));
    ASSERT_EQ(list.size(), 6u);
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(list[size_t(1 + n)], transitions::render(1, 25.0 * n, b, filled(6, 4, qRgb(255, 255, 255)))) << n;
    EXPECT_EQ(list.back(), filled(6, 4, qRgb(255, 255, 255))) << "the last one reaches the background";

    // The list now holds 6 pictures, so 6 would still be the append position and 7 is the first
    // index past it. A refused call leaves the list as it was.
    for (const int index : {-1, 7}) {
        EXPECT_FALSE(insertTransitionPictures(list, index, 3, 1, 0, 0)) << index;
        EXPECT_EQ(list.size(), 6u);
    }
    EXPECT_TRUE(insertTransitionPictures(list, 1, 0, 1, 0, 0));
    EXPECT_EQ(list.size(), 6u) << "no pictures asked, none inserted";
    std::vector<QImage> empty;
    // Index 0 equals the size here too, but an empty list has no picture to start from.
    EXPECT_FALSE(insertTransitionPictures(empty, 0, 3, 1, 0, 0));
}

// The run takes places 1 to 21, black first and the start picture last, and pushes the current
// frame from 1 to 22.
TEST(TransitionFrames, OneFrameModeInsertsTheRunBeforeTheCurrentFrame)
{
    Fixture f;
    const QImage current = f.doc.picture(1);
    TransitionRequest request;
    request.settings = {transitions::effectByName(QStringLiteral("Wipe Top to Bottom")), 20, 4, 0};
    ASSERT_EQ(runTransition(f.context(), request), QString());

    ASSERT_EQ(f.doc.frameCount(), 4 + 21);
    EXPECT_EQ(f.doc.picture(22), current) << "the former current frame follows the run";
    EXPECT_EQ(f.doc.params(22).GIF_Comments, QStringList{QStringLiteral("kept on its own frame")});
    // QImage equality also compares the format, so the inserted frame is first brought to RGB888,
    // the format of the picture it is held against.
    EXPECT_EQ(f.doc.picture(21).convertToFormat(QImage::Format_RGB888), current)
        << "the run ends with the start picture";
    EXPECT_EQ(f.doc.picture(1).convertToFormat(QImage::Format_RGB32), filled(8, 6, qRgb(0, 0, 0)).convertToFormat(QImage::Format_RGB32));
    for (int i = 1; i <= 21; ++i) {
        // Position, disposal, interlacing and background come from the current frame and the delay
        // from the request. The comments are left out, so they are not repeated on 21 frames.
        const FrameParams& p = f.doc.params(i);
        EXPECT_EQ(p.GIF_DelayTime, 4) << i;
        EXPECT_EQ(p.GIF_XPos, 3) << i;
        EXPECT_EQ(p.GIF_YPos, 2) << i;
        EXPECT_EQ(p.GIF_Action, DisposalBackground) << i;
        EXPECT_TRUE(p.GIF_Interlaced) << i;
        EXPECT_EQ(p.GIF_Background, (RgbTriple{1, 2, 3})) << i;
        EXPECT_TRUE(p.GIF_Comments.isEmpty()) << i;
    }
    EXPECT_EQ(f.doc.currentIndex(), 21) << "the last inserted frame is shown";
    EXPECT_EQ(f.doc.selectedIndexes(), QList<int>{21});

    // The whole run is a single undo step. fidx is the first inserted frame and
    // UndoCountForOneTime counts the frames after it, so 21 inserted frames give 20.
    ASSERT_EQ(f.journal.UndoList().size(), 1u);
    const UndoStep& step = *f.journal.UndoList().back();
    EXPECT_EQ(step.Operation, UndoOp::InsertTransition);
    EXPECT_EQ(step.fidx, 1);
    EXPECT_EQ(step.UndoCountForOneTime, 20);
}

// Ten asked pictures plus a copy of each end make 12 frames. They go behind the current frame, at
// 2 to 13, and the old frame 2 moves to 14.
TEST(TransitionFrames, MultiModeInsertsAfterTheCurrentFrame)
{
    Fixture f;
    const QImage start = f.doc.picture(1), next = f.doc.picture(2);
    TransitionRequest request;
    request.mode = TransitionMode::MultiFrames;
    request.settings = {1, 10, 7, 0};
    ASSERT_EQ(runTransition(f.context(), request), QString());
    ASSERT_EQ(f.doc.frameCount(), 4 + 12);
    EXPECT_EQ(f.doc.picture(1), start);
    EXPECT_EQ(f.doc.picture(2).convertToFormat(QImage::Format_RGB888), start) << "the start picture twice";
    EXPECT_EQ(f.doc.picture(13).convertToFormat(QImage::Format_RGB888), next);
    EXPECT_EQ(f.doc.picture(14), next) << "and the end picture twice";
    for (int i = 2; i <= 13; ++i)
        EXPECT_EQ(f.doc.params(i).GIF_DelayTime, 7) << i;
    EXPECT_EQ(f.journal.UndoList().back()->fidx, 2);

    // From the last frame there is no adjacent one: nothing changes.
    f.doc.setCurrentIndex(f.doc.frameCount() - 1);
    EXPECT_EQ(runTransition(f.context(), request), QStringLiteral("Missing the next frame from initial one!"));
    EXPECT_EQ(f.doc.frameCount(), 16);
    EXPECT_EQ(f.journal.UndoList().size(), 1u);
}

TEST(TransitionFrames, EndPictureFromAnotherFrameOrAFile)
{
    Fixture f;
    TransitionRequest request;
    request.mode = TransitionMode::MultiFrames;
    request.settings = {1, 10, 4, 0};
    request.end = TransitionEnd::OtherFrame;
    request.endFrame = 3;
    // Taken before the run, because the 12 new frames move old frame 3 to 15. endFrame is the
    // index before the insertion.
    const QImage chosen = f.doc.picture(3);
    ASSERT_EQ(runTransition(f.context(), request), QString());
    EXPECT_EQ(f.doc.picture(13).convertToFormat(QImage::Format_RGB888), chosen);

    // A picture of another shape is fitted inside the start picture's size.
    const QImage wide = filled(32, 12, qRgb(0, 200, 0));
    // 32 x 12 scaled by a quarter is 8 x 3, which leaves 3 of the 6 rows empty. Rows 0 and 5 are
    // border however the odd row is placed, and row 3 lies in the picture.
    const QImage fitted = fitTransitionPicture(wide, QSize(8, 6));
    ASSERT_EQ(fitted.size(), QSize(8, 6));
    EXPECT_EQ(qAlpha(fitted.pixel(4, 0)), 0) << "the border is transparent";
    EXPECT_EQ(fitted.pixel(4, 3), qRgb(0, 200, 0));
    EXPECT_EQ(qAlpha(fitted.pixel(4, 5)), 0);
}

TEST(TransitionFrames, CommitRefusesAnEmptyPreviewAndATooLargeRun)
{
    Fixture f;
    EXPECT_EQ(insertTransitionFrames(f.context(), {}, TransitionMode::OneFrame, false),
              QStringLiteral("First click Create animation!"));
    EXPECT_EQ(f.doc.frameCount(), 4);
    EXPECT_TRUE(f.journal.UndoList().empty());
    // 80 pictures of 20000 x 20000 come to 32 billion pixels, 80 of 640 x 480 to less than 25
    // million.
    EXPECT_FALSE(transitionFitsMemory(f.doc, 80, QSize(20000, 20000)));
    EXPECT_TRUE(transitionFitsMemory(f.doc, 80, QSize(640, 480)));
}

TEST(TransitionFrames, VectorObjectsAreCopiedOrDrawnInAndNeverLost)
{
    for (const bool makeRaster : {false, true}) {
        SCOPED_TRACE(makeRaster ? "drawn in" : "kept as objects");
        Fixture f;
        auto box = std::make_unique<VectorObject>(ObjectKind::Box);
        box->rect = {1, 1, 5, 4};
        box->penColour = colourValue(255, 255, 0);
        f.doc.layer(1).objects().append(std::move(box));
        // The frame is flattened after the box is added, so that composite shows the box. Both
        // modes must reproduce this picture, whether the box is copied as an object or drawn into
        // the pixels.
        f.doc.flattenFrameToStrip(1);
        f.doc.loadFrameLayer(1);
        const QImage composite = f.doc.picture(1);

        TransitionRequest request;
        request.settings = {1, 10, 4, 0};
        request.makeRaster = makeRaster;
        ASSERT_EQ(runTransition(f.context(), request), QString());
        ASSERT_EQ(f.doc.frameCount(), 15);
        for (int i = 1; i <= 11; ++i)
            EXPECT_EQ(f.doc.layer(i).objects().count(), makeRaster ? 0 : 1) << i;
        EXPECT_EQ(f.doc.picture(11).convertToFormat(QImage::Format_RGB888), composite)
            << "the last picture shows the frame as it was";
        EXPECT_EQ(f.doc.layer(12).objects().count(), 1) << "the current frame keeps its objects";
    }
}

// With frame 0 current, the first of the 11 new frames becomes frame 0. The name, window width and
// colour count are expected on that frame, so they must pass to the new one.
TEST(TransitionFrames, InsertingBeforeTheFirstFrameKeepsTheAnimationValuesOnFrameZero)
{
    Fixture f;
    f.doc.setCurrentIndex(0);
    f.doc.loadFrameLayer(0);
    TransitionRequest request;
    request.settings = {1, 10, 4, 0};
    ASSERT_EQ(runTransition(f.context(), request), QString());
    EXPECT_EQ(f.doc.params(0).FileName, QStringLiteral("f0"));
    EXPECT_EQ(f.doc.params(0).GIF_WinWidth, 8);
    EXPECT_EQ(f.doc.params(0).SamplesPerPixel, 256);
}

TEST(TransitionFrames, NewFramesTakeTheColourCountAndKeepSeeThroughPixelsByAlpha)
{
    Fixture f;
    // The start picture's top-left 3 x 3 pixels are see-through and hide
    // black, the frame's transparent colour.
    QImage start = pattern(8, 6, 20);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            start.setPixel(x, y, qRgba(0, 0, 0, 0));
    f.doc.layer(1).setBitmapWithAlpha(start);
    f.doc.flattenFrameToStrip(1);
    f.doc.loadFrameLayer(1);
    FrameParams p = f.doc.params(0);
    // The 39 visible pixels of the pattern all differ in colour, so a limit of 4 forces a real
    // colour reduction on the new frames.
    p.SamplesPerPixel = 4;
    f.doc.setParams(0, p);
    p = f.doc.params(1);
    p.GIF_FlagTranspColor = true;
    p.GIF_TranspColor = RgbTriple{0, 0, 0};
    f.doc.setParams(1, p);

    TransitionRequest request;
    request.settings = {1, 10, 4, 0};
    ASSERT_EQ(runTransition(f.context(), request), QString());
    for (int i = 1; i <= 11; ++i) {
        const LayerView& layer = f.doc.layer(i);
        EXPECT_LE(colourCount(layer.bitmapWithAlpha(), true), 4) << i;
        EXPECT_TRUE(f.doc.params(i).GIF_FlagTranspColor) << i;
        // Each pixel must be fully opaque or fully clear at every step of the run, as a GIF holds
        // no partial alpha.
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_TRUE(layer.alphaAt(x, y) == 0 || layer.alphaAt(x, y) == 255) << i << ": " << x << "," << y;
    }
    const LayerView& first = f.doc.layer(1);
    EXPECT_EQ(first.alphaAt(0, 0), 255) << "the black first picture is drawn, not taken for the transparent colour";
    EXPECT_EQ(first.alphaAt(7, 5), 255);
    EXPECT_EQ(first.bitmap().pixel(7, 5) & 0xFFFFFFu, 0u);
    const LayerView& last = f.doc.layer(11);
    EXPECT_EQ(last.alphaAt(1, 1), 0) << "the start picture's see-through pixels stay see-through";
    EXPECT_EQ(last.alphaAt(7, 5), 255);
}

TEST(TransitionFrames, TheRegistryCommandRunsOnTheCurrentFrame)
{
    Fixture f;
    CommandRegistry registry(f.context());
    addEditorCommands(registry);
    CommandInput input;
    input.number = 0;
    EXPECT_EQ(registry.run(CommandId::Transition, input).status, CommandStatus::Failed) << "no effect 0";
    EXPECT_EQ(f.doc.frameCount(), 4);
    EXPECT_TRUE(f.journal.UndoList().empty());

    input.number = 26; // Random Boxes
    // The values are the number of pictures and the delay. 12 asked pictures give 13 frames, as in
    // one-frame mode.
    input.values = {12, 3};
    ASSERT_TRUE(registry.run(CommandId::Transition, input).ran());
    EXPECT_EQ(f.doc.frameCount(), 4 + 13);
    EXPECT_EQ(f.doc.params(1).GIF_DelayTime, 3);

    AnimationDocument empty;
    UndoJournal journal;
    // A document without frames has no current frame to start from, so the command is reported as
    // unavailable before anyone runs it.
    CommandRegistry none({empty, journal});
    addEditorCommands(none);
    EXPECT_FALSE(none.isAvailable(CommandId::Transition));
}
