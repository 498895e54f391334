// The canvas tool of the Editor page: passes mouse and key input on the
// canvas to the DrawingEditor, zooms and scrolls the view for the zoom and
// hand tools, sets the cursor, and draws the grips, rubber bands and the area
// selection over the picture.
#pragma once

#include "editor/ui/AnimationDisplay.h"

#include <QImage>
#include <QPoint>

namespace tessaly {

class DrawingEditor;
class EditorStatusBar;

class DrawingCanvasTool : public CanvasTool {
public:
    explicit DrawingCanvasTool(DrawingEditor& editor);

    // The panels that show the point under the mouse and the selection size.
    void setStatusBar(EditorStatusBar* statusBar) { m_status = statusBar; }

    void mousePress(AnimationDisplay& display, QMouseEvent& event, QPointF bitmapPos) override;
    void mouseMove(AnimationDisplay& display, QMouseEvent& event, QPointF bitmapPos) override;
    void mouseRelease(AnimationDisplay& display, QMouseEvent& event, QPointF bitmapPos) override;
    void mouseDoubleClick(AnimationDisplay& display, QMouseEvent& event, QPointF bitmapPos) override;
    bool keyPress(AnimationDisplay& display, QKeyEvent& event) override;
    void enter(AnimationDisplay& display) override;
    void leave(AnimationDisplay& display) override;
    void paintOverlay(AnimationDisplay& display, QPainter& painter, double zoom) override;

    // The cursor for the tool at this picture position.
    Qt::CursorShape cursorAt(QPointF bitmapPos) const;

private:
    void showStatus();

    DrawingEditor& m_editor;
    EditorStatusBar* m_status = nullptr;
    QPoint m_scrollFrom;
    bool m_scrolling = false;
    QImage m_areaTint;          // the area selection as a translucent overlay
    qint64 m_areaTintSerial = -1;
};

} // namespace tessaly
