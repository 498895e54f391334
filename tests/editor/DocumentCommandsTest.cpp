// A new document from the New page, and a picture pasted as a new frame.
#include "document/AnimationDocument.h"
#include "editor/DocumentCommands.h"
#include "support/DocumentFixture.h"
#include "undo/UndoJournal.h"

#include <gtest/gtest.h>

using namespace tessaly;

// Runs newDocument and pasteAsNewFrame on a real AnimationDocument and UndoJournal, then reads the
// frames, parameters and undo list back. Both functions return a text that is empty on success, so
// a refusal shows as a non-empty result and an unchanged document. A new document throws the undo
// history away, while a paste adds one Insert step that can be undone. The paste tests give the
// existing frame unusual values first, so that values taken over can be told from defaults.
TEST(DocumentCommands, NewDocumentIsOneFrameWithoutAnUndoStep)
{
    AnimationDocument doc;
    UndoJournal journal;
    journal.attach(&doc);
    test::fillDocument(doc, 4);
    // Gives the journal a step to lose. Without it the later isEmpty() check would pass even if
    // newDocument left the journal alone.
    journal.AddUndoStep(0, UndoOp::FramePicture, 1);
    ASSERT_TRUE(journal.canUndo());

    const RgbTriple white{255, 255, 255};
    ASSERT_TRUE(newDocument({doc, journal}, {200, 200}, white).isEmpty());
    ASSERT_EQ(doc.frameCount(), 1);
    EXPECT_TRUE(journal.isEmpty()) << "the journals are emptied and nothing is recorded";
    const QImage& picture = doc.picture(0);
    ASSERT_EQ(picture.size(), QSize(200, 200));
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(199, 199), QColor(Qt::white));
    const FrameParams& p = doc.params(0);
    // The delay counts hundredths of a second, so 30 is 0.3 seconds.
    EXPECT_EQ(p.GIF_DelayTime, 30);
    EXPECT_EQ(p.GIF_Action, DisposalBackground);
    EXPECT_EQ(p.GIF_WinWidth, 200);
    EXPECT_EQ(p.GIF_WinHeight, 200);
    EXPECT_EQ(p.GIF_Background, white);
    EXPECT_FALSE(p.GIF_FlagTranspColor);
    EXPECT_FALSE(p.GIF_Interlaced);
    EXPECT_EQ(doc.animation().canvasWidth, 200);
    EXPECT_TRUE(doc.flags().DocumentOpen);
    EXPECT_EQ(doc.currentIndex(), 0);
    EXPECT_EQ(doc.canvas().bitmap().size(), QSize(200, 200));
    EXPECT_EQ(doc.animation().background, white);

    // One size has a side of zero, the other a side that does not fit the 16-bit size fields of a
    // GIF (at most 65535).
    for (QSize bad : {QSize(0, 10), QSize(10, 70000)}) {
        EXPECT_FALSE(newDocument({doc, journal}, bad, white).isEmpty());
        EXPECT_EQ(doc.picture(0).size(), QSize(200, 200)) << "a refused size changes nothing";
    }
}

TEST(DocumentCommands, PasteAsNewFrameTakesTheValuesOfTheFrameBefore)
{
    AnimationDocument doc;
    UndoJournal journal;
    journal.attach(&doc);
    test::fillDocument(doc, 2, 40, 30);
    doc.setCanvasSize(40, 30);
    // This is a copy: the changes reach the document only through setParams below.
    FrameParams last = doc.params(1);
    last.GIF_DelayTime = 77;
    last.GIF_Action = DisposalPrevious;
    last.GIF_Interlaced = true;
    doc.setParams(1, last);

    // Wider than the canvas: fitted to 40 x 13 with a see-through border,
    // after the current frame.
    QImage picture(30, 10, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    doc.setCurrentIndex(1);
    ASSERT_TRUE(pasteAsNewFrame({doc, journal}, picture).isEmpty());
    ASSERT_EQ(doc.frameCount(), 3);
    EXPECT_EQ(doc.currentIndex(), 2);
    const FrameParams& p = doc.params(2);
    EXPECT_EQ(p.GIF_DelayTime, 77);
    EXPECT_EQ(p.GIF_Action, DisposalPrevious);
    EXPECT_TRUE(p.GIF_Interlaced);
    EXPECT_EQ(doc.picture(2).size(), QSize(40, 30));
    // The scale is the smaller of 40/30 and 30/10, so 10 rows become 13. They cover row 15 in the
    // middle, while (0, 0) lies in the border.
    EXPECT_EQ(doc.picture(2).pixelColor(20, 15), QColor(Qt::darkCyan));
    EXPECT_TRUE(p.GIF_FlagTranspColor) << "the border the fit leaves stays see-through";
    EXPECT_EQ(qAlpha(doc.picture(2).pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(doc.picture(2).pixel(20, 15)), 255);

    ASSERT_EQ(journal.UndoList().size(), 1u);
    EXPECT_EQ(journal.UndoList().back()->Operation, UndoOp::Insert);
    // fidx is the index at which the new frame went in, which is the frame that Undo takes out
    // again.
    EXPECT_EQ(journal.UndoList().back()->fidx, 2);
    ASSERT_TRUE(journal.Undo().isEmpty());
    EXPECT_EQ(doc.frameCount(), 2);

    EXPECT_FALSE(pasteAsNewFrame({doc, journal}, QImage()).isEmpty());
    EXPECT_EQ(doc.frameCount(), 2);
}

TEST(DocumentCommands, PasteAsNewFrameKeepsThePicturesSeeThroughPixels)
{
    AnimationDocument doc;
    UndoJournal journal;
    journal.attach(&doc);
    test::fillDocument(doc, 1, 20, 10);
    doc.setCanvasSize(20, 10);
    // The pasted frame follows these values. A paste that matched its pixels against the
    // transparent colour would therefore lose the black half.
    FrameParams before = doc.params(0);
    before.GIF_FlagTranspColor = true;
    before.GIF_TranspColor = RgbTriple{0, 0, 0};
    doc.setParams(0, before);

    // Left half see-through, right half black: the frame before's
    // transparent colour, drawn visibly.
    QImage picture(20, 10, QImage::Format_ARGB32);
    picture.fill(qRgb(0, 0, 0));
    // The hidden colour is a red that differs from the transparent colour, so only the alpha value
    // can mark these pixels as see-through.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            picture.setPixel(x, y, qRgba(200, 0, 0, 0));
    ASSERT_TRUE(pasteAsNewFrame({doc, journal}, picture).isEmpty());
    ASSERT_EQ(doc.frameCount(), 2);
    const QImage& pasted = doc.picture(1);
    EXPECT_EQ(qAlpha(pasted.pixel(3, 3)), 0);
    // qRgb sets alpha to 255, so this compares opacity as well as colour.
    EXPECT_EQ(pasted.pixel(15, 5), qRgb(0, 0, 0)) << "black stays visible";
    EXPECT_TRUE(doc.params(1).GIF_FlagTranspColor);
    EXPECT_TRUE(doc.layer(1).hasSeeThroughPixels());

    // Into an empty document the picture's see-through pixels show
    // transparency on too.
    AnimationDocument empty;
    UndoJournal other;
    other.attach(&empty);
    // There is no frame before to supply the flag here, so it has to come from the picture's own
    // alpha.
    ASSERT_TRUE(pasteAsNewFrame({empty, other}, picture).isEmpty());
    EXPECT_EQ(qAlpha(empty.picture(0).pixel(3, 3)), 0);
    EXPECT_TRUE(empty.params(0).GIF_FlagTranspColor);
}
