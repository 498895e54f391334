// Selecting areas of the picture with the mouse, and the floating piece.
#include "editor/tools/AreaSelectionInput.h"

#include "document/AnimationDocument.h"
#include "document/LayerView.h"
#include "editor/tools/AreaSelection.h"
#include "editor/tools/DrawingEditor.h"
#include "editor/tools/DrawingEditorDetail.h"

namespace tessaly {

using namespace drawing_editor_detail;

// Turns mouse presses, moves and releases into area selections and handles the piece lifted out of
// the picture. A press picks an object, lifts or drags the piece, or begins an outline; moves
// extend the points in the shared drawing state, and the release or a double click turns them into
// a mask. The drag kind set on the press decides what move and release do. A polygon sets no drag
// and lives across several clicks through its own pending flag.
void AreaSelectionInput::startRubberBand(QPointF pos, Drag drag)
{
    area().clear();
    state().drag = drag;
    state().pending = {pos, pos};
}

void AreaSelectionInput::press(QPointF pos, Qt::KeyboardModifiers modifiers)
{
    switch (tool()) {
    case Tool::Select:
        pressWithSelectionTool(pos);
        return;
    case Tool::Cursor:
        // Objects come first; the rubber band starts only when the press hit none. Without Shift
        // the objects selected so far are released.
        if (pressOnObject(pos, modifiers))
            return;
        if (!(modifiers & Qt::ShiftModifier))
            canvas().objects().selectAll(false);
        break;
    default:
        break;
    }
    startRubberBand(pos, Drag::AreaRect);
    repaint();
}

bool AreaSelectionInput::pressNearFloatingPiece(QPointF pos)
{
    DrawingState& s = state();
    VectorObject* piece = canvas().objects().byHandle(s.FloatingPiece);
    // The object may have gone since it was lifted, so a handle that finds nothing is forgotten
    // and the press is treated as an ordinary one.
    if (!piece) {
        s.FloatingPiece = -1;
        return false;
    }
    int handle = -1, grip = -1;
    // Grips are tested before the inside of the piece, or a press on a grip within the rectangle
    // would start a move. A grip of another object does not count here.
    if (gripAt(pos, handle, grip) && handle == s.FloatingPiece) {
        startResize(handle, grip);
        return true;
    }
    const QPoint p = pixelAt(pos);
    const QRect r = piece->rect.normalized();
    // Distance in pixels outside the rectangle on each axis, 0 within it. For columns 10 to 19, a
    // press at 7 gives 3 and one at 22 also gives 3. The larger axis counts, so the margin is a
    // rectangular band.
    const int outX = p.x() < r.left() ? r.left() - p.x() : p.x() > r.right() ? p.x() - r.right() : 0;
    const int outY = p.y() < r.top() ? r.top() - p.y() : p.y() > r.bottom() ? p.y() - r.bottom() : 0;
    const int out = std::max(outX, outY);
    if (out == 0) {
        s.drag = Drag::MoveObjects;
        s.dragHandle = s.FloatingPiece;
        s.moveStart = {{s.FloatingPiece, piece->rect}};
        return true;
    }
    if (out <= DrawingEditor::kFloatingPieceMargin)
        return true; // a near miss keeps the piece lifted
    dropFloatingPiece();
    // Choosing the tool again after the drop switches the interaction back to area selection.
    // Returning false lets the same press go on to start a new selection.
    editor().chooseTool(Tool::Select);
    return false;
}

void AreaSelectionInput::pressWithSelectionTool(QPointF pos)
{
    DrawingState& s = state();
    if (s.FloatingPiece >= 0 && pressNearFloatingPiece(pos))
        return;
    const QPoint p = pixelAt(pos);
    VectorObjectList& objects = canvas().objects();
    if (s.FloatingPiece < 0 && area().contains(p)) {
        // The lift reads the mask, so the area may be cleared only afterwards.
        s.FloatingPiece = liftFloatingPiece(canvas(), area(), background());
        area().clear();
        objects.selectAll(false);
        // Deselecting all objects also took the mark off the new piece, so it is set again. The
        // drag starts at once: the press that lifts the piece also moves it.
        if (VectorObject* piece = objects.byHandle(s.FloatingPiece)) {
            piece->selected = true;
            s.drag = Drag::MoveObjects;
            s.dragHandle = s.FloatingPiece;
            s.moveStart = {{s.FloatingPiece, piece->rect}};
        }
        setInteraction(Interaction::ObjectSelection);
        document().canvasEdited();
        repaint();
        return;
    }
    switch (editor().selectionShape()) {
    case SelectionShape::Rectangle:
        startRubberBand(pos, Drag::AreaRect);
        break;
    case SelectionShape::Ellipse:
        startRubberBand(pos, Drag::AreaEllipse);
        break;
    case SelectionShape::Polygon:
        if (!s.pendingPolygon) {
            area().clear();
            s.pendingPolygon = true;
            s.pending = {pos, pos};
        } else {
            // The last point is the loose end: a click fixes it and adds a new one. Clicks at A, B
            // and C give A A, then A B B, then A B C C.
            s.pending.last() = pos;
            s.pending.append(pos);
        }
        break;
    case SelectionShape::Lasso:
        area().clear();
        s.drag = Drag::Lasso;
        s.pending = {pos};
        break;
    case SelectionShape::MagicWand:
        // The wand selects on the press itself and sets no drag, so the release has nothing to
        // finish.
        area().selectMagicWand(canvas().bitmap(), p, OptionRange::FillTolerance.clamp(editor().fill().tolerance));
        break;
    }
    repaint();
}

void AreaSelectionInput::move(QPointF pos, Qt::KeyboardModifiers modifiers)
{
    DrawingState& s = state();
    switch (s.drag) {
    case Drag::AreaRect:
    case Drag::AreaEllipse:
        s.pending.last() = pos;
        repaint();
        return;
    case Drag::Lasso:
        s.pending.append(pos);
        repaint();
        return;
    default:
        ToolInput::move(pos, modifiers);
    }
}

void AreaSelectionInput::release(QPointF pos)
{
    DrawingState& s = state();
    const QSize size = pictureSize();
    switch (s.drag) {
    case Drag::Lasso:
        s.pending.append(pos);
        area().selectPolygon(s.pending.toPolygon(), size);
        break;
    case Drag::AreaRect:
    case Drag::AreaEllipse: {
        // Built from the press and release pixels, not from the pending points. Normalizing allows
        // a drag in any direction.
        const QRect r = QRect(pixelAt(s.pressPos), pixelAt(pos)).normalized();
        if (pixelAt(s.pressPos) == pixelAt(pos))
            area().clear(); // a click only clears the selection
        else if (s.drag == Drag::AreaEllipse)
            area().selectEllipse(r, size);
        else
            area().selectRect(r, size);
        break;
    }
    default:
        // Returns before the points are cleared, so an open polygon keeps its corners between
        // clicks.
        return;
    }
    s.pending.clear();
}

void AreaSelectionInput::doubleClick(QPointF pos)
{
    DrawingState& s = state();
    if (!s.pendingPolygon)
        return;
    s.pendingPolygon = false;
    // The double click places the last corner and closes the outline. With fewer than three
    // points, selectPolygon clears the area instead.
    s.pending.last() = pos;
    area().selectPolygon(s.pending.toPolygon(), pictureSize());
    s.pending.clear();
    repaint();
}

bool AreaSelectionInput::deleteKey()
{
    if (tool() != Tool::Select)
        return ToolInput::deleteKey();
    DrawingState& s = state();
    if (s.FloatingPiece < 0) {
        // Nothing to delete: false is returned before a commit or an undo step is made.
        if (area().isEmpty())
            return false;
        // Earlier edits are committed and the undo step is recorded before the pixels change, so
        // undo leads back to the picture as it was. The commit at the end stores the result.
        commitCanvas();
        recordStep();
        clearSelectedArea(canvas(), area(), background());
        area().clear();
    } else {
        commitCanvas();
        recordStep();
        const int index = canvas().objects().indexOfHandle(s.FloatingPiece);
        if (index >= 0)
            canvas().objects().take(index);
        s.FloatingPiece = -1;
    }
    commitCanvas();
    document().canvasEdited();
    repaint();
    return true;
}

} // namespace tessaly
