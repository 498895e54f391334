// The palette commands: the current frame takes the palette page's picture,
// and one palette colour is replaced in the target frames only where it is.
#include "document/AnimationDocument.h"
#include "editor/commands/CommandIds.h"
#include "editor/commands/CommandRegistry.h"
#include "editor/commands/EditorCommands.h"
#include "support/DocumentFixture.h"
#include "undo/UndoJournal.h"

#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// Runs the palette commands by id through a registry, on four small frames with known colours, and
// checks pixels, canvas and journal. The input structure carries the arguments: target and two
// colours for the replacement, a picture for the other command. Each test builds its own fixture,
// so the step counts start from zero.
struct Fixture {
    AnimationDocument doc;
    UndoJournal journal;
    // Members are constructed in the order of declaration, and this one takes doc and journal, so
    // it has to stay below them.
    CommandRegistry registry{{doc, journal}};

    // Four frames: the left half red in frames 0, 1 and 3, blue in frame 2.
    Fixture()
    {
        journal.attach(&doc);
        addEditorCommands(registry);
        test::fillDocument(doc, 4, 6, 4);
        for (int i = 0; i < 4; ++i) {
            QImage picture(6, 4, QImage::Format_RGB888);
            picture.fill(Qt::yellow);
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 3; ++x)
                    picture.setPixelColor(x, y, i == 2 ? Qt::blue : Qt::red);
            doc.layer(i).setBitmap(picture);
            // The tests read the strip picture, which is made from the layer. Without this call it
            // would still show what the fixture filled in.
            doc.flattenFrameToStrip(i);
        }
    }
};

} // namespace

TEST(PaletteCommands, ReplaceGoesOnlyToTheTargetFramesThatHoldTheColour)
{
    Fixture f;
    // Of the two selected frames, 1 holds red and 2 does not, while 0 holds red but is not
    // selected.
    f.doc.setSelection({1, 2}, 1);
    CommandInput input;
    input.target = ApplyTo::Selected;
    input.replacedColour = RgbTriple::fromQColor(Qt::red);
    input.colour = RgbTriple::fromQColor(Qt::green);
    ASSERT_TRUE(f.registry.run(CommandId::PaletteApply, input).ran());
    EXPECT_EQ(f.doc.picture(1).pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(f.doc.picture(1).pixelColor(5, 0), QColor(Qt::yellow));
    EXPECT_EQ(f.doc.picture(2).pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(f.doc.picture(0).pixelColor(0, 0), QColor(Qt::red)) << "not selected";
    ASSERT_EQ(f.journal.UndoList().size(), 1u);
    EXPECT_EQ(f.journal.UndoList().back()->Operation, UndoOp::Palette);
    // Frame 2 was a target but had no red, so it is not kept in the step.
    EXPECT_EQ(f.journal.UndoList().back()->frames.indexes, QList<int>{1}) << "the step keeps the changed frame";

    // Red is left in frames 0 and 3, as frame 1 already turned green. This run adds the second
    // step.
    input.target = ApplyTo::All;
    ASSERT_TRUE(f.registry.run(CommandId::PaletteApply, input).ran());
    EXPECT_EQ(f.doc.picture(3).pixelColor(2, 3), QColor(Qt::green));
    // Nothing left of that colour: no step.
    ASSERT_TRUE(f.registry.run(CommandId::PaletteApply, input).ran());
    // The third run succeeds without changing a pixel, so the count stays at two.
    EXPECT_EQ(f.journal.UndoList().size(), 2u);
}

TEST(PaletteCommands, TheCurrentFrameTakesThePalettePicture)
{
    Fixture f;
    f.doc.setCurrentIndex(3);
    QImage picture(6, 4, QImage::Format_Indexed8);
    // With a single table entry and index 0 everywhere, every pixel of the picture is (1, 2, 3).
    picture.setColorTable({qRgb(1, 2, 3)});
    picture.fill(0);
    CommandInput input;
    input.picture = picture;
    ASSERT_TRUE(f.registry.run(CommandId::Palette, input).ran());
    EXPECT_EQ(f.doc.picture(3).pixelColor(4, 2), QColor(1, 2, 3));
    // Frame 3 is the current one, so the canvas has to take the new picture too.
    EXPECT_EQ(f.doc.canvas().bitmap().pixelColor(4, 2), QColor(1, 2, 3));
    ASSERT_EQ(f.journal.UndoList().size(), 1u);

    // A 3 x 3 picture does not fit the 6 x 4 frame: the command reports failure and records
    // nothing.
    input.picture = QImage(3, 3, QImage::Format_RGB888);
    EXPECT_EQ(f.registry.run(CommandId::Palette, input).status, CommandStatus::Failed);
    EXPECT_EQ(f.journal.UndoList().size(), 1u);
}
