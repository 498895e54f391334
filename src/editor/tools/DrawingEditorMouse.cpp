// The canvas's mouse handling of the drawing editor: grips, drawing new
// objects, raster strokes, area selections and drags.
#include "editor/tools/DrawingEditor.h"
#include "editor/tools/DrawingEditorDetail.h"

#include "document/AnimationDocument.h"
#include "document/LayerView.h"
#include "editor/tools/TextBoxFit.h"
#include "undo/UndoJournal.h"

#include <cmath>

namespace tessaly {

using namespace drawing_editor_detail;

// --- canvas events -------------------------------------------------------------------

bool DrawingEditor::overObject(QPointF pos) const
{
    return m_context.document.canvas().objects().topmostAt(pos, m_gripReach) >= 0;
}

void DrawingEditor::mouseEntered() { PanelsLocked = true; }
void DrawingEditor::mouseLeft() { PanelsLocked = false; }

void DrawingEditor::updatePointText(QPointF pos)
{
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
    const QRect r = m_area.boundingRect();
    return QStringLiteral("%1 , %2").arg(r.width()).arg(r.height());
}

QList<QRectF> DrawingEditor::gripRects() const
{
    QList<QRectF> grips;
    const VectorObjectList& objects = m_context.document.canvas().objects();
    const double s = m_gripReach;
    auto at = [&](double x, double y) { grips.append(QRectF(x - s, y - s, 2 * s, 2 * s)); };
    for (int i = 0; i < objects.count(); ++i) {
        const VectorObject& o = objects.at(i);
        if (!o.selected)
            continue;
        if (o.kind == ObjectKind::Line) {
            at(o.rect.left, o.rect.top);
            at(o.rect.right, o.rect.bottom);
            continue;
        }
        const QRectF b(o.rect.normalized());
        const double cx = b.center().x(), cy = b.center().y();
        at(b.left(), b.top());
        at(cx, b.top());
        at(b.right(), b.top());
        at(b.right(), cy);
        at(b.right(), b.bottom());
        at(cx, b.bottom());
        at(b.left(), b.bottom());
        at(b.left(), cy);
    }
    return grips;
}

bool DrawingEditor::gripAt(QPointF pos, int& handle, int& grip) const
{
    const VectorObjectList& objects = m_context.document.canvas().objects();
    for (int i = objects.count() - 1; i >= 0; --i) {
        const VectorObject& o = objects.at(i);
        if (!o.selected || !o.flags.sizeable)
            continue;
        QList<QPointF> points;
        if (o.kind == ObjectKind::Line) {
            points = {QPointF(o.rect.left, o.rect.top), QPointF(o.rect.right, o.rect.bottom)};
        } else {
            const QRectF b(o.rect.normalized());
            const double cx = b.center().x(), cy = b.center().y();
            points = {b.topLeft(), {cx, b.top()}, b.topRight(), {b.right(), cy},
                      b.bottomRight(), {cx, b.bottom()}, b.bottomLeft(), {b.left(), cy}};
        }
        for (int g = 0; g < points.size(); ++g) {
            if (std::abs(pos.x() - points[g].x()) <= m_gripReach && std::abs(pos.y() - points[g].y()) <= m_gripReach) {
                handle = o.handle;
                grip = g;
                return true;
            }
        }
    }
    return false;
}

void DrawingEditor::resizeByGrip(VectorObject& o, int grip, QPointF pos)
{
    const QPoint p = nearestCorner(pos);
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
    int l = b.left(), t = b.top(), r = b.left() + b.width(), bottom = b.top() + b.height();
    if (grip == 0 || grip == 6 || grip == 7)
        l = p.x();
    if (grip == 2 || grip == 3 || grip == 4)
        r = p.x();
    if (grip == 0 || grip == 1 || grip == 2)
        t = p.y();
    if (grip == 4 || grip == 5 || grip == 6)
        bottom = p.y();
    ObjectRect next{std::min(l, r), std::min(t, bottom), std::max(l, r), std::max(t, bottom)};
    next.right = std::max(next.right, next.left + 1);
    next.bottom = std::max(next.bottom, next.top + 1);
    o.rect = next;
}

void DrawingEditor::eraserStamp(QPoint at)
{
    // Mouse moves arrive far apart on a fast stroke: the stamps join the
    // previous position to this one, as the pen joins its points.
    const int radius = OptionRange::EraserRadius.clamp(eraser.radius);
    const EraserShape shape = EraserShape(eraser.shape);
    const int written = at == m_lastStamp ? eraseStamp(canvas(), at, radius, shape, background(), m_random)
                                          : eraseSegment(canvas(), m_lastStamp, at, radius, shape, background(), m_random);
    if (written > 0) {
        m_strokeChanged = true;
        emit m_context.document.canvasChanged();
    }
    m_lastStamp = at;
}

void DrawingEditor::sprayDab(QPoint at)
{
    const QList<QPoint> offsets = sprayOffsets(OptionRange::SprayRadius.clamp(spray.radius), m_random);
    sprayPointList.clear();
    for (const QPoint& o : offsets)
        sprayPointList << o.x() << o.y();
    if (paintSprayPoints(canvas(), at, offsets, colours.sprayColour) > 0) {
        m_strokeChanged = true;
        emit m_context.document.canvasChanged();
    }
}

void DrawingEditor::sprayTick()
{
    if (!hasFrame() || m_drag != Drag::Spray) {
        m_sprayTimer.stop();
        return;
    }
    // A sprayed dot is opaque like a dab's, or it would vanish on an erased spot.
    const QPoint offset = sprayOffset(OptionRange::SprayRadius.clamp(spray.radius), m_random);
    if (paintSprayPoints(canvas(), sprayPosition, {offset}, colours.sprayColour) > 0) {
        m_strokeChanged = true;
        emit m_context.document.canvasChanged();
    }
}

void DrawingEditor::startNewObject(QPointF pos)
{
    if (m_tool == Tool::Text)
        ApplyTextSettings();
    auto object = m_next.clone();
    object->kind = kindForTool(m_tool);
    object->handle = -1;
    object->selected = false;
    const QPoint p = nearestCorner(pos);
    object->rect = {p.x(), p.y(), p.x(), p.y()};
    if (m_tool == Tool::Pen) {
        const QPoint px = pixelAt(pos);
        object->points = {px};
        object->closed = false;
        object->rect = object->baseRect = boundsOf(object->points);
        m_drag = Drag::Pen;
    } else {
        m_drag = Drag::NewObject;
    }
    if (m_tool == Tool::Text) {
        object->text = text.text;
        object->layOutTextCurve();
    }
    m_interaction = drawInteraction(m_tool);
    m_dragHandle = canvas().objects().append(std::move(object));
    emit canvasRepaint();
}

void DrawingEditor::finishNewObject()
{
    VectorObjectList& objects = canvas().objects();
    VectorObject* o = objects.byHandle(m_dragHandle);
    if (!o)
        return;
    const QRect box = o->rect.normalized();
    bool tooSmall = false;
    if (o->kind == ObjectKind::Line)
        tooSmall = box.width() < 2 && box.height() < 2;
    else if (o->kind != ObjectKind::Polyline)
        tooSmall = box.width() < 2 || box.height() < 2;
    if (o->kind == ObjectKind::Text && tooSmall) {
        // A click places a box of the page's size, which then grows with
        // its text until the user sizes it.
        o->rect = ObjectRect::fromQRect(QRect(box.topLeft(), QSize(OptionRange::ObjectSize.clamp(text.width),
                                                                  OptionRange::ObjectSize.clamp(text.height))));
        tooSmall = false;
        m_growingTextBoxes.insert(o->handle);
        const QSize need = textBoxSizeFor(*o);
        o->resize(OptionRange::ObjectSize.clamp(std::max(o->rect.normalized().width(), need.width())),
                  OptionRange::ObjectSize.clamp(std::max(o->rect.normalized().height(), need.height())));
    }
    if (tooSmall) {
        objects.take(objects.indexOfHandle(m_dragHandle));
        m_interaction = Interaction::ObjectSelection;
        emit canvasRepaint();
        return;
    }
    objectCreated(m_dragHandle);
}

void DrawingEditor::finishPolyline()
{
    m_pendingPolyline = false;
    QList<QPoint> points;
    for (const QPointF& p : m_pending) {
        const QPoint px = pixelAt(p);
        if (points.isEmpty() || points.last() != px)
            points.append(px);
    }
    m_pending.clear();
    if (points.size() < 2 || !hasFrame()) {
        m_interaction = Interaction::ObjectSelection;
        emit canvasRepaint();
        return;
    }
    auto object = m_next.clone();
    object->kind = ObjectKind::Polyline;
    object->handle = -1;
    object->points = points;
    object->closed = false;
    object->rect = object->baseRect = boundsOf(points);
    objectCreated(canvas().objects().append(std::move(object)));
}

void DrawingEditor::objectCreated(int handle)
{
    VectorObjectList& objects = canvas().objects();
    VectorObject* o = objects.byHandle(handle);
    if (!o)
        return;
    m_interaction = Interaction::ObjectSelection;
    if (o->kind == ObjectKind::Polyline)
        PolylineArmed = true;
    objects.selectAll(false);
    o->selected = true;
    if (o->kind == ObjectKind::Box || o->kind == ObjectKind::RoundedBox || o->kind == ObjectKind::Ellipse) {
        UndoJournal::Suppress quiet(m_context.journal);
        const QRect box = o->rect.normalized();
        figures.width = OptionRange::ObjectSize.clamp(box.width());
        figures.height = OptionRange::ObjectSize.clamp(box.height());
        figures.x = box.x();
        figures.y = box.y();
    } else if (o->kind == ObjectKind::Text) {
        const QRect box = o->rect.normalized();
        text.width = OptionRange::ObjectSize.clamp(box.width());
        text.height = OptionRange::ObjectSize.clamp(box.height());
        text.x = box.x();
        text.y = box.y();
    }
    // The step is taken while the layer still lacks the object, so undoing it removes the object.
    recordStep();
    commitCanvas();
    emit panelsChanged();
    emit canvasRepaint();
}

void DrawingEditor::objectMovedOrResized(int handle)
{
    ObjectChanged = true;
    ChangedObject = handle;
    const VectorObject* o = canvas().objects().byHandle(handle);
    if (!o)
        return;
    FlagScope lock(PanelsLocked);
    UndoJournal::Suppress quiet(m_context.journal);
    fillPagesFrom(*o);
    emit panelsChanged();
}

void DrawingEditor::mouseDown(QPointF pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    if (!hasFrame())
        return;
    PanelsLocked = true;
    updatePointText(pos);
    if (button == Qt::MiddleButton && m_tool == Tool::Zoom) {
        chooseTool(Tool::Zoom);
        return;
    }
    if (button != Qt::LeftButton)
        return;
    const QPoint p = pixelAt(pos);
    m_pressPos = pos;
    m_strokeChanged = false;

    switch (m_tool) {
    case Tool::Eraser:
        m_area.clear();
        m_drag = Drag::Eraser;
        m_lastStamp = p;
        eraserStamp(p);
        return;
    case Tool::Fill:
        m_drag = Drag::Fill;
        if (floodFill(canvas(), p, colours.fillColour, OptionRange::FillTolerance.clamp(fill.tolerance)) > 0) {
            m_strokeChanged = true;
            emit m_context.document.canvasChanged();
        }
        return;
    case Tool::Spray:
        m_drag = Drag::Spray;
        sprayPosition = p;
        if (spray.progressive)
            m_sprayTimer.start();
        else
            sprayDab(p);
        return;
    case Tool::Zoom:
    case Tool::FreeHand:
        return; // the view zooms and scrolls
    case Tool::Effects:
        m_area.clear();
        m_drag = Drag::AreaRect;
        m_pending = {pos, pos};
        emit canvasRepaint();
        return;
    case Tool::Select: {
        VectorObjectList& objects = canvas().objects();
        if (FloatingPiece >= 0) {
            VectorObject* piece = objects.byHandle(FloatingPiece);
            if (!piece) {
                FloatingPiece = -1;
            } else {
                int handle = -1, grip = -1;
                if (gripAt(pos, handle, grip) && handle == FloatingPiece) {
                    m_drag = Drag::Resize;
                    m_dragHandle = handle;
                    m_grip = grip;
                    return;
                }
                const QRect r = piece->rect.normalized();
                const int outX = p.x() < r.left() ? r.left() - p.x() : p.x() > r.right() ? p.x() - r.right() : 0;
                const int outY = p.y() < r.top() ? r.top() - p.y() : p.y() > r.bottom() ? p.y() - r.bottom() : 0;
                if (std::max(outX, outY) == 0) {
                    m_drag = Drag::MoveObjects;
                    m_dragHandle = FloatingPiece;
                    m_moveStart = {{FloatingPiece, piece->rect}};
                    return;
                }
                if (std::max(outX, outY) <= kFloatingPieceMargin)
                    return;
                dropFloatingPiece();
                chooseTool(Tool::Select);
            }
        }
        if (FloatingPiece < 0 && m_area.contains(p)) {
            FloatingPiece = liftFloatingPiece(canvas(), m_area, background());
            m_area.clear();
            objects.selectAll(false);
            if (VectorObject* piece = objects.byHandle(FloatingPiece)) {
                piece->selected = true;
                m_drag = Drag::MoveObjects;
                m_dragHandle = FloatingPiece;
                m_moveStart = {{FloatingPiece, piece->rect}};
            }
            m_interaction = Interaction::ObjectSelection;
            emit m_context.document.canvasChanged();
            emit canvasRepaint();
            return;
        }
        switch (selectionShape) {
        case SelectionShape::Rectangle:
        case SelectionShape::Ellipse:
            m_area.clear();
            m_drag = selectionShape == SelectionShape::Rectangle ? Drag::AreaRect : Drag::AreaEllipse;
            m_pending = {pos, pos};
            break;
        case SelectionShape::Polygon:
            if (!m_pendingPolygon) {
                m_area.clear();
                m_pendingPolygon = true;
                m_pending = {pos, pos};
            } else {
                m_pending.last() = pos;
                m_pending.append(pos);
            }
            break;
        case SelectionShape::Lasso:
            m_area.clear();
            m_drag = Drag::Lasso;
            m_pending = {pos};
            break;
        case SelectionShape::MagicWand:
            m_area.selectMagicWand(canvas().bitmap(), p, OptionRange::FillTolerance.clamp(fill.tolerance));
            break;
        }
        emit canvasRepaint();
        return;
    }
    default:
        break;
    }

    // Vector tools and object selection.
    if (m_pendingPolyline) {
        m_pending.last() = pos;
        m_pending.append(pos);
        emit canvasRepaint();
        return;
    }
    VectorObjectList& objects = canvas().objects();
    int handle = -1, grip = -1;
    if (gripAt(pos, handle, grip)) {
        m_drag = Drag::Resize;
        m_dragHandle = handle;
        m_grip = grip;
        return;
    }
    const int index = objects.topmostAt(pos, m_gripReach);
    if (index >= 0) {
        VectorObject& o = objects.at(index);
        if (modifiers & Qt::ShiftModifier) {
            o.selected = !o.selected;
        } else if (!o.selected) {
            objects.selectAll(false);
            o.selected = true;
        }
        objectsSelected();
        if (o.selected && o.flags.movable) {
            m_drag = Drag::MoveObjects;
            m_dragHandle = o.handle;
            m_moveStart.clear();
            for (int i = 0; i < objects.count(); ++i)
                if (objects.at(i).selected && objects.at(i).flags.movable)
                    m_moveStart.append({objects.at(i).handle, objects.at(i).rect});
        }
        emit canvasRepaint();
        return;
    }
    if (!(modifiers & Qt::ShiftModifier))
        objects.selectAll(false);
    if (m_tool == Tool::Cursor) {
        m_area.clear();
        m_drag = Drag::AreaRect;
        m_pending = {pos, pos};
        emit canvasRepaint();
        return;
    }
    if (m_tool == Tool::Polyline) {
        PolylineArmed = false;
        m_pendingPolyline = true;
        m_pending = {pos, pos};
        m_interaction = Interaction::DrawPolyline;
        emit canvasRepaint();
        return;
    }
    startNewObject(pos);
}

void DrawingEditor::mouseMove(QPointF pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    if (!hasFrame())
        return;
    updatePointText(pos);
    const QPoint p = pixelAt(pos);
    VectorObjectList& objects = canvas().objects();
    switch (m_drag) {
    case Drag::None:
        if (m_pendingPolyline || m_pendingPolygon) {
            m_pending.last() = pos;
            emit canvasRepaint();
        }
        return;
    case Drag::Fill:
        return;
    case Drag::Eraser:
        if (p != m_lastStamp)
            eraserStamp(p);
        return;
    case Drag::Spray:
        sprayPosition = p;
        if (spray.progressive) {
            if (!m_sprayTimer.isActive())
                m_sprayTimer.start();
        } else {
            sprayDab(p);
        }
        return;
    case Drag::NewObject: {
        VectorObject* o = objects.byHandle(m_dragHandle);
        if (!o)
            return;
        const QPoint s = nearestCorner(m_pressPos);
        QPoint e = nearestCorner(pos);
        const bool figure = o->kind == ObjectKind::Box || o->kind == ObjectKind::RoundedBox || o->kind == ObjectKind::Ellipse;
        if (figure && (modifiers & Qt::ControlModifier)) {
            const int dx = e.x() - s.x(), dy = e.y() - s.y();
            const int side = std::max(std::abs(dx), std::abs(dy));
            e = s + QPoint(dx < 0 ? -side : side, dy < 0 ? -side : side);
        }
        if (o->kind == ObjectKind::Line)
            o->rect = {s.x(), s.y(), e.x(), e.y()};
        else
            o->rect = {std::min(s.x(), e.x()), std::min(s.y(), e.y()), std::max(s.x(), e.x()), std::max(s.y(), e.y())};
        emit canvasRepaint();
        return;
    }
    case Drag::Pen: {
        VectorObject* o = objects.byHandle(m_dragHandle);
        if (!o || (!o->points.isEmpty() && o->points.last() == p))
            return;
        o->points.append(p);
        o->rect = o->baseRect = boundsOf(o->points);
        emit canvasRepaint();
        return;
    }
    case Drag::MoveObjects: {
        const QPoint delta = nearestCorner(pos - m_pressPos);
        if (delta.isNull() && !ObjectChanged)
            return;
        for (const auto& [handle, start] : m_moveStart) {
            if (VectorObject* o = objects.byHandle(handle))
                o->rect = start.translated(delta.x(), delta.y());
        }
        objectMovedOrResized(m_dragHandle);
        emit canvasRepaint();
        return;
    }
    case Drag::Resize:
        if (VectorObject* o = objects.byHandle(m_dragHandle)) {
            m_growingTextBoxes.remove(m_dragHandle);
            resizeByGrip(*o, m_grip, pos);
            objectMovedOrResized(m_dragHandle);
            emit canvasRepaint();
        }
        return;
    case Drag::AreaRect:
    case Drag::AreaEllipse:
        m_pending.last() = pos;
        emit canvasRepaint();
        return;
    case Drag::Lasso:
        m_pending.append(pos);
        emit canvasRepaint();
        return;
    }
    Q_UNUSED(buttons);
}

void DrawingEditor::finishAreaDrag(QPointF pos)
{
    const QSize size = pictureSize();
    if (m_drag == Drag::Lasso) {
        m_pending.append(pos);
        m_area.selectPolygon(m_pending.toPolygon(), size);
    } else {
        const QRect r = QRect(pixelAt(m_pressPos), pixelAt(pos)).normalized();
        if (pixelAt(m_pressPos) == pixelAt(pos))
            m_area.clear(); // a click only clears the selection
        else if (m_drag == Drag::AreaEllipse)
            m_area.selectEllipse(r, size);
        else
            m_area.selectRect(r, size);
    }
    m_pending.clear();
}

void DrawingEditor::mouseUp(QPointF pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    Q_UNUSED(button);
    Q_UNUSED(modifiers);
    if (!hasFrame()) {
        m_drag = Drag::None;
        return;
    }
    updatePointText(pos);
    if ((m_tool == Tool::Eraser && eraser.shape == int(EraserShape::Scatter)) || (m_tool == Tool::Spray && !spray.progressive))
        sprayPointList.clear();
    m_sprayTimer.stop();
    if (isRasterStrokeTool(m_tool) && m_strokeChanged) {
        // The layer still holds the picture as it was before the stroke.
        recordStep();
        commitCanvas();
    }
    m_strokeChanged = false;

    const Drag drag = m_drag;
    switch (drag) {
    case Drag::NewObject:
    case Drag::Pen:
        m_drag = Drag::None;
        finishNewObject();
        break;
    case Drag::AreaRect:
    case Drag::AreaEllipse:
    case Drag::Lasso:
        finishAreaDrag(pos);
        break;
    default:
        break;
    }
    m_drag = Drag::None;

    if (ObjectChanged) {
        recordStep();
        if (VectorObject* o = canvas().objects().byHandle(ChangedObject)) {
            UndoJournal::Suppress quiet(m_context.journal);
            fillPagesFrom(*o);
            applyForKind(o->kind, ApplyTo::NextOnly);
        }
        commitCanvas();
        ObjectChanged = false;
        emit panelsChanged();
    }
    emit canvasRepaint();
}

void DrawingEditor::doubleClick(QPointF pos)
{
    if (!hasFrame())
        return;
    if (m_pendingPolyline) {
        m_pending.last() = pos;
        finishPolyline();
    } else if (m_pendingPolygon) {
        m_pendingPolygon = false;
        m_pending.last() = pos;
        m_area.selectPolygon(m_pending.toPolygon(), pictureSize());
        m_pending.clear();
        emit canvasRepaint();
    }
}

bool DrawingEditor::keyDelete()
{
    if (!hasFrame())
        return false;
    const int current = m_context.document.currentIndex();
    if (m_tool == Tool::Select) {
        if (FloatingPiece < 0) {
            if (m_area.isEmpty())
                return false;
            commitCanvas();
            m_context.journal.AddUndoStep(current, UndoOp::FramePicture, 1);
            clearSelectedArea(canvas(), m_area, background());
            m_area.clear();
        } else {
            commitCanvas();
            m_context.journal.AddUndoStep(current, UndoOp::FramePicture, 1);
            const int index = canvas().objects().indexOfHandle(FloatingPiece);
            if (index >= 0)
                canvas().objects().take(index);
            FloatingPiece = -1;
        }
        commitCanvas();
        emit m_context.document.canvasChanged();
        emit canvasRepaint();
        return true;
    }
    if (canvas().objects().selectedCount() == 0)
        return false;
    deleteSelectedObjects();
    return true;
}

} // namespace tessaly
