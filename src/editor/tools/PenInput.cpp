// Drawing pen strokes and polylines with the mouse.
#include "editor/tools/PenInput.h"

#include "document/LayerView.h"
#include "editor/tools/DrawingEditorDetail.h"

namespace tessaly {

using namespace drawing_editor_detail;

// Collects mouse positions into polyline objects, in two ways. The pen appends an object at the
// press and adds points to it while the button is down, until release. The polyline tool keeps its
// corners in the shared pending list across several clicks and creates the object only in
// finishPolyline. While a polyline is pending, a press adds a corner before anything else is
// tried, so clicking over an existing object does not pick it. The last pending point is
// provisional: each press fixes it and appends a copy as the next one.
void PenInput::press(QPointF pos, Qt::KeyboardModifiers modifiers)
{
    DrawingState& s = state();
    if (s.pendingPolyline) {
        s.pending.last() = pos;
        s.pending.append(pos);
        repaint();
        return;
    }
    if (pressOnObject(pos, modifiers))
        return;
    if (!(modifiers & Qt::ShiftModifier))
        canvas().objects().selectAll(false);
    if (tool() == Tool::Polyline) {
        s.PolylineArmed = false;
        s.pendingPolyline = true;
        s.pending = {pos, pos};
        setInteraction(Interaction::DrawPolyline);
        repaint();
        return;
    }
    startStroke(pos);
}

// Starts with a single point, so a click without movement already forms a complete stroke. The
// handle is cleared before append, which returns the one that move and release look up.
void PenInput::startStroke(QPointF pos)
{
    auto object = nextObject().clone();
    object->kind = ObjectKind::Polyline;
    object->handle = -1;
    object->selected = false;
    object->points = {pixelAt(pos)};
    object->closed = false;
    object->rect = object->baseRect = boundsOf(object->points);
    state().drag = Drag::Pen;
    setInteraction(Interaction::DrawPolyline);
    state().dragHandle = canvas().objects().append(std::move(object));
    repaint();
}

void PenInput::move(QPointF pos, Qt::KeyboardModifiers modifiers)
{
    if (state().drag != Drag::Pen) {
        ToolInput::move(pos, modifiers);
        return;
    }
    const QPoint p = pixelAt(pos);
    VectorObject* o = canvas().objects().byHandle(state().dragHandle);
    // Several mouse positions can fall in one pixel; repeats are dropped so the stroke holds no
    // zero-length pieces.
    if (!o || (!o->points.isEmpty() && o->points.last() == p))
        return;
    o->points.append(p);
    // Both rectangles follow the points together, so they stay equal while the stroke grows.
    o->rect = o->baseRect = boundsOf(o->points);
    repaint();
}

void PenInput::release(QPointF pos)
{
    Q_UNUSED(pos);
    if (state().drag != Drag::Pen)
        return;
    state().drag = Drag::None;
    if (canvas().objects().byHandle(state().dragHandle))
        objectCreated(state().dragHandle); // a single dot is a stroke too
}

void PenInput::doubleClick(QPointF pos)
{
    if (!state().pendingPolyline)
        return;
    state().pending.last() = pos;
    finishPolyline();
}

void PenInput::finishPolyline()
{
    DrawingState& s = state();
    // The flag is cleared before any exit, so the next press starts afresh even when no object
    // results.
    s.pendingPolyline = false;
    QList<QPoint> points;
    for (const QPointF& p : s.pending) {
        const QPoint px = pixelAt(p);
        // Only neighbouring repeats are removed: pending corners A, B, B become A, B, while A, B,
        // A keeps all three and so returns to its start.
        if (points.isEmpty() || points.last() != px)
            points.append(px);
    }
    s.pending.clear();
    // The frame is checked here as well because a polyline spans several clicks and can also be
    // ended by a change of tool.
    if (points.size() < 2 || !hasFrame()) {
        setInteraction(Interaction::ObjectSelection);
        repaint();
        return;
    }
    auto object = nextObject().clone();
    object->kind = ObjectKind::Polyline;
    object->handle = -1;
    object->points = points;
    object->closed = false;
    object->rect = object->baseRect = boundsOf(points);
    objectCreated(canvas().objects().append(std::move(object)));
}

} // namespace tessaly
