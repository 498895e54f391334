// Eraser stamps, spray dabs and the flood fill on small pictures: sizes,
// bounds, clipping at the picture's edges, and fill regions with tolerance.
#include "document/LayerView.h"
#include "editor/tools/RasterTools.h"

#include <QImage>
#include <gtest/gtest.h>
#include <random>

using namespace tessaly;

namespace {

// White and green read the same with red and blue swapped, so the tests can compare masked pixels
// with 0xFFFFFF and 0x00FF00 whatever byte order a ColourValue has.
constexpr ColourValue kWhite = colourValue(255, 255, 255);
constexpr ColourValue kGreen = colourValue(0, 255, 0);

// The default red differs from the white, black and green that the tools write, so a changed pixel
// stands out. The picture has no alpha channel of its own, and the tests count on the layer
// starting out opaque.
LayerView layerOf(int w, int h, QColor colour = Qt::red)
{
    QImage picture(w, h, QImage::Format_RGB888);
    picture.fill(colour);
    LayerView layer;
    layer.setBitmap(picture);
    return layer;
}

// The engine sits behind a shared pointer, so copies of the returned function draw from one
// sequence instead of each restarting it. Equal seeds give equal sequences, which keeps a failing
// case repeatable.
RandomSource seeded(unsigned seed)
{
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine] { return std::uniform_real_distribution<float>(0.0f, 1.0f)(*engine); };
}

// Pixels whose alpha is 0.
QList<QPoint> erased(const LayerView& layer)
{
    // Points are gathered row by row, left to right. The exact list compared in the radius 2 check
    // depends on that order.
    QList<QPoint> out;
    for (int y = 0; y < layer.bitmap().height(); ++y)
        for (int x = 0; x < layer.bitmap().width(); ++x)
            if (layer.alphaAt(x, y) == 0)
                out.append(QPoint(x, y));
    return out;
}

} // namespace

TEST(EraserStamp, SquareSizesFollowTheRadius)
{
    // The counts follow a side of 2 * (radius / 2) in whole numbers, with 1 as the least: radius 5
    // gives 2 * 2 = 4 and so 16 pixels, the same as radius 4, while radius 40 gives 1600.
    struct Case {
        int radius;
        int pixels;
    } cases[] = {{1, 1}, {2, 4}, {3, 4}, {4, 16}, {5, 16}, {40, 1600}};
    for (const Case& c : cases) {
        // Each case needs a fresh layer, since pixels erased by an earlier radius would be counted
        // again. The widest square covers 30 to 69 on both axes and so is not clipped.
        LayerView layer = layerOf(100, 100);
        EXPECT_EQ(eraseStamp(layer, QPoint(50, 50), c.radius, EraserShape::Square, kWhite, seeded(1)), c.pixels)
            << "radius " << c.radius;
        const QList<QPoint> gone = erased(layer);
        EXPECT_EQ(gone.size(), c.pixels);
        // The mask drops the alpha byte: the eraser sets alpha to 0 but still writes a colour
        // underneath, and only that colour is compared.
        EXPECT_EQ(layer.bitmap().pixel(gone.first()) & 0xFFFFFF, 0xFFFFFFu) << "painted in the background colour";
    }
    // Radius 2: the 2 x 2 square whose bottom-right pixel is the point.
    LayerView layer = layerOf(10, 10);
    eraseStamp(layer, QPoint(5, 5), 2, EraserShape::Square, kWhite, seeded(1));
    EXPECT_EQ(erased(layer), (QList<QPoint>{{4, 4}, {5, 4}, {4, 5}, {5, 5}}));
}

TEST(EraserStamp, CircleStaysInsideTheSquareAndScatterIsTransparentBlack)
{
    LayerView circle = layerOf(60, 60);
    const int n = eraseStamp(circle, QPoint(30, 30), 20, EraserShape::Circle, kWhite, seeded(1));
    // A circle 20 pixels across has an area of about 314, so the bounds of 250 and 400 tell it
    // from both a much smaller shape and the full square.
    EXPECT_GT(n, 250);
    EXPECT_LT(n, 400) << "fewer than the 400 of the square";
    for (const QPoint& p : erased(circle))
        EXPECT_LE(std::hypot(p.x() + 0.5 - 30, p.y() + 0.5 - 30), 10.0);

    // Scatter is handed white like the other shapes, yet its pixels must come out black.
    LayerView scatter = layerOf(60, 60);
    eraseStamp(scatter, QPoint(30, 30), 20, EraserShape::Scatter, kWhite, seeded(3));
    const QList<QPoint> gone = erased(scatter);
    ASSERT_FALSE(gone.isEmpty());
    // A dab of radius 10 has 2 * 10 + 1 = 21 offsets. Offsets may repeat, so fewer pixels can be
    // erased, but not more.
    EXPECT_LE(gone.size(), 21) << "a dab of radius 10";
    for (const QPoint& p : gone) {
        EXPECT_EQ(scatter.bitmap().pixel(p) & 0xFFFFFF, 0u);
        // Offsets are whole steps from the stamped point, so the distance is taken without the
        // half pixel that the circle check adds to reach pixel centres.
        EXPECT_LT(std::hypot(p.x() - 30, p.y() - 30), 10.0);
    }
}

TEST(EraserStamp, WritesAreClippedToThePicture)
{
    // The square is 40 wide, so the first three points cover the whole 10 x 10 picture even from
    // (-3, 2), where it spans columns -23 to 16. The last point misses the picture entirely and
    // must give 0.
    for (QPoint at : {QPoint(0, 0), QPoint(-3, 2), QPoint(9, 9), QPoint(500, -500)}) {
        LayerView layer = layerOf(10, 10);
        const int n = eraseStamp(layer, at, 40, EraserShape::Square, kWhite, seeded(1));
        // The return value counts pixels really written, not the 1600 the unclipped square would
        // have.
        EXPECT_EQ(n, erased(layer).size()) << at.x() << "," << at.y();
        EXPECT_LE(n, 100);
    }
}

TEST(Spray, DabsStayWithinTheRadiusAndTheCount)
{
    for (unsigned seed = 0; seed < 50; ++seed) {
        // The three radii share one source, so each dab continues the sequence where the one
        // before stopped.
        const RandomSource random = seeded(seed);
        for (int radius : {1, 5, 40}) {
            const QList<QPoint> dab = sprayOffsets(radius, random);
            // The radii 1, 5 and 40 give 3, 11 and 81 offsets. With radius 1 the strict distance
            // check leaves (0, 0) as the sole possible offset.
            ASSERT_EQ(dab.size(), 2 * radius + 1);
            for (const QPoint& o : dab)
                EXPECT_LT(std::hypot(o.x(), o.y()), double(radius));
        }
    }
    // A source at the very top of its range still lands inside.
    const QPoint edge = sprayOffset(5, [] { return 1.0f; });
    EXPECT_LT(std::hypot(edge.x(), edge.y()), 5.0);

    // Radius 5 paints at most 11 pixels, opaque, in the spray colour.
    LayerView layer = layerOf(40, 40);
    // A layer from layerOf starts opaque, so alpha is cleared first; otherwise the check for 255
    // would pass without the spray setting it.
    layer.alphaForWriting().fill(0);
    const QList<QPoint> dab = sprayOffsets(5, seeded(9));
    const int painted = paintSprayPoints(layer, QPoint(20, 20), dab, kGreen);
    EXPECT_LE(painted, 11);
    // Offsets are shorter than 5, so every point lies between 16 and 24 and can be read without a
    // bounds check.
    for (const QPoint& o : dab) {
        EXPECT_EQ(layer.alphaAt(20 + o.x(), 20 + o.y()), 255);
        EXPECT_EQ(layer.bitmap().pixel(20 + o.x(), 20 + o.y()) & 0xFFFFFF, 0x00FF00u);
    }
    // At a corner, points outside the picture are skipped.
    LayerView corner = layerOf(3, 3);
    // Radius 40 yields 81 offsets around the corner, and those with a negative x or y fall
    // outside. The picture has 9 pixels in all, which bounds the count.
    EXPECT_LE(paintSprayPoints(corner, QPoint(0, 0), sprayOffsets(40, seeded(2)), kGreen), 9);
}

namespace {

// Pictures from rows of characters: each character is one grey level.
QImage pictureFrom(const QStringList& rows)
{
    // The width comes from the first row, so there must be at least one row, and no later row may
    // be longer or setPixel would go out of range.
    QImage image(int(rows[0].size()), int(rows.size()), QImage::Format_RGB888);
    for (int y = 0; y < rows.size(); ++y)
        for (int x = 0; x < rows[y].size(); ++x) {
            // Neighbouring digits lie 25 apart: '0' is 0, '1' is 25 and '3' is 75. The tolerances
            // of 25, 26 and 76 in the table are chosen around these steps.
            const int level = (rows[y][x].toLatin1() - '0') * 25;
            image.setPixel(x, y, qRgb(level, level, level));
        }
    return image;
}

} // namespace

TEST(FloodFill, FillsTheConnectedRegionWithinTheTolerance)
{
    // Differences are measured from the seed's colour, not from pixel to pixel. In "0123" each
    // step is 25, so a neighbour rule with tolerance 26 would run through all 8 pixels; the
    // expected 4 stops before level 50.
    struct Case {
        const char* name;
        QStringList rows;
        QPoint seed;
        int tolerance;
        int filled;
    } cases[] = {
        {"uniform", {"000", "000"}, {1, 1}, 1, 6},
        {"wall", {"0100", "0100", "0100"}, {0, 0}, 1, 3},
        {"gap in the wall", {"0100", "0000", "0100"}, {0, 0}, 1, 10},
        {"diagonal neighbours are apart", {"01", "10"}, {0, 0}, 1, 1},
        {"within 26 of the seed's colour", {"0123", "0123"}, {0, 0}, 26, 4},
        {"within 76 of the seed's colour", {"0123", "0123"}, {0, 0}, 76, 8},
        {"a difference of 25 is not below 25", {"0123", "0123"}, {0, 0}, 25, 2},
        {"enclosed hole", {"11111", "10001", "10101", "10001", "11111"}, {1, 1}, 1, 8},
        {"seed outside", {"00", "00"}, {2, 0}, 1, 0},
        {"negative seed", {"00", "00"}, {-1, 0}, 1, 0},
    };
    for (const Case& c : cases) {
        LayerView layer;
        layer.setBitmap(pictureFrom(c.rows));
        const int n = floodFill(layer, c.seed, kGreen, c.tolerance);
        EXPECT_EQ(n, c.filled) << c.name;
        // The sources hold only greys, so each green pixel was written by the fill. Counting them
        // checks the returned number against the picture itself.
        int green = 0;
        for (int y = 0; y < layer.bitmap().height(); ++y)
            for (int x = 0; x < layer.bitmap().width(); ++x)
                green += (layer.bitmap().pixel(x, y) & 0xFFFFFF) == 0x00FF00u;
        EXPECT_EQ(green, c.filled) << c.name;
    }
}

TEST(FloodFill, SeeThroughPixelsAreARegionOfTheirOwnWhateverColourTheyHide)
{
    // Digits are visible grey levels; "." is a see-through pixel hiding
    // level 0, ":" one hiding level 1, "," one at alpha 100 hiding level 0.
    struct Case {
        // In the first case the hidden levels are 0 and 25, too far apart for tolerance 1 among
        // visible pixels, yet all four see-through pixels fill together: their hidden colour plays
        // no part.
        const char* name;
        QStringList rows;
        QPoint seed;
        int tolerance;
        int filled;
    } cases[] = {
        {"see-through region, not the visible pixels of its hidden colour", {"..00", "::00"}, {0, 0}, 1, 4},
        {"a visible region leaves out see-through pixels of its colour", {"0.0", "000"}, {0, 0}, 1, 5},
        {"a see-through column between visible walls", {"1:1", "1.1", "111"}, {1, 0}, 1, 2},
        {"the widest tolerance does not cross into see-through pixels", {".0", "00"}, {1, 0}, 255, 3},
        {"mostly see-through counts as see-through", {".,0", "000"}, {0, 0}, 1, 2},
    };
    for (const Case& c : cases) {
        QImage picture(int(c.rows[0].size()), int(c.rows.size()), QImage::Format_ARGB32);
        for (int y = 0; y < c.rows.size(); ++y)
            for (int x = 0; x < c.rows[y].size(); ++x) {
                const char ch = c.rows[y][x].toLatin1();
                const int level = ch == ':' ? 25 : ch == '.' || ch == ',' ? 0 : (ch - '0') * 25;
                // Alpha 100 must still join the see-through region, so the dividing line lies
                // somewhere above 100.
                const int alpha = ch == '.' || ch == ':' ? 0 : ch == ',' ? 100 : 255;
                picture.setPixel(x, y, qRgba(level, level, level, alpha));
            }
        LayerView layer;
        layer.setBitmapWithAlpha(picture);
        EXPECT_EQ(floodFill(layer, c.seed, kGreen, c.tolerance), c.filled) << c.name;
        int green = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const bool filled = (layer.bitmap().pixel(x, y) & 0xFFFFFF) == 0x00FF00u;
                green += filled;
                // Expected alpha is read from the source picture, which the fill does not touch.
                // An unfilled pixel of alpha 0 must remain at 0, while a filled one of alpha 100
                // must reach 255.
                EXPECT_EQ(layer.alphaAt(x, y), filled ? 255 : qAlpha(picture.pixel(x, y)))
                    << c.name << " " << x << "," << y << ": filled pixels become opaque, the rest keep their alpha";
            }
        EXPECT_EQ(green, c.filled) << c.name;
    }
}

TEST(FloodFill, LargeRegionsNeedNoRecursion)
{
    // A serpentine path of one-pixel corridors: deep for a recursive fill.
    const int size = 1500;
    QImage picture(size, size, QImage::Format_RGB888);
    picture.fill(Qt::white);
    // Odd columns are walls with a single opening: at the bottom for x = 1, at the top for x = 3,
    // and so on in turn. The path thus runs down column 0, up column 2 and down column 4.
    for (int x = 1; x < size; x += 2)
        for (int y = 0; y < size; ++y)
            if (!((x / 2) % 2 == 0 ? y == size - 1 : y == 0))
                picture.setPixel(x, y, qRgb(0, 0, 0));
    LayerView layer;
    layer.setBitmap(picture);
    const int n = floodFill(layer, QPoint(0, 0), kGreen, 1);
    // The 750 even columns alone hold 1,125,000 pixels, exactly half the picture. The 750 wall
    // openings bring the region to 1,125,750, so the strict comparison needs them filled too.
    EXPECT_GT(n, size * size / 2);
    EXPECT_EQ(layer.bitmap().pixel(size - 2, size - 1) & 0xFFFFFF, 0x00FF00u) << "the far end of the path";
    EXPECT_EQ(layer.bitmap().pixel(1, 5) & 0xFFFFFF, 0u) << "walls stay";
}

TEST(EraserSegment, JoinsTwoFarApartPositionsWithoutGaps)
{
    // Radius 1 erases one pixel per stamp: the segment is the line itself.
    LayerView layer = layerOf(100, 50);
    // The longer axis spans 90 - 10 = 80 steps and the shorter one 20, so y moves one row for
    // every four columns.
    EXPECT_EQ(eraseSegment(layer, QPoint(10, 10), QPoint(90, 30), 1, EraserShape::Square, kWhite, seeded(1)), 80)
        << "one stamp per step of the longer axis, the start excluded";
    EXPECT_EQ(layer.alphaAt(10, 10), 255) << "the start was stamped by the stroke before";
    EXPECT_EQ(layer.alphaAt(90, 30), 0);
    EXPECT_EQ(layer.alphaAt(50, 20), 0) << "the middle of the line";
    for (int x = 11; x <= 90; ++x) {
        int column = 0;
        for (int y = 0; y < 50; ++y)
            column += layer.alphaAt(x, y) == 0;
        EXPECT_EQ(column, 1) << "every column between the positions is reached once, x " << x;
    }

    // A wide square eraser leaves a band without holes across the way.
    LayerView wide = layerOf(100, 50);
    // Stamps follow one another a pixel apart and overlap heavily. At radius 8 they reach from
    // about row 21 to row 28; the check takes the middle rows 23 to 26, away from the round edge.
    eraseSegment(wide, QPoint(5, 25), QPoint(95, 25), 8, EraserShape::Circle, kWhite, seeded(1));
    for (int x = 6; x <= 94; ++x)
        for (int y = 23; y <= 26; ++y)
            EXPECT_EQ(wide.alphaAt(x, y), 0) << x << "," << y;
    EXPECT_EQ(wide.alphaAt(50, 10), 255) << "outside the band";
}

TEST(EraserSegment, ClipsStampsOutsideThePictureAndDoesNothingForOnePoint)
{
    LayerView layer = layerOf(20, 20);
    // Equal positions leave no step to take, and the start is not stamped, so even a radius of 4
    // erases nothing.
    EXPECT_EQ(eraseSegment(layer, QPoint(5, 5), QPoint(5, 5), 4, EraserShape::Square, kWhite, seeded(1)), 0);
    EXPECT_TRUE(erased(layer).isEmpty());
    // From far outside to the middle: only the stamps that reach the picture write.
    const int written = eraseSegment(layer, QPoint(-100000, 10), QPoint(10, 10), 1, EraserShape::Square, kWhite,
                                     seeded(1));
    // The way has 100010 steps, but a stamp off the picture adds nothing to the count. The end
    // position is included, so columns 0 to 10 make 11.
    EXPECT_EQ(written, 11) << "columns 0..10 of row 10";
    EXPECT_EQ(erased(layer).size(), 11);
}
