// Vector objects as data and as pictures: what each kind paints (outline,
// fill, translucency, shadow, arrowheads, text on curves), hit testing, the
// handles of the object list, and the layer's alpha plane through flattening
// and the document's copy operations.
#include "document/AnimationDocument.h"
#include "document/TestObjects.h"
#include "document/TextCurveLayout.h"
#include "document/VectorObject.h"
#include "document/VectorObjectPainter.h"

#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

using namespace tessaly;
using tessaly::test::filledRect;
using tessaly::test::solidPicture;

namespace {

// Outlines and text are drawn in red and box fills in blue, so one pixel tells which part of an
// object painted it.
constexpr ColourValue kRed = colourValue(255, 0, 0);
constexpr ColourValue kBlue = colourValue(0, 0, 255);

// Draws a copy of the object on white through a layer, the same way a frame is flattened for the
// strip. The object passed in stays as it was, so a test can change one field and draw again.
// Anything not white in the result was painted by the object.
QImage flattenOnWhite(const VectorObject& object, int w = 40, int h = 40)
{
    LayerView layer;
    layer.setBitmap(solidPicture(w, h, Qt::white));
    layer.objects().append(object.clone());
    return layer.flattened();
}

// Drops the alpha so that a pixel can be compared with a plain 0xRRGGBB number.
QRgb px(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

// The common starting point: a red outline two pixels wide around a solid blue fill. Tests then
// change only the fields they are about.
VectorObject box(QRect r)
{
    VectorObject o(ObjectKind::Box);
    o.rect = ObjectRect::fromQRect(r);
    o.penColour = kRed;
    o.penWidth = 2;
    o.brushColour = kBlue;
    o.brushStyle = BrushStyle::Solid;
    return o;
}

} // namespace

TEST(VectorObjectDrawing, BoxOutlineStaysInsideItsRectangleAndFillsTheRest)
{
    // The box covers columns 10 to 19. Its outline takes 10 and 11, the fill starts after it, and
    // 9 and 20 must stay white.
    const QImage out = flattenOnWhite(box(QRect(10, 10, 10, 10)));
    EXPECT_EQ(px(out, 10, 10), 0xFF0000u) << "outline on the edge pixel";
    EXPECT_EQ(px(out, 11, 15), 0xFF0000u) << "two pixels of outline";
    EXPECT_EQ(px(out, 15, 15), 0x0000FFu) << "solid fill";
    EXPECT_EQ(px(out, 9, 15), 0xFFFFFFu);
    EXPECT_EQ(px(out, 20, 15), 0xFFFFFFu) << "right edge is exclusive";

    VectorObject clearPen = box(QRect(10, 10, 10, 10));
    clearPen.penStyle = PenStyle::Clear;
    // Without an outline the fill reaches the edge pixel that was red before.
    EXPECT_EQ(px(flattenOnWhite(clearPen), 10, 10), 0x0000FFu);

    VectorObject hatched = box(QRect(0, 0, 40, 40));
    hatched.penStyle = PenStyle::Clear;
    hatched.brushStyle = BrushStyle::Horizontal;
    const QImage lines = flattenOnWhite(hatched);
    // Counts the blue rows along one column. The bounds are wide, so the test does not depend on
    // the exact spacing of the hatch: more than two lines, but fewer than half of the 40 rows.
    int blueRows = 0;
    for (int y = 0; y < 40; ++y)
        blueRows += px(lines, 20, y) == 0x0000FFu;
    EXPECT_GT(blueRows, 2);
    EXPECT_LT(blueRows, 20) << "a hatch, not a fill";
}

TEST(VectorObjectDrawing, TransparencyBlendsWithThePicture)
{
    VectorObject o = box(QRect(0, 0, 40, 40));
    o.penStyle = PenStyle::Clear;
    // The value works as opacity: 0 leaves nothing to see and 127 is about half. Blue over white
    // then gives a red part of 255 - 127 = 128, while the blue part is 255 in both colours and
    // stays there.
    o.transparency = 127;
    const QRgb mixed = flattenOnWhite(o).pixel(20, 20);
    EXPECT_NEAR(qRed(mixed), 128, 3);
    EXPECT_EQ(qBlue(mixed), 255);

    o.transparency = 0;
    EXPECT_EQ(px(flattenOnWhite(o), 20, 20), 0xFFFFFFu) << "0 is invisible";
}

TEST(VectorObjectDrawing, SoftShadowFallsOnTheOffsetSide)
{
    VectorObject o = box(QRect(10, 10, 12, 12));
    o.shadow.enabled = true;
    o.shadow.offsetX = 4;
    o.shadow.offsetY = 4;
    o.shadow.radius = 1;
    o.shadow.intensity = 100;
    // The box covers 10 to 21 and its shadow, moved by 4, roughly 14 to 25. So (23, 23) can be
    // darkened by the shadow alone, and (6, 6) is out of reach of both.
    const QImage out = flattenOnWhite(o);
    EXPECT_LT(qRed(out.pixel(23, 23)), 200) << "below right of the box";
    EXPECT_EQ(px(out, 6, 6), 0xFFFFFFu) << "no shadow above left";
    // The bounds have to include the shadow: (25, 25) lies outside the box itself.
    EXPECT_TRUE(o.boundingRect().contains(QPointF(25, 25)));
}

TEST(VectorObjectDrawing, ArrowheadsWidenTheChosenEnd)
{
    VectorObject line(ObjectKind::Line);
    line.rect = {5, 20, 35, 20};
    line.penColour = kRed;
    line.penWidth = 1;
    line.shapeWidth = 10;
    line.shapeHeight = 10;
    // Beside the end point, off the line: only an arrowhead paints there.
    EXPECT_EQ(px(flattenOnWhite(line), 27, 22), 0xFFFFFFu);
    // A head 10 long with its tip at x = 35 has its base near x = 25. At x = 27 it reaches about 4
    // pixels to each side, so the point two pixels below the line is now covered.
    line.endShape = LineEndShape::OutwardArrow;
    const QImage outward = flattenOnWhite(line);
    EXPECT_EQ(px(outward, 27, 22), 0xFF0000u);
    EXPECT_EQ(px(outward, 7, 22), 0xFFFFFFu) << "the begin end has no arrow";

    // The first head is taken off again, so whatever is painted beside the line now comes from the
    // begin end.
    line.endShape = LineEndShape::None;
    line.beginShape = LineEndShape::InwardArrow;
    const QImage inward = flattenOnWhite(line);
    // The inward head has its base on the end point and its tip towards the middle.
    EXPECT_EQ(px(inward, 6, 23), 0xFF0000u);
    EXPECT_EQ(px(inward, 15, 22), 0xFFFFFFu);
}

TEST(VectorObjectDrawing, TextOnEachCurveStaysInsideItsBox)
{
    // All curves go through the same two checks: enough ink to show that the text was drawn, and
    // none outside the box. The picture is larger than the box, so text that runs out of it can be
    // seen.
    for (TextCurve curve : {TextCurve::Normal, TextCurve::Circular, TextCurve::Angular, TextCurve::Vertical, TextCurve::Arc}) {
        VectorObject t(ObjectKind::Text);
        t.rect = ObjectRect::fromQRect(QRect(20, 20, 80, 80));
        t.text = QStringLiteral("ABCDEFGH");
        t.penColour = kRed;
        t.penStyle = PenStyle::Clear;
        t.font.height = -12;
        t.curveShape = curve;
        t.layOutTextCurve();
        const QImage out = flattenOnWhite(t, 120, 120);
        int inside = 0;
        int outside = 0;
        // The box covers 20 to 99. The rectangle used for counting spans 18 to 101, which allows
        // two pixels on each side for soft or overhanging glyph edges.
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x)
                if (px(out, x, y) != 0xFFFFFFu)
                    (QRect(18, 18, 84, 84).contains(x, y) ? inside : outside)++;
        EXPECT_GT(inside, 30) << "curve " << int(curve);
        EXPECT_EQ(outside, 0) << "curve " << int(curve);
    }
}

TEST(TextCurveLayout, CircularTextSitsOnTheCircleAndPhaseTurnsIt)
{
    const QFont font = FontData{}.toQFont(10);
    // The curve's points lie in a box of size 1. Scaled by 100 they form a circle of radius 50
    // around (50, 50), which the distances below are measured from.
    QList<QPointF> circle;
    for (const QPointF& p : textCurvePoints(TextCurve::Circular, 0))
        circle.append(QPointF(100 * p.x(), 100 * p.y()));
    CurveTextOptions options;
    options.closed = true;
    const auto glyphs = placeTextAlongCurve(QStringLiteral("ROUND"), font, circle, options);
    ASSERT_EQ(glyphs.size(), 5);
    // The letters stand on the circle, so their centres are half an ascent further out: with an
    // ascent of 12 that is 56 from the centre. The tolerance is there because the curve is a list
    // of points, not a true circle.
    for (const auto& g : glyphs)
        EXPECT_NEAR(std::hypot(g.centre.x() - 50, g.centre.y() - 50), 50 + QFontMetricsF(font).ascent() / 2, 1.5);
    // y grows downwards, so a small y is the top of the circle.
    EXPECT_LT(glyphs[0].centre.y(), 10) << "phase 0 starts at the top";

    const QList<QPointF> turned = textCurvePoints(TextCurve::Circular, 90);
    // A quarter turn clockwise takes the start from the top of the unit box to its right edge,
    // where x is 1.
    EXPECT_NEAR(turned.first().x(), 1.0, 1e-9) << "phase 90 starts at the right";

    // An open curve drops what does not fit rather than running past its end.
    const QList<QPointF> shortLine = {QPointF(0, 0), QPointF(20, 0)};
    // The text has 11 characters and the line is only 20 long, so most of them must be left out.
    EXPECT_LT(placeTextAlongCurve(QStringLiteral("A long text"), font, shortLine, {}).size(), 5);
}

TEST(VectorObjectDrawing, StretchSizesTheTextToTheBox)
{
    VectorObject t(ObjectKind::Text);
    t.rect = ObjectRect::fromQRect(QRect(0, 0, 200, 60));
    t.text = QStringLiteral("Hi");
    t.penColour = kRed;
    t.font.height = -10;
    t.layOutTextCurve();
    // Gives the distance between the first and the last row with ink: rows 5 to 14 give 9. The
    // start values lie outside the picture on opposite sides, so the first pixel found replaces
    // both.
    auto inkHeight = [](const QImage& out) {
        int top = out.height(), bottom = -1;
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x)
                if ((out.pixel(x, y) & 0xFFFFFF) != 0xFFFFFFu) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return bottom - top;
    };
    const int plain = inkHeight(flattenOnWhite(t, 200, 60));
    // Only this flag changes between the two drawings. The font height of 10 then gives way to the
    // height of the box, which is 60; twice the plain height leaves room for differences between
    // fonts.
    t.stretch = true;
    const int stretched = inkHeight(flattenOnWhite(t, 200, 60));
    EXPECT_GT(stretched, 2 * plain);
}

TEST(VectorObjectGeometry, HitTestingFollowsTheShape)
{
    VectorObject line(ObjectKind::Line);
    line.rect = {0, 0, 100, 100};
    VectorObject ellipse(ObjectKind::Ellipse);
    ellipse.rect = {0, 0, 100, 50};
    VectorObject poly(ObjectKind::Polyline);
    poly.rect = {0, 0, 20, 20};
    // The points are given in a 10 by 10 box and shown in one of 20 by 20, so they double to (0,
    // 0), (20, 0) and (20, 20).
    poly.baseRect = {0, 0, 10, 10};
    poly.points = {QPoint(0, 0), QPoint(10, 0), QPoint(10, 10)};

    // (50, 51) is less than a pixel off the line and hits, (50, 70) is about 14 away, and (110,
    // 110) lies on the line's extension past its end. (2, 2) is in the ellipse's rectangle but
    // outside its curve. (10, 10) would hit only if the polyline were closed from its last point
    // to its first.
    struct Case {
        const VectorObject* object;
        QPointF at;
        bool hit;
    } cases[] = {
        {&line, {50, 51}, true},   {&line, {50, 70}, false},  {&line, {110, 110}, false},
        {&ellipse, {50, 25}, true}, {&ellipse, {2, 2}, false}, {&ellipse, {99, 25}, true},
        {&poly, {20, 10}, true},    {&poly, {10, 10}, false},  {&poly, {15, 0}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.object->hitTest(c.at), c.hit) << c.object->kindName().toStdString() << " at " << c.at.x() << ","
                                                  << c.at.y();
}

TEST(VectorObjectGeometry, MoveAndResizeKeepALineItsDirection)
{
    VectorObject line(ObjectKind::Line);
    line.rect = {30, 40, 10, 20}; // drawn right to left, bottom to top
    // moveTo() places the top left corner of the box around the line, here (10, 20), and not its
    // first point. Both ends shift by (-10, -20), so the line still runs from bottom right to top
    // left.
    line.moveTo(0, 0);
    EXPECT_EQ(line.rect, (ObjectRect{20, 20, 0, 0}));
    line.resize(50, 10);
    EXPECT_EQ(line.rect, (ObjectRect{50, 10, 0, 0}));

    VectorObject poly(ObjectKind::Polyline);
    poly.rect = poly.baseRect = {0, 0, 10, 10};
    poly.points = {QPoint(0, 0), QPoint(10, 10)};
    // The points keep their values and are mapped from baseRect to rect: (10, 10) times 2 and 4
    // gives (20, 40).
    poly.resize(20, 40);
    EXPECT_EQ(poly.mappedPoints().last(), QPointF(20, 40)) << "points scale with the box";
}

TEST(VectorObjectData, FlagsAndFontsConvertWithoutLoss)
{
    // Sixteen values cover every combination of four flags, so a swapped or dropped bit is found.
    for (uint8_t bits = 0; bits < 16; ++bits)
        EXPECT_EQ(ObjectStyleFlags::fromBits(bits).bits(), bits);
    FontData f;
    f.faceName = QStringLiteral("Serif");
    // The sign is part of the value: the height has to come back as -20, not as 20.
    f.height = -20;
    f.weight = 700;
    f.italic = true;
    const FontData back = FontData::fromQFont(f.toQFont());
    EXPECT_EQ(back.height, -20);
    EXPECT_EQ(back.weight, 700);
    EXPECT_TRUE(back.italic);
    EXPECT_EQ(back.faceName, QStringLiteral("Serif"));
}

TEST(VectorObjectList, HandlesStayUniqueAndSurviveCopies)
{
    VectorObjectList list;
    // append() returns the handle, not the position in the list.
    const int a = list.append(filledRect(QRect(0, 0, 4, 4), Qt::red));
    const int b = list.append(filledRect(QRect(2, 2, 4, 4), Qt::blue));
    auto clash = filledRect(QRect(0, 0, 1, 1), Qt::green);
    // The handle is already taken by the first object, so append() has to give this one a new
    // number instead of keeping it.
    clash->handle = a;
    const int c = list.append(std::move(clash));
    EXPECT_NE(a, b);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);

    // Copied before the selection and removal below, which must not reach it.
    const VectorObjectList copy = list;
    EXPECT_EQ(copy.at(1).handle, b);
    EXPECT_EQ(list.topmostAt(QPointF(5, 5)), 1) << "the later object is on top";
    EXPECT_EQ(list.topmostAt(QPointF(30, 30)), -1);

    list.byHandle(a)->selected = true;
    list.byHandle(c)->selected = true;
    EXPECT_EQ(list.selectedHandles(), (QList<int>{a, c}));
    // The objects at 0 and 2 go, and b moves from index 1 to 0. Its handle stays the same, which
    // is why an object is remembered by handle and not by index.
    EXPECT_EQ(list.removeSelected(), 2);
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.indexOfHandle(b), 0);
    EXPECT_EQ(copy.count(), 3) << "the copy is independent";
}

TEST(LayerAlpha, ShowsOnTheCanvasAndReachesTheSavedPicture)
{
    LayerView layer;
    layer.setBitmap(solidPicture(4, 1, Qt::red));
    EXPECT_FALSE(layer.hasAlpha());
    // Asking for write access creates the alpha plane, one byte per pixel. Pixels not written to
    // stay opaque, as pixel 0 shows below.
    uchar* a = layer.alphaForWriting().scanLine(0);
    a[1] = 0;
    a[2] = 128;
    const QImage shown = layer.displayImage();
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 255);
    EXPECT_EQ(qAlpha(shown.pixel(1, 0)), 0);
    EXPECT_EQ(qAlpha(shown.pixel(2, 0)), 128);
    EXPECT_EQ(px(shown, 2, 0), 0xFF0000u);

    layer.objects().append(filledRect(QRect(3, 0, 1, 1), Qt::blue));
    const QImage flat = layer.flattened();
    // Erased pixels stay see-through in the saved picture (the GIF export
    // gives them the frame's transparent colour) and keep their colour.
    EXPECT_EQ(flat.format(), QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(flat.pixel(1, 0)), 0);
    EXPECT_EQ(px(flat, 1, 0), 0xFF0000u) << "saved pictures keep the colour";
    EXPECT_EQ(qAlpha(flat.pixel(3, 0)), 255) << "an object covers what it is drawn on";
    EXPECT_EQ(px(flat, 3, 0), 0x0000FFu);

    // The alpha belongs to the old picture; if it were kept, the new one would show holes where
    // the old one was erased.
    layer.setBitmap(solidPicture(4, 1, Qt::red));
    EXPECT_FALSE(layer.hasAlpha()) << "a new picture is opaque";
}

TEST(LayerAlpha, TravelsBetweenCanvasAndLayer)
{
    AnimationDocument doc;
    FrameParams p;
    p.GIF_Background = RgbTriple{255, 255, 255};
    doc.appendFrame(solidPicture(3, 3, Qt::red), p);
    doc.appendFrame(solidPicture(3, 3, Qt::blue), p);
    doc.setCurrentIndex(0);
    doc.loadFrameLayer(0);
    // The row comes first, so this is the pixel at x = 1, y = 1, the middle of the 3 by 3 picture.
    doc.canvas().alphaForWriting().scanLine(1)[1] = 0;
    // The canvas is shared by the frames, so the erased pixel has to be in layer 0 before frame 1
    // is loaded over it.
    doc.commitCanvas();
    EXPECT_EQ(doc.layer(0).alphaAt(1, 1), 0);
    EXPECT_EQ(doc.layer(0).alphaAt(0, 1), 255);

    doc.loadFrameLayer(1);
    // Loading an opaque layer must also remove the canvas's alpha, or the hole of frame 0 would
    // appear in frame 1.
    EXPECT_FALSE(doc.canvas().hasAlpha());
    doc.loadFrameLayer(0);
    EXPECT_EQ(doc.canvas().alphaAt(1, 1), 0);
}

TEST(VectorObjectDrawing, ObjectsFromFilesWithExtremeValuesDrawWithinBounds)
{
    // Values a damaged or hostile project file could hold.
    VectorObject o = box(QRect(0, 0, 10, 10));
    // The true width, INT32_MAX - INT32_MIN, does not fit into 32 bits. Both corners are therefore
    // limited to kMaxCoordinate on either side of zero, which gives the width of twice that value
    // checked below.
    o.rect = {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    o.penWidth = INT32_MAX;
    o.shadow.enabled = true;
    o.shadow.offsetX = INT32_MAX;
    o.shadow.offsetY = INT32_MIN;
    // Fits a double but no integer type, so it has to be limited before it can become a number of
    // pixels.
    o.shadow.radius = 1e300;
    o.transparency = 100;
    const QImage out = flattenOnWhite(o);
    EXPECT_EQ(out.size(), QSize(40, 40));
    EXPECT_EQ(o.rect.normalized().width(), 2 * ObjectRect::kMaxCoordinate);
    EXPECT_TRUE(o.boundingRect().isValid());
    // The limited box still spans the origin on all sides, so an ordinary point inside it hits.
    EXPECT_TRUE(o.hitTest(QPointF(5, 5)));

    VectorObject line(ObjectKind::Line);
    line.rect = {INT32_MAX, 0, INT32_MIN, 5};
    line.shapeWidth = line.shapeHeight = INT32_MAX;
    line.endShape = LineEndShape::OutwardArrow;
    // The picture is not looked at; the call only has to return without failing.
    flattenOnWhite(line);
    line.moveTo(0, 0);
    // The line runs from right to left, so its width is negative and is compared without its sign.
    EXPECT_LE(std::abs(line.rect.width()), 2 * ObjectRect::kMaxCoordinate);
}
