// The keyboard table: which commands a key reaches, in which order of rows,
// and that a key runs its command through the registry only when the
// command is available.
#include "app/FileCommands.h"
#include "editor/commands/CommandIds.h"
#include "editor/commands/CommandRegistry.h"
#include "editor/commands/EditorCommands.h"
#include "editor/commands/KeyTable.h"
#include "support/DocumentFixture.h"
#include "undo/UndoJournal.h"

#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// Feeds key combinations to the key table and compares the answer with the expected commands,
// first as a pure lookup and then by running them on a document. matchKey() turns a key, the focus
// context and the state of document and journal into a list of command ids; runKey() takes the
// same path and runs them through the registry. A key can be taken without a command being run,
// and the tests keep these two results apart.
struct KeyCase {
    const char* name;
    QKeyCombination key;
    KeyContext context;
    // False leaves the key to the widget that has the focus. True with an empty command list means
    // the key is used up although nothing is to be done.
    bool taken;
    QStringList commands;
};

constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
// The first flag stands for the strip, the second for the canvas and the last for a text field.
// Rows with {} have none of them set.
const KeyContext kStrip{true, false, false, false};
const KeyContext kCanvas{false, true, false, false};
const KeyContext kText{false, false, false, true};

} // namespace

TEST(KeyTable, EveryKeyReachesItsRegisteredCommandsInTheTablesOrder)
{
    namespace Id = CommandId;
    // Rows that differ in a modifier or in the context alone show which table entry wins. Delete,
    // for example, gives DeleteFrames in the strip, DeleteObjects with no context, and is left
    // alone on the canvas. Ctrl+V names two commands, and their order counts, since the lists are
    // compared as they stand.
    const KeyCase cases[] = {
        {"Shift+Ctrl+S before Ctrl+S", QKeyCombination(kShift | kCtrl, Qt::Key_S), {}, true, {Id::SaveAs}},
        {"Shift+Ctrl+Alt+S is the export's, not Save As", QKeyCombination(kShift | kCtrl | kAlt, Qt::Key_S), {}, true,
         {Id::ExportSelectedFrames}},
        {"Shift+Alt+S exports all frames, not the project", QKeyCombination(kShift | kAlt, Qt::Key_S), {}, true,
         {Id::ExportAllFrames}},
        {"Alt+S exports to AVI", QKeyCombination(kAlt, Qt::Key_S), {}, true, {Id::ExportAvi}},
        {"Alt+O imports a video", QKeyCombination(kAlt, Qt::Key_O), {}, true, {Id::ImportVideo}},
        {"Ctrl+Alt+S is Ctrl+S: an unmodified document is not saved", QKeyCombination(kCtrl | kAlt, Qt::Key_S), {}, true, {}},
        {"Shift+Ctrl+Z redoes", QKeyCombination(kShift | kCtrl, Qt::Key_Z), {}, true, {Id::Redo}},
        {"Ctrl+Z undoes", QKeyCombination(kCtrl, Qt::Key_Z), {}, true, {Id::Undo}},
        {"Shift+S saves the project", QKeyCombination(kShift, Qt::Key_S), {}, true, {Id::SaveProject}},
        {"Shift+C copies the entire image", QKeyCombination(kShift, Qt::Key_C), {}, true, {Id::CopyEntireImage}},
        {"Shift+Ctrl+C copies all objects", QKeyCombination(kShift | kCtrl, Qt::Key_C), {}, true, {Id::CopyAllObjects}},
        {"Shift+Ctrl+X cuts all objects", QKeyCombination(kShift | kCtrl, Qt::Key_X), {}, true, {Id::CutAllObjects}},
        {"Ctrl+X in the strip cuts the frame", QKeyCombination(kCtrl, Qt::Key_X), kStrip, true, {Id::CutFrame}},
        {"Ctrl+X elsewhere cuts objects", QKeyCombination(kCtrl, Qt::Key_X), kCanvas, true, {Id::CutObjects}},
        {"Ctrl+C in the strip copies the frame", QKeyCombination(kCtrl, Qt::Key_C), kStrip, true, {Id::CopyFrame}},
        {"Ctrl+V pastes a picture, then objects", QKeyCombination(kCtrl, Qt::Key_V), {}, true,
         {Id::PasteImage, Id::PasteObjects}},
        {"Ctrl+Left moves left", QKeyCombination(kCtrl, Qt::Key_Left), {}, true, {Id::MoveLeft}},
        {"Ctrl+A on the canvas goes to the canvas", QKeyCombination(kCtrl, Qt::Key_A), kCanvas, false, {}},
        {"Ctrl+A elsewhere selects all frames", QKeyCombination(kCtrl, Qt::Key_A), kStrip, true, {Id::SelectAllFrames}},
        {"Ctrl+Delete deletes all and nothing else", QKeyCombination(kCtrl, Qt::Key_Delete), kStrip, true,
         {Id::DeleteAllFrames}},
        {"Delete in the strip deletes frames", QKeyCombination(Qt::NoModifier, Qt::Key_Delete), kStrip, true,
         {Id::DeleteFrames}},
        {"Delete on the canvas goes to the canvas", QKeyCombination(Qt::NoModifier, Qt::Key_Delete), kCanvas, false,
         {}},
        {"Delete elsewhere deletes objects", QKeyCombination(Qt::NoModifier, Qt::Key_Delete), {}, true,
         {Id::DeleteObjects}},
        {"F2 adds an image", QKeyCombination(Qt::NoModifier, Qt::Key_F2), {}, true, {Id::AddImage}},
        {"Shift+F2 is not F2", QKeyCombination(kShift, Qt::Key_F2), {}, false, {}},
        {"F4 with any modifier inserts", QKeyCombination(kShift | kCtrl, Qt::Key_F4), {}, true, {Id::InsertEmptyFrame}},
        {"Ctrl+Shift+N is Ctrl+N", QKeyCombination(kCtrl | kShift, Qt::Key_N), {}, true, {Id::New}},
        {"Escape outside loading is free", QKeyCombination(Qt::NoModifier, Qt::Key_Escape), {}, false, {}},
        {"a capital C typed into a text field stays there", QKeyCombination(kShift, Qt::Key_C), kText, false, {}},
        {"Ctrl+C in a text field stays there", QKeyCombination(kCtrl, Qt::Key_C), kText, false, {}},
        {"F4 in a text field still inserts", QKeyCombination(Qt::NoModifier, Qt::Key_F4), kText, true,
         {Id::InsertEmptyFrame}},
        {"a plain letter is no key of the table", QKeyCombination(Qt::NoModifier, Qt::Key_C), {}, false, {}},
    };

    AnimationDocument doc;
    UndoJournal journal;
    // The journal is attached before the fixture fills the document, and the filled document still
    // counts as unmodified: the Ctrl+Alt+S row expects no Save.
    journal.attach(&doc);
    test::fillDocument(doc, 3);
    CommandRegistry registry({doc, journal});
    addEditorCommands(registry);
    // The table names editor and file commands alike, so both sets must be registered for the
    // find() below to succeed.
    addFileCommands(registry);
    for (const KeyCase& c : cases) {
        const KeyMatch match = matchKey(c.key, c.context, doc, journal);
        EXPECT_EQ(match.taken, c.taken) << c.name;
        EXPECT_EQ(match.commands, c.commands) << c.name;
        // Catches an id that the table returns but that no command is registered under.
        for (const QString& id : match.commands)
            EXPECT_NE(registry.find(id), nullptr) << c.name << ": " << id.toStdString();
    }

    // Ctrl+S saves only a changed document, and no longer once its changes
    // are undone.
    ASSERT_TRUE(registry.run(CommandId::DeleteFrames).ran());
    // Alt makes no difference here: the combination gives what Ctrl+S gives.
    const QKeyCombination ctrlS(kCtrl | kAlt, Qt::Key_S);
    EXPECT_EQ(matchKey(ctrlS, {}, doc, journal).commands, QStringList{CommandId::Save});
    // Undoing the deletion brings the document back to its unchanged state, so Save drops out of
    // the answer.
    ASSERT_TRUE(registry.run(CommandId::Undo).ran());
    EXPECT_TRUE(matchKey(ctrlS, {}, doc, journal).commands.isEmpty());
    // The flag alone is enough to bring Save back, even though the recorded change has been
    // undone.
    doc.flags().DocumentModified = true;
    EXPECT_EQ(matchKey(ctrlS, {}, doc, journal).commands, QStringList{CommandId::Save});
}

TEST(KeyTable, KeysRunTheirCommandsOnlyWhenAvailable)
{
    AnimationDocument doc;
    UndoJournal journal;
    journal.attach(&doc);
    test::fillDocument(doc, 4);
    CommandRegistry registry({doc, journal});
    addEditorCommands(registry);

    doc.setSelection({1, 2}, 2);
    // The result says that the key was taken, not that a command ran: further down it is true
    // where nothing happens.
    EXPECT_TRUE(runKey(registry, QKeyCombination(Qt::NoModifier, Qt::Key_Delete), kStrip));
    EXPECT_EQ(test::frameOrder(doc), (QList<int>{0, 3}));

    // No object is selected: Delete outside the strip does nothing.
    EXPECT_TRUE(runKey(registry, QKeyCombination(Qt::NoModifier, Qt::Key_Delete), {}));
    EXPECT_EQ(doc.frameCount(), 2);
    // The one step is the deletion of frames 1 and 2; the refused object deletion added none.
    EXPECT_EQ(journal.UndoList().size(), 1u);

    EXPECT_TRUE(runKey(registry, QKeyCombination(kCtrl, Qt::Key_Delete), kStrip));
    EXPECT_TRUE(doc.isEmpty());
    // With nothing left, the keys find nothing to do.
    EXPECT_TRUE(runKey(registry, QKeyCombination(kCtrl, Qt::Key_Delete), kStrip));
    // F4 is taken on the empty document as well, but no frame is inserted and no step recorded.
    EXPECT_TRUE(runKey(registry, QKeyCombination(Qt::NoModifier, Qt::Key_F4), {}));
    // Two steps remain, one for each deletion that found frames.
    EXPECT_EQ(journal.UndoList().size(), 2u);
}
