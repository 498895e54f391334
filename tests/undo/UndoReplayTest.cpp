// Every operation of the journal run as the command that records it (or, for
// commands that are not built yet, as the document change they make), then
// Undo, Redo and Undo again: the document must equal its state before and
// after the command each time, pictures, objects, parameters, animation values
// and selection included.
#include "editor/EffectCommands.h"
#include "editor/FrameInfoCommands.h"
#include "editor/DocumentCommands.h"
#include "editor/FrameCommands.h"
#include "editor/FrameOrderCommands.h"
#include "editor/PaletteCommands.h"
#include "editor/SizeCommands.h"
#include "generators/TransitionFrames.h"
#include "generators/animtext/AnimTextCommand.h"
#include "editor/tools/ObjectCommands.h"
#include "support/DocumentFixture.h"
#include "undo/UndoJournal.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// Checks undo by value: capture() copies a document into plain data, a command from the kCases
// table changes the document, and expectSame() compares fresh captures with the earlier ones after
// each Undo and Redo. The table runs twice, on a new document and journal for each case, so no
// case depends on the one before. The remaining tests use the same prepare() document to pin down
// the journal's own rules: what a failed snapshot does, how many steps are kept, when a document
// counts as clean, and which frames a step keeps.
struct ObjectState {
    ObjectKind kind;
    ObjectRect rect;
    ColourValue pen;
    friend bool operator==(const ObjectState&, const ObjectState&) = default;
};

// The four vectors run in parallel, one entry per frame. Both the flattened picture and the layer
// bitmap below the objects are kept, because an undo could restore one and leave the other
// changed. The canvas size is also part of the animation values; its own fields give a mismatch a
// separate failure line.
struct DocumentState {
    std::vector<QImage> pictures;
    std::vector<QImage> bitmaps;
    std::vector<FrameParams> params;
    std::vector<std::vector<ObjectState>> objects;
    AnimationSettings animation;
    int canvasWidth = 0, canvasHeight = 0;
    QList<int> selection;
    int current = -1;
};

// Copies rather than refers, since the command that follows changes the same document. Pictures
// are converted to one format because QImage compares unequal when formats differ, so a frame that
// comes back in another pixel format still matches if its RGB values do.
DocumentState capture(const AnimationDocument& doc)
{
    DocumentState s;
    for (int i = 0; i < doc.frameCount(); ++i) {
        s.pictures.push_back(doc.picture(i).convertToFormat(QImage::Format_RGB888));
        s.bitmaps.push_back(doc.layer(i).bitmap().convertToFormat(QImage::Format_RGB888));
        s.params.push_back(doc.params(i));
        std::vector<ObjectState> objects;
        for (int k = 0; k < doc.layer(i).objects().count(); ++k) {
            const VectorObject& o = doc.layer(i).objects().at(k);
            // Only kind, rectangle and pen colour are compared, so a change to another object
            // property, such as the selected mark, passes unnoticed.
            objects.push_back({o.kind, o.rect, o.penColour});
        }
        s.objects.push_back(objects);
    }
    s.animation = doc.animation();
    s.canvasWidth = doc.animation().canvasWidth;
    s.canvasHeight = doc.animation().canvasHeight;
    s.selection = doc.selectedIndexes();
    s.current = doc.currentIndex();
    return s;
}

// Compares piece by piece so that a failure names the frame and the part that differs.
void expectSame(const DocumentState& a, const DocumentState& b, const std::string& what)
{
    // Guards the loop, which indexes b with the positions of a. The other vectors need no check,
    // because capture() adds one entry to each per frame. A fatal failure here leaves this helper,
    // not the test that called it.
    ASSERT_EQ(a.pictures.size(), b.pictures.size()) << what;
    for (size_t i = 0; i < a.pictures.size(); ++i) {
        EXPECT_EQ(a.pictures[i], b.pictures[i]) << what << ": picture " << i;
        EXPECT_EQ(a.bitmaps[i], b.bitmaps[i]) << what << ": layer bitmap " << i;
        EXPECT_TRUE(a.params[i] == b.params[i]) << what << ": parameters " << i;
        EXPECT_TRUE(a.objects[i] == b.objects[i]) << what << ": objects " << i;
    }
    EXPECT_TRUE(a.animation == b.animation) << what << ": animation values";
    EXPECT_EQ(a.canvasWidth, b.canvasWidth) << what;
    EXPECT_EQ(a.canvasHeight, b.canvasHeight) << what;
    EXPECT_EQ(a.selection, b.selection) << what << ": selection";
    EXPECT_EQ(a.current, b.current) << what << ": current frame";
}

QImage solid(int w, int h, QColor c)
{
    QImage picture(w, h, QImage::Format_RGB888);
    picture.fill(c);
    return picture;
}

// Six frames of 8 x 6; frame 2 carries a box and a line.
void prepare(AnimationDocument& doc)
{
    // Six frames are assumed further down: several cases delete {0, 1, 2, 3, 4, 5} or insert at
    // index 6, so changing the count means changing those too.
    test::fillDocument(doc, 6, 8, 6);
    doc.setCanvasSize(8, 6);
    for (int i = 0; i < 6; ++i) {
        FrameParams p = doc.params(i);
        // Delays run from 10 to 15 and the comments carry the frame number, so a frame restored at
        // the wrong position shows up in the parameters even if the pictures were alike.
        p.GIF_DelayTime = 10 + i;
        p.GIF_Action = i % 3;
        p.GIF_Comments = {QStringLiteral("frame %1").arg(i)};
        doc.setParams(i, p);
    }
    auto box = std::make_unique<VectorObject>(ObjectKind::Box);
    box->rect = {1, 1, 5, 4};
    box->penColour = colourValue(255, 0, 0);
    auto line = std::make_unique<VectorObject>(ObjectKind::Line);
    line->rect = {0, 5, 7, 0};
    line->penColour = colourValue(0, 0, 255);
    doc.layer(2).objects().append(std::move(box));
    doc.layer(2).objects().append(std::move(line));
    // Brings the strip picture in line with the objects just added, so that the state captured
    // before a command already shows them.
    doc.flattenFrameToStrip(2);
    doc.setAnimationComment({QStringLiteral("animation")});
    // A finite repeat gives cases that switch to endless repetition something to change, and undo
    // something to bring back.
    doc.setRepeatForever(false);
    doc.setRepeatCount(4);
}

// One row of the table. The command must leave exactly one step in the journal, whether it records
// the step itself or calls AddUndoStep() by hand.
struct Case {
    const char* name;
    QList<int> selection; // the first entry is the current frame
    std::function<void(EditContext)> command;
};

// The step is recorded before the frames go, since it has to keep them. If recording throws, the
// delete is not reached. The selection must not be empty, because its first entry names the step's
// frame.
void recordAndDeleteSelected(EditContext c, const QString& operation)
{
    const QList<int> selected = c.document.selectedIndexes();
    c.journal.AddUndoStep(selected.first(), operation, int(selected.size()));
    c.document.deleteFrames(selected);
}

// Rows that call a command rely on it to record its own step; the others record first and then
// change the document directly. An ASSERT inside a lambda ends that lambda only, and the checks in
// the test still run.
const Case kCases[] = {
    {"delay of the current frame", {3}, [](EditContext c) { applyDelay(c, ApplyTo::Current, 77); }},
    {"delay of selected frames", {1, 3, 4}, [](EditContext c) { applyDelay(c, ApplyTo::Selected, 55); }},
    {"delay of all frames", {0}, [](EditContext c) { applyDelay(c, ApplyTo::All, 12); }},
    {"disposal of selected frames", {2, 5}, [](EditContext c) { applyDisposal(c, ApplyTo::Selected, 3); }},
    {"interlace of all frames", {4}, [](EditContext c) { applyInterlaced(c, ApplyTo::All, true); }},
    {"transparency of selected frames", {0, 1},
     [](EditContext c) { applyTransparency(c, ApplyTo::Selected, true, RgbTriple{1, 2, 3}); }},
    {"frame comment", {4}, [](EditContext c) { applyFrameComment(c, {QStringLiteral("new")}); }},
    {"animation comment", {1}, [](EditContext c) { applyAnimationComment(c, {QStringLiteral("a"), QStringLiteral("b")}); }},
    {"background of all frames", {2}, [](EditContext c) { applyBackground(c, RgbTriple{9, 8, 7}); }},
    {"move one frame left", {3}, [](EditContext c) { moveSelectedFramesLeft(c); }},
    {"move the first frame left round the end", {0}, [](EditContext c) { moveSelectedFramesLeft(c); }},
    {"move two frames right", {1, 3}, [](EditContext c) { moveSelectedFramesRight(c); }},
    {"move frames right round the end", {5, 2}, [](EditContext c) { moveSelectedFramesRight(c); }},
    {"move frames left round the end", {0, 3, 4}, [](EditContext c) { moveSelectedFramesLeft(c); }},
    {"reverse all frames", {1}, [](EditContext c) { invertAnimation(c); }},
    {"reverse the selected frames", {1, 2, 4}, [](EditContext c) { invertSelectedFrames(c); }},
    {"insert one frame", {2},
     [](EditContext c) {
         c.journal.AddUndoStep(3, UndoOp::Insert, 1);
         c.document.insertFrame(3, solid(8, 6, Qt::green), c.document.params(2));
     }},
    {"insert three frames at the end", {5},
     [](EditContext c) {
         // Index 6 is one past the last frame. The loop then inserts at 6, 7 and 8 in rising
         // order, each position being the end of the document at that moment.
         c.journal.AddUndoStep(6, UndoOp::Insert, 3);
         for (int i = 0; i < 3; ++i)
             c.document.insertFrame(6 + i, solid(8, 6, QColor(i * 60, 0, 0)), c.document.params(5));
     }},
    {"transition frames before a frame with objects", {2},
     [](EditContext c) {
         c.document.loadFrameLayer(2);
         TransitionRequest request;
         request.settings = {5, 4, 9, 0};
         // An empty string means success; on failure the returned text appears in the test output.
         ASSERT_EQ(runTransition(c, request), QString());
     }},
    {"transition frames after the current frame, another frame selected first", {4, 1},
     [](EditContext c) {
         // Frame 4 is current while frame 1 is the lowest selected, which tells work based on the
         // current frame apart from work based on the start of the selection.
         TransitionRequest request;
         request.mode = TransitionMode::MultiFrames;
         request.settings = {25, 3, 2, 11};
         ASSERT_EQ(runTransition(c, request), QString());
     }},
    {"animated text shown and hidden before a frame with objects", {2},
     [](EditContext c) {
         c.document.loadFrameLayer(2);
         animtext::AnimTextOptions options;
         options.html = animtext::styledTextHtml(QStringLiteral("Hi"), {});
         options.hideEffect = 9;
         options.showSmoothness = options.hideSmoothness = 10;
         ASSERT_EQ(animtext::runAnimText(c, options, false), QString());
     }},
    {"animated text alone, one frame", {3},
     [](EditContext c) {
         animtext::AnimTextOptions options;
         options.html = animtext::styledTextHtml(QStringLiteral("Hi"), {});
         options.showEffect = 0;
         ASSERT_EQ(animtext::runAnimText(c, options, false), QString());
     }},
    {"delete one frame", {2}, [](EditContext c) { recordAndDeleteSelected(c, UndoOp::Delete); }},
    {"delete frames 2, 4 and 5", {2, 4, 5}, [](EditContext c) { recordAndDeleteSelected(c, UndoOp::Delete); }},
    {"delete all frames", {0},
     [](EditContext c) {
         c.journal.AddUndoStep(0, UndoOp::DeleteAll, c.document.frameCount());
         c.document.deleteFrames({0, 1, 2, 3, 4, 5});
     }},
    {"draw on one frame", {2},
     [](EditContext c) {
         c.journal.AddUndoStep(2, UndoOp::FramePicture, 1);
         LayerView& layer = c.document.layer(2);
         QImage bitmap = layer.bitmap();
         // The painter is a temporary that ends with this statement, so painting is finished
         // before the bitmap is handed back to the layer.
         QPainter(&bitmap).fillRect(0, 0, 3, 3, Qt::yellow);
         layer.setBitmap(bitmap);
         // Takes away the box and leaves the line, so a single step has to restore pixels and
         // object list together.
         layer.objects().take(0);
         c.document.flattenFrameToStrip(2);
     }},
    {"negative under the objects", {2}, [](EditContext c) { NegativeFrame(c, false); }},
    {"rotate 45 with the objects drawn in", {2}, [](EditContext c) { RotateFrame(c, 45, true); }},
    {"shadow that grows the frame", {4}, [](EditContext c) { ShadowFrame(c, 70, 2.0, 3, false); }},
    {"colour effects", {1},
     [](EditContext c) { ColorEffectsFrame(c, effects::negative(effectSourcePicture(c.document, false)), false); }},
    {"merge the objects of a frame", {2},
     [](EditContext c) {
         c.document.loadFrameLayer(2);
         mergeCanvasObjects(c, ObjectScope::All);
     }},
    {"merge the selected object", {2},
     [](EditContext c) {
         c.document.loadFrameLayer(2);
         // Object 1 is the line, as prepare() appends the box first. The frame is loaded
         // beforehand because the mark is set on the canvas objects.
         c.document.canvas().objects().at(1).selected = true;
         mergeCanvasObjects(c, ObjectScope::Selected);
     }},
    {"delete the objects of a frame", {2},
     [](EditContext c) {
         c.document.loadFrameLayer(2);
         selectAllCanvasObjects(c.document);
         deleteSelectedCanvasObjects(c);
     }},
    {"resize all frames", {1},
     [](EditContext c) {
         c.journal.AddUndoStep(0, UndoOp::Size, c.document.frameCount());
         for (int i = 0; i < c.document.frameCount(); ++i) {
             // Halves each 8 x 6 bitmap to 4 x 3 and leaves the object rectangles as they are;
             // flattening then redraws the strip picture from the new bitmap.
             c.document.layer(i).setBitmap(c.document.layer(i).bitmap().scaled(4, 3));
             c.document.flattenFrameToStrip(i);
         }
         c.document.setCanvasSize(4, 3);
     }},
    {"palette of the selected frames", {1, 4},
     [](EditContext c) {
         // Names the frames outright instead of giving a start and a count, as frames 1 and 4 are
         // not neighbours.
         c.journal.AddUndoStep(UndoOp::Palette, StepFrames{{1, 4}, true});
         for (int i : {1, 4}) {
             QImage bitmap = c.document.layer(i).bitmap();
             bitmap.invertPixels();
             c.document.layer(i).setBitmap(bitmap);
             c.document.flattenFrameToStrip(i);
         }
     }},
    {"frame size of the selected frame", {1},
     [](EditContext c) { resizeFrames(c, {QSize(10, 4), QPoint(), false, ResampleFilter::Triangle, false, false}); }},
    {"frame size of all frames with the objects drawn in", {4},
     [](EditContext c) { resizeFrames(c, {QSize(5, 9), QPoint(1, 1), false, ResampleFilter::Bicubic, true, true}); }},
    {"canvas size only", {0},
     [](EditContext c) { resizeCanvas(c, {QSize(12, 3), true, ResampleFilter::None, true, false}); }},
    {"paste as a new frame", {2},
     [](EditContext c) { pasteAsNewFrame(c, solid(4, 4, Qt::darkRed)); }},
    {"palette colour replaced in all frames", {3},
     [](EditContext c) {
         // The colour to replace is read from frame 1 itself, so at least one pixel is sure to
         // match whatever colours the fixture uses.
         applyPaletteReplace(c, ApplyTo::All, RgbTriple::fromQColor(c.document.picture(1).pixelColor(0, 0)),
                             RgbTriple{1, 2, 3});
     }},
    {"open as a new animation", {3},
     [](EditContext c) {
         // The step has to hold all six frames, because the document then shrinks to two frames of
         // another size with a different repeat setting.
         c.journal.AddUndoStep(0, UndoOp::OpenAsNew, c.document.frameCount());
         c.document.deleteFrames({0, 1, 2, 3, 4, 5});
         c.document.appendFrame(solid(5, 5, Qt::cyan), FrameParams{});
         c.document.appendFrame(solid(5, 5, Qt::magenta), FrameParams{});
         c.document.setCurrentIndex(0);
         c.document.setRepeatForever(true);
     }},
    {"insert an empty frame", {2},
     [](EditContext c) {
         c.document.flags().DocumentOpen = true;
         insertEmptyFrame(c, RgbTriple{4, 5, 6});
     }},
    {"duplicate a frame with objects", {2}, [](EditContext c) { duplicateFrame(c); }},
    {"cut the current frame of three selected", {1, 3, 4}, [](EditContext c) { cutCurrentFrame(c); }},
    {"delete the selected frames", {0, 5}, [](EditContext c) { deleteSelectedFrames(c); }},
    // Undoing a "DeleteAll" makes frame 0 current.
    {"delete all frames by the command", {0}, [](EditContext c) { deleteAllFrames(c); }},
    {"drop every second frame", {3}, [](EditContext c) { dropEveryNthFrame(c, 2); }},
    {"paste vector objects", {2},
     [](EditContext c) {
         c.document.loadFrameLayer(2);
         // The frame's own box and line are pasted back into it, so frame 2 is both source and
         // target.
         pasteVectorObjects(c, c.document.layer(2).objects());
     }},
    {"delete the selected vector objects", {2},
     [](EditContext c) {
         c.document.loadFrameLayer(2);
         c.document.canvas().objects().at(1).selected = true;
         deleteVectorObjects(c, false);
     }},
    {"merge all vector objects", {2},
     [](EditContext c) {
         c.document.loadFrameLayer(2);
         mergeVectorObjects(c, true);
     }},
};

} // namespace

// The second Undo is there because Redo must leave the step usable: a step that gave up its kept
// frames on the first Undo would pass the first two comparisons and fail the third.
TEST(UndoReplay, EveryOperationUndoesAndRedoesExactly)
{
    // Once with every snapshot in memory, once with the frames of multi-frame
    // steps in snapshot files.
    for (const bool files : {false, true})
    for (const Case& testCase : kCases) {
        SCOPED_TRACE(files ? "snapshot files" : "in memory");
        // Declared before the journal and so destroyed after it, which keeps the folder in place
        // for as long as the journal exists.
        QTemporaryDir dir;
        AnimationDocument doc;
        UndoJournal journal;
        journal.attach(&doc);
        // Set before the first step is recorded, so that the whole case runs with the folder in
        // use.
        if (files)
            journal.snapshots().setFolder(dir.filePath(QStringLiteral("UndoRedo")));
        // Prepares the document through direct setters, which add no steps; otherwise the count of
        // one below would not hold.
        prepare(doc);
        doc.setSelection(testCase.selection, testCase.selection.first());
        const DocumentState before = capture(doc);
        testCase.command(EditContext{doc, journal});
        const DocumentState after = capture(doc);
        // With two steps, a single Undo would stop halfway; with none, there would be nothing to
        // undo.
        ASSERT_EQ(journal.UndoList().size(), 1u) << testCase.name;

        // Undo() and Redo() return an empty text on success. A failure here ends the whole test,
        // including the cases still to come.
        ASSERT_TRUE(journal.Undo().isEmpty()) << testCase.name;
        expectSame(capture(doc), before, std::string(testCase.name) + ", undone");
        EXPECT_TRUE(journal.isClean()) << testCase.name;
        ASSERT_TRUE(journal.Redo().isEmpty()) << testCase.name;
        expectSame(capture(doc), after, std::string(testCase.name) + ", redone");
        EXPECT_FALSE(journal.isClean()) << testCase.name;
        ASSERT_TRUE(journal.Undo().isEmpty()) << testCase.name;
        expectSame(capture(doc), before, std::string(testCase.name) + ", undone again");
        // The step has just been undone and is waiting to be redone, so clear() has to drop redo
        // steps and their files as well.
        journal.clear();
        if (files)
            EXPECT_TRUE(QDir(journal.snapshots().folder()).isEmpty(QDir::Files)) << "snapshot files go with their steps";
    }
}

// Shows that a failed recording reaches the command as an exception, so a change that could not be
// undone is not made.
TEST(UndoReplay, AStepThatCannotKeepItsFramesStopsTheCommand)
{
    QTemporaryDir dir;
    AnimationDocument doc;
    UndoJournal journal;
    journal.attach(&doc);
    journal.snapshots().setFolder(dir.filePath(QStringLiteral("UndoRedo")));
    prepare(doc);
    // Removing the folder after it was set makes writing the snapshots fail.
    ASSERT_TRUE(QDir(journal.snapshots().folder()).removeRecursively());
    QString message;
    QObject::connect(&journal, &UndoJournal::recordingFailed, [&](const QString& text) { message = text; });
    // Three frames are needed, as it is multi-frame steps that go to snapshot files.
    doc.setSelection({1, 3, 4}, 1);

    EXPECT_THROW(recordAndDeleteSelected(EditContext{doc, journal}, UndoOp::Delete), SnapshotError);
    EXPECT_EQ(doc.frameCount(), 6) << "the delete did not happen";
    // The failed step must not stay in the list, where a later Undo would try to use it.
    EXPECT_TRUE(journal.UndoList().empty());
    EXPECT_FALSE(message.isEmpty());
}

// Ties the clean state to what undo can still reach: clean once every step since the start is
// undone, not clean once a step has dropped off the end.
TEST(UndoReplay, DepthLimitAndCleanState)
{
    AnimationDocument doc;
    UndoJournal journal;
    journal.attach(&doc);
    prepare(doc);
    doc.setCurrentIndex(1);
    const DocumentState saved = capture(doc);

    // Undoing every step after a save is clean again.
    for (int i = 0; i < 3; ++i)
        applyDelay(EditContext{doc, journal}, ApplyTo::Current, 20 + i);
    EXPECT_FALSE(journal.isClean());
    while (journal.canUndo())
        ASSERT_TRUE(journal.Undo().isEmpty());
    EXPECT_TRUE(journal.isClean());
    expectSame(capture(doc), saved, "all undone");

    // A new step empties the redo list.
    applyDelay(EditContext{doc, journal}, ApplyTo::Current, 99);
    // The three undone delay edits were waiting to be redone; the new edit starts from the older
    // state, so they no longer apply.
    EXPECT_FALSE(journal.canRedo());

    // 36 one-frame edits keep 35 steps; the first can no longer be undone,
    // so undoing everything leaves the document changed.
    journal.clear();
    for (int i = 0; i < 36; ++i)
        applyDelay(EditContext{doc, journal}, ApplyTo::Current, 100 + i);
    // The edits set delays 100 to 135. The step for 100 is dropped, and the oldest one kept is the
    // change from 100 to 101, so undoing all 35 ends at 100.
    EXPECT_EQ(journal.UndoList().size(), 35u);
    while (journal.canUndo())
        ASSERT_TRUE(journal.Undo().isEmpty());
    EXPECT_EQ(doc.params(1).GIF_DelayTime, 100) << "the oldest edit stays";
    EXPECT_FALSE(journal.isClean());
}

// AddUndoStep() returns null when it records nothing, both for a step of zero frames and while a
// Suppress object exists, so callers must not use the result unchecked.
TEST(UndoReplay, StepsWithoutEffectOrWhileSuppressedAreNotRecorded)
{
    AnimationDocument doc;
    UndoJournal journal;
    journal.attach(&doc);
    prepare(doc);
    EXPECT_EQ(journal.AddUndoStep(0, UndoOp::Insert, 0), nullptr);
    {
        // Suppression lasts as long as this object; the inner block ends it before the final
        // checks.
        UndoJournal::Suppress quiet(journal);
        EXPECT_EQ(journal.AddUndoStep(0, UndoOp::FramePicture, 1), nullptr);
    }
    EXPECT_TRUE(journal.UndoList().empty());
    EXPECT_TRUE(journal.isClean());
}

// Runs the same palette step after two different earlier commands and compares the frames it kept.
// Only equality is checked here, not which frames they are.
TEST(UndoReplay, AFlagLeftByAnEarlierCommandCannotChangeALaterStep)
{
    // The same later step, after an earlier command over every frame and
    // after one over a single frame, keeps the same frames.
    std::vector<QList<int>> kept;
    for (const bool earlierOverAll : {true, false}) {
        AnimationDocument doc;
        UndoJournal journal;
        journal.attach(&doc);
        prepare(doc);
        const EditContext c{doc, journal};
        if (earlierOverAll)
            applyDelay(c, ApplyTo::All, 50);
        else
            applyAnimationComment(c, {QStringLiteral("x")});
        doc.setSelection({1, 4}, 1);
        const UndoStep* step = journal.AddUndoStep(1, UndoOp::Palette, 2);
        ASSERT_NE(step, nullptr);
        // Copies the list, because the step belongs to a journal that is destroyed at the end of
        // this pass.
        kept.push_back(step->frames.indexes);
    }
    EXPECT_EQ(kept[0], kept[1]);
}

// Alternates commands over all frames and over the selection on one journal, so that a setting
// carried over from the step before would show in the number of frames kept.
TEST(UndoReplay, EachStepKeepsTheFramesItsCommandNamed)
{
    AnimationDocument doc;
    UndoJournal journal;
    journal.attach(&doc);
    prepare(doc);
    const EditContext c{doc, journal};
    applyDelay(c, ApplyTo::All, 50);
    EXPECT_FALSE(journal.ApplyToSelectedFrames());
    EXPECT_EQ(journal.UndoList().back()->FrameInfoList.size(), 6u);

    doc.setSelection({1, 4}, 1);
    const UndoStep* palette = journal.AddUndoStep(UndoOp::Palette, StepFrames{{1, 4}, true});
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->frames.indexes, (QList<int>{1, 4}));
    EXPECT_TRUE(palette->ApplyFrameInfoToSel);
    // The journal's own flag follows the latest step: false after the delay over all frames, true
    // after this one.
    EXPECT_TRUE(journal.ApplyToSelectedFrames());

    applyDelay(c, ApplyTo::Selected, 60);
    EXPECT_EQ(journal.UndoList().back()->FrameInfoList.size(), 2u);
    applyDelay(c, ApplyTo::All, 70);
    // Six entries, although the step before kept two and the selection is still {1, 4}.
    EXPECT_EQ(journal.UndoList().back()->FrameInfoList.size(), 6u) << "the selection of the step before does not count";
    EXPECT_FALSE(journal.UndoList().back()->ApplyFrameInfoToSel);
}

// Listeners such as views need a signal when undo changes the animation values, not just the right
// values in the document.
TEST(UndoReplay, UndoAndRedoOfAnimationValuesAnnounceTheChange)
{
    AnimationDocument doc;
    UndoJournal journal;
    journal.attach(&doc);
    prepare(doc);
    const EditContext c{doc, journal};
    applyLoop(c, true, 0);
    int changes = 0;
    // Connected after the loop command, so its own signal is not counted and the counter starts
    // with the Undo.
    QObject::connect(&doc, &AnimationDocument::animationChanged, [&] { ++changes; });
    journal.Undo();
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(doc.animation().repeatForever);
    journal.Redo();
    // The counter runs on from the Undo, so two means exactly one signal for each direction.
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(doc.animation().repeatForever);
}
