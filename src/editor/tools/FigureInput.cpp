// Drawing figures, lines and text boxes with the mouse.
#include "editor/tools/FigureInput.h"

#include "document/LayerView.h"
#include "editor/tools/DrawingEditor.h"
#include "editor/tools/DrawingEditorDetail.h"
#include "editor/tools/TextBoxFit.h"

#include <cmath>

namespace tessaly {

using namespace drawing_editor_detail;

// Turns a mouse drag into a new figure, line or text box, unless the press lands on an existing
// object, which pressOnObject then handles. Without Shift, a press on empty canvas first drops the
// current selection. startObject appends an object to the canvas list and keeps its handle in the
// shared drawing state; move finds it by that handle and reshapes it, and release passes it to
// finishObject, which keeps, enlarges or removes it. Drag::NewObject marks this path, so move
// hands other drags to ToolInput and release ignores them.
void FigureInput::press(QPointF pos, Qt::KeyboardModifiers modifiers)
{
    if (pressOnObject(pos, modifiers))
        return;
    if (!(modifiers & Qt::ShiftModifier))
        canvas().objects().selectAll(false);
    startObject(pos);
}

// Clones the editor's template object and appends it with an empty rectangle at the corner nearest
// the press. The handle is reset to -1 first; append returns the one the rest of the drag uses.
void FigureInput::startObject(QPointF pos)
{
    if (tool() == Tool::Text)
        editor().ApplyTextSettings();
    auto object = nextObject().clone();
    object->kind = kindForTool(tool());
    object->handle = -1;
    object->selected = false;
    const QPoint p = nearestCorner(pos);
    object->rect = {p.x(), p.y(), p.x(), p.y()};
    if (tool() == Tool::Text) {
        object->text = editor().text().text;
        object->layOutTextCurve();
    }
    state().drag = Drag::NewObject;
    setInteraction(drawInteraction(tool()));
    state().dragHandle = canvas().objects().append(std::move(object));
    repaint();
}

void FigureInput::move(QPointF pos, Qt::KeyboardModifiers modifiers)
{
    if (state().drag != Drag::NewObject) {
        ToolInput::move(pos, modifiers);
        return;
    }
    VectorObject* o = canvas().objects().byHandle(state().dragHandle);
    if (!o)
        return;
    // Both corners are worked out afresh from the press position on each move, so rounding does
    // not add up and the box can flip to any side of the start.
    const QPoint s = nearestCorner(state().pressPos);
    QPoint e = nearestCorner(pos);
    const bool figure = o->kind == ObjectKind::Box || o->kind == ObjectKind::RoundedBox || o->kind == ObjectKind::Ellipse;
    if (figure && (modifiers & Qt::ControlModifier)) {
        // Ctrl keeps width and height equal, in the direction of the drag.
        const int dx = e.x() - s.x(), dy = e.y() - s.y();
        // The longer side wins: a drag of -30, 12 gives side 30 and an end corner at -30, 30 from
        // the start.
        const int side = std::max(std::abs(dx), std::abs(dy));
        e = s + QPoint(dx < 0 ? -side : side, dy < 0 ? -side : side);
    }
    // A line keeps its start and end in order, because swapping corners would change its slope;
    // other kinds store sorted edges.
    if (o->kind == ObjectKind::Line)
        o->rect = {s.x(), s.y(), e.x(), e.y()};
    else
        o->rect = {std::min(s.x(), e.x()), std::min(s.y(), e.y()), std::max(s.x(), e.x()), std::max(s.y(), e.y())};
    repaint();
}

void FigureInput::release(QPointF pos)
{
    Q_UNUSED(pos);
    if (state().drag != Drag::NewObject)
        return;
    state().drag = Drag::None;
    finishObject();
}

void FigureInput::finishObject()
{
    VectorObjectList& objects = canvas().objects();
    const int handle = state().dragHandle;
    VectorObject* o = objects.byHandle(handle);
    if (!o)
        return;
    // A line's corners may be reversed, hence the normalizing. A line is too small only if both
    // extents are below 2, so a purely horizontal one survives, while other kinds fail on either.
    const QRect box = o->rect.normalized();
    bool tooSmall = o->kind == ObjectKind::Line ? box.width() < 2 && box.height() < 2
                                                : box.width() < 2 || box.height() < 2;
    if (o->kind == ObjectKind::Text && tooSmall) {
        // A click places a box of the page's size, which then grows with
        // its text until the user sizes it.
        const TextOptions& text = editor().text();
        o->rect = ObjectRect::fromQRect(QRect(box.topLeft(), QSize(OptionRange::ObjectSize.clamp(text.width),
                                                                  OptionRange::ObjectSize.clamp(text.height))));
        tooSmall = false;
        state().growingTextBoxes.insert(o->handle);
        const QSize need = textBoxSizeFor(*o);
        // The larger of the page's size and the text's need is used: width 100 with text needing
        // 140 gives 140, as long as the allowed range permits it.
        o->resize(OptionRange::ObjectSize.clamp(std::max(o->rect.normalized().width(), need.width())),
                  OptionRange::ObjectSize.clamp(std::max(o->rect.normalized().height(), need.height())));
    }
    if (tooSmall) {
        objects.take(objects.indexOfHandle(handle));
        setInteraction(Interaction::ObjectSelection);
        repaint();
        return;
    }
    objectCreated(handle);
}

} // namespace tessaly
