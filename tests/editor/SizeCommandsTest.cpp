// Frame size and canvas size through the registry: which frames are
// resampled, which only get a new canvas, the recorded sizes, the single
// undo step and the refused sizes.
#include "document/AnimationDocument.h"
#include "editor/SizeCommands.h"
#include "editor/commands/CommandIds.h"
#include "editor/commands/CommandRegistry.h"
#include "editor/commands/EditorCommands.h"
#include "support/DocumentFixture.h"
#include "undo/UndoJournal.h"

#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// Three frames of 40 x 30: the left half coloured, the right half white.
struct Fixture {
    // The registry is built from references to the document and the journal, and members are
    // initialised in the order they are declared, so both must stay above it.
    AnimationDocument doc;
    UndoJournal journal;
    CommandRegistry registry{{doc, journal}};
    QList<QColor> colours = {Qt::red, Qt::green, Qt::blue};

    Fixture()
    {
        // The setup that follows must leave no undo step behind: the tests count the journal's
        // entries from zero, expecting exactly one after the first command.
        journal.attach(&doc);
        addEditorCommands(registry);
        test::fillDocument(doc, 3, 40, 30);
        for (int i = 0; i < 3; ++i) {
            QImage picture(40, 30, QImage::Format_RGB888);
            picture.fill(Qt::white);
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 20; ++x)
                    picture.setPixelColor(x, y, colours[i]);
            // Filling the layer is not enough, because the tests read the frames through
            // doc.picture(); the flattening carries the new bitmap there.
            doc.layer(i).setBitmap(picture);
            doc.flattenFrameToStrip(i);
            FrameParams p = doc.params(i);
            // Black differs from white and from the three frame colours, so an area filled with
            // the background can be told from any part of a picture.
            p.GIF_Background = RgbTriple{0, 0, 0};
            doc.setParams(i, p);
        }
        // The canvas matches the frames, which makes 40 x 30 the unchanged size in the refusal
        // test.
        doc.setCanvasSize(40, 30);
    }
};

// Fills in the size and filter only; flag, position, centre and includeObjects keep their defaults
// unless a test sets them. Nearest blends no pixels, so colours can be compared exactly right up
// to an edge.
CommandInput sizeInput(QSize size, const QString& filter = QStringLiteral("Nearest"))
{
    CommandInput input;
    input.size = size;
    input.choice = filter;
    return input;
}

} // namespace

// Doubles 40 x 30 to 80 x 60 with one frame selected, then reads pixels on both sides of each
// expected edge to tell a stretched picture from an extended one. The second half shrinks the
// result to 20 x 10.
TEST(SizeCommands, FrameModeResamplesTheSelectedFrameAndCutsOrExtendsTheOthers)
{
    Fixture f;
    f.doc.setCurrentIndex(1);
    ASSERT_TRUE(f.registry.run(CommandId::FrameSize, sizeInput({80, 60})).ran());
    // Three frames change but one step is recorded. The assertion also guards the back() call
    // below, which needs a non-empty list.
    ASSERT_EQ(f.journal.UndoList().size(), 1u);
    EXPECT_EQ(f.journal.UndoList().back()->Operation, UndoOp::Size);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QImage& picture = f.doc.picture(i);
        ASSERT_EQ(picture.size(), QSize(80, 60));
        EXPECT_EQ(f.doc.params(i).GIF_WinWidth, 80);
        EXPECT_EQ(f.doc.params(i).GIF_WinHeight, 60);
        // Pixel (5, 5) is coloured either way: the coloured part ends at x = 19 in an extended
        // frame and at x = 39 in the stretched one.
        EXPECT_EQ(picture.pixelColor(5, 5), f.colours[i]);
    }
    // Frame 1 was stretched: its coloured half is now 40 wide.
    EXPECT_EQ(f.doc.picture(1).pixelColor(39, 59), QColor(Qt::green));
    // Column 40 of the doubled picture comes from column 20 of the old one, the first white
    // column.
    EXPECT_EQ(f.doc.picture(1).pixelColor(40, 0), QColor(Qt::white));
    // Frames 0 and 2 kept their pictures at the top-left; the rest is their background.
    for (int i : {0, 2}) {
        // The old picture ends at (39, 29). Here (19, 29) is its last coloured pixel and (20, 0)
        // its first white one, while x = 50 and y = 45 lie beyond it and must show the background.
        EXPECT_EQ(f.doc.picture(i).pixelColor(19, 29), f.colours[i]);
        EXPECT_EQ(f.doc.picture(i).pixelColor(20, 0), QColor(Qt::white));
        EXPECT_EQ(f.doc.picture(i).pixelColor(50, 10), QColor(Qt::black)) << "extended with the background";
        EXPECT_EQ(f.doc.picture(i).pixelColor(10, 45), QColor(Qt::black));
    }
    EXPECT_EQ(f.doc.animation().canvasWidth, 80);
    EXPECT_EQ(f.doc.animation().canvasHeight, 60);
    EXPECT_EQ(f.doc.canvas().bitmap().size(), QSize(80, 60)) << "the canvas shows the frame again";

    // Cropping: every frame with the flag, placed at a position.
    CommandInput all = sizeInput({20, 10});
    all.flag = true;
    // With the picture's corner at (5, 2), the 20 x 10 canvas shows background in columns 0 to 4
    // and rows 0 to 1, and pixel (5, 2) is the picture's own (0, 0).
    all.position = QPoint(5, 2);
    ASSERT_TRUE(f.registry.run(CommandId::FrameSize, all).ran());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f.doc.picture(i).size(), QSize(20, 10));
        EXPECT_EQ(f.doc.params(i).GIF_XPos, 5);
        EXPECT_EQ(f.doc.picture(i).pixelColor(0, 0), QColor(Qt::black)) << "left of the placed picture";
        EXPECT_EQ(f.doc.picture(i).pixelColor(5, 2), f.colours[i]);
    }
}

TEST(SizeCommands, CanvasModeResamplesEveryFrameOrOnlyTheCanvas)
{
    Fixture f;
    // Halving leaves ten coloured columns. Lanczos mixes colours near the edge at x = 10, so the
    // check below reads x = 2, well inside the coloured part.
    ASSERT_TRUE(f.registry.run(CommandId::CanvasSize, sizeInput({20, 15}, QStringLiteral("Lanczos3"))).ran());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f.doc.picture(i).size(), QSize(20, 15));
        EXPECT_EQ(f.doc.params(i).Width, 20);
        EXPECT_EQ(f.doc.picture(i).pixelColor(2, 7), f.colours[i]);
    }
    CommandInput only = sizeInput({30, 25});
    // For this command the flag leaves the pictures at 20 x 15 and changes only the canvas.
    // Centred on 30 x 25 they start at ((30 - 20) / 2, (25 - 15) / 2) = (5, 5), so (0, 0) is
    // border and (7, 7) is inside the red half.
    only.flag = true;
    only.centre = true;
    ASSERT_TRUE(f.registry.run(CommandId::CanvasSize, only).ran());
    EXPECT_EQ(f.doc.picture(0).size(), QSize(30, 25));
    EXPECT_EQ(f.doc.picture(0).pixelColor(0, 0), QColor(Qt::black)) << "a border round the centred picture";
    EXPECT_EQ(f.doc.picture(0).pixelColor(7, 7), QColor(Qt::red));
    EXPECT_EQ(f.journal.UndoList().size(), 2u);
    // An empty return counts as success. Only the second command is undone, so the size returns to
    // 20 x 15, not to the fixture's 40 x 30.
    ASSERT_TRUE(f.journal.Undo().isEmpty());
    EXPECT_EQ(f.doc.picture(0).size(), QSize(20, 15));
    EXPECT_EQ(f.doc.animation().canvasWidth, 20);
}

TEST(SizeCommands, RefusedAndUnchangedSizesChangeNothing)
{
    Fixture f;
    // QImage shares its data until one side writes, so this copy keeps the original pixels even if
    // a command alters the document.
    const QImage before = f.doc.picture(0);
    const struct {
        const QString* id;
        QSize size;
        QString filter;
        // Separates sizes that must fail from those that are passed over quietly, such as a zero
        // width or the size the frame already has. Both kinds must leave the picture and the
        // journal untouched.
        bool error;
    } cases[] = {
        {&CommandId::FrameSize, {1, 30}, QStringLiteral("Nearest"), true},
        {&CommandId::FrameSize, {65536, 30}, QStringLiteral("Nearest"), true},
        {&CommandId::CanvasSize, {60000, 60000}, QStringLiteral("Nearest"), true},
        {&CommandId::CanvasSize, {30, 30}, QStringLiteral("Blurry"), true},
        {&CommandId::CanvasSize, {0, 30}, QStringLiteral("Nearest"), false},
        {&CommandId::FrameSize, {40, 30}, QStringLiteral("Nearest"), false},
    };
    for (const auto& c : cases) {
        const CommandOutcome outcome = f.registry.run(*c.id, sizeInput(c.size, c.filter));
        EXPECT_EQ(outcome.status == CommandStatus::Failed, c.error) << c.size.width() << "x" << c.size.height();
        EXPECT_EQ(f.doc.picture(0), before);
        EXPECT_TRUE(f.journal.UndoList().empty()) << "no step for a size that changes nothing";
    }
}

TEST(SizeCommands, IncludedObjectsAreDrawnIntoThePictures)
{
    Fixture f;
    auto box = std::make_unique<VectorObject>(ObjectKind::Box);
    box->rect = {0, 0, 39, 29};
    box->penColour = colourValue(255, 0, 255);
    box->penWidth = 4;
    f.doc.layer(2).objects().append(std::move(box));
    CommandInput input = sizeInput({40, 30});
    // Replaces the size given above. The frame grows by 1.5 across and 4/3 down, so (0, 20) below
    // falls on the middle of the box's left side.
    input.size = QSize(60, 40);
    input.flag = true;
    input.includeObjects = true;
    ASSERT_TRUE(f.registry.run(CommandId::FrameSize, input).ran());
    // Once drawn into the bitmap the object must leave the layer, or it would appear a second time
    // on top of its own drawing.
    EXPECT_TRUE(f.doc.layer(2).objects().isEmpty());
    EXPECT_EQ(f.doc.layer(2).bitmap().pixelColor(0, 20), QColor(255, 0, 255)) << "the frame's line, stretched";
}
