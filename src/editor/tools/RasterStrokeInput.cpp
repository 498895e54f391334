// Eraser, spray and fill strokes on the canvas.
#include "editor/tools/RasterStrokeInput.h"

#include "document/AnimationDocument.h"
#include "editor/tools/DrawingEditor.h"
#include "editor/tools/DrawingEditorDetail.h"

#include <QTimer>

namespace tessaly {

using namespace drawing_editor_detail;

// Paints eraser, spray and fill strokes straight onto the canvas and turns each stroke into one
// undo step. A press picks the action from the current tool and stores it as the drag, which move
// then follows. The paint routines return how many pixels they wrote, and painted marks the stroke
// as changed only if that is above zero. On release a changed stroke records its step first and
// commits the canvas afterwards, since the layer keeps the earlier picture until that commit.
void RasterStrokeInput::painted(int pixels)
{
    if (pixels <= 0)
        return;
    state().strokeChanged = true;
    document().canvasEdited();
}

void RasterStrokeInput::press(QPointF pos, Qt::KeyboardModifiers modifiers)
{
    Q_UNUSED(modifiers);
    DrawingState& s = state();
    const QPoint p = pixelAt(pos);
    switch (tool()) {
    case Tool::Eraser:
        area().clear();
        s.drag = Drag::Eraser;
        // Setting the last position to the press point makes eraserStamp place a single stamp
        // instead of joining up with the previous stroke.
        s.lastStamp = p;
        eraserStamp(p);
        break;
    case Tool::Fill:
        // The fill happens once, at the press; the drag value only makes later moves do nothing.
        s.drag = Drag::Fill;
        painted(floodFill(canvas(), p, editor().colours().fillColour,
                          OptionRange::FillTolerance.clamp(editor().fill().tolerance)));
        break;
    case Tool::Spray:
        s.drag = Drag::Spray;
        s.sprayPosition = p;
        // The progressive spray paints nothing at the press itself: its dots come from the timer
        // through sprayTick. The plain spray paints a full dab at once.
        if (editor().spray().progressive)
            sprayTimer().start();
        else
            sprayDab(p);
        break;
    default:
        break;
    }
}

void RasterStrokeInput::move(QPointF pos, Qt::KeyboardModifiers modifiers)
{
    DrawingState& s = state();
    const QPoint p = pixelAt(pos);
    switch (s.drag) {
    case Drag::Eraser:
        if (p != s.lastStamp)
            eraserStamp(p);
        return;
    case Drag::Spray:
        if (!editor().spray().progressive) {
            // Dabs along the way, as the eraser stamps: a fast stroke leaves
            // a trail rather than separate dabs.
            painted(spraySegment(canvas(), s.sprayPosition, p, OptionRange::SprayRadius.clamp(editor().spray().radius),
                                 editor().colours().sprayColour, random()));
        } else if (!sprayTimer().isActive()) {
            sprayTimer().start();
        }
        s.sprayPosition = p;
        return;
    case Drag::Fill:
        return;
    default:
        ToolInput::move(pos, modifiers);
    }
}

void RasterStrokeInput::release(QPointF pos)
{
    Q_UNUSED(pos);
    DrawingState& s = state();
    if ((tool() == Tool::Eraser && editor().eraser().shape == int(EraserShape::Scatter))
        || (tool() == Tool::Spray && !editor().spray().progressive))
        s.sprayPointList.clear();
    if (s.strokeChanged) {
        // The layer still holds the picture as it was before the stroke.
        recordStep();
        commitCanvas();
    }
}

void RasterStrokeInput::eraserStamp(QPoint at)
{
    // Mouse moves arrive far apart on a fast stroke: the stamps join the
    // previous position to this one, as the pen joins its points.
    DrawingState& s = state();
    const int radius = OptionRange::EraserRadius.clamp(editor().eraser().radius);
    const EraserShape shape = EraserShape(editor().eraser().shape);
    // eraseSegment leaves out its starting point, which the previous call has stamped, and would
    // erase nothing for equal points, hence the separate case.
    painted(at == s.lastStamp ? eraseStamp(canvas(), at, radius, shape, background(), random())
                              : eraseSegment(canvas(), s.lastStamp, at, radius, shape, background(), random()));
    s.lastStamp = at;
}

void RasterStrokeInput::sprayDab(QPoint at)
{
    const QList<QPoint> offsets = sprayOffsets(OptionRange::SprayRadius.clamp(editor().spray().radius), random());
    QList<int>& points = state().sprayPointList;
    // The list holds the latest dab only, flattened: offsets (2, -1) and (0, 3) become 2, -1, 0,
    // 3.
    points.clear();
    for (const QPoint& o : offsets)
        points << o.x() << o.y();
    painted(paintSprayPoints(canvas(), at, offsets, editor().colours().sprayColour));
}

// Uses the position stored by press and move, so a resting pointer keeps spraying. The tick stops
// its own timer once the frame is gone or the drag is no longer a spray.
void RasterStrokeInput::sprayTick()
{
    if (!hasFrame() || state().drag != Drag::Spray) {
        sprayTimer().stop();
        return;
    }
    // A sprayed dot is opaque like a dab's, or it would vanish on an erased spot.
    const QPoint offset = sprayOffset(OptionRange::SprayRadius.clamp(editor().spray().radius), random());
    painted(paintSprayPoints(canvas(), state().sprayPosition, {offset}, editor().colours().sprayColour));
}

} // namespace tessaly
