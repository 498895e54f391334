// A minimal vector object for document tests: a filled rectangle.
#pragma once

#include "document/VectorObject.h"

#include <QColor>
#include <QPainter>

namespace tessaly::test {

class FilledRect : public VectorObject {
public:
    FilledRect(QRect rect, QColor colour) : m_rect(rect), m_colour(colour) {}
    std::unique_ptr<VectorObject> clone() const override { return std::make_unique<FilledRect>(*this); }
    void draw(QPainter& painter) const override { painter.fillRect(m_rect, m_colour); }
    QRectF boundingRect() const override { return m_rect; }
    QString kindName() const override { return QStringLiteral("FilledRect"); }
    QRect rect() const { return m_rect; }

private:
    QRect m_rect;
    QColor m_colour;
};

inline QImage solidPicture(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_RGB888);
    image.fill(colour);
    return image;
}

} // namespace tessaly::test
