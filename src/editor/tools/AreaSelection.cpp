// Area selections, the floating piece and merging objects into the bitmap.
#include "editor/tools/AreaSelection.h"

#include "document/LayerView.h"
#include "editor/tools/RasterTools.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace tessaly {

// A null mask together with an empty rectangle stands for no selection. Both are reset at once,
// since the mask and its bounds must describe the same pixels.
void AreaSelection::clear()
{
    m_mask = QImage();
    m_bounds = QRect();
}

bool AreaSelection::contains(QPoint p) const
{
    // The order of the tests matters: the mask's rectangle is checked before the scan line is
    // read, so a point outside the mask, negative coordinates included, gives false instead of
    // reading foreign memory.
    return !m_mask.isNull() && m_mask.rect().contains(p) && m_mask.constScanLine(p.y())[p.x()] != 0;
}

// The selection methods hand their new masks to this one, which replaces the old selection and
// derives the bounds. The mask must have one byte per pixel, where any non-zero byte means
// selected.
void AreaSelection::adopt(QImage mask)
{
    // The limits start inverted, so the first selected pixel sets all four. If none is found, maxX
    // stays -1, which also covers a null mask.
    int minX = mask.width(), minY = mask.height(), maxX = -1, maxY = -1;
    for (int y = 0; y < mask.height(); ++y) {
        const uchar* row = mask.constScanLine(y);
        for (int x = 0; x < mask.width(); ++x) {
            if (row[x]) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    if (maxX < 0) {
        clear();
        return;
    }
    m_mask = std::move(mask);
    // This QRect constructor takes both corners as inside: columns 3 to 5 give a width of 3.
    m_bounds = QRect(QPoint(minX, minY), QPoint(maxX, maxY));
}

namespace {

// Antialiasing is left off, so a pixel at the edge of a shape is either in or out. An empty size
// gives a null mask, which adopt() turns into no selection.
QImage paintedMask(QSize size, const std::function<void(QPainter&)>& paint)
{
    if (size.isEmpty())
        return QImage();
    QImage mask(size, QImage::Format_Grayscale8);
    mask.fill(0);
    QPainter p(&mask);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    paint(p);
    return mask;
}

} // namespace

void AreaSelection::selectRect(const QRect& rect, QSize size)
{
    // Normalizing accepts corners given in any order. A rectangle wholly outside the picture
    // paints nothing, and adopt() then clears the selection.
    const QRect r = rect.normalized() & QRect(QPoint(0, 0), size);
    adopt(paintedMask(size, [&](QPainter& p) { p.fillRect(r, Qt::white); }));
}

void AreaSelection::selectEllipse(const QRect& rect, QSize size)
{
    // The rectangle is not cut to the picture as in selectRect(), because that would change the
    // ellipse's shape; the painter clips what lies outside.
    adopt(paintedMask(size, [&](QPainter& p) { p.drawEllipse(rect.normalized()); }));
}

void AreaSelection::selectPolygon(const QPolygon& polygon, QSize size)
{
    if (polygon.size() < 3) {
        clear();
        return;
    }
    // With the winding rule, an area the outline circles twice in the same direction stays
    // selected; the odd-even rule would leave a hole there.
    adopt(paintedMask(size, [&](QPainter& p) { p.drawPolygon(polygon, Qt::WindingFill); }));
}

void AreaSelection::selectMagicWand(const QImage& picture, QPoint seed, int tolerance)
{
    QImage mask = floodRegion(picture, seed, tolerance);
    if (mask.isNull())
        clear();
    else
        adopt(std::move(mask));
}

void AreaSelection::invert(QSize size)
{
    if (size.isEmpty()) {
        clear();
        return;
    }
    QImage mask(size, QImage::Format_Grayscale8);
    mask.fill(255);
    // Without a mask of this size the new one stays fully set, so inverting no selection selects
    // everything. Inverting a full selection leaves no pixel set, and adopt() clears it.
    if (!m_mask.isNull() && m_mask.size() == size) {
        for (int y = 0; y < size.height(); ++y) {
            const uchar* from = m_mask.constScanLine(y);
            uchar* to = mask.scanLine(y);
            for (int x = 0; x < size.width(); ++x)
                to[x] = from[x] ? 0 : 255;
        }
    }
    adopt(std::move(mask));
}

namespace {

// Expects `area` to lie within the mask and the layer, which the callers ensure through
// maskFits(). The bitmap holds three bytes per pixel and the alpha plane one, hence the two ways
// of indexing.
void paintMasked(LayerView& layer, const QImage& mask, const QRect& area, ColourValue colour)
{
    QImage& bitmap = layer.bitmapForWriting();
    QImage& alpha = layer.alphaForWriting();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar* m = mask.constScanLine(y);
        uchar* px = bitmap.scanLine(y);
        uchar* a = alpha.scanLine(y);
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!m[x])
                continue;
            px[3 * x] = redOf(colour);
            px[3 * x + 1] = greenOf(colour);
            px[3 * x + 2] = blueOf(colour);
            // The pixel becomes fully see-through; the colour written above stays stored beneath.
            a[x] = 0;
        }
    }
}

bool maskFits(const LayerView& layer, const AreaSelection& selection)
{
    // A mask made for another picture size would be indexed with the wrong rows and columns, so
    // the callers leave the layer alone in that case.
    return !selection.isEmpty() && selection.mask().size() == layer.bitmap().size();
}

} // namespace

int liftFloatingPiece(LayerView& layer, const AreaSelection& selection, ColourValue background)
{
    if (!maskFits(layer, selection))
        return -1;
    const QRect area = selection.boundingRect();
    QImage piece(area.size(), QImage::Format_ARGB32);
    // The piece is the whole bounding rectangle, so pixels in it that are not selected must start
    // see-through.
    piece.fill(Qt::transparent);
    const QImage& bitmap = layer.bitmap();
    // The colours and alpha are copied before paintMasked() overwrites them. The piece has its own
    // origin: the pixel at the area's top left goes to (0, 0).
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar* m = selection.mask().constScanLine(y);
        const uchar* px = bitmap.constScanLine(y);
        auto* out = reinterpret_cast<QRgb*>(piece.scanLine(y - area.top()));
        for (int x = area.left(); x <= area.right(); ++x)
            if (m[x])
                out[x - area.left()] = qRgba(px[3 * x], px[3 * x + 1], px[3 * x + 2], layer.alphaAt(x, y));
    }
    // Only the lifted pixels leave the picture; the rest of the rectangle stays.
    paintMasked(layer, selection.mask(), area, background);

    auto object = std::make_unique<VectorObject>(ObjectKind::Bitmap);
    object->rect = ObjectRect::fromQRect(area);
    object->picture = piece;
    // With neither pen nor brush, the object has no outline or fill of its own beside the picture.
    object->penStyle = PenStyle::Clear;
    object->brushStyle = BrushStyle::Clear;
    object->selected = true;
    return layer.objects().append(std::move(object));
}

void clearSelectedArea(LayerView& layer, const AreaSelection& selection, ColourValue background)
{
    if (maskFits(layer, selection))
        paintMasked(layer, selection.mask(), selection.boundingRect(), background);
}

namespace {

// Works in three steps: draw the chosen objects on an overlay, blend that into the bitmap and
// alpha planes, then remove those objects. `chosen` is asked again for the removal, so it must
// give the same answer both times.
void mergeChosen(LayerView& layer, const std::function<bool(const VectorObject&)>& chosen)
{
    const QImage& bitmap = layer.bitmap();
    if (bitmap.isNull())
        return;
    QImage overlay(bitmap.size(), QImage::Format_ARGB32_Premultiplied);
    overlay.fill(Qt::transparent);
    {
        QPainter p(&overlay);
        p.setRenderHint(QPainter::Antialiasing);
        // Drawing in list order lets later objects cover earlier ones, and save/restore keeps one
        // object's painter settings from reaching the next.
        for (int i = 0; i < layer.objects().count(); ++i) {
            const VectorObject& o = layer.objects().at(i);
            if (!o.flags.visible || !chosen(o))
                continue;
            p.save();
            o.draw(p);
            p.restore();
        }
    }
    QImage& out = layer.bitmapForWriting();
    QImage& alpha = layer.alphaForWriting();
    for (int y = 0; y < out.height(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(overlay.constScanLine(y));
        uchar* px = out.scanLine(y);
        uchar* a = alpha.scanLine(y);
        for (int x = 0; x < out.width(); ++x) {
            const int sa = qAlpha(src[x]);
            // Untouched pixels keep their exact colour and alpha. It also keeps `total` at 255 or
            // more, so the division below is never by zero.
            if (sa == 0)
                continue;
            // Premultiplied source over the straight picture: the picture
            // shows through by its own alpha, so the colour a see-through
            // pixel keeps does not tint what is drawn over it.
            const int under = a[x] * (255 - sa); // the picture's share, times 255
            // Example: white drawn at alpha 128 over an opaque black pixel gives under = 255 * 127
            // = 32385 and total = 65025, so the colour becomes 128 and the alpha 255. Over a fully
            // see-through pixel, under is 0 and total 32640, so the colour becomes 255 and the
            // alpha 128.
            const int total = sa * 255 + under;  // the alpha, times 255
            for (int c = 0; c < 3; ++c) {
                const int source = c == 0 ? qRed(src[x]) : c == 1 ? qGreen(src[x]) : qBlue(src[x]);
                px[3 * x + c] = uchar(std::min(255, (source * 255 * 255 + px[3 * x + c] * under) / total));
            }
            a[x] = uchar(total / 255);
        }
    }
    // An invisible object painted nothing, so it stays an object rather than vanish.
    for (int i = layer.objects().count() - 1; i >= 0; --i)
        if (layer.objects().at(i).flags.visible && chosen(layer.objects().at(i)))
            layer.objects().take(i);
}

} // namespace

bool dropObjectIntoBitmap(LayerView& layer, int handle)
{
    // An unknown handle is turned away before the layer's planes are opened for writing.
    if (layer.objects().indexOfHandle(handle) < 0)
        return false;
    mergeChosen(layer, [handle](const VectorObject& o) { return o.handle == handle; });
    return true;
}

void mergeObjectsIntoBitmap(LayerView& layer, bool onlySelected)
{
    // Visibility needs no test here, because mergeChosen() checks it both when drawing and when
    // removing.
    mergeChosen(layer, [onlySelected](const VectorObject& o) { return !onlySelected || o.selected; });
}

} // namespace tessaly
