// Drawing of every vector-object kind: outlines, fills, arrowheads, text on
// curves, bitmaps, translucency and the soft shadow.
#include "document/VectorObjectPainter.h"

#include "document/TextCurveLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessaly {

// Paints a vector object from its stored properties onto any QPainter. Drawing starts from a copy
// cut to drawable sizes, works out the area that copy can cover, casts the shadow through an
// offscreen alpha mask, then draws the shape either straight onto the painter or through one
// offscreen layer when it is translucent. A switch on the object's kind picks the routine for
// lines, boxes, polylines, text or bitmaps, and these set the painter's pen, brush and font as
// they go. Bounds and offscreen sizes come from the same area calculation, so it has to grow
// whenever a routine paints further out.
Qt::PenStyle toQtPenStyle(PenStyle style)
{
    switch (style) {
    case PenStyle::Solid: return Qt::SolidLine;
    case PenStyle::Dash: return Qt::DashLine;
    case PenStyle::Dot: return Qt::DotLine;
    case PenStyle::DashDot: return Qt::DashDotLine;
    case PenStyle::DashDotDot: return Qt::DashDotDotLine;
    case PenStyle::Clear: return Qt::NoPen;
    // Plain solid is enough here, because strokeBox already insets box outlines for every visible
    // pen style.
    case PenStyle::InsideFrame: return Qt::SolidLine;
    }
    return Qt::SolidLine;
}

// A value outside the enumerators ends up as no brush, so the object stays unfilled.
Qt::BrushStyle toQtBrushStyle(BrushStyle style)
{
    switch (style) {
    case BrushStyle::Solid: return Qt::SolidPattern;
    case BrushStyle::Clear: return Qt::NoBrush;
    case BrushStyle::Horizontal: return Qt::HorPattern;
    case BrushStyle::Vertical: return Qt::VerPattern;
    case BrushStyle::ForwardDiagonal: return Qt::FDiagPattern;
    case BrushStyle::BackwardDiagonal: return Qt::BDiagPattern;
    case BrushStyle::Cross: return Qt::CrossPattern;
    case BrushStyle::DiagonalCross: return Qt::DiagCrossPattern;
    }
    return Qt::NoBrush;
}

QColor toQColor(ColourValue colour)
{
    return QColor(redOf(colour), greenOf(colour), blueOf(colour));
}

// The alpha of the QColor is dropped.
ColourValue fromQColor(const QColor& colour)
{
    return colourValue(uint8_t(colour.red()), uint8_t(colour.green()), uint8_t(colour.blue()));
}

// Each pass averages through running sums, so its cost does not depend on the radius. Colour is
// thrown away: the result is black with the blurred alpha, which is valid premultiplied data.
void blurAlpha(QImage& image, int radius)
{
    if (radius <= 0 || image.isNull())
        return;
    const int w = image.width();
    const int h = image.height();
    std::vector<int> line(size_t(std::max(w, h)));
    std::vector<int> sums(line.size() + 1);
    auto pass = [&](bool horizontal) {
        const int outer = horizontal ? h : w;
        const int n = horizontal ? w : h;
        for (int o = 0; o < outer; ++o) {
            // The whole row or column is read before any of it is written back, since source and
            // target are the same image.
            for (int i = 0; i < n; ++i) {
                const int x = horizontal ? i : o;
                const int y = horizontal ? o : i;
                line[size_t(i)] = qAlpha(reinterpret_cast<const QRgb*>(image.constScanLine(y))[x]);
            }
            sums[0] = 0;
            for (int i = 0; i < n; ++i)
                sums[size_t(i) + 1] = sums[size_t(i)] + line[size_t(i)];
            for (int i = 0; i < n; ++i) {
                // The window is the half-open range [a, b), clipped to the image, while the
                // divisor stays at the full width, so pixels beyond the edge count as transparent.
                // With radius 3 at i = 0 in an opaque row of 10, four pixels are summed and
                // divided by 7: 1020 / 7 = 145.
                const int a = std::max(0, i - radius);
                const int b = std::min(n, i + radius + 1);
                const int value = (sums[size_t(b)] - sums[size_t(a)]) / (2 * radius + 1);
                const int x = horizontal ? i : o;
                const int y = horizontal ? o : i;
                reinterpret_cast<QRgb*>(image.scanLine(y))[x] = qRgba(0, 0, 0, value);
            }
        }
    };
    // Three passes spread alpha up to 3 * radius pixels each way; the padding in draw and
    // paintArea relies on that factor.
    for (int k = 0; k < 3; ++k) {
        pass(true);
        pass(false);
    }
}

namespace {

QPen objectPen(const VectorObject& o)
{
    if (o.penStyle == PenStyle::Clear)
        return Qt::NoPen;
    // A width of 0 would give a cosmetic pen in Qt, which ignores scaling, so the width is at
    // least 1.
    QPen pen(toQColor(o.penColour), std::max(1, o.penWidth), toQtPenStyle(o.penStyle));
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

QBrush objectBrush(const VectorObject& o)
{
    return QBrush(toQColor(o.brushColour), toQtBrushStyle(o.brushStyle));
}

// The box shrunk by half the pen so the outline stays inside the object's rectangle.
QRectF strokeBox(const VectorObject& o)
{
    const QRectF box(o.rect.normalized());
    if (o.penStyle == PenStyle::Clear)
        return box;
    // Capped at half of each side so the box never turns inside out: a pen of 4 on a 20 x 3 box
    // gives min(2, 10, 1.5) = 1.5, leaving a height of 0.
    const double half = std::min({std::max(1, o.penWidth) / 2.0, box.width() / 2, box.height() / 2});
    return box.adjusted(half, half, -half, -half);
}

// Builds a filled triangle on the line's axis. For a line from (0, 0) to (100, 0) with head size
// 12 x 12 and pen 1, the head is 13 long and 6.5 to either side: outward puts the tip at (100, 0)
// and the base at x = 87, inward swaps the two.
void drawArrow(QPainter& p, const VectorObject& o, QPointF end, QPointF towards, LineEndShape shape)
{
    if (shape == LineEndShape::None)
        return;
    const QPointF d = end - towards;
    const double len = std::hypot(d.x(), d.y());
    // A line of no length has no direction, and the division below needs a non-zero length.
    if (len <= 0)
        return;
    const QPointF unit = d / len;
    const QPointF normal(-unit.y(), unit.x());
    const double along = std::max(1, o.shapeHeight) + o.penWidth;
    const double across = (std::max(1, o.shapeWidth) + o.penWidth) / 2.0;
    QPointF tip;
    QPointF base;
    if (shape == LineEndShape::OutwardArrow) {
        tip = end;
        base = end - unit * along;
    } else {
        tip = end - unit * along;
        base = end;
    }
    const QPolygonF head({tip, base + normal * across, base - normal * across});
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(toQColor(o.penColour));
    p.drawPolygon(head);
    p.restore();
}

void drawLine(QPainter& p, const VectorObject& o)
{
    const QPointF a(o.rect.left, o.rect.top);
    const QPointF b(o.rect.right, o.rect.bottom);
    QPen pen = objectPen(o);
    // Flat caps end the stroke exactly at the end points; Qt's default square cap would run on by
    // half the pen width.
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.drawLine(a, b);
    // Heads are filled with a brush, so a clear pen would not hide them by itself.
    if (o.penStyle != PenStyle::Clear) {
        drawArrow(p, o, a, b, o.beginShape);
        drawArrow(p, o, b, a, o.endShape);
    }
}

void drawPolyline(QPainter& p, const VectorObject& o)
{
    const QList<QPointF> pts = o.mappedPoints();
    if (pts.isEmpty())
        return;
    QPen pen = objectPen(o);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    // A path with a single point has no segment to stroke; the round cap turns the point into a
    // dot.
    if (pts.size() == 1) {
        p.drawPoint(pts[0]);
        return;
    }
    QPainterPath path(pts[0]);
    for (int i = 1; i < pts.size(); ++i)
        path.lineTo(pts[i]);
    if (o.closed) {
        path.closeSubpath();
        p.setBrush(objectBrush(o));
    } else {
        // drawPath fills open paths as if they were closed, so the brush must be off.
        p.setBrush(Qt::NoBrush);
    }
    p.drawPath(path);
}

// The pixel size that makes the text just fit the curve (or the box for straight text).
int stretchedPixelSize(const VectorObject& o, const QString& text)
{
    const QRect box = o.rect.normalized();
    int lo = 4;
    int hi = std::max(lo, std::min(box.height(), 400));
    // For curved layouts the curve is inset by the font's ascent, as drawText does, so a larger
    // font both needs more length and has less of it. Vertical text needs one line height per
    // character.
    auto fits = [&](int px) {
        const QFont f = o.font.toQFont(px);
        const QFontMetricsF m(f);
        if (o.curvePoints.isEmpty())
            return m.horizontalAdvance(text) <= box.width() && m.height() <= box.height();
        const double margin = o.curveShape == TextCurve::Normal || o.curveShape == TextCurve::Vertical ? 0 : m.ascent();
        const double length = polylineLength(o.mappedCurve(margin));
        const double need = o.curveShape == TextCurve::Vertical ? m.height() * text.size() : m.horizontalAdvance(text);
        return need <= length && m.height() <= box.height();
    };
    // Binary search for the largest size that fits. Rounding mid up is what ends the loop: with lo
    // = 4 and hi = 5, rounding down would try 4 forever.
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    // Size 4 is the floor and is never tested, so the text can still overflow a very small box.
    return lo;
}

void drawText(QPainter& p, const VectorObject& o)
{
    const QRect box = o.rect.normalized();
    if (o.brushStyle != BrushStyle::Clear)
        p.fillRect(box, objectBrush(o));
    if (o.boxHighlight) {
        p.setPen(QPen(toQColor(o.penColour), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    QString text = o.text;
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Comes after the fill and highlight, so an object without text still shows them.
    if (text.isEmpty() || box.isEmpty())
        return;
    const bool fill = o.stretch || o.font.pixelHeight() == 0;
    const QFont font = o.font.toQFont(fill ? stretchedPixelSize(o, text) : 0);
    p.setFont(font);
    p.setPen(toQColor(o.penColour));

    // Fewer than two points give no direction to follow, so the text is laid out straight in the
    // box.
    if (o.curvePoints.size() < 2) {
        p.save();
        p.translate(QRectF(box).center());
        // Escapement counts counter-clockwise in tenths of a degree and QPainter turns clockwise,
        // so 900 becomes rotate(-90), about the box centre.
        p.rotate(-o.font.escapement / 10.0);
        p.translate(-QRectF(box).center());
        int flags = Qt::TextWordWrap | Qt::AlignVCenter;
        flags |= o.alignment == TextAlignment::Right    ? Qt::AlignRight
                 : o.alignment == TextAlignment::Centre ? Qt::AlignHCenter
                 : o.alignment == TextAlignment::Justified ? Qt::AlignJustify
                                                            : Qt::AlignLeft;
        p.drawText(box, flags, text);
        p.restore();
        return;
    }

    const QFontMetricsF metrics(font);
    const bool curved = o.curveShape != TextCurve::Normal && o.curveShape != TextCurve::Vertical;
    CurveTextOptions options;
    options.upright = o.curveShape == TextCurve::Vertical;
    options.closed = o.curveShape == TextCurve::Circular;
    options.frontPosition = o.frontPosition;
    options.characterRotation = o.characterRotation / 10.0;
    options.alignment = o.alignment;
    const QList<QPointF> curve = o.mappedCurve(curved ? metrics.ascent() : 0.0);
    for (const GlyphPlacement& g : placeTextAlongCurve(text, font, curve, options)) {
        p.save();
        // The glyph is drawn around the origin. With ascent 12 and descent 4 its baseline lies 4
        // below the centre, and the cell spans -8 to 8.
        p.translate(g.centre);
        p.rotate(g.angle);
        const double w = metrics.horizontalAdvance(g.glyph);
        // Baseline placed so the cell's centre is the placement point.
        p.drawText(QPointF(-w / 2, (metrics.ascent() - metrics.descent()) / 2), g.glyph);
        p.restore();
    }
}

void drawBitmap(QPainter& p, const VectorObject& o)
{
    const QRect box = o.rect.normalized();
    if (!o.picture.isNull() && !box.isEmpty())
        p.drawImage(box, o.picture);
    if (o.bitmapBorder) {
        p.setPen(objectPen(o));
        p.setBrush(Qt::NoBrush);
        p.drawRect(strokeBox(o));
    }
}

// The object without shadow or translucency.
void drawShape(QPainter& p, const VectorObject& o)
{
    switch (o.kind) {
    case ObjectKind::Line:
    case ObjectKind::LineWithLabel:
        drawLine(p, o);
        break;
    case ObjectKind::Box:
        p.setPen(objectPen(o));
        p.setBrush(objectBrush(o));
        p.drawRect(strokeBox(o));
        break;
    case ObjectKind::RoundedBox: {
        const QRectF r = strokeBox(o);
        const double radius = std::min(r.width(), r.height()) * 0.2;
        p.setPen(objectPen(o));
        p.setBrush(objectBrush(o));
        p.drawRoundedRect(r, radius, radius);
        break;
    }
    case ObjectKind::Ellipse:
        p.setPen(objectPen(o));
        p.setBrush(objectBrush(o));
        p.drawEllipse(strokeBox(o));
        break;
    case ObjectKind::Polyline:
        drawPolyline(p, o);
        break;
    case ObjectKind::Text:
    case ObjectKind::Memo:
        drawText(p, o);
        break;
    case ObjectKind::Bitmap:
        drawBitmap(p, o);
        break;
    default:
        break;
    }
}

// Declared early for shapeArea; both unnamed namespaces are the same one within this source file.
QRectF paintArea(const VectorObject& o);

// Area to render offscreen: the object's paint area without its shadow.
QRect shapeArea(const VectorObject& o)
{
    VectorObject plain = o;
    plain.shadow.enabled = false;
    // Rounds outwards, so partly covered edge pixels are not cut off.
    return paintArea(plain).toAlignedRect();
}

} // namespace

namespace {

// The area a bounded object paints.
QRectF paintArea(const VectorObject& o)
{
    QRectF area(o.rect.normalized());
    // One pixel of slack for antialiased edges. Box outlines need no pen allowance because
    // strokeBox keeps them inside.
    double grow = 1.0;
    if (o.kind == ObjectKind::Line || o.kind == ObjectKind::LineWithLabel)
        grow += std::max(std::max(o.shapeWidth, o.shapeHeight) + o.penWidth, o.penWidth);
    else if (o.kind == ObjectKind::Polyline)
        grow += o.penWidth;
    else if (o.kind == ObjectKind::Text && !o.frontPosition)
        grow += o.font.pixelHeight();
    area.adjust(-grow, -grow, grow, grow);
    if (o.shadow.enabled) {
        const double blur = std::clamp(o.shadow.radius, 0.0, 100.0) * 3;
        QRectF cast = area.translated(o.shadow.offsetX, o.shadow.offsetY).adjusted(-blur, -blur, blur, blur);
        area = area.united(cast);
    }
    return area;
}

} // namespace

QRectF VectorObject::boundingRect() const
{
    return paintArea(boundedForDrawing());
}

void VectorObject::draw(QPainter& painter) const
{
    const VectorObject o = boundedForDrawing();
    if (o.transparency <= 0)
        return;
    // Offscreen work never exceeds what the painter's device can show.
    QRect area = shapeArea(o);
    if (painter.device()) {
        const QRectF device(0, 0, painter.device()->width(), painter.device()->height());
        const int margin = 3 * int(o.shadow.radius) + std::max(std::abs(o.shadow.offsetX), std::abs(o.shadow.offsetY));
        // The device rectangle is mapped back into object coordinates and widened, because a shape
        // just outside the view can still cast its shadow into it. Radius 3 with offsets of 3
        // gives a margin of 9 + 3 = 12.
        area &= painter.worldTransform().inverted().mapRect(device).toAlignedRect().adjusted(-margin, -margin, margin, margin);
    }
    const long long pixels = (long long)area.width() * area.height();
    const bool offscreenFits = !area.isEmpty() && pixels <= kMaxOffscreenPixels;

    if (o.shadow.enabled && offscreenFits) {
        const int blur = int(std::clamp(o.shadow.radius, 0.0, 100.0));
        const QRect shadowArea = area.adjusted(-3 * blur, -3 * blur, 3 * blur, 3 * blur);
        // Padding can push the area over the limit; then only the shadow is skipped.
        if ((long long)shadowArea.width() * shadowArea.height() <= kMaxOffscreenPixels) {
            QImage mask(shadowArea.size(), QImage::Format_ARGB32_Premultiplied);
            mask.fill(Qt::transparent);
            {
                QPainter mp(&mask);
                mp.setRenderHint(QPainter::Antialiasing);
                mp.translate(-shadowArea.topLeft());
                drawShape(mp, o);
            }
            // Runs after the inner scope has ended the mask's painter. Radius 0 leaves the mask as
            // drawn, colours included, which does no harm since only its alpha is used below.
            blurAlpha(mask, blur);
            // Colour the blurred coverage.
            QImage tinted(mask.size(), QImage::Format_ARGB32_Premultiplied);
            tinted.fill(o.shadow.colour.toQColor());
            {
                QPainter tp(&tinted);
                tp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
                tp.drawImage(0, 0, mask);
            }
            painter.save();
            // The factors multiply: intensity 60 and transparency 128 give about 0.6 * 0.5 = 0.3
            // of the painter's own opacity.
            painter.setOpacity(painter.opacity() * std::clamp(o.shadow.intensity, 0, 100) / 100.0 * o.transparency / 255.0);
            painter.drawImage(shadowArea.topLeft() + QPoint(o.shadow.offsetX, o.shadow.offsetY), tinted);
            painter.restore();
        }
    }

    if (o.transparency >= 255) {
        drawShape(painter, o);
        return;
    }
    painter.save();
    painter.setOpacity(painter.opacity() * o.transparency / 255.0);
    if (offscreenFits) {
        // One layer so overlapping fill and outline do not show through each other.
        QImage layerImage(area.size(), QImage::Format_ARGB32_Premultiplied);
        layerImage.fill(Qt::transparent);
        {
            QPainter lp(&layerImage);
            lp.setRenderHints(painter.renderHints());
            lp.translate(-area.topLeft());
            drawShape(lp, o);
        }
        painter.drawImage(area.topLeft(), layerImage);
    } else {
        drawShape(painter, o);
    }
    painter.restore();
}

// Needed after a change of curveShape or phase, since drawing reads only the stored points.
// Resizing does not need it, as the points are in box units.
void VectorObject::layOutTextCurve()
{
    curvePoints = textCurvePoints(curveShape, phase);
}

} // namespace tessaly
