// Canvas input and overlay for the drawing tools.
#include "editor/ui/DrawingCanvasTool.h"

#include "document/AnimationDocument.h"
#include "editor/tools/DrawingEditor.h"
#include "editor/ui/EditorStatusBar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace tessaly {

// Translates canvas events into DrawingEditor calls and draws the editor's state back over the
// picture. The hand and zoom tools are handled here against the display, while other presses go on
// to the editor, followed by a status refresh and a viewport repaint. A hand drag spans press,
// move and release through m_scrolling, and the editor hears nothing of it. Painting also tells
// the editor how large its grips are at the current zoom.
DrawingCanvasTool::DrawingCanvasTool(DrawingEditor& editor)
    : m_editor(editor)
{
}

void DrawingCanvasTool::showStatus()
{
    // The status bar is optional: the pointer stays null until setStatusBar is called.
    if (!m_status)
        return;
    m_status->showPoint(m_editor.pointText());
    m_status->showSelectionSize(m_editor.selectionText());
}

Qt::CursorShape DrawingCanvasTool::cursorAt(QPointF pos) const
{
    const Tool tool = m_editor.tool();
    if (tool == Tool::FreeHand)
        return m_scrolling ? Qt::ClosedHandCursor : Qt::OpenHandCursor;
    // Grips are tested before objects, so a grip lying on top of an object shows the resize
    // cursor. Select joins this branch only while a floating piece exists, that is at an index of
    // 0 or more.
    if (isVectorTool(tool) || (tool == Tool::Select && m_editor.state().FloatingPiece >= 0)) {
        for (const QRectF& grip : m_editor.gripRects())
            if (grip.contains(pos))
                return Qt::SizeFDiagCursor;
        // Over an object a press selects or moves it instead of drawing.
        if (m_editor.overObject(pos))
            return Qt::SizeAllCursor;
    }
    const QByteArray name = m_editor.cursorName();
    if (name == "TEXT")
        return Qt::IBeamCursor;
    if (name == "FILL" || name == "SPRAY" || name == "ERASER")
        return Qt::PointingHandCursor;
    if (name.isEmpty())
        return Qt::ArrowCursor;
    return Qt::CrossCursor;
}

void DrawingCanvasTool::mousePress(AnimationDisplay& display, QMouseEvent& event, QPointF pos)
{
    // Without the focus, a later Delete key would go to some other widget.
    display.setFocus(Qt::MouseFocusReason);
    const Tool tool = m_editor.tool();
    if (tool == Tool::FreeHand && event.button() == Qt::LeftButton) {
        m_scrolling = true;
        m_scrollFrom = event.position().toPoint();
        display.viewport()->setCursor(Qt::ClosedHandCursor);
        return;
    }
    if (tool == Tool::Zoom && event.button() != Qt::MiddleButton) {
        const double factor = event.button() == Qt::RightButton ? 0.5 : 2.0;
        // Left doubles and right halves, within 1 to 500 percent: 300 doubled is 600 and becomes
        // 500, 1.5 halved is 0.75 and becomes 1.
        display.requestZoom(std::clamp(display.zoomPercent() * factor, 1.0, 500.0));
        return;
    }
    m_editor.mouseDown(pos, event.button(), event.modifiers());
    showStatus();
    display.viewport()->update();
}

void DrawingCanvasTool::mouseMove(AnimationDisplay& display, QMouseEvent& event, QPointF pos)
{
    if (m_scrolling) {
        const QPoint delta = event.position().toPoint() - m_scrollFrom;
        // The start point moves along, so each delta covers just the step since the last event. A
        // move 10 pixels to the right lowers the horizontal value by 10, and the picture follows
        // the hand.
        m_scrollFrom = event.position().toPoint();
        display.horizontalScrollBar()->setValue(display.horizontalScrollBar()->value() - delta.x());
        display.verticalScrollBar()->setValue(display.verticalScrollBar()->value() - delta.y());
        return;
    }
    m_editor.mouseMove(pos, event.buttons(), event.modifiers());
    // During a drag the cursor stays as it was, even when the mouse crosses grips or other
    // objects.
    if (!m_editor.dragging())
        display.viewport()->setCursor(cursorAt(pos));
    showStatus();
    display.viewport()->update();
}

void DrawingCanvasTool::mouseRelease(AnimationDisplay& display, QMouseEvent& event, QPointF pos)
{
    // The release of any button ends the scroll, whichever tool is chosen by then.
    if (m_scrolling) {
        m_scrolling = false;
        display.viewport()->setCursor(Qt::OpenHandCursor);
        return;
    }
    m_editor.mouseUp(pos, event.button(), event.modifiers());
    showStatus();
    display.viewport()->update();
}

void DrawingCanvasTool::mouseDoubleClick(AnimationDisplay& display, QMouseEvent& event, QPointF pos)
{
    if (event.button() != Qt::LeftButton)
        return;
    m_editor.doubleClick(pos);
    showStatus();
    display.viewport()->update();
}

bool DrawingCanvasTool::keyPress(AnimationDisplay& display, QKeyEvent& event)
{
    // False reports the key as unused; for Delete the editor decides whether there was something
    // to delete.
    if (event.key() != Qt::Key_Delete)
        return false;
    const bool used = m_editor.keyDelete();
    showStatus();
    display.viewport()->update();
    return used;
}

void DrawingCanvasTool::enter(AnimationDisplay&)
{
    m_editor.mouseEntered();
}

void DrawingCanvasTool::leave(AnimationDisplay&)
{
    // Just the point text is cleared; the selection size still holds with the mouse outside.
    m_editor.mouseLeft();
    if (m_status)
        m_status->showPoint(QString());
}

void DrawingCanvasTool::paintOverlay(AnimationDisplay& display, QPainter& painter, double zoom)
{
    Q_UNUSED(display);
    // The painter works in picture units, so one screen pixel is 0.25 at zoom 4. The floor of 0.01
    // keeps the division finite at zoom 0.
    const double onePixel = 1.0 / std::max(zoom, 0.01);
    painter.setRenderHint(QPainter::Antialiasing, false);

    const AreaSelection& area = m_editor.areaSelection();
    if (!area.isEmpty()) {
        // Tint the selected pixels; the mask changes rarely, so the tint is kept.
        if (area.mask().cacheKey() != m_areaTintSerial) {
            m_areaTint = QImage(area.mask().size(), QImage::Format_ARGB32_Premultiplied);
            m_areaTint.fill(Qt::transparent);
            for (int y = 0; y < m_areaTint.height(); ++y) {
                const uchar* m = area.mask().constScanLine(y);
                // The format wants colours already multiplied by their alpha: 40, 90, 220 at alpha
                // 70 is stored as about 11, 25, 60.
                auto* out = reinterpret_cast<QRgb*>(m_areaTint.scanLine(y));
                for (int x = 0; x < m_areaTint.width(); ++x)
                    if (m[x])
                        out[x] = qPremultiply(qRgba(40, 90, 220, 70));
            }
            m_areaTintSerial = area.mask().cacheKey();
        }
        painter.drawImage(0, 0, m_areaTint);
        QPen dashed(Qt::black, onePixel, Qt::DashLine);
        painter.setPen(dashed);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(area.boundingRect()).adjusted(0, 0, 1, 1));
    }

    const QPolygonF pending = m_editor.pendingPoints();
    if (pending.size() >= 2) {
        painter.setPen(QPen(Qt::black, onePixel, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        // Two points in mid-drag are opposite corners for these three tools; in every other case
        // the points are joined as an open line.
        const bool rubberBox = pending.size() == 2 && m_editor.dragging()
                               && (m_editor.tool() == Tool::Select || m_editor.tool() == Tool::Cursor
                                   || m_editor.tool() == Tool::Effects);
        if (rubberBox) {
            const QRectF box = QRectF(pending[0], pending[1]).normalized();
            if (m_editor.tool() == Tool::Select && m_editor.selectionShape() == SelectionShape::Ellipse)
                painter.drawEllipse(box);
            else
                painter.drawRect(box);
        } else {
            painter.drawPolyline(pending);
        }
    }

    painter.setPen(QPen(Qt::black, onePixel));
    painter.setBrush(Qt::white);
    // Grips keep their screen size whatever the zoom.
    m_editor.setGripReach(4.0 * onePixel);
    // The reach set above is 4 screen pixels in picture units, 2.0 at zoom 2. It has to be set
    // before the rectangles are read, and cursorAt tests against the same gripRects.
    for (const QRectF& grip : m_editor.gripRects())
        painter.drawRect(grip);
}

} // namespace tessaly
