// Frame moves and inversions as permutations, with the selection following
// and the undo step each records.
#include "editor/FrameOrderCommands.h"
#include "support/DocumentFixture.h"
#include "undo/UndoJournal.h"

#include <gtest/gtest.h>

using namespace tessaly;
using tessaly::test::fillDocument;
using tessaly::test::frameOrder;

namespace {

// Runs a table of moves and inversions, each on a newly filled document, and compares the
// resulting frame order, the selection and the recorded step with the row. A row's command picks
// the function to call, and the document is then read back through its strip pictures, layers and
// canvas, which have to stay in step. Two separate tests cover input where nothing can be permuted
// and the journal must stay empty.
enum class Command { Left, Right, Invert, InvertSel };

// One row of the table. Positions count from 0, and selectionAfter holds the places where the
// selected frames end up.
struct OrderCase {
    const char* name;
    int count;
    QList<int> selection;
    Command command;
    QList<int> order;        // frames after the command, by original number
    QList<int> selectionAfter;
    // The suffix tells the two kinds of move apart: _1 when the block wraps round to the other
    // end, _2 when it moves by one place.
    QString operation;
    QList<int> newPositions; // recorded in the step
};

class FrameOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(FrameOrder, PermutesFramesAndRecordsOneStep)
{
    const OrderCase& c = GetParam();
    AnimationDocument doc;
    UndoJournal journal;
    fillDocument(doc, c.count);
    // The first selected frame is also made the current one.
    doc.setSelection(c.selection, c.selection.front());
    EditContext context{doc, journal};

    switch (c.command) {
    case Command::Left: moveSelectedFramesLeft(context); break;
    case Command::Right: moveSelectedFramesRight(context); break;
    case Command::Invert: invertAnimation(context); break;
    case Command::InvertSel: invertSelectedFrames(context); break;
    }

    EXPECT_EQ(frameOrder(doc), c.order);
    EXPECT_EQ(doc.selectedIndexes(), c.selectionAfter);
    ASSERT_EQ(journal.UndoList().size(), 1u);
    const UndoStep& step = *journal.UndoList().front();
    EXPECT_EQ(step.Operation, c.operation);
    // The inversion rows leave the list empty, which skips this check.
    if (!c.newPositions.isEmpty()) {
        // A single moved frame has its target in fNewPos, several have theirs in NewPosList.
        if (c.selection.size() == 1)
            EXPECT_EQ(step.fNewPos, c.newPositions.front());
        else
            EXPECT_EQ(step.NewPosList, c.newPositions);
    }
    // Layers moved with their strip entries.
    for (int i = 0; i < doc.frameCount(); ++i)
        EXPECT_EQ(doc.picture(i), doc.layer(i).flattened());
    EXPECT_EQ(doc.canvas().bitmap(), doc.layer(doc.currentIndex()).bitmap());
}

// A move first gathers the selected frames into one block. Left with {1, 3} of five: the block
// goes one place before its first frame, to 0, giving 1, 3, 0, 2, 4. Right with {0, 2}: it goes
// behind frame 3, the one after its last frame, giving 1, 3, 0, 2, 4 as well, but with the
// selection at {2, 3}. Inverting {0, 2, 3, 5} swaps 0 with 5 and 2 with 3, while 1 and 4 stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameOrder,
    ::testing::Values(
        OrderCase{"LeftOneAndThreeOfFive", 5, {1, 3}, Command::Left, {1, 3, 0, 2, 4}, {0, 1}, "MoveLeft_2", {0, 1}},
        OrderCase{"LeftWrapsFromStart", 4, {0, 1}, Command::Left, {2, 3, 0, 1}, {2, 3}, "MoveLeft_1", {2, 3}},
        OrderCase{"LeftSingle", 3, {2}, Command::Left, {0, 2, 1}, {1}, "MoveLeft_2", {1}},
        OrderCase{"LeftSingleWraps", 3, {0}, Command::Left, {1, 2, 0}, {2}, "MoveLeft_1", {2}},
        OrderCase{"RightZeroAndTwoOfFive", 5, {0, 2}, Command::Right, {1, 3, 0, 2, 4}, {2, 3}, "MoveRight_2", {2, 3}},
        OrderCase{"RightWrapsFromEnd", 4, {2, 3}, Command::Right, {2, 3, 0, 1}, {0, 1}, "MoveRight_1", {0, 1}},
        OrderCase{"RightSingleWraps", 3, {2}, Command::Right, {2, 0, 1}, {0}, "MoveRight_1", {0}},
        OrderCase{"InvertKeepsSelectedNumber", 4, {1}, Command::Invert, {3, 2, 1, 0}, {1}, "Invert", {}},
        OrderCase{"InvertSelectedThree", 4, {0, 1, 2}, Command::InvertSel, {2, 1, 0, 3}, {0, 1, 2}, "InvertSel", {}},
        OrderCase{"InvertSelectedSpread", 6, {0, 2, 3, 5}, Command::InvertSel, {5, 1, 3, 2, 4, 0}, {0, 2, 3, 5},
                  "InvertSel", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameOrderCommands, SingleSelectedFrameInvertsToItself)
{
    AnimationDocument doc;
    UndoJournal journal;
    fillDocument(doc, 4);
    doc.setSelection({2}, 2);
    // Reversing a single frame changes nothing, so there must be no step that would undo nothing.
    invertSelectedFrames({doc, journal});
    EXPECT_EQ(frameOrder(doc), (QList<int>{0, 1, 2, 3}));
    EXPECT_TRUE(journal.UndoList().empty());
}

TEST(FrameOrderCommands, NothingHappensWithOneFrame)
{
    AnimationDocument doc;
    UndoJournal journal;
    fillDocument(doc, 1);
    // With one frame there is no other place to go, for the moves as well as for the inversion.
    moveSelectedFramesLeft({doc, journal});
    moveSelectedFramesRight({doc, journal});
    invertAnimation({doc, journal});
    EXPECT_EQ(doc.frameCount(), 1);
    EXPECT_TRUE(journal.UndoList().empty());
}

} // namespace
