// The editing canvas: shows the current frame's layer (bitmap with a checker
// behind its transparent colour, vector objects on top) at the zoom of the
// playback bar, with scroll bars when it is larger than the view and centred
// when smaller. Under the frame it can show the frames before it as they play
// (dimmed, from a FrameComposer), so see-through parts show what the frame is
// drawn over. While the animation plays it shows the player's picture
// instead. Mouse input goes to the active CanvasTool.
#pragma once

#include <QAbstractScrollArea>
#include <QBrush>
#include <QImage>
#include <QPointF>

class QKeyEvent;
class QMouseEvent;
class QPainter;

namespace tessaly {

class AnimationDocument;
class AnimationDisplay;
class FrameComposer;
class PlaybackController;

// A drawing tool working on the canvas. Positions are in bitmap pixels
// (fractional at high zoom). The display never owns its tool.
class CanvasTool {
public:
    virtual ~CanvasTool() = default;
    virtual void mousePress(AnimationDisplay& display, QMouseEvent& event, QPointF bitmapPos) {}
    virtual void mouseMove(AnimationDisplay& display, QMouseEvent& event, QPointF bitmapPos) {}
    virtual void mouseRelease(AnimationDisplay& display, QMouseEvent& event, QPointF bitmapPos) {}
    virtual void mouseDoubleClick(AnimationDisplay& display, QMouseEvent& event, QPointF bitmapPos) {}
    // Returns whether the key was used.
    virtual bool keyPress(AnimationDisplay& display, QKeyEvent& event) { return false; }
    virtual void enter(AnimationDisplay& display) {}
    virtual void leave(AnimationDisplay& display) {}
    // Draws over the picture and its objects; the painter is in bitmap
    // coordinates, `zoom` tells how large one bitmap pixel is on screen.
    virtual void paintOverlay(AnimationDisplay& display, QPainter& painter, double zoom) {}
};

class AnimationDisplay : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit AnimationDisplay(AnimationDocument& document, QWidget* parent = nullptr);

    // How strongly the frames before show through see-through pixels.
    static constexpr double kFramesBeforeOpacity = 0.5;

    // Where the frames before come from; nullptr shows none.
    void setFrameComposer(FrameComposer* composer);
    // Draws the frames before under the frame; only the view changes.
    void setShowFramesBefore(bool show);
    bool showsFramesBefore() const { return m_showFramesBefore; }
    // The picture drawn under the current frame, or null when none is.
    QImage framesBefore() const;

    // While the controller plays, its picture replaces the canvas.
    void setPlaybackController(PlaybackController* controller);
    bool showsPlayer() const;

    double zoomPercent() const { return m_zoom * 100.0; }
    void setZoomPercent(double percent);
    // A tool asks for another zoom: the zoom controls take it when they are
    // connected, otherwise the view zooms itself.
    void requestZoom(double percent);

    // nullptr: mouse input does nothing.
    void setTool(CanvasTool* tool);
    CanvasTool* tool() const { return m_tool; }

    // Where the picture lies in viewport coordinates.
    QRect imageRect() const;
    QPointF mapToBitmap(const QPointF& viewportPos) const;
    QPoint mapFromBitmap(const QPointF& bitmapPos) const;

    QSize sizeHint() const override;

signals:
    void zoomRequested(double percent);

public slots:
    // Re-reads the canvas (its bitmap, transparent colour and objects).
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QSize pictureSize() const;
    QSize zoomedSize() const;
    void updateScrollBars();
    const QImage& canvasImage();
    bool toolTakesInput() const;

    AnimationDocument& m_document;
    PlaybackController* m_player = nullptr;
    FrameComposer* m_composer = nullptr;
    bool m_showFramesBefore = true;
    CanvasTool* m_tool = nullptr;
    double m_zoom = 1.0;
    QImage m_canvasImage; // the canvas's displayImage(), made again after each change
    bool m_canvasStale = true;
    QImage m_playerImage;
    QBrush m_checker;
};

} // namespace tessaly
