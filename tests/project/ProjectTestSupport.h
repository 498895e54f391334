// Documents, objects and comparisons shared by the project-file tests.
#pragma once

#include "document/AnimationDocument.h"
#include "document/VectorObject.h"

#include <QImage>
#include <gtest/gtest.h>

namespace tessaly::test {

// Parameters with every field away from its default, so a field that is
// lost or swapped shows.
inline FrameParams distinctParams(int index, int width, int height)
{
    FrameParams p;
    p.FileName = QStringLiteral("/tmp/anim-%1.gif").arg(index);
    p.Width = p.GIF_WinWidth = width;
    p.Height = p.GIF_WinHeight = height;
    p.GIF_XPos = 3 + index;
    p.GIF_YPos = 5 + index;
    p.GIF_DelayTime = 20 + index;
    // Gives 1, 2, 3 and then 1 again, so the value is never 0 and neighbouring frames differ.
    p.GIF_Action = uint8_t(1 + index % 3);
    // Interlacing is on for odd frames and the transparency flag for even ones, so two swapped
    // flags cannot pass unnoticed.
    p.GIF_Interlaced = index % 2 == 1;
    p.GIF_FlagTranspColor = index % 2 == 0;
    p.GIF_TranspColor = {uint8_t(10 + index), 20, 30};
    p.GIF_Background = {40, 50, 60};
    p.GIF_Ratio = index == 0 ? 49 : 0;
    p.GIF_Comments = {QStringLiteral("frame %1").arg(index), QStringLiteral("second line")};
    p.SamplesPerPixel = 256;
    p.BitsPerSample = 8;
    // Frame 1 alone has no colour map entries, which puts the zero case between two frames with
    // 16.
    p.ColorMapCount = index == 1 ? 0 : 16;
    return p;
}

inline QImage patternPicture(int width, int height, int seed)
{
    // The pixels depend only on size and seed, so a test can call this again to get the expected
    // picture instead of keeping a copy. Pixel (1, 1) is (37, 53, 1) for seed 0 and (59, 67, 3)
    // for seed 2.
    QImage picture(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixelColor(x, y, QColor((x * 37 + seed * 11) % 256, (y * 53 + seed * 7) % 256, (x * y + seed) % 256));
    return picture;
}

// Common properties away from their defaults.
inline std::unique_ptr<VectorObject> styledObject(ObjectKind kind, int seed)
{
    auto o = std::make_unique<VectorObject>(kind);
    // The seed moves the left and right edges together: seed 1 gives 3, 3, 31, 22 and seed 2 gives
    // 4, 3, 32, 22. The builders below start from this object and may replace the rect.
    o->rect = {2 + seed, 3, 30 + seed, 22};
    o->aspectRatioLock = true;
    o->blendOperation = 2;
    o->layer = 1;
    o->groupIndex = 7 + seed;
    o->shadow = {true, 4.5, -2, 6, 70, {1, 2, 3}};
    o->name = QByteArray("object ") + QByteArray::number(seed);
    o->id = 900 + seed;
    o->penColour = colourValue(200, 10, 20 + seed);
    o->penStyle = PenStyle::DashDot;
    o->penWidth = 3;
    o->brushColour = colourValue(5, 250, 6);
    o->brushStyle = BrushStyle::Cross;
    // One flag differs from the rest, so a reader that sets them all alike is caught.
    o->flags = {true, false, true, true};
    o->transparency = 180;
    o->boxHighlight = true;
    o->fontQuality = 4;
    // The explicit length covers two control bytes and four letters; the data is binary and must
    // survive as such.
    o->userData = QByteArray("\x01\x02user", 6);
    o->textEditable = false;
    return o;
}

inline std::unique_ptr<VectorObject> curvedText(int seed)
{
    auto o = styledObject(ObjectKind::Text, seed);
    // Cyrillic, Latin and a check mark together do not fit a single-byte encoding such as Latin-1,
    // so a lossy conversion shows.
    o->text = QStringLiteral("Привет, text ✓");
    o->alignment = TextAlignment::Centre;
    o->autoSize = true;
    o->fontPresent = true;
    o->font.height = -18;
    o->font.width = 4;
    o->font.escapement = 150;
    o->font.orientation = 150;
    o->font.weight = 700;
    o->font.italic = true;
    o->font.underline = true;
    o->font.charset = 204;
    o->font.quality = 5;
    o->font.pitchAndFamily = 34;
    o->font.faceName = QStringLiteral("DejaVu Serif");
    o->curveShape = TextCurve::Circular;
    o->phase = 45;
    o->frontPosition = false;
    o->stretch = true;
    // Runs once the rect, text, font, shape, phase and stretch are set, since it can only work
    // from what the object holds by now. The two rotation properties below are assigned
    // afterwards, so their values stand whatever the layout does.
    o->layOutTextCurve();
    o->characterRotation = 120;
    o->keepAlignmentOnRotate = true;
    return o;
}

inline std::unique_ptr<VectorObject> polyline(int seed)
{
    auto o = styledObject(ObjectKind::Polyline, seed);
    o->points = {QPoint(0, 0), QPoint(10, 4), QPoint(3, 12), QPoint(-2, 7)};
    // Deliberately not the bounds of the points, whose leftmost x is -2 while this starts at 0. A
    // reader that recomputed the rect instead of loading it would fail.
    o->baseRect = {0, 0, 12, 14};
    o->closed = true;
    return o;
}

inline std::unique_ptr<VectorObject> arrowLine(int seed)
{
    auto o = styledObject(ObjectKind::Line, seed);
    o->rect = {30, 20, 4, 2}; // reversed: the line runs from (30, 20) to (4, 2)
    // The two ends differ, as do width and height below, so a swapped pair shows in the
    // comparison.
    o->beginShape = LineEndShape::InwardArrow;
    o->endShape = LineEndShape::OutwardArrow;
    o->shapeWidth = 9;
    o->shapeHeight = 5;
    return o;
}

inline std::unique_ptr<VectorObject> translucentBitmap(int seed)
{
    auto o = styledObject(ObjectKind::Bitmap, seed);
    QImage piece(5, 4, QImage::Format_ARGB32);
    // Column 0 is fully transparent and the other columns fade by row through alpha 255, 215, 175
    // and 135. ARGB32 is not premultiplied, so the transparent pixels keep their colour values and
    // those are compared too.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            piece.setPixel(x, y, qRgba(x * 50, y * 60, 99, x == 0 ? 0 : 255 - y * 40));
    o->picture = piece;
    o->bitmapBorder = true;
    o->text = QStringLiteral("caption");
    return o;
}

// Every saved property of the object's kind.
inline void expectSameObject(const VectorObject& a, const VectorObject& b)
{
    // Names the kind in each failure message. The checks are EXPECTs, so one run reports every
    // field that differs.
    SCOPED_TRACE(a.kindName().toStdString());
    EXPECT_EQ(a.handle, b.handle);
    EXPECT_EQ(a.rect, b.rect);
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.aspectRatioLock, b.aspectRatioLock);
    EXPECT_EQ(a.blendOperation, b.blendOperation);
    EXPECT_EQ(a.layer, b.layer);
    EXPECT_EQ(a.groupIndex, b.groupIndex);
    EXPECT_EQ(a.shadow, b.shadow);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.penColour, b.penColour);
    EXPECT_EQ(a.penStyle, b.penStyle);
    EXPECT_EQ(a.penWidth, b.penWidth);
    EXPECT_EQ(a.brushColour, b.brushColour);
    EXPECT_EQ(a.brushStyle, b.brushStyle);
    EXPECT_EQ(a.flags, b.flags);
    EXPECT_EQ(a.transparency, b.transparency);
    EXPECT_EQ(a.boxHighlight, b.boxHighlight);
    EXPECT_EQ(a.fontQuality, b.fontQuality);
    EXPECT_EQ(a.userData, b.userData);
    EXPECT_EQ(a.textEditable, b.textEditable);
    // Follows the kind of the first object; if the kinds differ, the check above has already
    // recorded it.
    switch (a.kind) {
    case ObjectKind::Line:
        EXPECT_EQ(a.beginShape, b.beginShape);
        EXPECT_EQ(a.endShape, b.endShape);
        EXPECT_EQ(a.shapeWidth, b.shapeWidth);
        EXPECT_EQ(a.shapeHeight, b.shapeHeight);
        break;
    case ObjectKind::Bitmap:
        // Both sides go to one format first, because equal pixels in different formats would not
        // compare as equal.
        EXPECT_EQ(a.picture.convertToFormat(QImage::Format_ARGB32), b.picture.convertToFormat(QImage::Format_ARGB32));
        EXPECT_EQ(a.bitmapBorder, b.bitmapBorder);
        EXPECT_EQ(a.text, b.text);
        break;
    case ObjectKind::Text:
        EXPECT_EQ(a.text, b.text);
        EXPECT_EQ(a.alignment, b.alignment);
        EXPECT_EQ(a.autoSize, b.autoSize);
        EXPECT_EQ(a.fontPresent, b.fontPresent);
        EXPECT_EQ(a.font, b.font);
        EXPECT_EQ(a.curveShape, b.curveShape);
        EXPECT_EQ(a.curvePoints, b.curvePoints);
        EXPECT_EQ(a.phase, b.phase);
        EXPECT_EQ(a.characterRotation, b.characterRotation);
        EXPECT_EQ(a.keepAlignmentOnRotate, b.keepAlignmentOnRotate);
        EXPECT_EQ(a.frontPosition, b.frontPosition);
        EXPECT_EQ(a.stretch, b.stretch);
        break;
    case ObjectKind::Polyline:
        EXPECT_EQ(a.points, b.points);
        EXPECT_EQ(a.baseRect, b.baseRect);
        EXPECT_EQ(a.closed, b.closed);
        break;
    // Kinds without a case are compared by their common fields alone, so a test that needs more
    // has to check it itself.
    default:
        break;
    }
}

inline void expectSameObjects(const VectorObjectList& a, const VectorObjectList& b)
{
    // On unequal counts this returns before at(i) can run past the shorter list. It leaves only
    // this function; the calling test continues.
    ASSERT_EQ(a.count(), b.count());
    for (int i = 0; i < a.count(); ++i)
        expectSameObject(a.at(i), b.at(i));
}

} // namespace tessaly::test
