// Frame-parameter commands, the repeat controls' state machine and zoom steps.
#include "editor/FrameInfoCommands.h"
#include "editor/RepeatControls.h"
#include "editor/StatusTexts.h"
#include "editor/ZoomControl.h"
#include "support/DocumentFixture.h"
#include "undo/UndoJournal.h"

#include <gtest/gtest.h>

using namespace tessaly;
using tessaly::test::fillDocument;

// Calls the parameter functions with a document and a journal, and checks which frames changed and
// how many undo steps arose. One call makes one step however many frames it touches, and a call
// that changes nothing makes none. RepeatControls is driven as its buttons and count box would be,
// with press and release in pairs, because its state depends on the order of these calls. The zoom
// and text tests check limits and exact wording. The journal is attached to the document only
// where a test runs Undo.
TEST(FrameInfoCommands, ApplyGoesToSelectedOrAllFramesAsOneStep)
{
    AnimationDocument doc;
    UndoJournal journal;
    fillDocument(doc, 5);
    doc.setSelection({1, 3}, 1);

    applyDelay({doc, journal}, ApplyTo::Selected, 70);
    EXPECT_EQ(doc.params(1).GIF_DelayTime, 70);
    EXPECT_EQ(doc.params(3).GIF_DelayTime, 70);
    EXPECT_EQ(doc.params(2).GIF_DelayTime, 10);

    applyDisposal({doc, journal}, ApplyTo::All, 2);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(doc.params(i).GIF_Action, 2);
    applyDisposal({doc, journal}, ApplyTo::All, -1); // no entry chosen

    // Frame 3 is still selected, but Current touches frame 1 alone.
    applyInterlaced({doc, journal}, ApplyTo::Current, true);
    EXPECT_TRUE(doc.params(1).GIF_Interlaced);
    EXPECT_FALSE(doc.params(3).GIF_Interlaced);

    // Four calls give three steps: a disposal of -1 records nothing.
    ASSERT_EQ(journal.UndoList().size(), 3u);
    const auto& steps = journal.UndoList();
    EXPECT_EQ(steps[0]->Operation, "FrameInfo");
    EXPECT_EQ(steps[0]->fidx, 1);
    // fidx and the count describe a run of frames. Two frames from 1 on would be 1 and 2, so the
    // flag below is needed to say that the step belongs to the selection, here 1 and 3.
    EXPECT_EQ(steps[0]->UndoCountForOneTime, 2);
    EXPECT_TRUE(steps[0]->ApplyFrameInfoToSel);
    EXPECT_EQ(steps[1]->fidx, 0);
    EXPECT_EQ(steps[1]->UndoCountForOneTime, 5);
    EXPECT_FALSE(steps[1]->ApplyFrameInfoToSel);
    EXPECT_EQ(steps[2]->UndoCountForOneTime, 1);
}

TEST(FrameInfoCommands, BackgroundOfFiftyFramesIsOneStep)
{
    AnimationDocument doc;
    UndoJournal journal;
    fillDocument(doc, 50);
    const RgbTriple teal{128, 128, 0};
    applyBackground({doc, journal}, teal);
    ASSERT_EQ(journal.UndoList().size(), 1u);
    EXPECT_EQ(journal.UndoList().front()->UndoCountForOneTime, 50);
    // The background is held by the parameters, the layers, the canvas and the animation. One call
    // has to keep them in agreement.
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(doc.params(i).GIF_Background, teal);
        EXPECT_EQ(doc.layer(i).background(), teal);
    }
    EXPECT_EQ(doc.canvas().background(), teal);
    EXPECT_EQ(doc.animation().background, teal);
}

TEST(FrameInfoCommands, TransparencyOnClearsTheColourAndOffFillsTheSeeThroughPixels)
{
    AnimationDocument doc;
    UndoJournal journal;
    journal.attach(&doc);
    fillDocument(doc, 2);
    const QImage before = doc.picture(0);
    // The key is read from the picture itself, so it is sure to match pixels of frame 0.
    const QColor colour = before.pixelColor(0, 0);
    const RgbTriple key = RgbTriple::fromQColor(colour);
    applyTransparency({doc, journal}, ApplyTo::Selected, true, key);
    EXPECT_TRUE(doc.params(0).GIF_FlagTranspColor);
    EXPECT_EQ(doc.params(0).GIF_TranspColor, key);
    EXPECT_EQ(qAlpha(doc.picture(0).pixel(0, 0)), 0) << "the colour's pixels are see-through in the picture";
    EXPECT_EQ(qAlpha(doc.canvas().displayImage().pixel(0, 0)), 0);

    const RgbTriple other{9, 8, 7};
    // Switching off uses the colour argument differently: it is no longer matched against pixels
    // but painted into the see-through ones. A colour other than the key makes that visible.
    applyTransparency({doc, journal}, ApplyTo::Selected, false, other);
    EXPECT_FALSE(doc.params(0).GIF_FlagTranspColor);
    EXPECT_EQ(doc.picture(0).pixel(0, 0) | 0xff000000u, other.toQRgb()) << "see-through pixels take the colour";
    EXPECT_EQ(qAlpha(doc.canvas().displayImage().pixel(0, 0)), 255);

    // Two undos, one for each applyTransparency call. The first alone would bring back the
    // see-through state.
    ASSERT_TRUE(journal.Undo().isEmpty());
    ASSERT_TRUE(journal.Undo().isEmpty());
    EXPECT_FALSE(doc.params(0).GIF_FlagTranspColor);
    EXPECT_EQ(doc.picture(0).convertToFormat(QImage::Format_RGB888), before) << "undone exactly";
    // The pixels were compared after a conversion that drops alpha, so the picture's own format
    // needs this separate check.
    EXPECT_FALSE(doc.picture(0).hasAlphaChannel());
}

TEST(FrameInfoCommands, ZeroDelayTakesTheDefaultWhenShown)
{
    AnimationDocument doc;
    fillDocument(doc, 2);
    FrameParams p = doc.params(1);
    p.GIF_DelayTime = 0;
    doc.setParams(1, p);
    // Reading the delay for the panel also writes it: the zero in the document is replaced by the
    // 30 that is returned.
    EXPECT_EQ(delayForPanel(doc, 1), 30);
    EXPECT_EQ(doc.params(1).GIF_DelayTime, 30);
    EXPECT_EQ(ThumbnailTexts::delayText(doc.params(1).GIF_DelayTime), "0.30 sec");
}

TEST(RepeatControls, StateMachine)
{
    AnimationDocument doc;
    UndoJournal journal;
    fillDocument(doc, 3);
    RepeatControls repeat({doc, journal});
    EXPECT_TRUE(repeat.repeatForever());
    EXPECT_FALSE(repeat.countEnabled());

    // Pressing the checked button records nothing and leaves recording on.
    repeat.pressRepeatForever();
    repeat.releaseRepeatForever();
    EXPECT_TRUE(journal.UndoList().empty());
    EXPECT_FALSE(journal.UndoSuppressed());

    // A press and its release together make one step, not two.
    repeat.pressRepeat();
    repeat.releaseRepeat();
    EXPECT_FALSE(repeat.repeatForever());
    EXPECT_TRUE(repeat.countEnabled());
    EXPECT_EQ(journal.UndoList().size(), 1u);

    // The edit stays open over both changes and is closed by leaveCount, so the list grows from
    // one step to two.
    repeat.changeCount(5);
    repeat.changeCount(7);
    repeat.leaveCount();
    EXPECT_EQ(repeat.repeatCount(), 7);
    EXPECT_EQ(journal.UndoList().size(), 2u) << "one step per edit of the box";

    // Forever was released once above, so 0 switches back to it.
    repeat.changeCount(0);
    EXPECT_TRUE(repeat.repeatForever());
}

TEST(RepeatControls, ZeroDoesNotSwitchBeforeForeverWasReleased)
{
    AnimationDocument doc;
    UndoJournal journal;
    fillDocument(doc, 1);
    RepeatControls repeat({doc, journal});
    // Unlike the test above, this one never calls releaseRepeatForever, and that decides what a
    // count of 0 does.
    repeat.pressRepeat();
    repeat.releaseRepeat();
    repeat.changeCount(3);
    repeat.changeCount(0);
    EXPECT_FALSE(repeat.repeatForever());
    EXPECT_FALSE(repeat.repeatCountCanChange());
}

TEST(ZoomControl, StepsAndLimits)
{
    ZoomControl zoom;
    EXPECT_EQ(zoom.label(), "100 %");
    // One step is 5 percent: 100 - 19 x 5 leaves 5.
    for (int i = 0; i < 19; ++i)
        zoom.decrease();
    EXPECT_EQ(zoom.label(), "5 %");
    EXPECT_TRUE(zoom.decreaseEnabled());
    // The next step would reach zero, so the position stays at 50, which is 5 percent in tenths.
    // The button is switched off by this attempt, not on arriving at 5 percent.
    zoom.decrease();
    EXPECT_EQ(zoom.position(), 50);
    EXPECT_FALSE(zoom.decreaseEnabled());

    zoom.actualSize();
    // Starting from 100 percent again, 79 x 5 adds 395.
    for (int i = 0; i < 79; ++i)
        zoom.increase();
    EXPECT_EQ(zoom.label(), "495 %");
    // Stepping stops at 495 percent in the same way, although setPosition below can go up to 500.
    zoom.increase();
    EXPECT_EQ(zoom.position(), 4950);
    EXPECT_FALSE(zoom.increaseEnabled());

    // Positions count tenths of a percent, so 1 lies below the lowest zoom and the label shows 1
    // percent instead.
    zoom.setPosition(1);
    EXPECT_EQ(zoom.label(), "1 %");
    EXPECT_FALSE(zoom.decreaseEnabled());
    zoom.setPosition(99999);
    EXPECT_EQ(zoom.label(), "500 %");
}

TEST(StatusTexts, PanelsForEmptyAndFilledDocuments)
{
    AnimationDocument doc;
    StatusTexts empty = StatusTexts::build(doc);
    EXPECT_EQ(empty.canvasSize, "");
    EXPECT_EQ(empty.frameCount, "Frames count: 0");
    EXPECT_EQ(empty.version, "GIF version: GIF89a");

    fillDocument(doc, 3, 120, 80);
    doc.setCurrentIndex(1);
    StatusTexts texts = StatusTexts::build(doc);
    EXPECT_EQ(texts.canvasSize, "120 x 80");
    EXPECT_EQ(texts.frameCount, "Frames count: 3");
    // Three frames of 10 hundredths each make 0.30 seconds.
    EXPECT_EQ(texts.length, "Length: 0.30 sec");
    // Indices start at 0 and the texts at 1, so current index 1 reads as frame 2.
    EXPECT_EQ(texts.frameNumber, "Frame # 2 of 3");
    EXPECT_EQ(ThumbnailTexts::numberText(0), "№ 1");
    EXPECT_EQ(ThumbnailTexts::delayText(1234), "12.34 sec");
}

TEST(FrameInfoCommands, CommentsRecordOnlyWhenTheyChange)
{
    AnimationDocument doc;
    UndoJournal journal;
    fillDocument(doc, 2);
    // The frame has no comment yet, so an empty list is no change.
    applyFrameComment({doc, journal}, {});
    applyAnimationComment({doc, journal}, {});
    EXPECT_TRUE(journal.UndoList().empty());
    applyFrameComment({doc, journal}, {QStringLiteral("one")});
    EXPECT_EQ(doc.params(0).GIF_Comments, QStringList{"one"});
    // The same text a second time leaves the step count at one.
    applyFrameComment({doc, journal}, {QStringLiteral("one")});
    EXPECT_EQ(journal.UndoList().size(), 1u);
}
