// Painting, zoom and scrolling of the canvas.
#include "editor/ui/AnimationDisplay.h"

#include "document/AnimationDocument.h"
#include "document/FrameComposer.h"
#include "editor/PlaybackController.h"
#include "editor/ui/CheckerBrush.h"

#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <cmath>

namespace tessaly {

// Shows the document's canvas, or the picture of a running player, in a scrolling viewport and
// passes input to the current tool in picture coordinates. Geometry builds up in steps:
// pictureSize picks the source, zoomedSize scales it and imageRect centres or scrolls it; painting
// and both mapping functions start from that rectangle. A canvas change only marks the cached
// image stale, and the next paint renders it through canvasImage. Whatever changes the picture
// size or the zoom has to call updateScrollBars, because imageRect reads the bars' values.
AnimationDisplay::AnimationDisplay(AnimationDocument& document, QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_document(document)
    , m_checker(checkerBrush(kCheckerSquare))
{
    setObjectName(QStringLiteral("AnimationDisplay"));
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves with no button down would not reach the tool.
    viewport()->setMouseTracking(true);
    setBackgroundRole(QPalette::Dark);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    connect(&document, &AnimationDocument::canvasChanged, this, &AnimationDisplay::refresh);
    updateScrollBars();
}

void AnimationDisplay::setPlaybackController(PlaybackController* controller)
{
    // Removes every connection from the old controller to this view, the lambdas included, so it
    // can no longer replace the picture; setting the same controller twice does not double them.
    if (m_player)
        disconnect(m_player, nullptr, this, nullptr);
    m_player = controller;
    m_playerImage = QImage();
    if (m_player) {
        connect(m_player, &PlaybackController::frameShown, this, [this](int, const QImage& picture) {
            // The scroll range depends on the size alone. The first frame after a null image
            // counts as a resize, which moves the geometry from the canvas to the player.
            const bool resized = picture.size() != m_playerImage.size();
            m_playerImage = picture;
            if (resized)
                updateScrollBars();
            viewport()->update();
        });
        connect(m_player, &PlaybackController::playingChanged, this, [this](bool playing) {
            // Dropping the picture hands the view back to the canvas, whose size the scroll bars
            // then follow.
            if (!playing)
                m_playerImage = QImage();
            updateScrollBars();
            viewport()->update();
        });
        // A controller that is already playing announced its start before these connections
        // existed, so its picture is fetched here.
        if (m_player->isPlaying())
            m_playerImage = m_player->picture();
    }
    updateScrollBars();
    viewport()->update();
}

void AnimationDisplay::setFrameComposer(FrameComposer* composer)
{
    if (m_composer)
        disconnect(m_composer, nullptr, this, nullptr);
    m_composer = composer;
    if (m_composer)
        connect(m_composer, &FrameComposer::invalidated, this, [this](int first) {
            // Only earlier frames lie behind the current one: with index 4 shown, a value of 3
            // repaints and 4 does not.
            if (m_showFramesBefore && first < m_document.currentIndex())
                viewport()->update();
        });
    viewport()->update();
}

void AnimationDisplay::setShowFramesBefore(bool show)
{
    if (show == m_showFramesBefore)
        return;
    m_showFramesBefore = show;
    viewport()->update();
}

QImage AnimationDisplay::framesBefore() const
{
    const int current = m_document.currentIndex();
    // The first frame has nothing before it, and an index outside the document is refused too. The
    // null image tells paintEvent to draw no backdrop.
    if (!m_showFramesBefore || !m_composer || current <= 0 || current >= m_document.frameCount())
        return {};
    return m_composer->backdrop(current);
}

bool AnimationDisplay::showsPlayer() const
{
    // Until a playing controller has delivered a picture, the canvas stays on view.
    return m_player && m_player->isPlaying() && !m_playerImage.isNull();
}

void AnimationDisplay::setZoomPercent(double percent)
{
    // The floor of 1 % keeps the zoom above zero, as mapToBitmap divides by it.
    const double zoom = std::max(0.01, percent / 100.0);
    if (zoom == m_zoom)
        return;
    // Keep the bitmap point at the centre of the view where it was.
    const QPoint centre = viewport()->rect().center();
    // Has to be taken before m_zoom changes, since the mapping uses it.
    const QPointF anchor = mapToBitmap(centre);
    m_zoom = zoom;
    LayerDisplaySettings settings = m_document.canvas().displaySettings();
    settings.zoom = zoom;
    m_document.canvas().setDisplaySettings(settings);
    // The new range must be in place before the values are set, or the bars would clamp them to
    // the old one.
    updateScrollBars();
    const QPoint moved = mapFromBitmap(anchor) - centre;
    // Scrolls by the distance the anchor moved. With the centre at x = 200, an 800 pixel wide
    // picture and no scrolling, going from 100 % to 200 % puts picture x 200 at 400, so the bar
    // moves by 200.
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + moved.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() + moved.y());
    viewport()->update();
}

void AnimationDisplay::requestZoom(double percent)
{
    // A listener to the signal decides about the zoom; with none connected the view applies it
    // itself.
    if (isSignalConnected(QMetaMethod::fromSignal(&AnimationDisplay::zoomRequested)))
        emit zoomRequested(percent);
    else
        setZoomPercent(percent);
}

void AnimationDisplay::refresh()
{
    // Rendering waits for the next use of canvasImage, so several changes between two paints cost
    // one rendering.
    m_canvasStale = true;
    updateScrollBars();
    viewport()->update();
}

const QImage& AnimationDisplay::canvasImage()
{
    if (m_canvasStale) {
        m_canvasImage = m_document.canvas().displayImage();
        m_canvasStale = false;
    }
    return m_canvasImage;
}

QSize AnimationDisplay::pictureSize() const
{
    if (showsPlayer())
        return m_playerImage.size();
    return m_document.canvas().bitmap().size();
}

QSize AnimationDisplay::zoomedSize() const
{
    const QSize size = pictureSize();
    return QSize(int(std::lround(size.width() * m_zoom)), int(std::lround(size.height() * m_zoom)));
}

QRect AnimationDisplay::imageRect() const
{
    const QSize content = zoomedSize();
    const QSize view = viewport()->size();
    // Content 200 wide in a view of 400 starts at 100; content 800 wide scrolled by 150 starts at
    // -150. The vertical axis works alike.
    const int x = content.width() < view.width() ? (view.width() - content.width()) / 2
                                                  : -horizontalScrollBar()->value();
    const int y = content.height() < view.height() ? (view.height() - content.height()) / 2
                                                    : -verticalScrollBar()->value();
    return QRect(QPoint(x, y), content);
}

QPointF AnimationDisplay::mapToBitmap(const QPointF& viewportPos) const
{
    const QRect r = imageRect();
    // Not limited to the picture: a position beside it gives negative or too large coordinates,
    // which the receiver must expect.
    return QPointF((viewportPos.x() - r.x()) / m_zoom, (viewportPos.y() - r.y()) / m_zoom);
}

QPoint AnimationDisplay::mapFromBitmap(const QPointF& bitmapPos) const
{
    const QRect r = imageRect();
    // Rounds to whole view pixels, so mapping there and back can differ by a fraction.
    return QPoint(r.x() + int(std::lround(bitmapPos.x() * m_zoom)), r.y() + int(std::lround(bitmapPos.y() * m_zoom)));
}

void AnimationDisplay::updateScrollBars()
{
    const QSize content = zoomedSize();
    const QSize view = viewport()->size();
    // A range of zero when the content fits; imageRect then centres it or starts it at 0.
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    // Eight view pixels up to 100 %, above that eight times the whole part of the zoom: 24 at 300
    // %.
    horizontalScrollBar()->setSingleStep(std::max(1, int(m_zoom)) * 8);
    verticalScrollBar()->setRange(0, std::max(0, content.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(std::max(1, int(m_zoom)) * 8);
}

QSize AnimationDisplay::sizeHint() const
{
    return QSize(400, 300);
}

void AnimationDisplay::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void AnimationDisplay::scrollContentsBy(int, int)
{
    // imageRect reads the bars when painting, so a repaint is enough and the deltas are not
    // needed.
    viewport()->update();
}

void AnimationDisplay::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const QRect target = imageRect();
    if (target.isEmpty())
        return;
    // Nearest-neighbour above 100 % so single pixels stay sharp for editing.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, m_zoom < 1.0);
    // The player's picture stands alone: no checker, earlier frames, objects or tool overlay.
    if (showsPlayer()) {
        painter.drawImage(target, m_playerImage);
        return;
    }
    // Ties the checker pattern to the picture's corner, so it scrolls along with the picture.
    painter.setBrushOrigin(target.topLeft());
    painter.fillRect(target, m_checker);
    // The frames before, dimmed, show only where the frame's own pixels are
    // see-through; they are never part of the frame.
    const QImage before = framesBefore();
    if (!before.isNull()) {
        // Saved so that the dimming ends with the backdrop and the frame is drawn at full opacity.
        painter.save();
        painter.setOpacity(kFramesBeforeOpacity);
        const QSize own = canvasImage().size();
        // The sizes may differ, so only the shared top left part is drawn, unstretched: a 100 x 80
        // frame over a 60 x 90 backdrop shows 60 x 80, which is 120 x 160 at 200 %.
        const QRect part(QPoint(0, 0), own.boundedTo(before.size()));
        const QRect shown(target.topLeft(), QSize(int(std::lround(part.width() * m_zoom)),
                                                  int(std::lround(part.height() * m_zoom))));
        painter.drawImage(shown, before, part);
        painter.restore();
    }
    painter.drawImage(target, canvasImage());
    const VectorObjectList& objects = m_document.canvas().objects();
    const bool showObjects = !objects.isEmpty() && !m_document.canvas().displaySettings().objectsHidden;
    if (showObjects || m_tool) {
        painter.save();
        // Set before the transform, as the rectangle is in view pixels; it keeps objects and
        // overlay from painting beside the picture.
        painter.setClipRect(target);
        painter.translate(target.topLeft());
        // Scaling comes after the translation, or the offset would be multiplied by the zoom. From
        // here on objects and the overlay draw in picture coordinates.
        painter.scale(m_zoom, m_zoom);
        painter.setRenderHint(QPainter::Antialiasing);
        if (showObjects)
            objects.drawAll(painter);
        if (m_tool && !m_document.isEmpty())
            m_tool->paintOverlay(*this, painter, m_zoom);
        painter.restore();
    }
}

void AnimationDisplay::setTool(CanvasTool* tool)
{
    // Null means no tool; painting and the event handlers test for it.
    m_tool = tool;
    viewport()->update();
}

bool AnimationDisplay::toolTakesInput() const
{
    // Edits on the canvas are impossible while the player replaces it.
    return m_tool && !(m_player && m_player->isPlaying()) && !m_document.isEmpty();
}

// The mouse handlers share one gate and give the tool the original event together with its
// position in picture pixels, fractions included.
void AnimationDisplay::mousePressEvent(QMouseEvent* event)
{
    if (toolTakesInput())
        m_tool->mousePress(*this, *event, mapToBitmap(event->position()));
}

void AnimationDisplay::mouseMoveEvent(QMouseEvent* event)
{
    if (toolTakesInput())
        m_tool->mouseMove(*this, *event, mapToBitmap(event->position()));
}

void AnimationDisplay::mouseReleaseEvent(QMouseEvent* event)
{
    if (toolTakesInput())
        m_tool->mouseRelease(*this, *event, mapToBitmap(event->position()));
}

void AnimationDisplay::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (toolTakesInput())
        m_tool->mouseDoubleClick(*this, *event, mapToBitmap(event->position()));
}

void AnimationDisplay::keyPressEvent(QKeyEvent* event)
{
    // A key the tool does not use goes on to the base class, so the arrow keys can still scroll.
    if (toolTakesInput() && m_tool->keyPress(*this, *event))
        return;
    QAbstractScrollArea::keyPressEvent(event);
}

void AnimationDisplay::enterEvent(QEnterEvent* event)
{
    // Unlike the other events, enter and leave are not held back during playback or on an empty
    // document, so the tool gets both even when playback starts in between.
    if (m_tool)
        m_tool->enter(*this);
    QAbstractScrollArea::enterEvent(event);
}

void AnimationDisplay::leaveEvent(QEvent* event)
{
    if (m_tool)
        m_tool->leave(*this);
    QAbstractScrollArea::leaveEvent(event);
}

} // namespace tessaly
