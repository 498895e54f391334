// Playback: stepping with wrap-around, enabling, timing, loop passes, the
// composited pictures against the reference GIF compositor, and what stops
// playing.
#include "document/TestObjects.h"
#include "editor/PlaybackController.h"
#include "output/gif/GifCompositor.h"
#include "support/DocumentFixture.h"
#include "undo/UndoJournal.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tessaly;
using tessaly::test::fillDocument;

namespace {

// Changes only the delay: the other values are read from the frame and written back. The delay is
// in hundredths of a second, so 30 plays for 300 ms. The call also stops a running playback, which
// WhenTheFramesChange uses.
void setDelay(AnimationDocument& doc, int frame, int delay)
{
    FrameParams p = doc.params(frame);
    p.GIF_DelayTime = delay;
    doc.setParams(frame, p);
}

// ---------------------------------------------------------------------------
// Stepping

struct StepCase {
    const char* name;
    // Frames in the document, the index selected before the click, the button, and the index
    // expected after it.
    int count;
    int from;
    int button;
    int selected;
};

class PlaybackStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(PlaybackStep, SelectsShowsAndMovesTheTrackBar)
{
    const StepCase& c = GetParam();
    AnimationDocument doc;
    fillDocument(doc, c.count);
    doc.setCurrentIndex(c.from);
    // Puts the starting frame on the canvas, so that the canvas check below sees a change made by
    // the click.
    doc.loadFrameLayer(c.from);
    PlaybackController player(doc);
    QSignalSpy selected(&player, &PlaybackController::frameSelected);

    player.click(c.button);

    EXPECT_EQ(doc.currentIndex(), c.selected);
    EXPECT_EQ(doc.selectedIndexes(), QList<int>{c.selected});
    EXPECT_EQ(player.trackBarPosition(), c.selected);
    // ShowFrame: the canvas holds the selected frame's layer.
    EXPECT_EQ(doc.canvas().bitmap(), doc.layer(c.selected).bitmap());
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).toInt(), c.selected);
}

INSTANTIATE_TEST_SUITE_P(Buttons, PlaybackStep,
                         ::testing::Values(StepCase{"NextOnLastWrapsToFirst", 4, 3, PlaybackController::ForwardOneFrame, 0},
                                           StepCase{"Next", 4, 1, PlaybackController::ForwardOneFrame, 2},
                                           StepCase{"PreviousOnFirstWrapsToLast", 4, 0, PlaybackController::BackOneFrame, 3},
                                           StepCase{"Previous", 4, 2, PlaybackController::BackOneFrame, 1},
                                           StepCase{"Rewind", 4, 2, PlaybackController::Rewind, 0},
                                           StepCase{"FastForward", 4, 1, PlaybackController::FastForward, 3},
                                           StepCase{"TwoFramesNextWraps", 2, 1, PlaybackController::ForwardOneFrame, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Playback, StepButtonDuringPlaybackStopsAndSelects)
{
    AnimationDocument doc;
    fillDocument(doc, 5);
    doc.setCurrentIndex(1);
    PlaybackController player(doc);
    player.play();
    player.tick(); // player shows frame 2; the selection stays at 1
    ASSERT_EQ(player.shownFrame(), 2);
    ASSERT_EQ(doc.currentIndex(), 1);

    // The two positions differ on purpose: stepping from the selection, 1, gives 2, whereas
    // stepping from the shown frame, 2, would give 3.
    player.click(PlaybackController::ForwardOneFrame);

    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(doc.currentIndex(), 2); // next of the selection, not of the player
    EXPECT_TRUE(player.playEnabled());
    EXPECT_FALSE(player.stopEnabled());
}

TEST(Playback, OneFrameDisablesEverythingAndButtonsDoNothing)
{
    AnimationDocument doc;
    fillDocument(doc, 1);
    PlaybackController player(doc);
    EXPECT_FALSE(player.playEnabled());
    EXPECT_FALSE(player.stopEnabled());
    EXPECT_FALSE(player.stepEnabled());
    EXPECT_FALSE(player.trackBarEnabled());

    QSignalSpy selected(&player, &PlaybackController::frameSelected);
    QSignalSpy current(&doc, &AnimationDocument::currentChanged);
    // Stepping in a single frame would wrap back to frame 0, so the index alone proves nothing and
    // the signals are counted too.
    for (int button = PlaybackController::Play; button <= PlaybackController::ForwardOneFrame; ++button)
        player.click(button);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(doc.currentIndex(), 0);
    EXPECT_EQ(selected.count(), 0);
    EXPECT_EQ(current.count(), 0);

    AnimationDocument empty;
    PlaybackController idle(empty);
    idle.click(PlaybackController::Play);
    idle.click(PlaybackController::ForwardOneFrame);
    EXPECT_FALSE(idle.isPlaying());
    EXPECT_FALSE(idle.stepEnabled());
}

TEST(Playback, EnablingFollowsFrameCountAndPlaying)
{
    AnimationDocument doc;
    fillDocument(doc, 1);
    PlaybackController player(doc);
    QSignalSpy state(&player, &PlaybackController::stateChanged);

    // The second frame makes playing possible without a new controller. The append may send more
    // than one state signal, hence at least one.
    doc.appendFrame(doc.picture(0), doc.params(0));
    EXPECT_GE(state.count(), 1);
    EXPECT_TRUE(player.playEnabled());
    EXPECT_TRUE(player.stepEnabled());
    EXPECT_TRUE(player.trackBarEnabled());
    EXPECT_FALSE(player.stopEnabled());
    // The track bar counts from 0, so its maximum is the frame count less one.
    EXPECT_EQ(player.trackBarMaximum(), 1);

    player.play();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_FALSE(player.playEnabled());
    EXPECT_TRUE(player.stopEnabled());

    player.click(PlaybackController::Stop);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(player.playEnabled());
    EXPECT_FALSE(player.stopEnabled());
}

// ---------------------------------------------------------------------------
// Timing and loops

TEST(Playback, EachFramePlaysForItsDelay)
{
    AnimationDocument doc;
    fillDocument(doc, 4);
    setDelay(doc, 0, 30);
    setDelay(doc, 1, 5);
    setDelay(doc, 2, 0);  // too short to show: played as browsers do
    setDelay(doc, 3, 250);
    PlaybackController player(doc);
    EXPECT_EQ(player.intervalOf(0), 300);
    EXPECT_EQ(player.intervalOf(1), 50);
    EXPECT_EQ(player.intervalOf(2), PlaybackController::kShortDelayMs);
    EXPECT_EQ(player.intervalOf(3), 2500);

    player.play();
    // Five entries for four frames: the fifth checks that frame 0 gets its own delay again after
    // the wrap. Calling tick() by hand moves on without waiting for the time to pass.
    const QList<int> expected{300, 50, PlaybackController::kShortDelayMs, 2500, 300};
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(player.shownFrame(), i % 4);
        EXPECT_EQ(player.currentInterval(), expected[i]) << "tick " << i;
        player.tick();
    }
}

struct LoopCase {
    const char* name;
    bool repeatForever;
    int count;
    int passes; // 0: endless
};

class PlaybackLoop : public ::testing::TestWithParam<LoopCase> {};

TEST_P(PlaybackLoop, EndsAfterTheRightNumberOfPasses)
{
    const LoopCase& c = GetParam();
    constexpr int kFrames = 3;
    AnimationDocument doc;
    fillDocument(doc, kFrames);
    doc.setRepeatForever(c.repeatForever);
    doc.setRepeatCount(c.count);
    PlaybackController player(doc);
    EXPECT_EQ(player.passesToPlay(), c.passes);

    player.play();
    // Connected after play(), so the frame that play() itself shows is not counted and the count
    // equals the number of ticks.
    QSignalSpy shown(&player, &PlaybackController::frameShown);
    // Stops one tick short of the end. Three passes of three frames take 3 * 3 - 1 = 8 ticks to
    // reach the last frame; the endless case is followed for ten passes, 29 ticks.
    const int ticksBeforeEnd = (c.passes == 0 ? 10 : c.passes) * kFrames - 1;
    for (int i = 0; i < ticksBeforeEnd; ++i)
        player.tick();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.shownFrame(), kFrames - 1);
    EXPECT_EQ(shown.count(), ticksBeforeEnd);

    player.tick(); // the last frame's time is up
    if (c.passes == 0) {
        EXPECT_TRUE(player.isPlaying());
        EXPECT_EQ(player.shownFrame(), 0);
        // 30 ticks over 3 frames complete 10 passes, and passes are counted in endless play as
        // well.
        EXPECT_EQ(player.passesDone(), 10);
    } else {
        EXPECT_FALSE(player.isPlaying());
        EXPECT_EQ(player.passesDone(), c.passes);
        EXPECT_EQ(doc.currentIndex(), 0); // back on the canvas at the selected frame
        EXPECT_EQ(player.trackBarPosition(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, PlaybackLoop,
                         ::testing::Values(LoopCase{"Forever", true, 0, 0},
                                           LoopCase{"RepeatOnce", false, 1, 1},
                                           LoopCase{"RepeatThreeTimes", false, 3, 3},
                                           // No looping extension is written for 0: it plays once.
                                           LoopCase{"RepeatZeroPlaysOnce", false, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Playback, APassStartedMidwayCountsAsOne)
{
    AnimationDocument doc;
    fillDocument(doc, 4);
    doc.setRepeatForever(false);
    doc.setRepeatCount(1);
    doc.setCurrentIndex(2);
    PlaybackController player(doc);
    player.play();
    EXPECT_EQ(player.shownFrame(), 2);
    // From frame 2 of 4 only two frames are left: the first tick shows frame 3, the second ends
    // the one pass. Playback does not go round to frames 0 and 1.
    player.tick();
    EXPECT_EQ(player.shownFrame(), 3);
    player.tick();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(doc.currentIndex(), 2);
}

// ---------------------------------------------------------------------------
// Pictures against the reference compositor

// Frames as the document holds them after a GIF load: full-screen pictures
// whose transparent colour is the colour of the GIF's transparent index.
struct ModelAndDocument {
    // The same animation twice: the model feeds the reference compositor, the document feeds the
    // player.
    gif::GifModel model;
    AnimationDocument doc;
};

// Fills both from one table of frames, so that they cannot drift apart. The result goes into the
// caller's object because a document, being a QObject, cannot be copied.
void buildAnimation(ModelAndDocument& out)
{
    constexpr int W = 6, H = 4;
    gif::GifModel& m = out.model;
    m.screenWidth = W;
    m.screenHeight = H;
    // 0 red, 1 green, 2 blue, 3 yellow, 4 magenta (transparent key), 5 grey (background)
    m.globalColorTable = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {255, 0, 255}, {90, 90, 90}};
    // Grey is given three times and must agree: as index 5 here, as each frame's GIF_Background
    // and as the background of the reference compositor.
    m.backgroundIndex = 5;
    struct FrameSetup {
        uint8_t disposal;
        bool transparent;
        std::vector<uint8_t> pixels;
    };
    // A frame with key pixels (4) over a partly cleared screen covers every
    // case: leave, restore to background, restore to previous, unspecified.
    const std::vector<FrameSetup> setups = {
        {gif::DisposalLeave, false, std::vector<uint8_t>(W * H, 0)},
        {gif::DisposalBackground, true, {1, 1, 4, 4, 1, 1, 4, 4, 4, 4, 4, 4, 1, 1, 1, 4, 4, 4, 4, 4, 4, 4, 4, 1}},
        {gif::DisposalPrevious, true, {4, 2, 2, 2, 4, 4, 4, 4, 4, 4, 4, 4, 2, 2, 2, 2, 2, 2, 4, 4, 4, 4, 4, 4}},
        {gif::DisposalUnspecified, true, {3, 4, 4, 4, 4, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 3, 3, 4, 4, 4}},
        {gif::DisposalLeave, false, std::vector<uint8_t>(W * H, 2)},
    };
    for (const FrameSetup& s : setups) {
        gif::GifFrame f;
        f.width = W;
        f.height = H;
        f.indices = s.pixels;
        f.control = gif::GifGraphicControl{s.disposal, false, 10, s.transparent, 4};
        m.frames.push_back(f);

        // The document holds the transparent index's pixels see-through.
        QImage picture(W, H, QImage::Format_ARGB32);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const uint8_t index = s.pixels[size_t(y * W + x)];
                const gif::Rgb c = m.globalColorTable[index];
                // Alpha is 0 only for index 4 in a frame with transparency; the colour stays
                // magenta underneath, matching GIF_TranspColor. Index 1 gives opaque green.
                picture.setPixel(x, y, qRgba(c.r, c.g, c.b, s.transparent && index == 4 ? 0 : 255));
            }
        FrameParams p;
        // Picture and window are both the full 6 x 4 screen, so the frames differ only in pixels,
        // disposal and transparency.
        p.Width = p.GIF_WinWidth = W;
        p.Height = p.GIF_WinHeight = H;
        p.GIF_DelayTime = 10;
        p.GIF_Action = s.disposal;
        p.GIF_FlagTranspColor = s.transparent;
        p.GIF_TranspColor = RgbTriple{255, 0, 255};
        p.GIF_Background = RgbTriple{90, 90, 90};
        out.doc.appendFrame(picture, p);
    }
    // play() starts from the current frame, so the first is selected here; a test that starts
    // elsewhere selects again.
    out.doc.setCurrentIndex(0);
}

QImage referencePicture(const gif::RgbaImage& canvas)
{
    QImage image(canvas.width, canvas.height, QImage::Format_RGB32);
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            const uint8_t* p = &canvas.pixels[4 * size_t(y * canvas.width + x)];
            EXPECT_EQ(p[3], 255); // the opaque reference never leaves a hole
            image.setPixel(x, y, qRgb(p[0], p[1], p[2]));
        }
    return image;
}

std::vector<QImage> referencePictures(const gif::GifModel& model)
{
    // Opaque compositing over grey: where a frame clears to the background, the reference has grey
    // instead of a hole, which is what the player is expected to show.
    gif::GifCompositeOptions opaque;
    opaque.opaque = true;
    opaque.background = gif::Rgb{90, 90, 90};
    gif::GifCompositor reference(model, opaque);
    std::vector<QImage> pictures;
    // The compositor draws on one canvas, so each picture is copied before the next frame changes
    // it.
    while (reference.renderNext())
        pictures.push_back(referencePicture(reference.canvas()));
    return pictures;
}

TEST(PlaybackPictures, MatchTheReferenceCompositorOverTwoPasses)
{
    ModelAndDocument a;
    buildAnimation(a);
    const std::vector<QImage> expected = referencePictures(a.model);
    ASSERT_EQ(expected.size(), 5u);

    PlaybackController player(a.doc);
    player.play();
    // Ten ticks are two passes of five frames. The second pass shows whether leftovers of the last
    // frame or of a saved previous screen reach the new one; i = 7 is frame 2 of pass 1.
    for (int i = 0; i < 10; ++i) {
        const int frame = i % 5;
        ASSERT_EQ(player.shownFrame(), frame);
        // QImage comparison takes the format into account, so both sides are brought to RGB32.
        EXPECT_EQ(player.picture().convertToFormat(QImage::Format_RGB32), expected[size_t(frame)])
            << "frame " << frame << " of pass " << i / 5;
        player.tick();
    }
}

TEST(PlaybackPictures, StartingMidwayShowsWhatAViewerShowsThere)
{
    // Start 0 is covered by the test above. From 1 on, the player has to work out what the earlier
    // frames left: at start 2 the key pixels must show the grey left by clearing frame 1, not the
    // red of frame 0 beneath it.
    for (int start = 1; start < 5; ++start) {
        ModelAndDocument a;
        buildAnimation(a);
        const std::vector<QImage> expected = referencePictures(a.model);
        a.doc.setCurrentIndex(start);
        PlaybackController player(a.doc);
        QSignalSpy shown(&player, &PlaybackController::frameShown);
        player.play();
        // play() shows the starting frame at once and only once; no tick is needed, and the frames
        // before it are not announced.
        ASSERT_EQ(shown.count(), 1);
        EXPECT_EQ(shown.at(0).at(0).toInt(), start);
        EXPECT_EQ(shown.at(0).at(1).value<QImage>().convertToFormat(QImage::Format_RGB32), expected[size_t(start)])
            << "start " << start;
        EXPECT_EQ(player.trackBarPosition(), start);
    }
}

TEST(PlaybackPictures, IncludeAPendingCanvasEditWithItsVectorObjects)
{
    AnimationDocument doc;
    fillDocument(doc, 2, 8, 8);
    // An edit on the canvas that the commit timer has not yet written.
    QImage edited = doc.canvas().bitmap();
    edited.fill(QColor(10, 20, 30));
    doc.canvas().setBitmap(edited);
    doc.canvas().objects().append(test::filledRect(QRect(0, 0, 2, 2), QColor(200, 100, 50)));
    // The commit is only scheduled, and nothing runs the event loop before play(), so the player
    // itself has to bring the edit in.
    doc.scheduleCanvasCommit();

    PlaybackController player(doc);
    player.play();
    // (5, 5) lies outside the 2 x 2 rectangle and shows the filled bitmap; (0, 0) lies inside and
    // shows the object drawn over it.
    EXPECT_EQ(player.picture().pixel(5, 5), qRgb(10, 20, 30));
    EXPECT_EQ(player.picture().pixel(0, 0), qRgb(200, 100, 50));
}

// ---------------------------------------------------------------------------
// What stops playing

TEST(PlaybackStops, WhenTheJournalRecordsAStep)
{
    AnimationDocument doc;
    fillDocument(doc, 3);
    doc.setCurrentIndex(1);
    UndoJournal journal;
    PlaybackController player(doc);
    // The journal is not attached to the document here; this connection alone links it to the
    // player.
    player.connectJournal(journal);
    player.play();
    // Moves the shown frame to 2, away from the selection at 1, so the return checked below is a
    // real move.
    player.tick();
    ASSERT_TRUE(player.isPlaying());
    QSignalSpy selected(&player, &PlaybackController::frameSelected);

    journal.AddUndoStep(1, UndoOp::FrameInfo, 1);

    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(player.picture().isNull());
    EXPECT_EQ(player.trackBarPosition(), 1); // the selected frame, shown again
    EXPECT_EQ(selected.count(), 1);

    // A suppressed recording does not announce itself and so does not stop.
    player.play();
    {
        // Suppression lasts as long as this object, so the inner braces end it right after the one
        // recording.
        UndoJournal::Suppress quiet(journal);
        journal.AddUndoStep(1, UndoOp::FrameInfo, 1);
    }
    EXPECT_TRUE(player.isPlaying());
}

TEST(PlaybackStops, WhenTheFramesChange)
{
    AnimationDocument doc;
    fillDocument(doc, 3);
    PlaybackController player(doc);

    player.play();
    doc.deleteFrames({2});
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.trackBarMaximum(), 1);

    // The change before has stopped playback, so it is started again before the next one.
    player.play();
    doc.moveFrame(0, 1);
    EXPECT_FALSE(player.isPlaying());

    player.play();
    setDelay(doc, 0, 77);
    EXPECT_FALSE(player.isPlaying());

    player.play();
    doc.deleteFrames({0});
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(player.playEnabled());
    EXPECT_FALSE(player.trackBarEnabled());

    // Back to two frames, as one frame cannot be played.
    doc.appendFrame(doc.picture(0), doc.params(0));
    player.play();
    doc.clearDocument();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(player.stepEnabled());
    EXPECT_EQ(player.trackBarPosition(), 0);
}

// ---------------------------------------------------------------------------
// Frame track bar

TEST(PlaybackTrackBar, PressingStopsAndKeepsTheFrameUnderTheThumb)
{
    AnimationDocument doc;
    fillDocument(doc, 5);
    PlaybackController player(doc);
    player.play();
    player.tick();
    player.tick();
    ASSERT_EQ(player.trackBarPosition(), 2);
    ASSERT_EQ(doc.currentIndex(), 0);

    // Pressing makes the frame under the thumb, 2, the current one. The Stop button does the
    // opposite and takes the thumb back to the selection.
    player.trackBarPressed();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(player.mouseDownOnTrackBar());
    EXPECT_EQ(doc.currentIndex(), 2);
    EXPECT_EQ(doc.canvas().bitmap(), doc.layer(2).bitmap());

    // Dragging selects and shows each position.
    player.trackBarMoved(4);
    EXPECT_EQ(doc.currentIndex(), 4);
    EXPECT_EQ(doc.canvas().bitmap(), doc.layer(4).bitmap());
    player.trackBarReleased();
    EXPECT_FALSE(player.mouseDownOnTrackBar());

    // Positions the editor sets itself do nothing else.
    player.trackBarMoved(1);
    EXPECT_EQ(doc.currentIndex(), 4);
}

TEST(PlaybackTrackBar, FollowsTheSelectionExceptWhilePlayingOrDragged)
{
    AnimationDocument doc;
    fillDocument(doc, 5);
    PlaybackController player(doc);
    QSignalSpy moved(&player, &PlaybackController::trackBarPositionChanged);

    doc.setCurrentIndex(3);
    EXPECT_EQ(player.trackBarPosition(), 3);
    EXPECT_TRUE(player.selectionMovesCanvas());

    player.play(); // from frame 3
    doc.setCurrentIndex(1); // selecting in the strip while playing
    EXPECT_EQ(player.trackBarPosition(), 3);
    EXPECT_FALSE(player.selectionMovesCanvas());
    // The tick goes from the shown frame 3 to 4; the selection at 1 does not redirect it.
    player.tick();
    EXPECT_EQ(player.trackBarPosition(), 4);

    // Stopping gives the thumb back to the selection made during playback, 1, and announces the
    // move.
    player.click(PlaybackController::Stop);
    EXPECT_EQ(player.trackBarPosition(), 1);
    EXPECT_EQ(moved.last().at(0).toInt(), 1);
}

} // namespace
