// The drawing editor's canvas events: the parts every tool shares (the point
// panel, the panel lock, the end of an object move) and the dispatch to the
// input handler of the chosen tool's family.
#include "editor/tools/DrawingEditor.h"
#include "editor/tools/DrawingEditorDetail.h"

#include "document/AnimationDocument.h"
#include "document/LayerView.h"
#include "editor/tools/AreaSelectionInput.h"
#include "editor/tools/FigureInput.h"
#include "editor/tools/PenInput.h"
#include "editor/tools/RasterStrokeInput.h"
#include "undo/UndoJournal.h"

namespace tessaly {

using namespace drawing_editor_detail;

// Passes canvas events to one of four input handlers picked by the chosen tool and keeps the
// bookkeeping they share. A gesture runs through mouseDown, mouseMove and mouseUp, which share
// m_state: the press position is stored before the handler's press, and the drag is cleared only
// after its release, so the handler can still read it there. During a drag, objectMovedOrResized
// only marks the change and refills the pages; mouseUp turns the mark into one undo step. Zoom and
// hand have no handler, so callers must test the returned pointer for null.
ToolInput* DrawingEditor::inputFor(Tool tool)
{
    switch (tool) {
    case Tool::Rectangle:
    case Tool::RoundRect:
    case Tool::Ellipse:
    case Tool::Line:
    case Tool::Text: return m_figureInput.get();
    case Tool::Pen:
    case Tool::Polyline: return m_penInput.get();
    case Tool::Cursor:
    case Tool::Select:
    case Tool::Effects: return m_areaInput.get();
    case Tool::Eraser:
    case Tool::Fill:
    case Tool::Spray: return m_rasterInput.get();
    case Tool::Zoom:
    case Tool::FreeHand: break; // the view zooms and scrolls
    }
    return nullptr;
}

bool DrawingEditor::overObject(QPointF pos) const
{
    return m_context.document.canvas().objects().topmostAt(pos, m_gripReach) >= 0;
}

void DrawingEditor::mouseEntered() { m_state.PanelsLocked = true; }
void DrawingEditor::mouseLeft() { m_state.PanelsLocked = false; }

void DrawingEditor::updatePointText(QPointF pos)
{
    // Floor keeps points left of or above the picture outside it: x = -0.3 gives -1, where
    // truncation would give column 0. A point at (12.7, 5.2) is pixel (12, 5) and shows as "6 ,
    // 13".
    const QPoint p = pixelAt(pos);
    if (hasFrame() && canvas().bitmap().rect().contains(p))
        m_pointText = QStringLiteral("%1 , %2").arg(p.y() + 1).arg(p.x() + 1); // row first, as the panel reads
    else
        m_pointText.clear();
}

QString DrawingEditor::selectionText() const
{
    if (m_area.isEmpty())
        return QString();
    // The size is that of the enclosing rectangle, so an ellipse or lasso reports its full extent,
    // not its pixel count.
    const QRect r = m_area.boundingRect();
    return QStringLiteral("%1 , %2").arg(r.width()).arg(r.height());
}

QList<QRectF> DrawingEditor::gripRects() const
{
    QList<QRectF> grips;
    const VectorObjectList& objects = m_context.document.canvas().objects();
    for (int i = 0; i < objects.count(); ++i) {
        const VectorObject& o = objects.at(i);
        if (!o.selected)
            continue;
        // Each grip is a square centred on its point: with a reach of 3, the point (10, 20) gives
        // a 6 by 6 square from (7, 17). A line yields two, other kinds eight.
        for (const QPointF& p : gripPoints(o))
            grips.append(QRectF(p.x() - m_gripReach, p.y() - m_gripReach, 2 * m_gripReach, 2 * m_gripReach));
    }
    return grips;
}

void DrawingEditor::objectCreated(int handle)
{
    VectorObjectList& objects = canvas().objects();
    VectorObject* o = objects.byHandle(handle);
    if (!o)
        return;
    m_interaction = Interaction::ObjectSelection;
    if (o->kind == ObjectKind::Polyline)
        m_state.PolylineArmed = true;
    // Deselecting everything first leaves the new object as the only selected one.
    objects.selectAll(false);
    o->selected = true;
    // A box dragged up or to the left has swapped edges; normalizing gives the pages its true top
    // left and a positive size.
    const QRect box = o->rect.normalized();
    if (o->kind == ObjectKind::Box || o->kind == ObjectKind::RoundedBox || o->kind == ObjectKind::Ellipse) {
        UndoJournal::Suppress quiet(m_context.journal);
        m_figures.width = OptionRange::ObjectSize.clamp(box.width());
        m_figures.height = OptionRange::ObjectSize.clamp(box.height());
        m_figures.x = box.x();
        m_figures.y = box.y();
    } else if (o->kind == ObjectKind::Text) {
        m_text.width = OptionRange::ObjectSize.clamp(box.width());
        m_text.height = OptionRange::ObjectSize.clamp(box.height());
        m_text.x = box.x();
        m_text.y = box.y();
    } else if (o->kind == ObjectKind::Line) {
        // The page's next change moves the selection to the page's position.
        m_line.x = box.x();
        m_line.y = box.y();
    } else if (o->kind == ObjectKind::Polyline) {
        m_pen.x = box.x();
        m_pen.y = box.y();
    }
    // The step is taken while the layer still lacks the object, so undoing it removes the object.
    recordStep();
    commitCanvas();
    emit panelsChanged();
    emit canvasRepaint();
}

void DrawingEditor::objectMovedOrResized(int handle)
{
    // Marked before the lookup, so mouseUp records a step even if the handle no longer resolves.
    m_state.ObjectChanged = true;
    m_state.ChangedObject = handle;
    const VectorObject* o = canvas().objects().byHandle(handle);
    if (!o)
        return;
    // Held until after panelsChanged, so page widgets refilling in direct response don't write
    // back to the objects. The previous value returns afterwards, so a lock held by the pointer
    // survives.
    FlagScope lock(m_state.PanelsLocked);
    UndoJournal::Suppress quiet(m_context.journal);
    fillPagesFrom(*o);
    emit panelsChanged();
}

void DrawingEditor::mouseDown(QPointF pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    if (!hasFrame())
        return;
    // Locks the pages even when no enter event came before the press.
    m_state.PanelsLocked = true;
    updatePointText(pos);
    if (button == Qt::MiddleButton && m_tool == Tool::Zoom) {
        chooseTool(Tool::Zoom);
        return;
    }
    if (button != Qt::LeftButton)
        return;
    m_state.pressPos = pos;
    m_state.strokeChanged = false;
    if (ToolInput* input = inputFor(m_tool))
        input->press(pos, modifiers);
}

void DrawingEditor::mouseMove(QPointF pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    Q_UNUSED(buttons);
    if (!hasFrame())
        return;
    updatePointText(pos);
    if (ToolInput* input = inputFor(m_tool))
        input->move(pos, modifiers);
}

void DrawingEditor::mouseUp(QPointF pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    Q_UNUSED(button);
    Q_UNUSED(modifiers);
    if (!hasFrame()) {
        // Losing the frame in mid-drag still ends the drag, otherwise dragging() would stay true.
        m_state.drag = DrawingState::Drag::None;
        return;
    }
    updatePointText(pos);
    m_sprayTimer.stop(); // at every mouse-up, whatever the tool
    if (ToolInput* input = inputFor(m_tool))
        input->release(pos);
    m_state.strokeChanged = false;
    m_state.drag = DrawingState::Drag::None;

    if (m_state.ObjectChanged) {
        // Taken before commitCanvas, as in objectCreated, so that undoing returns to the state
        // before the drag.
        recordStep();
        if (VectorObject* o = canvas().objects().byHandle(m_state.ChangedObject)) {
            UndoJournal::Suppress quiet(m_context.journal);
            fillPagesFrom(*o);
            // NextOnly passes the final values to the object that new ones copy, without writing
            // to the selected objects again.
            applyForKind(o->kind, ApplyTo::NextOnly);
        }
        commitCanvas();
        // Without this reset, the next plain click would record another step.
        m_state.ObjectChanged = false;
        emit panelsChanged();
    }
    emit canvasRepaint();
}

void DrawingEditor::doubleClick(QPointF pos)
{
    if (!hasFrame())
        return;
    if (ToolInput* input = inputFor(m_tool))
        input->doubleClick(pos);
}

bool DrawingEditor::keyDelete()
{
    if (!hasFrame())
        return false;
    ToolInput* input = inputFor(m_tool);
    // The handler's answer is final: when it returns false, the fallback below isn't tried.
    if (input)
        return input->deleteKey();
    // Zoom and hand: Delete still removes the selected objects.
    if (canvas().objects().selectedCount() == 0)
        return false;
    deleteSelectedObjects();
    return true;
}

} // namespace tessaly
