// The vector-object commands' entries. Their handlers here work without a
// window; the Editor page replaces them by the drawing editor's, which also
// keep the tools' state (floating piece, area selection, option pages).
#include "document/AnimationDocument.h"
#include "document/LayerView.h"
#include "editor/commands/CommandIds.h"
#include "editor/commands/CommandRegistry.h"
#include "editor/commands/EditorCommands.h"
#include "editor/tools/ObjectCommands.h"

namespace tessaly {

namespace {

// Adds the registry entries that merge, delete, hide and select vector objects on the canvas. Each
// entry pairs a condition, which reads the document and decides availability, with a handler that
// does the edit. The conditions come down to two questions, whether there are objects and whether
// some are selected; the journal they receive plays no part in the answer. Handlers ignore their
// CommandInput and return an empty QString. The key table reaches these entries by id and checks
// the condition before it runs the handler.
bool hasObjects(const AnimationDocument& document, const UndoJournal&)
{
    return canvasHasObjects(document);
}

// Narrower than hasObjects: it gates the two entries that act on a selection, merging it and
// deleting it.
bool hasSelectedObjects(const AnimationDocument& document, const UndoJournal&)
{
    return canvasHasSelectedObjects(document);
}

} // namespace

// The labels and descriptions are only marked for translation here. They stay source text and must
// be looked up under the context "tessaly::Commands" to appear translated.
void addObjectCommands(CommandRegistry& registry)
{
    registry.add({CommandId::MergeObjects, QT_TRANSLATE_NOOP("tessaly::Commands", "Selected objects"),
                  QT_TRANSLATE_NOOP("tessaly::Commands",
                                    "Draw the selected vector objects of the current frame into its picture"),
                  {}, true, hasSelectedObjects, [](EditContext c, const CommandInput&) {
                      mergeCanvasObjects(c, ObjectScope::Selected);
                      return QString();
                  }});
    // Differs from the entry above in both scope and condition. The two must change together,
    // since ObjectScope::All needs objects but no selection.
    registry.add({CommandId::MergeAllObjects, QT_TRANSLATE_NOOP("tessaly::Commands", "All vector objects"),
                  QT_TRANSLATE_NOOP("tessaly::Commands",
                                    "Draw every vector object of the current frame into its picture"),
                  {}, true, hasObjects, [](EditContext c, const CommandInput&) {
                      mergeCanvasObjects(c, ObjectScope::All);
                      return QString();
                  }});
    // The plain Delete key reaches this entry through the last row of the key table, so not while
    // the frame strip or the canvas has the focus.
    registry.add({CommandId::DeleteObjects, QT_TRANSLATE_NOOP("tessaly::Commands", "Delete"),
                  QT_TRANSLATE_NOOP("tessaly::Commands", "Delete the selected vector objects of the current frame"),
                  {}, true, hasSelectedObjects, [](EditContext c, const CommandInput&) {
                      deleteSelectedCanvasObjects(c);
                      return QString();
                  }});
    // Hiding is a view of the canvas: it stays available while hidden so the
    // objects can be shown again.
    registry.add({CommandId::ToggleObjectsVisible, QT_TRANSLATE_NOOP("tessaly::Commands", "Hide \\ Show all vector objects"),
                  QT_TRANSLATE_NOOP("tessaly::Commands", "Hide the vector objects on the canvas, or show them again"),
                  {}, false,
                  [](const AnimationDocument& d, const UndoJournal& j) {
                      // Without the second test, a hidden state on a canvas with no objects could
                      // not be switched off again.
                      return hasObjects(d, j) || d.canvas().displaySettings().objectsHidden;
                  },
                  [](EditContext c, const CommandInput&) {
                      // Writes the opposite of the stored flag, so one entry serves both
                      // directions and a second run undoes the first.
                      setCanvasObjectsHidden(c.document, !c.document.canvas().displaySettings().objectsHidden);
                      return QString();
                  }});
    registry.add({CommandId::SelectAllObjects, QT_TRANSLATE_NOOP("tessaly::Commands", "Select all vector objects"),
                  QT_TRANSLATE_NOOP("tessaly::Commands", "Select every vector object of the current frame"), {}, true,
                  hasObjects, [](EditContext c, const CommandInput&) {
                      selectAllCanvasObjects(c.document);
                      return QString();
                  }});
}

} // namespace tessaly
