// The command registry without a window: every entry can be listed and run
// by id, availability is one rule per command, commands run inside
// runCommand and record their steps; commands that would change nothing
// record nothing, so Redo survives them.
#include "app/FileCommands.h"
#include "document/LayerView.h"
#include "document/ProgrammingError.h"
#include "document/TestObjects.h"
#include "editor/commands/CommandIds.h"
#include "editor/commands/CommandRegistry.h"
#include "editor/commands/EditorCommands.h"
#include "support/DocumentFixture.h"
#include "undo/UndoJournal.h"

#include <gtest/gtest.h>

using namespace tessaly;
using tessaly::test::fillDocument;
using tessaly::test::frameOrder;

namespace {

// Runs editor and file commands by id against a four-frame document and checks the outcome, the
// document and the undo journal. Before each test the journal is attached, both command sets are
// registered and the frames are filled in. The registry works on the fixture's own document and
// journal, so a test can change the document directly and see availability follow. Undo and Redo
// are run as commands too, which lets a test trace a step from its recording to Redo.
class Commands : public ::testing::Test {
protected:
    void SetUp() override
    {
        journal.attach(&doc);
        addEditorCommands(registry);
        addFileCommands(registry);
        // Filling the document records no step, so the tests can count journal entries from zero.
        fillDocument(doc, 4);
    }

    AnimationDocument doc;
    UndoJournal journal;
    // Has to come after doc and journal: members are constructed in declaration order, and the
    // context is built from both.
    CommandRegistry registry{EditContext{doc, journal}};
};

} // namespace

TEST_F(Commands, EveryEntryHasItsTextsAndAUniqueId)
{
    QStringList ids;
    for (const Command& command : registry.commands()) {
        EXPECT_FALSE(CommandRegistry::caption(command).isEmpty()) << command.id.toStdString();
        EXPECT_FALSE(CommandRegistry::help(command).isEmpty()) << command.id.toStdString();
        // Checked before the append, when ids holds just the earlier entries, so a match means a
        // duplicate.
        EXPECT_FALSE(ids.contains(command.id));
        ids.append(command.id);
    }
    for (const QString& id : {CommandId::MoveLeft, CommandId::MoveRight, CommandId::Reverse, CommandId::ReverseSelected,
                              CommandId::Delay, CommandId::Disposal, CommandId::Interlace, CommandId::Transparency,
                              CommandId::FrameComment, CommandId::Loop, CommandId::AnimationComment,
                              CommandId::Background, CommandId::MergeObjects, CommandId::MergeAllObjects,
                              CommandId::DeleteObjects, CommandId::ToggleObjectsVisible, CommandId::SelectAllObjects,
                              CommandId::Undo, CommandId::Redo, CommandId::New, CommandId::Open,
                              CommandId::OpenProject, CommandId::AddImage, CommandId::Save, CommandId::SaveAs,
                              CommandId::SaveProject})
        EXPECT_TRUE(ids.contains(id)) << id.toStdString();
    // SetUp has registered these ids already, so adding them again must throw instead of replacing
    // the entries.
    EXPECT_THROW(addEditorCommands(registry), ProgrammingError) << "an id is registered once";
    EXPECT_THROW(registry.setHandler(QStringLiteral("no.such"), {}), ProgrammingError);
}

TEST_F(Commands, RunByIdRecordsOneStepAndUndoRedoAreCommandsToo)
{
    doc.setSelection({1, 3}, 1);
    CommandInput input;
    // The target stays at its default, which means the selected frames: 1 and 3 become 70 while 2
    // keeps its 10.
    input.number = 70;
    EXPECT_TRUE(registry.run(CommandId::Delay, input).ran());
    EXPECT_EQ(doc.params(1).GIF_DelayTime, 70);
    EXPECT_EQ(doc.params(3).GIF_DelayTime, 70);
    EXPECT_EQ(doc.params(2).GIF_DelayTime, 10);
    EXPECT_TRUE(registry.run(CommandId::MoveLeft).ran());
    // The selected frames are gathered into one block placed one position before the first of
    // them. Moving each frame on its own would give 1, 0, 3, 2 instead.
    EXPECT_EQ(frameOrder(doc), (QList<int>{1, 3, 0, 2}));
    ASSERT_EQ(journal.UndoList().size(), 2u);

    // The move is taken back first and then the delay, so a third Undo has no step left and is
    // unavailable.
    EXPECT_TRUE(registry.run(CommandId::Undo).ran());
    EXPECT_TRUE(registry.run(CommandId::Undo).ran());
    EXPECT_EQ(frameOrder(doc), (QList<int>{0, 1, 2, 3}));
    EXPECT_EQ(doc.params(1).GIF_DelayTime, 10);
    EXPECT_EQ(registry.run(CommandId::Undo).status, CommandStatus::Unavailable);
    // Redo repeats the step undone last, which is the delay; the move stays undone.
    EXPECT_TRUE(registry.run(CommandId::Redo).ran());
    EXPECT_EQ(doc.params(3).GIF_DelayTime, 70);
}

TEST_F(Commands, AvailabilityFollowsTheDocument)
{
    const auto available = [&](const QString& id) { return registry.isAvailable(id); };
    EXPECT_TRUE(available(CommandId::MoveLeft));
    EXPECT_TRUE(available(CommandId::Reverse));
    EXPECT_FALSE(available(CommandId::ReverseSelected)) << "one frame selected";
    EXPECT_FALSE(available(CommandId::Undo));
    EXPECT_FALSE(available(CommandId::Redo));

    doc.setSelection({0, 1, 2, 3}, 0);
    EXPECT_FALSE(available(CommandId::MoveLeft)) << "moving every frame keeps the order";
    EXPECT_FALSE(available(CommandId::MoveRight));
    EXPECT_TRUE(available(CommandId::ReverseSelected));
    EXPECT_EQ(registry.run(CommandId::MoveLeft).status, CommandStatus::Unavailable);
    EXPECT_TRUE(journal.UndoList().empty());

    {
        // The guard keeps the document busy until this block ends, so the checks after it see a
        // free document again.
        AnimationDocument::BulkOperation busy(doc);
        EXPECT_FALSE(available(CommandId::Reverse)) << "nothing runs while a load holds the document";
        EXPECT_EQ(registry.run(CommandId::Reverse).status, CommandStatus::Unavailable);
    }

    // The file entries have no handler without a window.
    EXPECT_FALSE(available(CommandId::Save));
    // The statuses tell the causes apart: Save is registered but has nothing to call, while an id
    // that was never registered is Unknown.
    EXPECT_EQ(registry.run(CommandId::Save).status, CommandStatus::NoHandler);
    EXPECT_EQ(registry.run(QStringLiteral("frames.sharpen")).status, CommandStatus::Unknown);
    bool saved = false;
    // Fills in the entry that addFileCommands registered. The empty text it returns means success;
    // a text with content would be reported as an error.
    registry.setHandler(CommandId::Save, [&](EditContext, const CommandInput&) {
        saved = true;
        EXPECT_FALSE(doc.isBusy()) << "a file command manages the document itself";
        return QString();
    });
    EXPECT_TRUE(registry.run(CommandId::Save).ran());
    EXPECT_TRUE(saved);

    fillDocument(doc, 1);
    for (const QString& id : {CommandId::MoveLeft, CommandId::MoveRight, CommandId::Reverse, CommandId::ReverseSelected})
        EXPECT_FALSE(available(id)) << id.toStdString() << " on one frame";
    // A single frame has no order to change, but it still has a delay to set.
    EXPECT_TRUE(available(CommandId::Delay));
    doc.clearDocument();
    // Save has its handler by now, so its refusal here comes from the empty document.
    for (const QString& id : {CommandId::Delay, CommandId::Loop, CommandId::AnimationComment, CommandId::Save})
        EXPECT_FALSE(available(id)) << id.toStdString() << " without frames";
}

TEST_F(Commands, DocumentCommandsRunInsideRunCommand)
{
    bool busyInside = false;
    // The probe notes whether the document is busy while it runs, then returns a text that the
    // registry must report as Failed with the same wording.
    registry.add({QStringLiteral("test.probe"), "Probe", "Probe", {}, true, {},
                  [&](EditContext c, const CommandInput&) {
                      busyInside = c.document.isBusy();
                      return QStringLiteral("it went wrong");
                  }});
    const CommandOutcome outcome = registry.run(QStringLiteral("test.probe"));
    EXPECT_TRUE(busyInside);
    EXPECT_EQ(outcome.status, CommandStatus::Failed);
    EXPECT_EQ(outcome.error, "it went wrong");
    // A failed command has to release the document as well, or commands such as Reverse would stay
    // unavailable afterwards.
    EXPECT_FALSE(doc.isBusy());
}

// Each case is a command given the values the document already has. Before
// it a real step is undone, so Redo has something that must survive.
TEST_F(Commands, ACommandThatChangesNothingRecordsNothingAndKeepsRedo)
{
    struct Case {
        const char* name;
        QList<int> selection;
        QString id;
        CommandInput input;
    };
    CommandInput delay10;
    // Filled frames have a delay of 10, so entering 10 changes nothing.
    delay10.number = 10;
    CommandInput disposal0;
    // Only the target is set. The value stays at the default of CommandInput, which has to equal
    // the disposal of the filled frames.
    disposal0.target = ApplyTo::All;
    CommandInput interlaceOff;
    interlaceOff.target = ApplyTo::Current;
    CommandInput transparencyAsIs;
    CommandInput sameFrameComment;
    CommandInput sameComment;
    sameComment.lines = {QStringLiteral("kept")};
    CommandInput loopForever;
    loopForever.flag = true;
    CommandInput sameBackground;
    sameBackground.colour = RgbTriple{255, 255, 255};

    const Case cases[] = {
        {"delay as it is", {1, 2}, CommandId::Delay, delay10},
        {"disposal as it is", {0}, CommandId::Disposal, disposal0},
        {"interlace as it is", {3}, CommandId::Interlace, interlaceOff},
        {"transparency as it is", {2}, CommandId::Transparency, transparencyAsIs},
        {"frame comment as it is", {1}, CommandId::FrameComment, sameFrameComment},
        {"animation comment as it is", {0}, CommandId::AnimationComment, sameComment},
        {"loop as it is", {0}, CommandId::Loop, loopForever},
        {"background as it is", {0}, CommandId::Background, sameBackground},
    };
    for (const Case& c : cases) {
        // Refilled and cleared for each case, so that the step kept for Redo by the case before
        // cannot affect the checks.
        fillDocument(doc, 4);
        journal.clear();
        // Set directly on the document and not through commands, so no steps are recorded and the
        // undo list can be empty at the end.
        doc.setAnimationComment({QStringLiteral("kept")});
        doc.setBackground(RgbTriple{255, 255, 255});
        for (int i = 0; i < 4; ++i) {
            FrameParams p = doc.params(i);
            // The document and its frames each carry a background. Both must be white before the
            // Background case is given the value already there.
            p.GIF_Background = RgbTriple{255, 255, 255};
            doc.setParams(i, p);
        }
        // Type 11, apply to all, undo: Redo holds the step.
        CommandInput eleven;
        eleven.number = 11;
        eleven.target = ApplyTo::All;
        // 11 differs from the filled delay of 10, so this is a real step, and undoing it gives
        // Redo something to lose.
        ASSERT_TRUE(registry.run(CommandId::Delay, eleven).ran());
        ASSERT_TRUE(registry.run(CommandId::Undo).ran());
        ASSERT_TRUE(journal.canRedo());

        doc.setSelection(c.selection, c.selection.first());
        // A command that finds nothing to change still counts as run; the difference shows only in
        // the journal.
        EXPECT_TRUE(registry.run(c.id, c.input).ran()) << c.name;
        EXPECT_TRUE(journal.UndoList().empty()) << c.name << ": no step";
        EXPECT_TRUE(journal.canRedo()) << c.name << ": Redo is kept";
    }
}

TEST_F(Commands, ObjectCommandsFollowTheObjectsOfTheCurrentFrame)
{
    const QString ids[] = {CommandId::MergeObjects, CommandId::MergeAllObjects, CommandId::DeleteObjects,
                           CommandId::ToggleObjectsVisible, CommandId::SelectAllObjects};
    // Gives one flag per id in the order of ids, so the expected lists read: merge, merge all,
    // delete, toggle, select all.
    const auto availability = [&] {
        std::vector<bool> available;
        for (const QString& id : ids)
            available.push_back(registry.isAvailable(id));
        return available;
    };
    EXPECT_EQ(availability(), (std::vector<bool>{false, false, false, false, false})) << "no objects";

    doc.canvas().objects().append(test::filledRect(QRect(1, 1, 3, 2), Qt::red));
    doc.canvas().objects().append(test::filledRect(QRect(4, 3, 2, 2), Qt::blue));
    // Merge and delete need a selected object, while the other three are content with objects
    // being present.
    EXPECT_EQ(availability(), (std::vector<bool>{false, true, false, true, true})) << "none selected";

    EXPECT_TRUE(registry.run(CommandId::SelectAllObjects).ran());
    EXPECT_EQ(doc.canvas().objects().selectedCount(), 2);
    EXPECT_EQ(availability(), (std::vector<bool>{true, true, true, true, true}));
    EXPECT_TRUE(journal.UndoList().empty()) << "selecting changes no frame";

    EXPECT_TRUE(registry.run(CommandId::ToggleObjectsVisible).ran());
    EXPECT_TRUE(doc.canvas().displaySettings().objectsHidden);
    // Both objects are still selected from the earlier command, so both go, even though they are
    // hidden at this point.
    EXPECT_TRUE(registry.run(CommandId::DeleteObjects).ran());
    EXPECT_TRUE(doc.layer(0).objects().isEmpty()) << "the layer follows the canvas";
    // The delete is the only step: hiding objects changes a display setting and leaves the journal
    // alone.
    EXPECT_EQ(journal.UndoList().size(), 1u);
    EXPECT_EQ(availability(), (std::vector<bool>{false, false, false, true, false}))
        << "hidden objects can be shown again when none are left";
    EXPECT_TRUE(registry.run(CommandId::ToggleObjectsVisible).ran());
    EXPECT_FALSE(doc.canvas().displaySettings().objectsHidden);

    EXPECT_TRUE(registry.run(CommandId::Undo).ran());
    EXPECT_EQ(doc.canvas().objects().count(), 2) << "undo brings both back to the canvas";
    // Selection is set by hand, so that the merge has one box to draw in and one to leave,
    // whatever selection Undo brought back.
    doc.canvas().objects().at(0).selected = true;
    doc.canvas().objects().at(1).selected = false;
    EXPECT_TRUE(registry.run(CommandId::MergeObjects).ran());
    ASSERT_EQ(doc.canvas().objects().count(), 1);
    EXPECT_EQ(doc.canvas().objects().at(0).brushColour, fromQColor(Qt::blue)) << "the unselected box stays";
    // The red box covers columns 1 to 3 and rows 1 to 2, so this pixel lies inside it.
    EXPECT_EQ(doc.layer(0).bitmap().pixelColor(2, 2), QColor(Qt::red)) << "the selected box is in the picture";
    EXPECT_EQ(journal.UndoList().size(), 1u) << "the merge replaced the undone step";
}
