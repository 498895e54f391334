// The distinct-colour count behind the transparent-colour list: exact count,
// bounded list, colours already listed are not repeated.
#include "editor/FrameColours.h"

#include <gtest/gtest.h>

using namespace tessaly;

// Checks that HowManyColors counts the distinct colours of a picture while adding unlisted ones to
// the caller's list up to a limit.
TEST(FrameColours, CountsEveryColourButListsOnlyUpToTheLimit)
{
    QImage picture(100, 30, QImage::Format_RGB888);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x)
            picture.setPixelColor(x, y, QColor(x, y, 7));
    QList<ColourValue> listed;
    // Each of the 100 x 30 pixels has its own colour, so 3000 are counted although the list stops
    // at 256.
    EXPECT_EQ(HowManyColors(picture, listed, 256), 3000);
    ASSERT_EQ(listed.size(), 256);
    // Scan order: the first row first.
    EXPECT_EQ(listed[0], colourValue(0, 0, 7));
    EXPECT_EQ(listed[99], colourValue(99, 0, 7));
    EXPECT_EQ(listed[100], colourValue(0, 1, 7));
}

TEST(FrameColours, KeepsListedColoursOnceAndReadsAnyFormat)
{
    QImage picture(4, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 255, 0));
    picture.setPixel(2, 0, qRgb(255, 0, 0));
    picture.setPixel(3, 0, qRgb(0, 0, 255));
    QList<ColourValue> listed{colourValue(0, 255, 0)};
    // Green is already listed and red occurs twice. The result still counts all three colours,
    // while only red and blue are appended.
    EXPECT_EQ(HowManyColors(picture, listed), 3);
    EXPECT_EQ(listed, (QList<ColourValue>{colourValue(0, 255, 0), colourValue(255, 0, 0), colourValue(0, 0, 255)}));

    QList<ColourValue> none;
    EXPECT_EQ(HowManyColors(QImage(), none), 0);
    EXPECT_TRUE(none.isEmpty());
}
