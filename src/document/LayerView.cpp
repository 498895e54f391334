// Flattening, display and the alpha plane of a layer.
#include "document/LayerView.h"

#include "document/SeeThrough.h"

#include <QPainter>

namespace tessaly {

// Keeps a layer's pixels in one of two forms and moves them between the two: whole in m_whole, or
// split into a 24-bit m_bitmap with an optional m_alpha plane. The setters fill one form and null
// the other, so readers test m_whole first and fall back on the split pair. flattened(),
// displayImage() and bitmapCopy() read a whole picture without splitting it; alphaForWriting()
// needs the plane and goes through splitWhole(), and compact() leads back to the whole form. In
// the split form a null m_alpha stands for a fully opaque picture.
void LayerView::setBitmap(const QImage& picture)
{
    m_whole = StoredPicture();
    m_bitmap = picture.format() == kPixelFormat ? picture : picture.convertToFormat(kPixelFormat);
    m_alpha = QImage();
}

// The target takes the same form as `other`, whole or split, without decoding. QImage's implicit
// sharing parts the two when one is written to. Objects, background and display settings of the
// target stay as they were.
void LayerView::setPixelsOf(const LayerView& other)
{
    m_whole = other.m_whole;
    m_bitmap = other.m_bitmap;
    m_alpha = other.m_alpha;
}

void LayerView::setBitmap(const QImage& picture, const QImage& alpha)
{
    setBitmap(picture);
    // The plane is measured against the new bitmap: a 10x10 plane given with a 12x10 picture is
    // dropped, and the layer stays opaque.
    if (!alpha.isNull() && alpha.size() == m_bitmap.size())
        m_alpha = alpha.format() == kAlphaFormat ? alpha : alpha.convertToFormat(kAlphaFormat);
}

int LayerView::alphaAt(int x, int y) const
{
    if (!m_whole.isNull()) {
        // Points outside the picture count as opaque, as in the split branch below. The
        // see-through test also guards the cast that follows: makePictureBlock() raises that flag
        // for ARGB32 pictures alone, and 24-bit rows cannot be read as QRgb.
        if (!m_whole.hasSeeThroughPixels() || !QRect(QPoint(), m_whole.size()).contains(x, y))
            return 255;
        const QImage whole = m_whole.image();
        return qAlpha(reinterpret_cast<const QRgb*>(whole.constScanLine(y))[x]);
    }
    if (m_alpha.isNull() || !m_alpha.rect().contains(x, y))
        return 255;
    return m_alpha.constScanLine(y)[x];
}

QImage& LayerView::alphaForWriting()
{
    split();
    // An empty layer gets no plane; the reference returned then leads to a null image.
    if (m_alpha.isNull() && !m_bitmap.isNull()) {
        m_alpha = QImage(m_bitmap.size(), kAlphaFormat);
        // A new QImage has undefined pixels, so the plane must be filled before anyone reads it.
        m_alpha.fill(255);
    }
    return m_alpha;
}

// A plane can exist and still be fully opaque, as alphaForWriting() first leaves it, so the split
// form is scanned up to the first value that is not 255.
bool LayerView::hasSeeThroughPixels() const
{
    if (!m_whole.isNull())
        return m_whole.hasSeeThroughPixels();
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
    if (!m_whole.isNull()) {
        const QImage whole = m_whole.image();
        return whole.format() == QImage::Format_ARGB32 ? whole : whole.convertToFormat(QImage::Format_ARGB32);
    }
    if (m_bitmap.isNull())
        return m_bitmap;
    QImage out = m_bitmap.convertToFormat(QImage::Format_ARGB32);
    if (m_alpha.isNull())
        return out;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const uchar* a = m_alpha.constScanLine(y);
        // Swaps the top byte and keeps the colour: 0xFF102030 with a plane value of 128 becomes
        // 0x80102030.
        for (int x = 0; x < out.width(); ++x)
            line[x] = (line[x] & 0x00FFFFFF) | (QRgb(a[x]) << 24);
    }
    return out;
}

void LayerView::setBitmapWithAlpha(const QImage& picture)
{
    // The qualifier is needed because the member function of the same name hides the free one. An
    // opaque picture takes the split form without a plane, so hasAlpha() is false for it.
    if (!tessaly::hasSeeThroughPixels(picture)) {
        setBitmap(picture);
        return;
    }
    m_whole = StoredPicture::keepPlain(picture.format() == QImage::Format_ARGB32
                                           ? picture
                                           : picture.convertToFormat(QImage::Format_ARGB32));
    // Both must be null while m_whole is set, or the old pixels would stay in memory beside the
    // new ones.
    m_bitmap = QImage();
    m_alpha = QImage();
}

void LayerView::setStoredPixels(const StoredPicture& picture)
{
    m_whole = picture;
    m_bitmap = QImage();
    m_alpha = QImage();
}

void LayerView::compact()
{
    // m_bitmap is null in an empty layer and also when the pixels are already whole, so a second
    // call does nothing.
    if (m_bitmap.isNull())
        return;
    // A plane with nothing but 255 in it is dropped here: the 24-bit bitmap is stored alone, 3
    // bytes a pixel before compression instead of 4.
    const bool seeThrough = hasSeeThroughPixels();
    m_whole = StoredPicture(seeThrough ? bitmapWithAlpha() : m_bitmap);
    m_bitmap = QImage();
    m_alpha = QImage();
}

namespace {

// The colours of a straight ARGB picture, read as they are: a conversion to
// 24 bits may blend the colour of see-through pixels away.
QImage straightColours(const QImage& argb)
{
    QImage colour(argb.size(), LayerView::kPixelFormat);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        uchar* rgb = colour.scanLine(y);
        for (int x = 0; x < argb.width(); ++x) {
            // RGB888 stores red, green, blue in byte order, so pixel x starts at byte 3 * x; x = 2
            // fills bytes 6 to 8.
            rgb[3 * x] = uchar(qRed(in[x]));
            rgb[3 * x + 1] = uchar(qGreen(in[x]));
            rgb[3 * x + 2] = uchar(qBlue(in[x]));
        }
    }
    return colour;
}

} // namespace

QImage LayerView::bitmapCopy() const
{
    if (m_whole.isNull())
        return m_bitmap;
    const QImage whole = m_whole.image();
    if (whole.format() == kPixelFormat)
        return whole;
    // The result is not kept in the layer: for an ARGB32 picture held whole, each call builds a
    // new one.
    return whole.format() == QImage::Format_ARGB32 ? straightColours(whole) : whole.convertToFormat(kPixelFormat);
}

void LayerView::splitWhole() const
{
    // Read the straight pixels: a conversion to 24 bits may blend the colour
    // of see-through pixels away.
    const QImage whole = m_whole.image();
    // Read before m_whole is dropped on the next line; `whole` holds its own reference to the
    // pixels.
    const bool seeThrough = m_whole.hasSeeThroughPixels();
    m_whole = StoredPicture();
    if (!seeThrough) {
        m_bitmap = whole.format() == kPixelFormat ? whole : whole.convertToFormat(kPixelFormat);
        m_alpha = QImage();
        return;
    }
    // The flag implies ARGB32, so the rows can be read as QRgb without a conversion.
    const QImage& argb = whole;
    QImage colour(argb.size(), kPixelFormat);
    QImage alpha(argb.size(), kAlphaFormat);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        uchar* rgb = colour.scanLine(y);
        uchar* a = alpha.scanLine(y);
        for (int x = 0; x < argb.width(); ++x) {
            // A pixel of 0x80102030 gives the colour bytes 16, 32, 48 and the plane value 128.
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
    // Works from the whole picture where it is held so, without splitting:
    // saving and snapshots flatten every frame.
    QImage base;
    bool seeThrough = false;
    if (!m_whole.isNull()) {
        base = m_whole.image();
        seeThrough = m_whole.hasSeeThroughPixels();
    } else {
        if (m_bitmap.isNull())
            return m_bitmap;
        seeThrough = hasSeeThroughPixels();
        // See-through pictures are ARGB32 in both branches, so the test below can return them as
        // they are.
        base = seeThrough ? bitmapWithAlpha() : m_bitmap;
    }
    if (m_objects.isEmpty())
        return seeThrough || base.format() == kPixelFormat ? base : base.convertToFormat(kPixelFormat);
    // The raster engine paints fastest and fully on 32-bit pixels. Erased
    // pixels keep their alpha (not premultiplied, so their colour stays the
    // background colour for readers that drop the alpha); objects cover them.
    QImage work = base.convertToFormat(seeThrough ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QPainter painter(&work);
    painter.setRenderHint(QPainter::Antialiasing);
    m_objects.drawAll(painter);
    // Painting ends before `work` is converted or returned, so no painter still refers to the
    // image handed on.
    painter.end();
    return seeThrough ? work : work.convertToFormat(kPixelFormat);
}

// Shows the bitmap and its alpha without the vector objects; flattened() is the one that draws
// them in.
QImage LayerView::displayImage() const
{
    if (!m_whole.isNull()) {
        const QImage whole = m_whole.image();
        return whole.format() == QImage::Format_ARGB32 ? whole : whole.convertToFormat(QImage::Format_ARGB32);
    }
    QImage shown = m_bitmap.convertToFormat(QImage::Format_ARGB32);
    if (shown.isNull())
        return shown;
    if (m_alpha.isNull())
        return shown;
    for (int y = 0; y < shown.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
        const uchar* a = m_alpha.constScanLine(y);
        // The conversion from 24 bits has already set alpha to 255, so opaque pixels need no
        // write.
        for (int x = 0; x < shown.width(); ++x)
            if (a[x] != 255)
                line[x] = (line[x] & 0x00FFFFFF) | (QRgb(a[x]) << 24);
    }
    return shown;
}

// Background and display settings survive; pixels in either form and the objects go.
void LayerView::clear()
{
    m_whole = StoredPicture();
    m_bitmap = QImage();
    m_alpha = QImage();
    m_objects.clear();
}

} // namespace tessaly
