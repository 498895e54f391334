// Frame commands through the registry: where inserted, duplicated and pasted
// frames land and what they take over, what cut, delete and drop remove, how
// pasted vector objects step away from their source, and the clipboard's
// checks on what it is given.
#include "../document/TestObjects.h"
#include "editor/FrameClipboard.h"
#include "editor/FrameCommands.h"
#include "editor/commands/CommandIds.h"
#include "editor/commands/CommandRegistry.h"
#include "editor/commands/EditorCommands.h"
#include "support/DocumentFixture.h"
#include "undo/UndoJournal.h"

#include <gtest/gtest.h>
#include <numeric>

using namespace tessaly;
using tessaly::test::fillDocument;
using tessaly::test::filledRect;
using tessaly::test::frameOrder;

namespace {

// Runs frame commands by id through a CommandRegistry built on one document and one journal, so
// availability, input checks and undo steps are tested together. The fixture names its frames f0,
// f1 and so on, and frameOrder lists those numbers in their current order, which shows where
// frames went. Vector objects are put on the canvas and reach the current frame's layer through
// commitCanvas. The clipboard is not part of an Editor: what one copies, another can paste, and
// its content outlasts a paste. The last tests use the clipboard's encoders, decoders and memory
// check without the registry.
struct Editor {
    AnimationDocument doc;
    UndoJournal journal;
    // Built from references to the two members above, so it must stay below them: members are
    // initialised in the order of their declaration.
    CommandRegistry registry{{doc, journal}};

    explicit Editor(int frames)
    {
        journal.attach(&doc);
        // Filling records no undo steps, so the tests can count steps from zero.
        fillDocument(doc, frames);
        addEditorCommands(registry);
    }
    CommandOutcome run(const QString& id, const CommandInput& input = {}) { return registry.run(id, input); }
};

} // namespace

TEST(FrameCommands, InsertEmptyFrameLandsAfterTheCurrentWithItsParameters)
{
    Editor e(4);
    FrameParams p = e.doc.params(2);
    p.GIF_DelayTime = 42;
    p.GIF_Action = DisposalPrevious;
    p.GIF_FlagTranspColor = true;
    p.GIF_TranspColor = RgbTriple{1, 2, 3};
    e.doc.setParams(2, p);
    // An inserted frame has no picture of its own and is filled with the document's background.
    // This colour tells it from a copy of frame 2.
    e.doc.setBackground(RgbTriple::fromQColor(QColor(10, 20, 30)));
    e.doc.setCurrentIndex(2);

    ASSERT_TRUE(e.run(CommandId::InsertEmptyFrame).ran());

    ASSERT_EQ(e.doc.frameCount(), 5);
    EXPECT_EQ(e.doc.currentIndex(), 3);
    // The frame that was at index 3 has moved up by one, so the new frame went in between and
    // replaced nothing.
    EXPECT_EQ(e.doc.params(4).FileName, QStringLiteral("f3"));
    const FrameParams& inserted = e.doc.params(3);
    EXPECT_EQ(inserted.GIF_DelayTime, 42);
    EXPECT_EQ(inserted.GIF_Action, DisposalPrevious);
    EXPECT_TRUE(inserted.GIF_FlagTranspColor);
    EXPECT_EQ(inserted.GIF_TranspColor, (RgbTriple{1, 2, 3}));
    EXPECT_EQ(e.doc.picture(3).size(), e.doc.picture(2).size());
    EXPECT_EQ(e.doc.picture(3).pixelColor(5, 4), QColor(10, 20, 30));
    ASSERT_EQ(e.journal.UndoList().size(), 1u);
    EXPECT_EQ(e.journal.UndoList().front()->Operation, UndoOp::Insert);
}

TEST(FrameCommands, DuplicateKeepsEditableObjectsAndTheComment)
{
    Editor e(3);
    e.doc.setCurrentIndex(1);
    e.doc.canvas().objects().append(filledRect(QRect(1, 1, 3, 2), Qt::red));
    e.doc.canvas().objects().append(filledRect(QRect(4, 2, 2, 2), Qt::blue));
    // Carries the boxes from the canvas into the layer of frame 1, where the command and the
    // checks below find them.
    e.doc.commitCanvas();
    FrameParams p = e.doc.params(1);
    p.GIF_Comments = {QStringLiteral("keep me")};
    e.doc.setParams(1, p);

    ASSERT_TRUE(e.run(CommandId::DuplicateFrame).ran());

    ASSERT_EQ(e.doc.frameCount(), 4);
    EXPECT_EQ(e.doc.currentIndex(), 2);
    const LayerView& copy = e.doc.layer(2);
    ASSERT_EQ(copy.objects().count(), 2);
    EXPECT_EQ(copy.objects().at(0).rect, e.doc.layer(1).objects().at(0).rect);
    EXPECT_EQ(copy.objects().at(1).rect, e.doc.layer(1).objects().at(1).rect);
    EXPECT_EQ(e.doc.params(2).GIF_Comments, QStringList{QStringLiteral("keep me")});
    // The pictures include the drawn boxes, so this shows that the copy looks the same as well as
    // holding the same objects.
    EXPECT_EQ(e.doc.picture(2), e.doc.picture(1));
    EXPECT_EQ(e.doc.params(3).FileName, QStringLiteral("f2"));
    // The copy's objects are its own.
    e.doc.layer(2).objects().at(0).rect = ObjectRect{0, 0, 1, 1};
    EXPECT_EQ(e.doc.layer(1).objects().at(0).rect, ObjectRect::fromQRect(QRect(1, 1, 3, 2)));
}

TEST(FrameCommands, CutTakesOnlyTheCurrentOfSeveralSelectedFramesWithoutItsObjects)
{
    Editor e(4);
    // Frames 0, 1 and 3 are selected and 1 is current. A cut that followed the selection would
    // leave only frame 2.
    e.doc.setSelection({0, 1, 3}, 1);
    e.doc.loadFrameLayer(1);
    // Taken before the box is added, so this is the picture without objects that the clipboard
    // should hold.
    const QImage bitmap = e.doc.layer(1).bitmap();
    e.doc.canvas().objects().append(filledRect(QRect(0, 0, 4, 4), Qt::black));
    e.doc.commitCanvas();
    // Makes sure the box changes what is seen. Otherwise the last comparison could not tell a
    // picture with the box from one without it.
    ASSERT_NE(e.doc.picture(1), bitmap);

    ASSERT_TRUE(e.run(CommandId::CutFrame).ran());

    EXPECT_EQ(frameOrder(e.doc), (QList<int>{0, 2, 3}));
    QString error;
    const QImage onClipboard = frameClipboard().picture(e.doc, &error);
    ASSERT_FALSE(onClipboard.isNull()) << error.toStdString();
    // The clipboard may return another pixel format, and images of different formats never compare
    // equal.
    EXPECT_EQ(onClipboard.convertToFormat(QImage::Format_RGB888), bitmap);
}

// Frame 1 of four with values of its own and an object; frame 3 plain.
void giveFrameOneItsOwnValues(Editor& e)
{
    // An empty document that receives this frame later takes its canvas width from here.
    e.doc.setCanvasSize(8, 6);
    e.doc.setCurrentIndex(1);
    e.doc.canvas().objects().append(filledRect(QRect(1, 1, 3, 2), Qt::red));
    e.doc.commitCanvas();
    // Read after commitCanvas and written back as a whole, so values not named below stay as they
    // were.
    FrameParams p = e.doc.params(1);
    p.GIF_DelayTime = 42;
    p.GIF_Action = DisposalPrevious;
    p.GIF_Comments = {QStringLiteral("kept with the frame")};
    p.GIF_FlagTranspColor = true;
    p.GIF_TranspColor = RgbTriple{1, 2, 3};
    e.doc.setParams(1, p);
}

void expectFrameOneValues(const Editor& e, int index)
{
    const FrameParams& p = e.doc.params(index);
    EXPECT_EQ(p.GIF_DelayTime, 42);
    EXPECT_EQ(p.GIF_Action, DisposalPrevious);
    EXPECT_EQ(p.GIF_Comments, QStringList{QStringLiteral("kept with the frame")});
    EXPECT_TRUE(p.GIF_FlagTranspColor);
    EXPECT_EQ(p.GIF_TranspColor, (RgbTriple{1, 2, 3}));
    // A failed ASSERT leaves only this helper, and the calling test goes on. It is needed here
    // because at(0) below requires an object.
    ASSERT_EQ(e.doc.layer(index).objects().count(), 1) << "the object stays editable";
    EXPECT_EQ(e.doc.layer(index).objects().at(0).rect, ObjectRect::fromQRect(QRect(1, 1, 3, 2)));
}

TEST(FrameCommands, CopiedFramePastesAfterTheCurrentWithItsValues)
{
    Editor e(4);
    giveFrameOneItsOwnValues(e);
    // The picture with the red box drawn in, as opposed to the layer's bitmap without it.
    const QImage seen = e.doc.picture(1);
    ASSERT_TRUE(e.run(CommandId::CopyFrame).ran());
    QString error;
    EXPECT_EQ(frameClipboard().picture(e.doc, &error), seen) << "other programs get the picture as seen";

    // The paste goes by the frame that is current when pasting, not by the one that was copied.
    e.doc.setCurrentIndex(2);
    ASSERT_TRUE(e.run(CommandId::PasteImage).ran());
    // The number 1 appears twice because the pasted frame also carries the file name of its
    // source.
    EXPECT_EQ(frameOrder(e.doc), (QList<int>{0, 1, 2, 1, 3}));
    EXPECT_EQ(e.doc.currentIndex(), 3);
    expectFrameOneValues(e, 3);
    EXPECT_EQ(e.doc.picture(3), seen);
    // Copying leaves no step, so the paste's Insert is the only one.
    ASSERT_EQ(e.journal.UndoList().size(), 1u);
    EXPECT_EQ(e.journal.UndoList().back()->Operation, UndoOp::Insert);
    ASSERT_EQ(e.journal.Undo(), QString());
    EXPECT_EQ(frameOrder(e.doc), (QList<int>{0, 1, 2, 3}));
}

TEST(FrameCommands, CutFrameMovesWithItsValuesToAfterTheCurrent)
{
    Editor e(4);
    giveFrameOneItsOwnValues(e);
    ASSERT_TRUE(e.run(CommandId::CutFrame).ran());
    ASSERT_EQ(frameOrder(e.doc), (QList<int>{0, 2, 3}));
    // After the cut, index 2 holds the frame numbered 3, which is the last. The paste therefore
    // lands at the end, at index 3.
    e.doc.setCurrentIndex(2);
    ASSERT_TRUE(e.run(CommandId::PasteImage).ran());
    EXPECT_EQ(frameOrder(e.doc), (QList<int>{0, 2, 3, 1}));
    expectFrameOneValues(e, 3);
}

TEST(FrameCommands, FrameCopiedFromAnotherCanvasIsFittedAndKeepsItsTiming)
{
    Editor source(4);
    giveFrameOneItsOwnValues(source);
    ASSERT_TRUE(source.run(CommandId::CopyFrame).ran());

    Editor wider(2);
    // Filling again replaces the two frames instead of adding to them: one paste later the count
    // is 3. Twice the source's 8 x 6 in both directions makes the fit visible in the size.
    fillDocument(wider.doc, 2, 16, 12);
    wider.doc.setCanvasSize(16, 12);
    ASSERT_TRUE(wider.run(CommandId::PasteImage).ran());
    ASSERT_EQ(wider.doc.frameCount(), 3);
    // Frame 0 is current in the new document, so the pasted frame is at index 1.
    EXPECT_EQ(wider.doc.picture(1).size(), QSize(16, 12));
    EXPECT_EQ(wider.doc.params(1).GIF_DelayTime, 42);
    EXPECT_EQ(wider.doc.params(1).GIF_Comments, QStringList{QStringLiteral("kept with the frame")});

    // An empty document takes its canvas from the frame.
    Editor empty(0);
    // This is the second paste from one copy. With no canvas to fit to, nothing is scaled, and the
    // object keeps its original rectangle.
    ASSERT_TRUE(empty.run(CommandId::PasteImage).ran());
    ASSERT_EQ(empty.doc.frameCount(), 1);
    EXPECT_EQ(empty.doc.animation().canvasWidth, 8);
    EXPECT_TRUE(empty.doc.flags().DocumentOpen);
    expectFrameOneValues(empty, 0);
}

TEST(FrameCommands, PictureFromAnotherProgramPastesAfterTheCurrentFrame)
{
    Editor e(4);
    e.doc.setCanvasSize(8, 6);
    FrameParams p = e.doc.params(1);
    p.GIF_DelayTime = 42;
    e.doc.setParams(1, p);
    e.doc.setCurrentIndex(1);
    // A bare picture brings no delay or other frame values, so the paste has to take them from the
    // current frame. Its size equals the canvas, which leaves the pixels unscaled.
    frameClipboard().setPicture(test::solidPicture(8, 6, Qt::darkGreen));
    ASSERT_TRUE(e.run(CommandId::PasteImage).ran());
    ASSERT_EQ(e.doc.frameCount(), 5);
    EXPECT_EQ(e.doc.currentIndex(), 2);
    EXPECT_EQ(e.doc.picture(2).pixelColor(4, 3), QColor(Qt::darkGreen));
    EXPECT_EQ(e.doc.params(2).GIF_DelayTime, 42) << "the timing of the frame before";
    EXPECT_EQ(e.doc.params(3).FileName, QStringLiteral("f2"));
    EXPECT_EQ(e.doc.params(4).FileName, QStringLiteral("f3"));
}

TEST(FrameCommands, DeleteAllThenUndoRestoresEveryFrame)
{
    Editor e(5);
    e.doc.setCurrentIndex(3);
    e.doc.canvas().objects().append(filledRect(QRect(1, 1, 2, 2), Qt::green));
    e.doc.commitCanvas();
    // Holds the pictures with the objects drawn in, for comparison after the frames have been
    // deleted and restored.
    std::vector<QImage> pictures;
    for (int i = 0; i < 5; ++i)
        pictures.push_back(e.doc.picture(i));

    ASSERT_TRUE(e.run(CommandId::DeleteAllFrames).ran());
    EXPECT_TRUE(e.doc.isEmpty());
    EXPECT_FALSE(e.registry.isAvailable(CommandId::DeleteAllFrames));

    // Undo has to be available with no frames left, or a deleted animation could not be brought
    // back.
    ASSERT_TRUE(e.run(CommandId::Undo).ran());
    ASSERT_EQ(frameOrder(e.doc), (QList<int>{0, 1, 2, 3, 4}));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(e.doc.picture(i), pictures[size_t(i)]) << i;
    // The picture alone would look right with the box merged in; this shows that it came back as
    // an object.
    EXPECT_EQ(e.doc.layer(3).objects().count(), 1);
}

TEST(FrameCommands, DeleteRemovesTheSelectedFramesAsOneStep)
{
    Editor e(5);
    e.doc.setSelection({1, 3, 4}, 3);
    ASSERT_TRUE(e.run(CommandId::DeleteFrames).ran());
    EXPECT_EQ(frameOrder(e.doc), (QList<int>{0, 2}));
    // One Undo has to bring back three frames that were not neighbours, each to its old place.
    ASSERT_TRUE(e.run(CommandId::Undo).ran());
    EXPECT_EQ(frameOrder(e.doc), (QList<int>{0, 1, 2, 3, 4}));
}

TEST(FrameCommands, PastedObjectsStepFiveAndThenTenPixelsAway)
{
    Editor e(2);
    e.doc.canvas().objects().append(filledRect(QRect(2, 3, 4, 2), Qt::red));
    // CopyObjects works on selected objects, so the mark is set before the copy and committed with
    // the box.
    e.doc.canvas().objects().at(0).selected = true;
    e.doc.commitCanvas();

    ASSERT_TRUE(e.run(CommandId::CopyObjects).ran());
    ASSERT_TRUE(frameClipboard().hasVectorObjects());
    ASSERT_TRUE(e.run(CommandId::PasteObjects).ran());
    ASSERT_TRUE(e.run(CommandId::PasteObjects).ran());

    // No commitCanvas is needed here: the paste command itself brings the layer up to date.
    const VectorObjectList& objects = e.doc.layer(0).objects();
    ASSERT_EQ(objects.count(), 3);
    // The source is at (2, 3). The first paste adds 5 to give (7, 8), the second adds 10 to give
    // (12, 13), so the copies don't hide each other.
    EXPECT_EQ(objects.at(1).rect, ObjectRect::fromQRect(QRect(7, 8, 4, 2)));
    EXPECT_EQ(objects.at(2).rect, ObjectRect::fromQRect(QRect(12, 13, 4, 2)));
    // Only the newest copy stays selected.
    EXPECT_EQ(e.doc.canvas().objects().selectedCount(), 1);
    EXPECT_TRUE(e.doc.canvas().objects().at(2).selected);
    // The two pastes each record a step; the copy does not.
    EXPECT_EQ(e.journal.UndoList().size(), 2u);
}

TEST(FrameCommands, DroppingEveryThirdFrameKeepsTheLength)
{
    Editor e(10);
    CommandInput input;
    input.number = 3;
    // Counting from one, the third, sixth and ninth frames go, which are indices 2, 5 and 8.
    ASSERT_TRUE(e.run(CommandId::DropEveryNthFrame, input).ran());

    EXPECT_EQ(frameOrder(e.doc), (QList<int>{0, 1, 3, 4, 6, 7, 9}));
    int total = 0;
    QList<int> delays;
    for (int i = 0; i < e.doc.frameCount(); ++i) {
        total += e.doc.params(i).GIF_DelayTime;
        delays.append(e.doc.params(i).GIF_DelayTime);
    }
    EXPECT_EQ(total, 100);
    // The delay of a dropped frame is added to the frame before it. Frames 1, 4 and 7 thus go from
    // 10 to 20, and 4 x 10 + 3 x 20 equals the old total of 10 x 10.
    EXPECT_EQ(delays, (QList<int>{10, 20, 10, 20, 10, 20, 10}));
    ASSERT_EQ(e.journal.UndoList().size(), 1u);

    ASSERT_TRUE(e.run(CommandId::Undo).ran());
    EXPECT_EQ(e.doc.frameCount(), 10);
    // The undo also has to take back the lengthened delays, not just put the frames in again.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(e.doc.params(i).GIF_DelayTime, 10) << i;
}

TEST(FrameCommands, DroppingWithABadNumberChangesNothing)
{
    // 0 gives no interval, 1 would drop every frame, and 5 finds no fifth frame among four.
    for (const int n : {0, 1, 5}) {
        Editor e(4);
        CommandInput input;
        input.number = n;
        const CommandOutcome outcome = e.run(CommandId::DropEveryNthFrame, input);
        EXPECT_EQ(outcome.status, CommandStatus::Failed) << n;
        EXPECT_FALSE(outcome.error.isEmpty()) << n;
        EXPECT_EQ(e.doc.frameCount(), 4) << n;
        EXPECT_TRUE(e.journal.UndoList().empty()) << n;
    }
}

TEST(FrameCommands, CommandsWithoutFramesAreUnavailable)
{
    Editor e(0);
    for (const QString& id : {CommandId::InsertEmptyFrame, CommandId::DuplicateFrame, CommandId::CutFrame,
                              CommandId::CopyFrame, CommandId::DeleteFrames, CommandId::DeleteAllFrames,
                              CommandId::SelectAllFrames, CommandId::PasteObjects, CommandId::MergeAllObjects})
        EXPECT_FALSE(e.registry.isAvailable(id)) << id.toStdString();
}

TEST(FrameClipboard, ObjectsRoundTripAndDamagedBytesAreRefused)
{
    VectorObjectList objects;
    objects.append(filledRect(QRect(1, 2, 3, 4), Qt::red));
    // The second object carries a picture, so the round trip covers embedded image data as well as
    // plain fields.
    auto bitmap = std::make_unique<VectorObject>(ObjectKind::Bitmap);
    bitmap->rect = ObjectRect::fromQRect(QRect(0, 0, 2, 2));
    bitmap->picture = test::solidPicture(2, 2, Qt::blue);
    objects.append(std::move(bitmap));

    const QByteArray bytes = encodeVectorObjects(objects);
    const VectorObjectsRead read = decodeVectorObjects(bytes);
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    ASSERT_EQ(read.objects.count(), 2);
    EXPECT_EQ(read.objects.at(0).rect, objects.at(0).rect);
    EXPECT_EQ(read.objects.at(1).picture.size(), QSize(2, 2));

    // The cases are no data, foreign data, data cut in half and one byte too many. The last passes
    // only if the decoder checks that nothing follows the objects.
    for (const QByteArray& damaged :
         {QByteArray(), QByteArray("not objects at all"), bytes.left(bytes.size() / 2), bytes + QByteArray("x")})
        EXPECT_FALSE(decodeVectorObjects(damaged).error.isEmpty());
}

TEST(FrameClipboard, FramesRoundTripAndDamagedBytesAreRefused)
{
    AnimationDocument doc;
    fillDocument(doc, 3);
    FrameParams p = doc.params(2);
    p.GIF_DelayTime = 42;
    doc.setParams(2, p);
    // The list names the frames to encode by index, so just one of the three is written.
    const QByteArray bytes = encodeClipboardFrames(doc, {2});
    const ClipboardFramesRead read = decodeClipboardFrames(bytes);
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    ASSERT_EQ(read.frames.size(), 1u);
    EXPECT_EQ(read.frames.front().params.GIF_DelayTime, 42);
    EXPECT_EQ(read.frames.front().layer.bitmap(), doc.layer(2).bitmap());

    for (const QByteArray& damaged :
         {QByteArray(), QByteArray("not frames at all"), bytes.left(bytes.size() / 2), bytes + QByteArray("x")})
        EXPECT_FALSE(decodeClipboardFrames(damaged).error.isEmpty());
}

TEST(FrameClipboard, APictureAboveTheBudgetIsRefusedWithAMessage)
{
    AnimationDocument doc;
    fillDocument(doc, 2, 10, 10);
    frameClipboard().setPicture(test::solidPicture(20, 10, Qt::red));
    QString error;
    // The need is the sum of the open document, one more frame of 20 x 10 and the working memory
    // for that size. The picture is larger than the document's own 10 x 10 frames, so its own size
    // has to count.
    const uint64_t enough = documentMemoryCost(doc) + framesMemoryCost(1, 20, 10) + workingMemoryCost(20, 10);
    EXPECT_TRUE(frameClipboard().picture(doc, &error, enough - 1).isNull());
    EXPECT_FALSE(error.isEmpty());
    // The limit is inclusive: a budget equal to the need is accepted, and one less is refused.
    EXPECT_FALSE(frameClipboard().picture(doc, &error, enough).isNull());
}
