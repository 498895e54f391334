// A picture view of the operation dialog's preview panel: shown at a zoom
// (or fitted to the view), see-through pixels over a checker, and a click
// reported as the pixel under the mouse, clamped into the picture.
#pragma once

#include <QImage>
#include <QWidget>

namespace tessaly {

class PreviewView : public QWidget {
    Q_OBJECT

public:
    explicit PreviewView(QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return m_picture; }
    // 100 shows one picture pixel per screen pixel.
    void setZoomPercent(double percent);
    double zoomPercent() const { return m_zoom; }
    // Fitted: scaled down (never up) to the view, keeping the aspect ratio.
    void setFitted(bool fitted);

    // The picture pixel under a point of the view, clamped into the picture.
    QPoint pixelAt(QPoint viewPoint) const;
    QSize sizeHint() const override;

signals:
    void pixelClicked(QPoint pixel);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRectF pictureRect() const;

    QImage m_picture;
    double m_zoom = 100.0;
    bool m_fitted = false;
};

} // namespace tessaly
