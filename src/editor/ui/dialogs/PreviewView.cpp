// Preview picture view (see the header).
#include "editor/ui/dialogs/PreviewView.h"

#include "editor/ui/CheckerBrush.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tessaly {

// Draws a picture in a widget and turns mouse clicks into picture pixels. The setters store their
// value and then ask for new geometry and a repaint; unless the view is fitted, changing the
// picture or zoom also resizes the widget to its size hint. Painting and click mapping both take
// the picture's place from pictureRect(), so a click names the pixel drawn under it.
PreviewView::PreviewView(QWidget* parent)
    : QWidget(parent)
{
}

void PreviewView::setPicture(const QImage& picture)
{
    m_picture = picture;
    updateGeometry();
    if (!m_fitted)
        resize(sizeHint());
    update();
}

void PreviewView::setZoomPercent(double percent)
{
    // The floor keeps the scale above zero, so the shown rectangle never shrinks to nothing and
    // pixelAt() can divide by its size.
    m_zoom = std::max(percent, 0.1);
    updateGeometry();
    if (!m_fitted)
        resize(sizeHint());
    update();
}

void PreviewView::setFitted(bool fitted)
{
    m_fitted = fitted;
    updateGeometry();
    update();
}

QSize PreviewView::sizeHint() const
{
    if (m_picture.isNull())
        return {1, 1};
    if (m_fitted)
        return m_picture.size();
    // Rounds up so a partly covered last column still fits: 101 pixels at 50 % are 50.5 wide and
    // ask for 51.
    return QSize(std::max(1, int(std::ceil(m_picture.width() * m_zoom / 100.0))),
                 std::max(1, int(std::ceil(m_picture.height() * m_zoom / 100.0))));
}

QRectF PreviewView::pictureRect() const
{
    if (m_picture.isNull())
        return {};
    if (!m_fitted)
        return QRectF(0, 0, m_picture.width() * m_zoom / 100.0, m_picture.height() * m_zoom / 100.0);
    // The 1.0 stops enlarging. A 400 x 200 picture in a 200 x 200 view gets scale 0.5 and is shown
    // 200 x 100, centred at (0, 50).
    const double scale = std::min({1.0, double(width()) / m_picture.width(), double(height()) / m_picture.height()});
    const QSizeF shown(m_picture.width() * scale, m_picture.height() * scale);
    return QRectF(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
}

QPoint PreviewView::pixelAt(QPoint viewPoint) const
{
    const QRectF shown = pictureRect();
    if (shown.isEmpty())
        return {};
    const int x = int(std::floor((viewPoint.x() - shown.left()) * m_picture.width() / shown.width()));
    const int y = int(std::floor((viewPoint.y() - shown.top()) * m_picture.height() / shown.height()));
    // Points beside the picture give its nearest edge pixel.
    return {std::clamp(x, 0, m_picture.width() - 1), std::clamp(y, 0, m_picture.height() - 1)};
}

void PreviewView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF shown = pictureRect();
    if (shown.isEmpty())
        return;
    // The checker starts at the picture's corner, as on the canvas.
    if (m_picture.hasAlphaChannel()) {
        painter.setBrushOrigin(shown.topLeft());
        painter.fillRect(shown, checkerBrush(kCheckerSquare));
    }
    painter.drawImage(shown, m_picture);
}

void PreviewView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !m_picture.isNull())
        emit pixelClicked(pixelAt(event->position().toPoint()));
    QWidget::mousePressEvent(event);
}

} // namespace tessaly
