// The palette page's logic: palette form, colour order, grid layout, the
// pick walk and the replacement of one entry.
#include "editor/dialogs/PaletteSwatches.h"

#include <gtest/gtest.h>

using namespace tessaly;

// Checks the colour list and the palette conversion on a picture with repeated colours, then the
// conversion alone on one with too many colours.
TEST(PaletteSwatches, ColoursInTheOrderFirstMetAndExactPaletteForm)
{
    QImage picture(3, 2, QImage::Format_RGB888);
    picture.setPixelColor(0, 0, Qt::red);
    picture.setPixelColor(1, 0, Qt::blue);
    picture.setPixelColor(2, 0, Qt::red);
    picture.setPixelColor(0, 1, Qt::green);
    picture.setPixelColor(1, 1, Qt::blue);
    picture.setPixelColor(2, 1, Qt::white);
    // The scan runs row by row and skips colours already seen: red and blue from the first row,
    // then green and white from the second.
    EXPECT_EQ(coloursInOrder(picture), (QList<ColourValue>{colourValue(255, 0, 0), colourValue(0, 0, 255),
                                                           colourValue(0, 255, 0), colourValue(255, 255, 255)}));

    const QImage paletted = toPaletteForm(picture);
    ASSERT_EQ(paletted.format(), QImage::Format_Indexed8);
    // QImage equality also compares the format, hence the conversion back to RGB888.
    EXPECT_EQ(paletted.convertToFormat(QImage::Format_RGB888), picture) << "few colours stay exact";

    // More than 256 colours are reduced to at most 256 entries.
    QImage many(40, 40, QImage::Format_RGB888);
    // Red and green alone tell all 1600 pixels apart, and the largest channel value is 39 * 6 =
    // 234, so nothing leaves the 0 to 255 range.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            many.setPixelColor(x, y, QColor(x * 6, y * 6, (x + y) * 3));
    const QImage reduced = toPaletteForm(many);
    EXPECT_LE(reduced.colorCount(), 256);
    EXPECT_EQ(reduced.size(), many.size());
}

TEST(PaletteSwatches, GridLayout)
{
    const struct {
        // The expected columns are the square root of the entries rounded up, and the rows are as
        // many as those columns need: 10 entries give 4 columns and 3 rows, 13 give 4 and 4.
        int entries, rows, columns;
    } cases[] = {{1, 1, 1}, {2, 1, 2}, {3, 2, 2}, {10, 3, 4}, {12, 3, 4}, {13, 4, 4}, {256, 16, 16}, {255, 16, 16}};
    for (const auto& c : cases) {
        const SwatchGridLayout grid = swatchGridFor(c.entries, {400, 390}, 2, 2);
        EXPECT_EQ(grid.rows, c.rows) << c.entries;
        EXPECT_EQ(grid.columns, c.columns) << c.entries;
    }
    const SwatchGridLayout sixteen = swatchGridFor(256, {400, 390}, 2, 2);
    // Works out to 25 - 4 = 21 across and 24 - 3 = 21 down, with integer division.
    EXPECT_EQ(sixteen.swatch, QSize(400 / 16 - 2 - 2, 390 / 16 - 2 - 1));
    EXPECT_EQ(swatchGridFor(0, {400, 390}, 2, 2).rows, 0);
    // Here 10 / 16 is already 0 before the gaps are taken off, so the size is held at one pixel.
    EXPECT_EQ(swatchGridFor(256, {10, 10}, 2, 2).swatch, QSize(1, 1)) << "never empty";
}

TEST(PaletteSwatches, PickWalkStopsAtTheFirstMatchOrEndsOnTheLast)
{
    const QList<ColourValue> swatches = {10, 20, 30, 20};
    EXPECT_EQ(pickSwatch(swatches, 20), 1);
    EXPECT_EQ(pickSwatch(swatches, 10), 0);
    // Index 3 is also a valid match position, so the result alone does not tell a caller that the
    // colour was found.
    EXPECT_EQ(pickSwatch(swatches, 99), 3) << "no match: the walk ends on the last";
    EXPECT_EQ(pickSwatch({}, 10), -1);
}

TEST(PaletteSwatches, ReplacesTheFirstEntryOfTheColour)
{
    QImage paletted(2, 1, QImage::Format_Indexed8);
    // Entries 0 and 2 hold the same colour and each is used by one pixel, which shows that entries
    // are replaced by index and not by colour.
    paletted.setColorTable({qRgb(1, 2, 3), qRgb(9, 9, 9), qRgb(1, 2, 3)});
    paletted.setPixel(0, 0, 0);
    paletted.setPixel(1, 0, 2);
    EXPECT_EQ(replacePaletteEntry(paletted, colourValue(1, 2, 3), colourValue(7, 7, 7)), 0);
    EXPECT_EQ(paletted.pixel(0, 0), qRgb(7, 7, 7));
    EXPECT_EQ(paletted.pixel(1, 0), qRgb(1, 2, 3)) << "only the first entry";
    EXPECT_EQ(replacePaletteEntry(paletted, colourValue(50, 50, 50), 0), -1);
}
