// The picture functions on plain QImages: pixel maps, blur, shadow, flips,
// rotation (size, direction, background, antialiasing) and the colour
// adjustments.
#include "editor/effects/ImageEffects.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::effects;

namespace {

// The default format has no alpha channel; tests that need see-through pixels pass ARGB32.
QImage solid(int w, int h, QColor c, QImage::Format format = QImage::Format_RGB32)
{
    QImage picture(w, h, format);
    picture.fill(c);
    return picture;
}

// Every pixel a different colour, some see-through.
QImage varied(int w = 9, int h = 7)
{
    // Red rises by 28 per column and green by 36 per row, reaching 224 and 216, so no value
    // overflows. Alpha is 0 wherever x + y is divisible by 3, which includes pixel (0, 0).
    QImage picture(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.setPixel(x, y, qRgba(x * 28, y * 36, (x * y * 5) % 256, (x + y) % 3 ? 255 : 0));
    return picture;
}

// QImage equality is false for different formats, so both sides are brought to ARGB32 first and an
// effect may return a different format from its input.
bool samePixels(const QImage& a, const QImage& b)
{
    return a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}

// Where the one pixel of `colour` (within a tolerance) lies, as the centre of
// the pixels that match.
QPointF centreOf(const QImage& picture, QColor colour, int tolerance = 60)
{
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // The distance is the sum of the three channel differences, so slightly blended edge
            // pixels still count as the colour.
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green())
                    + std::abs(c.blue() - colour.blue()) < tolerance) {
                sx += x;
                sy += y;
                ++n;
            }
        }
    // No match gives (-1, -1), a point outside any picture, and avoids dividing by zero.
    return n ? QPointF(sx / n, sy / n) : QPointF(-1, -1);
}

} // namespace

// Covers the maps that work pixel by pixel: the negative, the grey formula with its truncation,
// and the black and white split at the automatic threshold.
TEST(ImageEffects, PixelMaps)
{
    const QImage picture = varied();
    EXPECT_TRUE(samePixels(negative(negative(picture)), picture)) << "negative twice is the picture";
    // Each channel becomes 255 minus itself: 10 gives 245, 200 gives 55 and 255 gives 0.
    EXPECT_EQ(negative(solid(2, 2, QColor(10, 200, 255))).pixel(1, 1), qRgb(245, 55, 0));
    EXPECT_EQ(qAlpha(negative(picture).pixel(0, 0)), 0) << "alpha stays";

    // g = (21 R + 71 G + 8 B) / 100, truncated.
    EXPECT_EQ(greyLevel(qRgb(100, 150, 200)), (2100 + 10650 + 1600) / 100);
    // 14350 / 100 is 143.5, cut to 143.
    EXPECT_EQ(grayscale(solid(1, 1, QColor(100, 150, 200))).pixel(0, 0), qRgb(143, 143, 143));

    // In a picture of one colour the threshold equals that colour's grey level, and a pixel equal
    // to the threshold turns white. That holds even for black, where both are 0.
    for (const QColor& c : {QColor(0, 0, 0), QColor(255, 255, 255), QColor(90, 17, 201)}) {
        const QImage mono = monochrome(solid(4, 3, c));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                ASSERT_EQ(mono.pixel(x, y), qRgb(255, 255, 255)) << "one colour sits at its own threshold";
    }
    // Three dark pixels and one light: the average lies between them.
    QImage two = solid(4, 1, QColor(20, 20, 20));
    two.setPixel(3, 0, qRgb(220, 220, 220));
    // The average is (3 * 20 + 220) / 4 = 70, so the dark pixels fall below it and the light one
    // above.
    EXPECT_EQ(automaticThreshold(two), 70);
    const QImage mono = monochrome(two);
    EXPECT_EQ(mono.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(mono.pixel(3, 0), qRgb(255, 255, 255));
}

TEST(ImageEffects, FlipsMirrorTheWholePicture)
{
    QImage picture = solid(5, 3, Qt::white);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    // In a 5 x 3 picture the corner (0, 0) moves to column 4 when mirrored horizontally and to row
    // 2 when mirrored vertically.
    EXPECT_EQ(flipped(picture, FlipDirection::Horizontal).pixel(4, 0), qRgb(255, 0, 0));
    EXPECT_EQ(flipped(picture, FlipDirection::Vertical).pixel(0, 2), qRgb(255, 0, 0));
    EXPECT_TRUE(samePixels(flipped(flipped(picture, FlipDirection::Vertical), FlipDirection::Vertical), picture));
}

// Follows one marked corner through the quarter turns. Positive angles turn clockwise, -270 equals
// 90, and full turns in either direction leave the picture as it is.
TEST(ImageEffects, QuarterTurnsAreExactAndLeftIsCounterClockwise)
{
    QImage picture = solid(100, 50, Qt::white);
    picture.setPixel(0, 0, qRgb(255, 0, 0)); // top-left marker
    const struct {
        double degrees;
        QSize size;
        QPoint marker;
    } cases[] = {
        {90, {50, 100}, {49, 0}},    // right: top-left goes to top-right
        {-90, {50, 100}, {0, 99}},   // left: to bottom-left
        {180, {100, 50}, {99, 49}},
        {-270, {50, 100}, {49, 0}},
        {360, {100, 50}, {0, 0}},
        {-360, {100, 50}, {0, 0}},
    };
    for (const auto& c : cases) {
        const QImage turned = rotated(picture, c.degrees, Qt::black);
        // Asserted rather than expected, since the marker positions below are only valid in a
        // picture of this size.
        ASSERT_EQ(turned.size(), c.size) << c.degrees;
        // The size computed without drawing has to agree with the picture that is really produced.
        EXPECT_EQ(rotatedSize(picture.size(), c.degrees), c.size) << c.degrees;
        EXPECT_EQ(turned.pixel(c.marker), qRgb(255, 0, 0)) << c.degrees;
        EXPECT_EQ(rotatedFast(picture, c.degrees, Qt::black).pixel(c.marker), qRgb(255, 0, 0)) << c.degrees;
    }
    // Turning there and back restores each pixel only if quarter turns move pixels without
    // interpolation.
    EXPECT_TRUE(samePixels(rotated(rotated(picture, 90, Qt::black), -90, Qt::black), picture));
}

TEST(ImageEffects, FreeAnglesGrowTheBoxAndFillTheCornersWithTheBackground)
{
    // A wide picture with a red block at its left end.
    QImage picture = solid(100, 50, Qt::white);
    // The temporary painter is destroyed at the end of this statement, so painting is finished
    // before the picture is used.
    QPainter(&picture).fillRect(0, 15, 20, 20, Qt::red);
    const QImage right = rotated(picture, 45, Qt::blue);
    // The turned box measures (100 + 50) * 0.7071 = 106.07 in both directions, rounded up to 107
    // so that no corner is cut off.
    EXPECT_EQ(right.size(), QSize(107, 107));
    EXPECT_EQ(right.pixel(0, 0), qRgb(0, 0, 255)) << "uncovered corner";
    EXPECT_EQ(right.pixel(53, 53), qRgb(255, 255, 255)) << "centre stays the picture's centre";
    // Clockwise, the left end rises towards the top; counter-clockwise it sinks.
    const QPointF up = centreOf(right, Qt::red);
    const QPointF down = centreOf(rotated(picture, -45, Qt::blue), Qt::red);
    // The red block's centre lies 40 left of the picture's centre, so a 45 degree turn moves it up
    // by about 40 * 0.7071 = 28 rows. The margin of 20 leaves room for rounding.
    EXPECT_LT(up.y(), 53 - 20);
    EXPECT_GT(down.y(), 53 + 20);
    // The two rotations sample differently, so their centres may differ by up to two rows; an
    // opposite turning direction would put them more than 50 apart.
    EXPECT_NEAR(centreOf(rotatedFast(picture, 45, Qt::blue), Qt::red).y(), up.y(), 2) << "the same convention";
    EXPECT_EQ(rotatedFast(picture, 45, Qt::blue).size(), right.size());

    // Antialiasing: along the edge some pixels mix picture and background;
    // the fast rotation only has the two colours.
    const auto mixed = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // White and blue both have a blue channel of 255, so a mix of them shows only in
                // red and green. The limits 40 and 215 leave out pixels that are almost pure.
                n += c.blue() == 255 && c.red() > 40 && c.red() < 215 && c.green() > 40 && c.green() < 215;
            }
        return n;
    };
    EXPECT_GT(mixed(rotated(solid(100, 50, Qt::white), 30, Qt::blue)), 50);
    EXPECT_EQ(mixed(rotatedFast(solid(100, 50, Qt::white), 30, Qt::blue)), 0);

    // A transparent background gives see-through corners.
    const QImage clear = rotated(picture, 30, Qt::transparent);
    EXPECT_TRUE(clear.hasAlphaChannel());
    EXPECT_EQ(qAlpha(clear.pixel(0, 0)), 0);
    // Only the corners become see-through; the middle of the picture must stay opaque.
    EXPECT_EQ(qAlpha(clear.pixel(clear.width() / 2, clear.height() / 2)), 255);
}

// Tests properties rather than exact pixel values, so the checks hold for each way the blur is
// computed.
TEST(ImageEffects, GaussianBlur)
{
    const QImage picture = varied();
    EXPECT_TRUE(samePixels(gaussianBlur(picture, 0), picture)) << "radius 0 changes nothing";

    // A dot on black spreads symmetrically, further for a larger radius; the
    // exact kernel (small radii) and the box passes (large) alike keep a
    // uniform picture uniform and roughly keep the total light.
    for (double radius : {1.5, 6.0, 30.0}) {
        SCOPED_TRACE(radius);
        const QImage flat = gaussianBlur(solid(70, 70, QColor(30, 140, 250)), radius);
        // Also read at the border: a blur that took missing neighbours as black would darken the
        // corner.
        EXPECT_EQ(flat.pixel(0, 0), qRgb(30, 140, 250));
        EXPECT_EQ(flat.pixel(35, 69), qRgb(30, 140, 250));

        QImage square = solid(121, 121, Qt::black);
        // The square covers 50 to 70 in both directions, so its centre is pixel 60, and 46 and 74
        // are equally far from it.
        QPainter(&square).fillRect(50, 50, 21, 21, Qt::white);
        const QImage soft = gaussianBlur(square, radius);
        EXPECT_EQ(qRed(soft.pixel(46, 60)), qRed(soft.pixel(74, 60)));
        // Across and down may differ by one step of rounding.
        EXPECT_NEAR(qRed(soft.pixel(60, 46)), qRed(soft.pixel(74, 60)), 1);
        long long before = 0, after = 0;
        for (int y = 0; y < 121; ++y)
            for (int x = 0; x < 121; ++x) {
                before += qRed(square.pixel(x, y));
                after += qRed(soft.pixel(x, y));
            }
        // The square holds 441 white pixels, 112455 in all. Rounding to whole levels and light
        // lost at the border may change that by five percent.
        EXPECT_NEAR(double(after), double(before), before * 0.05);
        EXPECT_LT(qRed(soft.pixel(50, 50)), 255) << "the corner softens";
    }
    // Measures how far one white pixel spreads to the right, as the distance to the last pixel
    // before the first black one. The picture ends at x = 120, so the result cannot exceed 60.
    const auto reach = [](double radius) {
        QImage dot = solid(121, 1, Qt::black);
        dot.setPixel(60, 0, qRgb(255, 255, 255));
        const QImage soft = gaussianBlur(dot, radius);
        int x = 60;
        while (x < 120 && qRed(soft.pixel(x + 1, 0)) > 0)
            ++x;
        return x - 60;
    };
    EXPECT_LT(reach(2), reach(8));
    EXPECT_LT(reach(8), reach(40));

    // See-through pixels carry no colour into their neighbours.
    QImage half = solid(20, 4, QColor(255, 0, 0), QImage::Format_ARGB32);
    QPainter p(&half);
    // Source mode overwrites alpha as well. With the default mode, painting a fully transparent
    // colour would leave the red pixels unchanged.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(10, 0, 10, 4, QColor(0, 255, 0, 0));
    p.end();
    const QImage soft = gaussianBlur(half, 4);
    // Fully transparent pixels are skipped because their colour is never seen; wherever some alpha
    // has spread, the colour must still be pure red.
    for (int x = 0; x < 20; ++x)
        if (qAlpha(soft.pixel(x, 1)) > 0)
            EXPECT_EQ(qGreen(soft.pixel(x, 1)), 0) << x;
    // The edge lies between columns 9 and 10: column 11 gains some alpha from the red half, and
    // column 9 loses some to the clear half.
    EXPECT_GT(qAlpha(soft.pixel(11, 1)), 0);
    EXPECT_LT(qAlpha(soft.pixel(9, 1)), 255);
}

// One options object is changed step by step, so each block inherits what earlier ones set. Green
// stays the background until it is replaced near the end.
TEST(ImageEffects, SoftShadow)
{
    const QImage picture = solid(20, 10, Qt::white);
    ShadowOptions options;
    options.background = Qt::green;

    options.intensity = 0;
    EXPECT_TRUE(samePixels(softShadow(picture, options), picture)) << "no shadow, no growth";

    // A hard shadow (radius 0) at full intensity, offset by 5.
    options.intensity = 100;
    options.radius = 0;
    options.distance = 5;
    QImage cast = softShadow(picture, options);
    // The picture covers columns 0 to 19 and rows 0 to 9, its shadow columns 5 to 24 and rows 5 to
    // 14. Pixel (22, 12) is therefore in the shadow alone and (22, 2) in neither.
    ASSERT_EQ(cast.size(), QSize(25, 15));
    EXPECT_FALSE(cast.hasAlphaChannel());
    EXPECT_EQ(cast.pixel(0, 0), qRgb(255, 255, 255)) << "the picture stays at the top left";
    EXPECT_EQ(cast.pixel(22, 12), qRgb(0, 0, 0)) << "the shadow below and to the right";
    EXPECT_EQ(cast.pixel(22, 2), qRgb(0, 255, 0)) << "the background outside the shadow";

    // Half intensity darkens the background to half.
    options.intensity = 50;
    // Half of 255 is 127.5; the tolerance allows for rounding in the blending.
    EXPECT_NEAR(qGreen(softShadow(picture, options).pixel(22, 12)), 128, 2);

    // A blurred shadow grows the picture on every side and fades out.
    options.intensity = 100;
    options.radius = 4;
    // Without an offset the blur spreads equally to both sides, which is why the left and right
    // margins must match.
    options.distance = 0;
    const ShadowMargins m = shadowMargins(options);
    EXPECT_GT(m.left, 0);
    EXPECT_EQ(m.left, m.right);
    cast = softShadow(picture, options);
    EXPECT_EQ(cast.size(), QSize(20 + 2 * m.left, 10 + 2 * m.top));
    EXPECT_EQ(cast.pixel(0, 0), qRgb(0, 255, 0));
    // Column m.left - 1 is the last one before the picture, where the shadow is still dense enough
    // to darken the green.
    EXPECT_LT(qGreen(cast.pixel(m.left - 1, cast.height() / 2)), 255) << "shadow next to the picture";

    // The preview keeps the size; a transparent background leaves alpha.
    options.enlarge = false;
    EXPECT_EQ(softShadow(picture, options).size(), picture.size());
    options.enlarge = true;
    // A default QColor is invalid, and it is taken here as no background at all.
    options.background = QColor();
    cast = softShadow(picture, options);
    EXPECT_TRUE(cast.hasAlphaChannel());
    EXPECT_EQ(qAlpha(cast.pixel(0, 0)), 0);

    // The shadow follows the shape: a see-through picture casts none.
    options.background = Qt::green;
    // The radius and full intensity are still set, so plain green at the corner must come from the
    // picture's empty alpha.
    EXPECT_EQ(softShadow(solid(20, 10, Qt::transparent, QImage::Format_ARGB32), options).pixel(0, 0),
              qRgb(0, 255, 0));
}

// Sets one kind of adjustment at a time; the repeated reset to {} keeps an earlier setting from
// leaking into the next check.
TEST(ImageEffects, ColourAdjustments)
{
    QImage ramp(64, 1, QImage::Format_RGB32);
    // Runs from 100 to 131 in steps of two pixels, a narrow range that leaves room to stretch at
    // both ends.
    for (int x = 0; x < 64; ++x)
        ramp.setPixel(x, 0, qRgb(100 + x / 2, 100 + x / 2, 100 + x / 2));
    EXPECT_TRUE(ColorAdjustments{}.isIdentity());
    EXPECT_TRUE(samePixels(adjustColors(varied(), {}), varied()));

    const auto at = [](const QImage& in, const ColorAdjustments& a, int x = 0) { return adjustColors(in, a).pixel(x, 0); };
    const QImage grey = solid(1, 1, QColor(100, 100, 100));
    const QImage red = solid(1, 1, QColor(200, 0, 0));
    ColorAdjustments a;
    a.brightness = 100;
    EXPECT_EQ(at(grey, a), qRgb(255, 255, 255));
    a = {};
    a.contrast = -100;
    EXPECT_EQ(at(ramp, a, 0), at(ramp, a, 63)) << "no contrast: one grey";
    a = {};
    a.gamma = 2.0;
    EXPECT_GT(qRed(at(grey, a)), 100);
    a = {};
    a.red = 255;
    a.blue = -50;
    // The offsets are added per channel and clamped: 100 + 255 stops at 255, green stays 100 and
    // 100 - 50 gives 50.
    EXPECT_EQ(at(grey, a), qRgb(255, 100, 50));
    a = {};
    a.hsvHue = 120;
    EXPECT_EQ(at(red, a), qRgb(0, 200, 0)) << "a third of a turn: red to green";
    a = {};
    a.hslSaturation = -100;
    // Without saturation the channels are equal; the grey level itself is left open.
    EXPECT_EQ(qRed(at(red, a)), qGreen(at(red, a)));
    a = {};
    a.autoEnhance = true;
    // The darkest value, 100, is stretched to 0 and the brightest, 131, to 255.
    EXPECT_EQ(qRed(at(ramp, a, 0)), 0);
    EXPECT_EQ(qRed(at(ramp, a, 63)), 255);
    a = {};
    a.equalize = true;
    // Equalizing depends on how often each value occurs, so only a clear widening is required, not
    // the exact ends.
    EXPECT_LT(qRed(at(ramp, a, 0)), 100);
    EXPECT_GT(qRed(at(ramp, a, 63)), 200);
    // Sharpening steepens an edge.
    QImage edge = solid(10, 10, QColor(80, 80, 80));
    QPainter(&edge).fillRect(5, 0, 5, 10, QColor(160, 160, 160));
    a = {};
    a.sharpen = 100;
    const QImage sharp = adjustColors(edge, a);
    // The edge runs between columns 4 and 5. Sharpening overshoots on both sides, so the dark side
    // drops below its own 80 and the light side rises above 160.
    EXPECT_LT(qRed(sharp.pixel(4, 5)), 80);
    EXPECT_GT(qRed(sharp.pixel(5, 5)), 160);
}
