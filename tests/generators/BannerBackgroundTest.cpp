// The banner master's size and background: sizes of each mode, the frame with
// and without "Aspect Ratio", gradients on odd sizes, tiling and centring,
// and the errors of picture fills.
#include "generators/banner/BannerBackground.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::banner;

namespace {

// A picture whose every pixel tells where it is: red = x, green = y.
QImage coordinates(int w, int h)
{
    // Values wrap at 256, so x = 483 gives red 227 and pixels 256 apart look alike. Blue is a
    // fixed 7, which tells these pixels from the white around a centred picture.
    QImage picture(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, 7));
    return picture;
}

} // namespace

TEST(BannerSize, EachModeGivesItsSizeAndEverySideIsAtLeastOne)
{
    BannerSizeChoice choice;
    EXPECT_EQ(bannerSize(choice), QSize(468, 60)); // the default banner
    choice.standardIndex = 12;
    EXPECT_EQ(bannerSize(choice), QSize(160, 600));
    choice.standardIndex = 99; // out of the list: its last entry
    EXPECT_EQ(bannerSize(choice), QSize(160, 600));

    choice.mode = SizeMode::User;
    // Each side is limited on its own: 0 is raised to 1, while 5000 is cut to kMaxUserSide and the
    // 33 beside it stays.
    choice.user = QSize(0, 0);
    EXPECT_EQ(bannerSize(choice), QSize(1, 1));
    choice.user = QSize(5000, 33);
    EXPECT_EQ(bannerSize(choice), QSize(kMaxUserSide, 33));

    choice.mode = SizeMode::Picture;
    // Picture mode falls back on the standard size while choice.picture is unset, so the index
    // still matters here: entry 0 is 88 x 31.
    choice.standardIndex = 0;
    EXPECT_EQ(bannerSize(choice), QSize(88, 31)) << "no picture chosen yet";
    choice.picture = QSize(300, 40);
    EXPECT_EQ(bannerSize(choice), QSize(300, 40));
}

TEST(BannerSize, PictureSizeRefusesLargeAndUnreadablePictures)
{
    QTemporaryDir dir;
    const QString small = dir.filePath(QStringLiteral("small.png"));
    const QString large = dir.filePath(QStringLiteral("large.png"));
    const QString broken = dir.filePath(QStringLiteral("broken.png"));
    ASSERT_TRUE(coordinates(320, 50).save(small));
    ASSERT_TRUE(coordinates(1201, 10).save(large));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    // Closing writes the buffered bytes to disk, so the reader below finds the bad content and not
    // an empty file.
    file.close();

    EXPECT_EQ(readPictureSize(small).size, QSize(320, 50));
    EXPECT_TRUE(readPictureSize(small).error.isEmpty());
    EXPECT_EQ(readPictureSize(large).error, QStringLiteral("Image is too large"));
    // A refused picture gives no usable size, so a caller can't take over its dimensions by
    // ignoring the error.
    EXPECT_FALSE(readPictureSize(large).size.isValid());
    EXPECT_TRUE(readPictureSize(broken).error.contains(QStringLiteral("broken.png")));
    EXPECT_FALSE(readPictureSize(dir.filePath(QStringLiteral("missing.png"))).error.isEmpty());
}

TEST(BannerFrame, FrameSizesWithAndWithoutAspectRatio)
{
    struct Case {
        bool on, same;
        int top, left, bottom, right;
        QSize expected;
    };
    // With separate sides the third row gives 468 + 3 + 1 = 472 by 60 + 5 + 1 = 66. With the left
    // size all round the fourth gives 468 + 3 + 3 = 474 by 60 + 3 + 3 = 66. In the last row top 0
    // and bottom -4 become 1, and left 99 becomes 50.
    const Case cases[] = {
        {false, true, 2, 2, 2, 2, {468, 60}},   // frame off: the banner as it is
        {true, true, 2, 2, 2, 2, {472, 64}},    // 2 on all sides
        {true, false, 5, 3, 1, 1, {472, 66}},   // each side its own
        {true, true, 5, 3, 1, 1, {474, 66}},    // "Aspect Ratio": the left size all round
        {true, false, 0, 99, -4, 50, {468 + 50 + 50, 60 + 1 + 1}}, // sizes kept within 1..50
    };
    for (const Case& c : cases) {
        BannerFrame frame;
        frame.on = c.on;
        frame.sameOnAllSides = c.same;
        frame.top = c.top;
        frame.left = c.left;
        frame.bottom = c.bottom;
        frame.right = c.right;
        EXPECT_EQ(framedSize(QSize(468, 60), frame), c.expected) << c.top << " " << c.left << " " << c.bottom << " "
                                                                  << c.right << " same " << c.same;
        // The picture really painted must have the size framedSize predicts, so the two have to
        // change together.
        const BackgroundResult result = buildBannerBackground(QSize(468, 60), BannerFill{}, frame);
        EXPECT_EQ(result.picture.size(), c.expected);
    }
}

TEST(BannerFrame, FramePaintsItsColourAroundTheFill)
{
    BannerFill fill;
    fill.colour = QColor(10, 200, 30);
    BannerFrame frame;
    frame.on = true;
    frame.sameOnAllSides = false;
    frame.top = 5;
    frame.left = 3;
    frame.bottom = 1;
    frame.right = 1;
    frame.colour = QColor(255, 0, 0);
    const QImage picture = buildBannerBackground(QSize(468, 60), fill, frame).picture;
    ASSERT_EQ(picture.size(), QSize(472, 66));
    // The fill covers x from 3 to 470 and y from 5 to 64. The four samples sit on either side of
    // two opposite corners, so a shift by one pixel shows up.
    EXPECT_EQ(picture.pixel(2, 4), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(3, 5), qRgb(10, 200, 30)); // the fill starts after left and top
    EXPECT_EQ(picture.pixel(470, 64), qRgb(10, 200, 30));
    EXPECT_EQ(picture.pixel(471, 65), qRgb(255, 0, 0));
}

TEST(BannerGradient, StylesRunTheirWayAndSplitOddSizesRoundingDown)
{
    const QRgb start = qRgb(255, 255, 255), end = qRgb(0, 0, 0);
    struct Case {
        int style;
        QSize size;
        // These are the two ends of a run, where the colours must be exact and not merely close.
        QPoint first, last; // two pixels of one run
        QRgb firstColour, lastColour;
    };
    // Styles 0 and 1 run across, 3 and 4 run down, and each pair differs in direction. Styles 2
    // and 5 mirror the run in two halves, and the pixels on both sides of the split share a
    // colour: in style 2, columns 233 and 234 both have the end colour.
    const Case cases[] = {
        {0, {5, 3}, {0, 1}, {4, 1}, end, start},
        {1, {5, 3}, {0, 1}, {4, 1}, start, end},
        // Width 469: the left half is 0..233 (469 / 2 = 234 pixels), the right 234..468.
        {2, {469, 2}, {0, 0}, {233, 0}, start, end},
        {2, {469, 2}, {234, 0}, {468, 0}, end, start},
        {3, {3, 7}, {1, 0}, {1, 6}, end, start},
        {4, {3, 7}, {1, 0}, {1, 6}, start, end},
        // Height 7: the top half is rows 0..2, the bottom half rows 3..6.
        {5, {3, 7}, {0, 0}, {0, 2}, end, start},
        {5, {3, 7}, {0, 3}, {0, 6}, start, end},
    };
    for (const Case& c : cases) {
        BannerFill fill;
        fill.kind = FillKind::Gradient;
        // The fill's gradient colours are left at their defaults, so the table also fixes those as
        // white for the start and black for the end.
        fill.gradientStyle = c.style;
        const QImage picture = buildBannerBackground(c.size, fill, BannerFrame{}).picture;
        // Must hold before any pixel is read, since reading outside a QImage gives no meaningful
        // colour.
        ASSERT_EQ(picture.size(), c.size);
        EXPECT_EQ(picture.pixel(c.first), c.firstColour) << "style " << c.style << " at " << c.first.x();
        EXPECT_EQ(picture.pixel(c.last), c.lastColour) << "style " << c.style << " at " << c.last.x();
    }
}

TEST(BannerGradient, InBetweenPixelsMoveSteadilyFromOneColourToTheOther)
{
    QImage picture(11, 1, QImage::Format_RGB32);
    // Eleven pixels make ten steps, so red rises and green falls by 10 at each: x = 3 gives (30,
    // 70, 200). Blue is the same at both ends and must not drift.
    paintGradient(picture, QColor(0, 100, 200), QColor(100, 0, 200), 1);
    for (int x = 0; x < 11; ++x)
        EXPECT_EQ(picture.pixel(x, 0), qRgb(10 * x, 100 - 10 * x, 200)) << x;
}

TEST(BannerPicture, TilingCentringAndStretching)
{
    // Counts round up so that the last, partly visible tile is included: 468 / 100 needs 5 columns
    // and 60 / 20 exactly 3 rows.
    EXPECT_EQ(tileGrid(QSize(468, 60), QSize(100, 20)), QSize(5, 3));
    EXPECT_EQ(tileGrid(QSize(400, 60), QSize(100, 20)), QSize(4, 3)) << "an exact fit adds no column";
    // A tile with an empty side has no grid, and the answer is the invalid QSize().
    EXPECT_EQ(tileGrid(QSize(10, 10), QSize(0, 5)), QSize());

    const QImage tile = coordinates(100, 20);
    const QImage tiled = fillWithPicture(QSize(468, 60), tile, PictureMode::Tile);
    // The tile's own coordinates are what remains after whole tiles: 467 - 400 = 67 and 59 - 40 =
    // 19.
    EXPECT_EQ(tiled.pixel(467, 59), tile.pixel(67, 19)); // column 5, row 3
    EXPECT_EQ(tiled.pixel(205, 41), tile.pixel(5, 1));

    // A larger picture is cut evenly: (468 - 500) / 2 = -16, (60 - 100) / 2 = -20.
    const QImage large = coordinates(500, 100);
    EXPECT_EQ(centredOrigin(QSize(468, 60), QSize(500, 100)), QPoint(-16, -20));
    // -33 / 2 gives -16 and -41 / 2 gives -20. Rounding down would give -17 and -21 and shift the
    // picture by a pixel.
    EXPECT_EQ(centredOrigin(QSize(468, 60), QSize(501, 101)), QPoint(-16, -20)) << "division towards zero";
    const QImage centred = fillWithPicture(QSize(468, 60), large, PictureMode::Centre);
    // A negative origin skips that much of the source, so banner pixel (0, 0) shows (16, 20) and
    // (467, 59) shows (467 + 16, 59 + 20).
    EXPECT_EQ(centred.pixel(0, 0), large.pixel(16, 20));
    EXPECT_EQ(centred.pixel(467, 59), large.pixel(483, 79));

    // A smaller picture sits in the middle of white.
    const QImage small = coordinates(10, 10);
    // The origin is (30 - 10) / 2 = 10 and (20 - 10) / 2 = 5, so the picture covers x 10 to 19 and
    // y 5 to 14. The white samples are the nearest pixels diagonally outside it.
    const QImage middle = fillWithPicture(QSize(30, 20), small, PictureMode::Centre);
    EXPECT_EQ(middle.pixel(9, 4), qRgb(255, 255, 255));
    EXPECT_EQ(middle.pixel(10, 5), small.pixel(0, 0));
    EXPECT_EQ(middle.pixel(20, 15), qRgb(255, 255, 255));

    QImage red(7, 3, QImage::Format_RGB32);
    // A single colour keeps its value however the scaling blends pixels, so the corners can be
    // compared exactly.
    red.fill(qRgb(200, 0, 0));
    const QImage stretched = fillWithPicture(QSize(50, 40), red, PictureMode::Stretch);
    EXPECT_EQ(stretched.pixel(0, 0), qRgb(200, 0, 0));
    EXPECT_EQ(stretched.pixel(49, 39), qRgb(200, 0, 0));
}

TEST(BannerPicture, PictureFillErrorsNameTheirCause)
{
    QTemporaryDir dir;
    BannerFill fill;
    fill.kind = FillKind::Picture;
    // The path is still empty, which has its own message asking for a picture; a path that can't
    // be read is reported with the file's name instead.
    BackgroundResult result = buildBannerBackground(QSize(40, 20), fill, BannerFrame{});
    EXPECT_TRUE(result.picture.isNull());
    EXPECT_EQ(result.error, QStringLiteral("Select picture to fill background"));

    fill.picturePath = dir.filePath(QStringLiteral("gone.png"));
    result = buildBannerBackground(QSize(40, 20), fill, BannerFrame{});
    EXPECT_TRUE(result.picture.isNull());
    EXPECT_TRUE(result.error.contains(QStringLiteral("gone.png"))) << result.error.toStdString();

    fill.picturePath = dir.filePath(QStringLiteral("tile.png"));
    ASSERT_TRUE(coordinates(16, 8).save(fill.picturePath));
    fill.pictureMode = PictureMode::Tile;
    result = buildBannerBackground(QSize(40, 20), fill, BannerFrame{});
    EXPECT_TRUE(result.error.isEmpty());
    ASSERT_EQ(result.picture.size(), QSize(40, 20));
    // With 16 x 8 tiles, x = 33 is 1 past the second tile and y = 17 is 1 past the second row, so
    // the pixel is the tile's (1, 1).
    EXPECT_EQ(result.picture.pixel(33, 17), qRgb(1, 1, 7));
}
