// Small helpers shared by the drawing editor's source files and its input handlers.
#pragma once

#include "editor/tools/DrawingEditor.h"

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <algorithm>
#include <cmath>

namespace tessaly::drawing_editor_detail {

// Sets a flag for its lifetime and restores the value it had.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : m_flag(flag), m_previous(flag) { m_flag = true; }
    ~FlagScope() { m_flag = m_previous; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
    bool m_previous;
};

inline QPoint pixelAt(QPointF pos) { return QPoint(int(std::floor(pos.x())), int(std::floor(pos.y()))); }
inline QPoint nearestCorner(QPointF pos) { return QPoint(int(std::lround(pos.x())), int(std::lround(pos.y()))); }

// Slider position whose shown value is the object's transparency.
inline int sliderForTransparency(int value)
{
    return OptionRange::Transparency.clamp((std::clamp(value, 0, 255) * 80 + 203) / 204);
}

inline ObjectKind kindForTool(Tool tool)
{
    switch (tool) {
    case Tool::Rectangle: return ObjectKind::Box;
    case Tool::RoundRect: return ObjectKind::RoundedBox;
    case Tool::Ellipse: return ObjectKind::Ellipse;
    case Tool::Line: return ObjectKind::Line;
    case Tool::Text: return ObjectKind::Text;
    default: return ObjectKind::Polyline;
    }
}

inline Interaction drawInteraction(Tool tool)
{
    switch (tool) {
    case Tool::Rectangle: return Interaction::DrawBox;
    case Tool::RoundRect: return Interaction::DrawRoundBox;
    case Tool::Ellipse: return Interaction::DrawEllipse;
    case Tool::Line: return Interaction::DrawLine;
    case Tool::Text: return Interaction::DrawText;
    default: return Interaction::DrawPolyline;
    }
}

inline ObjectRect boundsOf(const QList<QPoint>& points)
{
    int l = points[0].x(), t = points[0].y(), r = l, b = t;
    for (const QPoint& p : points) {
        l = std::min(l, p.x());
        t = std::min(t, p.y());
        r = std::max(r, p.x());
        b = std::max(b, p.y());
    }
    return {l, t, r + 1, b + 1};
}

// Where the grips of a selected object sit: the two ends of a line, else the
// corners and edge middles of the box, clockwise from the top left.
inline QList<QPointF> gripPoints(const VectorObject& o)
{
    if (o.kind == ObjectKind::Line)
        return {QPointF(o.rect.left, o.rect.top), QPointF(o.rect.right, o.rect.bottom)};
    const QRectF b(o.rect.normalized());
    const double cx = b.center().x(), cy = b.center().y();
    return {b.topLeft(), {cx, b.top()}, b.topRight(), {b.right(), cy},
            b.bottomRight(), {cx, b.bottom()}, b.bottomLeft(), {b.left(), cy}};
}

} // namespace tessaly::drawing_editor_detail
