// Flattening, display and the alpha plane of a layer.
#include "document/LayerView.h"

#include <QPainter>

namespace tessaly {

void LayerView::setBitmap(const QImage& picture)
{
    m_bitmap = picture.format() == kPixelFormat ? picture : picture.convertToFormat(kPixelFormat);
    m_alpha = QImage();
}

void LayerView::setBitmap(const QImage& picture, const QImage& alpha)
{
    setBitmap(picture);
    if (!alpha.isNull() && alpha.size() == m_bitmap.size())
        m_alpha = alpha.format() == kAlphaFormat ? alpha : alpha.convertToFormat(kAlphaFormat);
}

int LayerView::alphaAt(int x, int y) const
{
    if (m_alpha.isNull() || !m_alpha.rect().contains(x, y))
        return 255;
    return m_alpha.constScanLine(y)[x];
}

QImage& LayerView::alphaForWriting()
{
    if (m_alpha.isNull() && !m_bitmap.isNull()) {
        m_alpha = QImage(m_bitmap.size(), kAlphaFormat);
        m_alpha.fill(255);
    }
    return m_alpha;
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
    if (shown.isNull())
        return shown;
    const bool keyed = m_displayTransparent != kNoColour;
    if (!keyed && m_alpha.isNull())
        return shown;
    const QRgb key = qRgb(redOf(m_displayTransparent), greenOf(m_displayTransparent), blueOf(m_displayTransparent));
    for (int y = 0; y < shown.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
        const uchar* a = m_alpha.isNull() ? nullptr : m_alpha.constScanLine(y);
        for (int x = 0; x < shown.width(); ++x) {
            if (keyed && line[x] == key)
                line[x] = 0;
            else if (a && a[x] != 255)
                line[x] = (line[x] & 0x00FFFFFF) | (QRgb(a[x]) << 24);
        }
    }
    return shown;
}

void LayerView::clear()
{
    m_bitmap = QImage();
    m_alpha = QImage();
    m_objects.clear();
    m_displayTransparent = kNoColour;
}

} // namespace tessaly
