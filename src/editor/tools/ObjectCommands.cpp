// Vector-object commands on the current frame's layer.
#include "editor/tools/ObjectCommands.h"

#include "document/AnimationDocument.h"
#include "document/LayerView.h"
#include "editor/tools/AreaSelection.h"
#include "undo/UndoJournal.h"

namespace tessaly {

namespace {

// Runs the object commands on the canvas of the current frame, each one doing nothing when its
// precondition fails. The canvas holds a working copy of the frame's layer, so commands that
// change the frame first commit the canvas, then record the undo step, and only then make the
// change. Merging works on the layer and reloads the canvas from it, whereas deleting works on the
// canvas and commits it back. Selecting and hiding touch only the canvas and record no step.
bool showsFrame(const AnimationDocument& document)
{
    return !document.isEmpty() && document.currentIndex() >= 0 && !document.canvas().bitmap().isNull();
}

} // namespace

bool canvasHasObjects(const AnimationDocument& document)
{
    return showsFrame(document) && !document.canvas().objects().isEmpty();
}

bool canvasHasSelectedObjects(const AnimationDocument& document)
{
    return showsFrame(document) && document.canvas().objects().selectedCount() > 0;
}

void mergeCanvasObjects(EditContext context, ObjectScope scope)
{
    AnimationDocument& doc = context.document;
    const bool onlySelected = scope == ObjectScope::Selected;
    if (!(onlySelected ? canvasHasSelectedObjects(doc) : canvasHasObjects(doc)))
        return;
    const int current = doc.currentIndex();
    // The step keeps the layer with every edit made on the canvas so far.
    doc.commitCanvas();
    // The step must come after the commit and before the merge; recorded later, it would hold the
    // picture with the objects already drawn in.
    context.journal.AddUndoStep(current, UndoOp::FramePicture, 1);
    mergeObjectsIntoBitmap(doc.layer(current), onlySelected);
    // The merge changed the document's layer, not the canvas, so the canvas is reloaded before the
    // strip is refreshed.
    doc.loadFrameLayer(current);
    doc.flattenFrameToStrip(current);
}

void deleteSelectedCanvasObjects(EditContext context)
{
    AnimationDocument& doc = context.document;
    if (!canvasHasSelectedObjects(doc))
        return;
    doc.commitCanvas();
    context.journal.AddUndoStep(doc.currentIndex(), UndoOp::FramePicture, 1);
    doc.canvas().objects().removeSelected();
    // The second commit carries the deletion into the layer; the first one only brought the layer
    // up to date for the undo step.
    doc.commitCanvas();
    doc.canvasEdited();
}

void selectAllCanvasObjects(AnimationDocument& document)
{
    if (!canvasHasObjects(document))
        return;
    document.canvas().objects().selectAll(true);
    document.canvasEdited();
}

void setCanvasObjectsHidden(AnimationDocument& document, bool hidden)
{
    LayerDisplaySettings settings = document.canvas().displaySettings();
    // An unchanged setting returns early, so no needless edit notification goes out.
    if (settings.objectsHidden == hidden)
        return;
    settings.objectsHidden = hidden;
    document.canvas().setDisplaySettings(settings);
    document.canvasEdited();
}

} // namespace tessaly
