// Flattening, display and the alpha plane of a layer.
#include "document/LayerView.h"

#include "document/SeeThrough.h"

#include <QPainter>

namespace tessaly {

void LayerView::setBitmap(const QImage& picture)
{
    m_whole = QImage();
    m_bitmap = picture.format() == kPixelFormat ? picture : picture.convertToFormat(kPixelFormat);
    m_alpha = QImage();
}

void LayerView::setPixelsOf(const LayerView& other)
{
    m_whole = other.m_whole;
    m_bitmap = other.m_bitmap;
    m_alpha = other.m_alpha;
}

void LayerView::setBitmap(const QImage& picture, const QImage& alpha)
{
    setBitmap(picture);
    if (!alpha.isNull() && alpha.size() == m_bitmap.size())
        m_alpha = alpha.format() == kAlphaFormat ? alpha : alpha.convertToFormat(kAlphaFormat);
}

int LayerView::alphaAt(int x, int y) const
{
    if (!m_whole.isNull())
        return m_whole.rect().contains(x, y) ? qAlpha(reinterpret_cast<const QRgb*>(m_whole.constScanLine(y))[x]) : 255;
    if (m_alpha.isNull() || !m_alpha.rect().contains(x, y))
        return 255;
    return m_alpha.constScanLine(y)[x];
}

QImage& LayerView::alphaForWriting()
{
    split();
    if (m_alpha.isNull() && !m_bitmap.isNull()) {
        m_alpha = QImage(m_bitmap.size(), kAlphaFormat);
        m_alpha.fill(255);
    }
    return m_alpha;
}

bool LayerView::hasSeeThroughPixels() const
{
    if (!m_whole.isNull())
        return true;
    if (m_alpha.isNull())
        return false;
    for (int y = 0; y < m_alpha.height(); ++y) {
        const uchar* a = m_alpha.constScanLine(y);
        for (int x = 0; x < m_alpha.width(); ++x)
            if (a[x] != 255)
                return true;
    }
    return false;
}

QImage LayerView::bitmapWithAlpha() const
{
    if (!m_whole.isNull())
        return m_whole;
    if (m_bitmap.isNull())
        return m_bitmap;
    QImage out = m_bitmap.convertToFormat(QImage::Format_ARGB32);
    if (m_alpha.isNull())
        return out;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const uchar* a = m_alpha.constScanLine(y);
        for (int x = 0; x < out.width(); ++x)
            line[x] = (line[x] & 0x00FFFFFF) | (QRgb(a[x]) << 24);
    }
    return out;
}

void LayerView::setBitmapWithAlpha(const QImage& picture)
{
    if (!tessaly::hasSeeThroughPixels(picture)) {
        setBitmap(picture);
        return;
    }
    m_whole = picture.format() == QImage::Format_ARGB32 ? picture : picture.convertToFormat(QImage::Format_ARGB32);
    m_bitmap = QImage();
    m_alpha = QImage();
}

void LayerView::splitWhole() const
{
    // Read the straight pixels: a conversion to 24 bits may blend the colour
    // of see-through pixels away.
    const QImage argb = m_whole;
    m_whole = QImage();
    QImage colour(argb.size(), kPixelFormat);
    QImage alpha(argb.size(), kAlphaFormat);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        uchar* rgb = colour.scanLine(y);
        uchar* a = alpha.scanLine(y);
        for (int x = 0; x < argb.width(); ++x) {
            rgb[3 * x] = uchar(qRed(in[x]));
            rgb[3 * x + 1] = uchar(qGreen(in[x]));
            rgb[3 * x + 2] = uchar(qBlue(in[x]));
            a[x] = uchar(qAlpha(in[x]));
        }
    }
    m_bitmap = colour;
    m_alpha = alpha;
}

QImage LayerView::flattened() const
{
    if (!m_whole.isNull() && m_objects.isEmpty())
        return m_whole;
    split();
    if (m_bitmap.isNull())
        return m_bitmap;
    const bool seeThrough = hasSeeThroughPixels();
    if (m_objects.isEmpty() && !seeThrough)
        return m_bitmap;
    // The raster engine paints fastest and fully on 32-bit pixels. Erased
    // pixels keep their alpha (not premultiplied, so their colour stays the
    // background colour for readers that drop the alpha); objects cover them.
    QImage work = seeThrough ? bitmapWithAlpha() : m_bitmap.convertToFormat(QImage::Format_RGB32);
    if (!m_objects.isEmpty()) {
        QPainter painter(&work);
        painter.setRenderHint(QPainter::Antialiasing);
        m_objects.drawAll(painter);
    }
    return seeThrough ? work : work.convertToFormat(kPixelFormat);
}

QImage LayerView::displayImage() const
{
    if (!m_whole.isNull())
        return m_whole;
    QImage shown = m_bitmap.convertToFormat(QImage::Format_ARGB32);
    if (shown.isNull())
        return shown;
    if (m_alpha.isNull())
        return shown;
    for (int y = 0; y < shown.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
        const uchar* a = m_alpha.constScanLine(y);
        for (int x = 0; x < shown.width(); ++x)
            if (a[x] != 255)
                line[x] = (line[x] & 0x00FFFFFF) | (QRgb(a[x]) << 24);
    }
    return shown;
}

void LayerView::clear()
{
    m_whole = QImage();
    m_bitmap = QImage();
    m_alpha = QImage();
    m_objects.clear();
}

} // namespace tessaly
