// The keyboard table (see the header).
#include "editor/commands/KeyTable.h"

#include "document/AnimationDocument.h"
#include "editor/commands/CommandIds.h"
#include "editor/commands/CommandRegistry.h"
#include "undo/UndoJournal.h"


namespace tessaly {

namespace {

enum class Focus { Any, Strip, Canvas, Loading };

enum class Mods { Need, Exact };

struct KeyRow {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Mods mode = Mods::Need;
    Focus focus = Focus::Any;
    QStringList commands;
    bool (*when)(const AnimationDocument&, const UndoJournal&) = nullptr;
    // The key goes on to the focused widget, which handles it itself.
    bool passOn = false;
};

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;

// Changed since it was opened or saved, as the save question sees it.
bool documentModified(const AnimationDocument& document, const UndoJournal& journal)
{
    return document.flags().DocumentModified || !journal.isClean();
}

// Rows without commands stand for commands outside the registry (the open
// dialog's cancel, the About box) or for keys the
// canvas handles: they pass the key on, so the window's other handling sees
// it, and keep the later rows from catching it. Shift+Ctrl+Alt+S comes
// first, so that it never saves by way of the row meant for Save As.
const std::vector<KeyRow>& keyRows()
{
    namespace Id = CommandId;
    static const std::vector<KeyRow> rows = {
        {Qt::Key_Escape, kNone, Mods::Need, Focus::Loading, {}, nullptr, true},
        {Qt::Key_S, kShift | kCtrl | kAlt, Mods::Need, Focus::Any, {Id::ExportSelectedFrames}},
        {Qt::Key_Z, kShift | kCtrl, Mods::Need, Focus::Any, {Id::Redo}},
        {Qt::Key_S, kShift | kCtrl, Mods::Need, Focus::Any, {Id::SaveAs}},
        {Qt::Key_X, kShift | kCtrl, Mods::Need, Focus::Any, {Id::CutAllObjects}},
        {Qt::Key_C, kShift | kCtrl, Mods::Need, Focus::Any, {Id::CopyAllObjects}},
        {Qt::Key_O, kShift | kCtrl, Mods::Need, Focus::Any, {Id::OpenProject}},
        {Qt::Key_S, kShift | kAlt, Mods::Need, Focus::Any, {Id::ExportAllFrames}},
        {Qt::Key_C, kShift, Mods::Need, Focus::Any, {Id::CopyEntireImage}},
        {Qt::Key_S, kShift, Mods::Need, Focus::Any, {Id::SaveProject}},
        {Qt::Key_N, kCtrl, Mods::Need, Focus::Any, {Id::New}},
        {Qt::Key_O, kCtrl, Mods::Need, Focus::Any, {Id::Open}},
        {Qt::Key_S, kCtrl, Mods::Need, Focus::Any, {Id::Save}, &documentModified},
        {Qt::Key_Z, kCtrl, Mods::Need, Focus::Any, {Id::Undo}},
        {Qt::Key_V, kCtrl, Mods::Need, Focus::Any, {Id::PasteImage, Id::PasteObjects}},
        {Qt::Key_X, kCtrl, Mods::Need, Focus::Strip, {Id::CutFrame}},
        {Qt::Key_X, kCtrl, Mods::Need, Focus::Any, {Id::CutObjects}},
        {Qt::Key_C, kCtrl, Mods::Need, Focus::Strip, {Id::CopyFrame}},
        {Qt::Key_C, kCtrl, Mods::Need, Focus::Any, {Id::CopyObjects}},
        {Qt::Key_Left, kCtrl, Mods::Need, Focus::Any, {Id::MoveLeft}},
        {Qt::Key_Right, kCtrl, Mods::Need, Focus::Any, {Id::MoveRight}},
        // The canvas selects its whole area itself.
        {Qt::Key_A, kCtrl, Mods::Need, Focus::Canvas, {}, nullptr, true},
        {Qt::Key_A, kCtrl, Mods::Need, Focus::Any, {Id::SelectAllFrames}},
        {Qt::Key_I, kCtrl, Mods::Need, Focus::Any, {}, nullptr, true}, // About box
        {Qt::Key_Delete, kCtrl, Mods::Need, Focus::Any, {Id::DeleteAllFrames}},
        {Qt::Key_O, kAlt, Mods::Need, Focus::Any, {Id::ImportVideo}},
        {Qt::Key_S, kAlt, Mods::Need, Focus::Any, {Id::ExportAvi}},
        {Qt::Key_F2, kNone, Mods::Exact, Focus::Any, {Id::AddImage}},
        {Qt::Key_F4, kNone, Mods::Need, Focus::Any, {Id::InsertEmptyFrame}},
        {Qt::Key_Delete, kNone, Mods::Need, Focus::Strip, {Id::DeleteFrames}},
        // The canvas deletes its selected objects, floating piece or region itself.
        {Qt::Key_Delete, kNone, Mods::Need, Focus::Canvas, {}, nullptr, true},
        {Qt::Key_Delete, kNone, Mods::Need, Focus::Any, {Id::DeleteObjects}},
    };
    return rows;
}

bool focusMatches(Focus focus, const KeyContext& context)
{
    switch (focus) {
    case Focus::Any:
        return true;
    case Focus::Strip:
        return context.stripFocused;
    case Focus::Canvas:
        return context.canvasFocused;
    case Focus::Loading:
        return context.openDialogLoading;
    }
    return false;
}

// Keys a text field uses itself: typing, Delete, and the clipboard, undo,
// select-all and word-jump keys.
bool editsText(QKeyCombination key, Qt::KeyboardModifiers held)
{
    switch (key.key()) {
    case Qt::Key_F2:
    case Qt::Key_F4:
    case Qt::Key_Escape:
        return false;
    case Qt::Key_C:
    case Qt::Key_V:
    case Qt::Key_X:
    case Qt::Key_A:
    case Qt::Key_Z:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Delete:
        return !(held & kAlt);
    default:
        return !(held & (kCtrl | kAlt));
    }
}

} // namespace

KeyMatch matchKey(QKeyCombination key, const KeyContext& context, const AnimationDocument& document,
                  const UndoJournal& journal)
{
    // The keypad flag says nothing about which command is meant.
    const Qt::KeyboardModifiers held = key.keyboardModifiers() & (kShift | kCtrl | kAlt);
    if (context.textEditing && editsText(key, held))
        return {};
    for (const KeyRow& row : keyRows()) {
        if (row.key != key.key() || !focusMatches(row.focus, context))
            continue;
        if (row.mode == Mods::Exact ? held != row.modifiers : (held & row.modifiers) != row.modifiers)
            continue;
        if (row.passOn)
            return {};
        if (row.when && !row.when(document, journal))
            return {true, {}};
        return {true, row.commands};
    }
    return {};
}

bool runKey(CommandRegistry& registry, QKeyCombination key, const KeyContext& context)
{
    const KeyMatch match = matchKey(key, context, registry.context().document, registry.context().journal);
    for (const QString& id : match.commands)
        if (registry.isAvailable(id))
            registry.run(id);
    return match.taken;
}

} // namespace tessaly
