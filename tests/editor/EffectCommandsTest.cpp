// The effect operations on the current frame: their undo steps, what they do
// to the layer, the strip picture and the vector objects (kept or drawn in),
// transparent frames, and their refusals. The registry entries' availability
// and input checks are here too.
#include "document/AnimationDocument.h"
#include "editor/EffectCommands.h"
#include "editor/commands/CommandIds.h"
#include "editor/commands/CommandRegistry.h"
#include "editor/commands/EditorCommands.h"
#include "support/DocumentFixture.h"
#include "undo/UndoJournal.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// Applies effects to frame 1 of a three-frame, 100 x 50 document and compares the outcome in three
// places: the layer's bitmap, the strip picture, which also shows the vector objects, and the
// canvas. The bool after an effect's values chooses between keeping the objects editable (false)
// and drawing them into the bitmap first (true). Effects return an empty text on success and
// record one undo step, even when several selected frames change. Several tests undo between two
// effects so that both start from the same picture; where they don't, the second effect works on
// the result of the first.
class Effects : public ::testing::Test {
protected:
    void SetUp() override
    {
        journal.attach(&doc);
        test::fillDocument(doc, 3, 100, 50);
        // Frame 1 has a neighbour on either side, so a test can see that an effect leaves other
        // frames alone.
        doc.setCurrentIndex(1);
        doc.loadFrameLayer(1);
    }

    // A white frame 1 with a red filled box object over (10, 10)-(30, 30).
    void whiteFrameWithBox()
    {
        QImage white(100, 50, QImage::Format_RGB888);
        white.fill(Qt::white);
        doc.layer(1).setBitmap(white);
        auto box = std::make_unique<VectorObject>(ObjectKind::Box);
        box->rect = {10, 10, 30, 30};
        box->penColour = colourValue(255, 0, 0);
        box->brushColour = colourValue(255, 0, 0);
        box->brushStyle = BrushStyle::Solid;
        doc.layer(1).objects().append(std::move(box));
        // The layer was edited directly, so the canvas has to be loaded again and the strip
        // picture redrawn before a test compares them.
        doc.loadFrameLayer(1);
        doc.flattenFrameToStrip(1);
    }

    EditContext context() { return {doc, journal}; }
    // Alpha is forced to 255 so that the result compares with qRgb values whatever the picture's
    // format. It therefore can't reveal see-through pixels; tests for those read the alpha
    // separately.
    QRgb stripAt(int x, int y) const { return doc.picture(1).pixel(x, y) | 0xff000000u; }
    QRgb bitmapAt(int x, int y) const { return doc.layer(1).bitmap().pixel(x, y) | 0xff000000u; }

    // Declared before the journal, which holds a pointer to it after SetUp. Members are destroyed
    // in reverse order, so the journal goes first.
    AnimationDocument doc;
    UndoJournal journal;
};

} // namespace

TEST_F(Effects, NegativeTwiceIsTwoStepsBackToTheStart)
{
    // QImage copies share pixels until one of them is written to, so this keeps the old picture
    // while the document changes.
    const QImage start = doc.picture(1);
    const QImage other = doc.picture(0);
    ASSERT_TRUE(NegativeFrame(context(), false).isEmpty());
    EXPECT_NE(doc.picture(1), start);
    EXPECT_EQ(doc.canvas().bitmap(), doc.layer(1).bitmap()) << "the canvas shows the changed frame";
    // Each channel v becomes 255 - v, and 255 - (255 - v) is v again, yet the second call still
    // counts as a step.
    ASSERT_TRUE(NegativeFrame(context(), false).isEmpty());
    EXPECT_EQ(doc.picture(1), start);
    EXPECT_EQ(journal.UndoList().size(), 2u);
    EXPECT_EQ(doc.picture(0), other) << "other frames untouched";
}

TEST_F(Effects, RotationChangesThePictureButNotTheRecordedSize)
{
    const FrameParams before = doc.params(1);
    ASSERT_TRUE(RotateFrame(context(), 90, false).isEmpty());
    EXPECT_EQ(doc.layer(1).bitmap().size(), QSize(50, 100));
    EXPECT_EQ(doc.picture(1).size(), QSize(50, 100));
    EXPECT_TRUE(doc.params(1) == before);
    // Takes the quarter turn back, so the free rotation below starts from 100 x 50 again.
    ASSERT_TRUE(journal.Undo().isEmpty());
    EXPECT_EQ(doc.picture(1).size(), QSize(100, 50));

    // Uncovered corners take the frame's background.
    FrameParams p = doc.params(1);
    p.GIF_Background = RgbTriple::fromQColor(Qt::blue);
    doc.setParams(1, p);
    // A rectangle turned by 30 degrees no longer reaches the corners of the picture, so (0, 0)
    // must be filled with the blue set above.
    ASSERT_TRUE(RotateFrameCustom(context(), -30, false).isEmpty());
    EXPECT_EQ(stripAt(0, 0), qRgb(0, 0, 255));

    const size_t steps = journal.UndoList().size();
    EXPECT_FALSE(RotateFrameCustom(context(), 361, false).isEmpty());
    // NaN makes every ordered comparison false, so a check such as "below the minimum or above the
    // maximum" would let it pass; it needs a test of its own.
    EXPECT_FALSE(BlurFrame(context(), std::nan(""), false).isEmpty());
    EXPECT_EQ(journal.UndoList().size(), steps) << "a refused value records nothing";
}

TEST_F(Effects, ObjectsStayOverThePictureOrAreDrawnIn)
{
    whiteFrameWithBox();
    // The bitmap is white under the box as well, and 255 - 255 gives black there. The red object
    // is painted over it only in the strip picture.
    ASSERT_TRUE(NegativeFrame(context(), false).isEmpty());
    EXPECT_EQ(doc.layer(1).objects().count(), 1);
    EXPECT_EQ(bitmapAt(20, 20), qRgb(0, 0, 0)) << "the picture under the box is negated";
    EXPECT_EQ(stripAt(20, 20), qRgb(255, 0, 0)) << "the box keeps its own colour";
    EXPECT_EQ(stripAt(50, 20), qRgb(0, 0, 0));
    EXPECT_EQ(doc.canvas().objects().count(), 1);

    ASSERT_TRUE(journal.Undo().isEmpty());
    // The undo restored the object and the white bitmap. Now red (255, 0, 0) becomes part of the
    // bitmap before the effect, and each channel inverted gives (0, 255, 255).
    ASSERT_TRUE(NegativeFrame(context(), true).isEmpty());
    EXPECT_EQ(doc.layer(1).objects().count(), 0);
    EXPECT_EQ(doc.canvas().objects().count(), 0);
    EXPECT_EQ(bitmapAt(20, 20), qRgb(0, 255, 255)) << "the box was drawn in, then negated";
    EXPECT_EQ(stripAt(20, 20), qRgb(0, 255, 255));

    // Flipping with the objects kept leaves them where they were.
    ASSERT_TRUE(journal.Undo().isEmpty());
    ASSERT_TRUE(FlipFrame(context(), effects::FlipDirection::Horizontal, false).isEmpty());
    // Had the box been mirrored with the 100 pixel wide picture, it would span x from 70 to 90.
    EXPECT_EQ(doc.layer(1).objects().at(0).rect, (ObjectRect{10, 10, 30, 30}));
}

TEST_F(Effects, ShadowOfIntensityZeroIsInvisibleButAStep)
{
    const QImage start = doc.picture(1);
    ASSERT_TRUE(ShadowFrame(context(), 0, 4.0, 0, false).isEmpty());
    // Comparing images includes their size, so this also shows that the 4.0 passed above does not
    // enlarge the picture.
    EXPECT_EQ(doc.picture(1), start);
    EXPECT_EQ(journal.UndoList().size(), 1u);

    // The 6 adds six pixels to each dimension: 100 + 6 by 50 + 6.
    ASSERT_TRUE(ShadowFrame(context(), 80, 0, 6, false).isEmpty());
    EXPECT_EQ(doc.picture(1).size(), QSize(106, 56));
    EXPECT_EQ(doc.params(1).Width, 100) << "the recorded size stays";
}

TEST_F(Effects, SeeThroughPixelsStaySeeThroughOrShowTheFramesBefore)
{
    // Frame 1 is a red square on see-through pixels whose hidden colour is
    // white; frame 0 (a uniform colour of the fixture) lies under it.
    QImage picture(100, 50, QImage::Format_ARGB32);
    picture.fill(qRgba(255, 255, 255, 0));
    // The temporary painter is destroyed at the end of this statement, so painting has ended
    // before the picture is handed to the layer.
    QPainter(&picture).fillRect(40, 10, 20, 20, Qt::red);
    doc.layer(1).setBitmapWithAlpha(picture);
    FrameParams p = doc.params(1);
    p.GIF_FlagTranspColor = true;
    p.GIF_TranspColor = RgbTriple::fromQColor(Qt::white);
    p.GIF_Background = RgbTriple::fromQColor(Qt::blue);
    doc.setParams(1, p);
    doc.flattenFrameToStrip(1);
    doc.loadFrameLayer(1);
    // Alpha is forced to 255 to match what bitmapAt returns.
    const QRgb below = doc.picture(0).pixel(0, 0) | 0xff000000u;

    ASSERT_TRUE(NegativeFrame(context(), false).isEmpty());
    EXPECT_EQ(doc.layer(1).alphaAt(0, 0), 0) << "a pixel map keeps see-through pixels";
    EXPECT_EQ(bitmapAt(50, 20), qRgb(0, 255, 255));

    // This works on the negated frame, so the square is now cyan. It covers x 40 to 59 and y 10 to
    // 29, which puts (50, 20) well inside and (0, 0) well outside the reach of the blur.
    ASSERT_TRUE(BlurFrame(context(), 3, false).isEmpty());
    EXPECT_EQ(doc.layer(1).alphaAt(0, 0), 255) << "blur works on the frame as seen";
    EXPECT_EQ(bitmapAt(0, 0), below) << "far from the square the frame before shows unchanged";
    EXPECT_EQ(bitmapAt(50, 20), qRgb(0, 255, 255)) << "no hidden colour spreads into the square";

    // The blur left the frame opaque, so blue at the corner can only come from the background, not
    // from frame 0.
    ASSERT_TRUE(RotateFrame(context(), 30, false).isEmpty());
    EXPECT_EQ(bitmapAt(0, 0), qRgb(0, 0, 255)) << "uncovered corners take the background";
}

TEST_F(Effects, BlurOfTheFirstFrameKeepsItsSeeThroughPixels)
{
    QImage picture(100, 50, QImage::Format_ARGB32);
    picture.fill(qRgba(0, 0, 0, 0));
    QPainter(&picture).fillRect(40, 10, 20, 20, Qt::red);
    doc.layer(0).setBitmapWithAlpha(picture);
    doc.flattenFrameToStrip(0);
    // SetUp made frame 1 current, and the effects act on the current frame.
    doc.setCurrentIndex(0);
    doc.loadFrameLayer(0);

    ASSERT_TRUE(BlurFrame(context(), 3, false).isEmpty());
    EXPECT_EQ(doc.layer(0).alphaAt(0, 0), 0) << "nothing lies under frame 0";
    // (39, 20) lies one pixel left of the square, so the blur gives it part of the square's alpha.
    // Averaging the colours without weighting them by alpha would mix in the hidden black and pull
    // red far below 250.
    const QRgb edge = doc.layer(0).bitmapWithAlpha().pixel(39, 20);
    EXPECT_GT(qAlpha(edge), 0);
    EXPECT_LT(qAlpha(edge), 255);
    EXPECT_GT(qRed(edge), 250) << "the hidden black does not darken the edge";
}

TEST_F(Effects, SelectedFramesChangeTogetherAsOneStep)
{
    // Frames 0 and 2 are selected and 0 is current. The gap at 1 shows that the effect follows the
    // selection and not a range.
    doc.setSelection({0, 2}, 0);
    const QImage middle = doc.picture(1);
    const QImage first = doc.picture(0), last = doc.picture(2);
    // The last argument extends the effect from the current frame to the selected ones.
    ASSERT_TRUE(FlipFrame(context(), effects::FlipDirection::Vertical, false, true).isEmpty());
    EXPECT_EQ(journal.UndoList().size(), 1u);
    // Images of different formats never compare equal, so the expected picture is put into the
    // format of the original.
    EXPECT_EQ(doc.picture(0), first.mirrored(false, true).convertToFormat(first.format()));
    EXPECT_EQ(doc.picture(2), last.mirrored(false, true).convertToFormat(last.format()));
    EXPECT_EQ(doc.picture(1), middle) << "an unselected frame stays";

    ASSERT_TRUE(journal.Undo().isEmpty());
    EXPECT_EQ(doc.picture(0), first);
    EXPECT_EQ(doc.picture(2), last);
}

TEST_F(Effects, CommandsNeedACurrentFrameAndTheirValues)
{
    CommandRegistry registry(context());
    addEditorCommands(registry);
    const QStringList ids = {CommandId::Negative, CommandId::Grayscale, CommandId::Monochrome,
                             CommandId::Shadow, CommandId::Blur, CommandId::FlipHorizontal,
                             CommandId::FlipVertical, CommandId::RotateLeft90, CommandId::RotateRight90,
                             CommandId::RotateLeft45, CommandId::RotateRight45, CommandId::Rotate,
                             CommandId::ColorEffects};
    for (const QString& id : ids)
        EXPECT_TRUE(registry.isAvailable(id)) << id.toStdString();

    CommandInput input;
    // The input holds no values yet. The command is available but fails on its input, and must do
    // so before it records a step.
    EXPECT_EQ(registry.run(CommandId::Shadow, input).status, CommandStatus::Failed) << "three values needed";
    EXPECT_EQ(registry.run(CommandId::ColorEffects, input).status, CommandStatus::Failed) << "a picture needed";
    EXPECT_TRUE(journal.UndoList().empty());

    input.values = {-90};
    EXPECT_TRUE(registry.run(CommandId::Rotate, input).ran());
    const QImage left = doc.picture(1);
    // Brings back the unrotated picture, so that both ways of turning left start from the same
    // pixels.
    ASSERT_TRUE(journal.Undo().isEmpty());
    EXPECT_TRUE(registry.run(CommandId::RotateLeft90).ran());
    EXPECT_EQ(doc.picture(1), left) << "custom -90 and Left at 90 degrees agree";

    input = {};
    input.picture = effectSourcePicture(doc, false);
    // Stands for a finished colour effect: the command takes this picture as the new content, so
    // the frame turns yellow throughout.
    input.picture.fill(Qt::yellow);
    EXPECT_TRUE(registry.run(CommandId::ColorEffects, input).ran());
    EXPECT_EQ(stripAt(0, 0), qRgb(255, 255, 0));

    doc.clearDocument();
    for (const QString& id : ids)
        EXPECT_FALSE(registry.isAvailable(id)) << id.toStdString();
    // Called directly, without the registry's availability check in between, the effect has to
    // refuse a missing frame itself.
    EXPECT_FALSE(NegativeFrame(context(), false).isEmpty());
}
