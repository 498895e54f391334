// What the tool families' input handlers share: the editor's services they
// reach, and picking, moving and resizing the selected objects.
#include "editor/tools/ToolInput.h"

#include "document/AnimationDocument.h"
#include "document/LayerView.h"
#include "editor/tools/DrawingEditor.h"
#include "editor/tools/DrawingEditorDetail.h"

#include <cmath>

namespace tessaly {

using namespace drawing_editor_detail;

// Handlers reach the editor's private services through thin forwarders, and the shared picking and
// dragging of objects is built on top of them. A press tries the grips, then the objects, and
// stores the kind of drag, the handle and the starting rectangles in the editor's DrawingState.
// Later moves read that state and change the objects, so a drag has to be set up by startResize or
// startMove before move() acts on it. The base keeps nothing but the editor reference, so all
// handlers see the same drag.
DrawingState& ToolInput::state() { return m_editor.m_state; }
bool ToolInput::hasFrame() const { return m_editor.hasFrame(); }
LayerView& ToolInput::canvas() { return m_editor.canvas(); }
AnimationDocument& ToolInput::document() { return m_editor.m_context.document; }
AreaSelection& ToolInput::area() { return m_editor.m_area; }
RandomSource& ToolInput::random() { return m_editor.m_random; }
QTimer& ToolInput::sprayTimer() { return m_editor.m_sprayTimer; }
VectorObject& ToolInput::nextObject() { return m_editor.m_next; }
void ToolInput::setInteraction(Interaction interaction) { m_editor.m_interaction = interaction; }
Tool ToolInput::tool() const { return m_editor.m_tool; }
QSize ToolInput::pictureSize() { return m_editor.pictureSize(); }
ColourValue ToolInput::background() { return m_editor.background(); }
void ToolInput::recordStep() { m_editor.recordStep(); }
void ToolInput::commitCanvas() { m_editor.commitCanvas(); }
void ToolInput::objectCreated(int handle) { m_editor.objectCreated(handle); }
void ToolInput::objectMovedOrResized(int handle) { m_editor.objectMovedOrResized(handle); }
void ToolInput::dropFloatingPiece() { m_editor.dropFloatingPiece(); }
void ToolInput::repaint() { emit m_editor.canvasRepaint(); }

// Searches from the last object in the list to the first and takes the first grip whose x and y
// distances are both within reach, so the hit area is a square. handle and grip are written only
// on success; callers must not read them after false.
bool ToolInput::gripAt(QPointF pos, int& handle, int& grip) const
{
    const VectorObjectList& objects = m_editor.m_context.document.canvas().objects();
    const double reach = m_editor.gripReach();
    for (int i = objects.count() - 1; i >= 0; --i) {
        const VectorObject& o = objects.at(i);
        if (!o.selected || !o.flags.sizeable)
            continue;
        const QList<QPointF> points = gripPoints(o);
        for (int g = 0; g < points.size(); ++g) {
            if (std::abs(pos.x() - points[g].x()) <= reach && std::abs(pos.y() - points[g].y()) <= reach) {
                handle = o.handle;
                grip = g;
                return true;
            }
        }
    }
    return false;
}

void ToolInput::startResize(int handle, int grip)
{
    state().drag = Drag::Resize;
    state().dragHandle = handle;
    state().grip = grip;
}

// The rectangles are copied as they are now, so the selection has to be settled before this is
// called.
void ToolInput::startMove(int handle)
{
    // Every selected movable object goes with the one under the pointer.
    DrawingState& s = state();
    const VectorObjectList& objects = canvas().objects();
    s.drag = Drag::MoveObjects;
    s.dragHandle = handle;
    s.moveStart.clear();
    for (int i = 0; i < objects.count(); ++i)
        if (objects.at(i).selected && objects.at(i).flags.movable)
            s.moveStart.append({objects.at(i).handle, objects.at(i).rect});
}

bool ToolInput::pressOnObject(QPointF pos, Qt::KeyboardModifiers modifiers)
{
    int handle = -1, grip = -1;
    // Grips come before objects, so a grip lying over another object still resizes its own object.
    if (gripAt(pos, handle, grip)) {
        startResize(handle, grip);
        return true;
    }
    VectorObjectList& objects = canvas().objects();
    const int index = objects.topmostAt(pos, m_editor.gripReach());
    if (index < 0)
        return false;
    VectorObject& o = objects.at(index);
    if (modifiers & Qt::ShiftModifier) {
        o.selected = !o.selected;
    } else if (!o.selected) {
        // An object that is already selected skips this branch and keeps the whole selection, so
        // several objects can be dragged by pressing one of them.
        objects.selectAll(false);
        o.selected = true;
    }
    m_editor.objectsSelected();
    // A Shift press that has just deselected the object must not drag it, hence the second look at
    // selected.
    if (o.selected && o.flags.movable)
        startMove(o.handle);
    repaint();
    return true;
}

void ToolInput::move(QPointF pos, Qt::KeyboardModifiers modifiers)
{
    Q_UNUSED(modifiers);
    DrawingState& s = state();
    VectorObjectList& objects = canvas().objects();
    switch (s.drag) {
    case Drag::None:
        if (s.pendingPolyline || s.pendingPolygon) {
            // The last pending point follows the pointer. pending must not be empty while either
            // flag is set, because last() needs an element.
            s.pending.last() = pos;
            repaint();
        }
        return;
    case Drag::MoveObjects: {
        // The offset is measured from the press, not from the previous move, and applied to the
        // saved rectangles, so rounding does not add up over a long drag.
        const QPoint delta = nearestCorner(pos - s.pressPos);
        // A zero offset is ignored until something has changed. After that it must be applied, or
        // objects dragged back to the start would stay one step away.
        if (delta.isNull() && !s.ObjectChanged)
            return;
        for (const auto& [handle, start] : s.moveStart) {
            // Looked up by handle on each move; an object that is no longer in the list is
            // skipped.
            if (VectorObject* o = objects.byHandle(handle))
                o->rect = start.translated(delta.x(), delta.y());
        }
        objectMovedOrResized(s.dragHandle);
        repaint();
        return;
    }
    case Drag::Resize:
        if (VectorObject* o = objects.byHandle(s.dragHandle)) {
            // Resizing by hand takes the object out of the growing text boxes.
            s.growingTextBoxes.remove(s.dragHandle);
            resizeByGrip(*o, s.grip, pos);
            objectMovedOrResized(s.dragHandle);
            repaint();
        }
        return;
    default:
        return; // the family's own drags
    }
}

bool ToolInput::deleteKey()
{
    if (canvas().objects().selectedCount() == 0)
        return false;
    m_editor.deleteSelectedObjects();
    return true;
}

void ToolInput::resizeByGrip(VectorObject& o, int grip, QPointF pos)
{
    const QPoint p = nearestCorner(pos);
    // A line keeps its two ends as they are, without ordering them, since swapping edges would
    // change its direction. Grip 0 is the left/top end; any other grip is the right/bottom end.
    if (o.kind == ObjectKind::Line) {
        if (grip == 0) {
            o.rect.left = p.x();
            o.rect.top = p.y();
        } else {
            o.rect.right = p.x();
            o.rect.bottom = p.y();
        }
        return;
    }
    const QRect b = o.rect.normalized();
    // Right and bottom are left plus width and top plus height because QRect::right() and bottom()
    // are one less. Grips run clockwise from the top left corner: 0, 2, 4 and 6 are corners and
    // move two edges, 1, 3, 5 and 7 move one.
    int l = b.left(), t = b.top(), r = b.left() + b.width(), bottom = b.top() + b.height();
    if (grip == 0 || grip == 6 || grip == 7)
        l = p.x();
    if (grip == 2 || grip == 3 || grip == 4)
        r = p.x();
    if (grip == 0 || grip == 1 || grip == 2)
        t = p.y();
    if (grip == 4 || grip == 5 || grip == 6)
        bottom = p.y();
    // The edges are put in order and kept at least one pixel apart: a left edge dragged onto a
    // right edge at 50 gives 50 to 51.
    ObjectRect next{std::min(l, r), std::min(t, bottom), std::max(l, r), std::max(t, bottom)};
    next.right = std::max(next.right, next.left + 1);
    next.bottom = std::max(next.bottom, next.top + 1);
    o.rect = next;
}

} // namespace tessaly
