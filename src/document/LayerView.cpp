// Flattening and display of a layer.
#include "document/LayerView.h"

#include <QPainter>

namespace tessaly {

void LayerView::setBitmap(const QImage& picture)
{
    m_bitmap = picture.format() == kPixelFormat ? picture : picture.convertToFormat(kPixelFormat);
}

QImage LayerView::flattened() const
{
    if (m_objects.isEmpty() || m_bitmap.isNull())
        return m_bitmap;
    // The raster engine paints fastest and fully on 32-bit pixels.
    QImage work = m_bitmap.convertToFormat(QImage::Format_RGB32);
    {
        QPainter painter(&work);
        painter.setRenderHint(QPainter::Antialiasing);
        m_objects.drawAll(painter);
    }
    return work.convertToFormat(kPixelFormat);
}

QImage LayerView::displayImage() const
{
    QImage shown = m_bitmap.convertToFormat(QImage::Format_ARGB32);
    if (m_displayTransparent == kNoColour || shown.isNull())
        return shown;
    const QRgb key = qRgb(redOf(m_displayTransparent), greenOf(m_displayTransparent), blueOf(m_displayTransparent));
    for (int y = 0; y < shown.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int x = 0; x < shown.width(); ++x)
            if (line[x] == key)
                line[x] = 0;
    }
    return shown;
}

void LayerView::clear()
{
    m_bitmap = QImage();
    m_objects.clear();
    m_displayTransparent = kNoColour;
}

} // namespace tessaly
