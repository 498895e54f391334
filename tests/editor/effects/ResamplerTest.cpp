// The resampler: every filter keeps a flat picture flat at any size, blends
// see-through pixels without darkening, and handles one-pixel and extreme
// ratios; names map both ways.
#include "editor/effects/Resampler.h"

#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// The list comes from resampleFilterNames(), so a filter added there joins every test that loops
// over it. Each listed name has to resolve, because the optional is dereferenced without a check.
std::vector<ResampleFilter> allFilters()
{
    std::vector<ResampleFilter> filters;
    for (const QString& name : resampleFilterNames())
        filters.push_back(*resampleFilterByName(name));
    return filters;
}

// Every pixel equal to `colour`; the first difference otherwise.
::testing::AssertionResult allPixels(const QImage& image, QRgb colour)
{
    // Rows are scanned from the top, so the reported pixel is the leftmost one in the first
    // differing row. An empty image has nothing to compare and passes, which is why callers assert
    // the size first.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != colour)
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << std::hex
                                                     << image.pixel(x, y) << ", not " << colour;
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(Resampler, NamesInTheirOrderAndBack)
{
    const QStringList expected = {"None", "Triangle", "Hermite", "Bell", "BSpline", "Lanczos3", "Mitchell",
                                  "Nearest", "Linear", "FastLinear", "Bilinear", "Bicubic"};
    // List equality compares position by position, so a reordered list fails just as a missing
    // name does.
    EXPECT_EQ(resampleFilterNames(), expected);
    for (ResampleFilter filter : allFilters())
        EXPECT_EQ(resampleFilterByName(resampleFilterName(filter)), filter);
    // The listed spelling is "Lanczos3", so this lookup shows that case is ignored.
    EXPECT_EQ(resampleFilterByName(QStringLiteral("lanczos3")), ResampleFilter::Lanczos3);
    EXPECT_FALSE(resampleFilterByName(QStringLiteral("Gauss")).has_value());
}

TEST(Resampler, AFlatPictureStaysFlatForEveryFilterAndSize)
{
    QImage flat(37, 23, QImage::Format_RGB888);
    flat.fill(QColor(200, 90, 17));
    // The source is 37x23. The sizes enlarge both sides (80x60), reduce both (5x3), shrink one
    // side while the other grows (1x40 and 370x2), keep the width with a single row (37x1), and
    // end in a single pixel.
    const QSize sizes[] = {{80, 60}, {5, 3}, {1, 40}, {37, 1}, {1, 1}, {370, 2}};
    for (ResampleFilter filter : allFilters())
        for (QSize size : sizes) {
            const QImage out = resample(flat, size, filter);
            SCOPED_TRACE(resampleFilterName(filter).toStdString() + " to " + std::to_string(size.width()) + "x"
                         + std::to_string(size.height()));
            ASSERT_EQ(out.size(), size);
            EXPECT_EQ(out.format(), QImage::Format_RGB888) << "opaque stays 24-bit";
            // The match is exact, so filter weights that sum to slightly more or less than one
            // would show as soon as a channel moves by one level.
            EXPECT_TRUE(allPixels(out, qRgb(200, 90, 17)));
        }
}

TEST(Resampler, SeeThroughPixelsDoNotDarkenOpaqueOnes)
{
    // Left half opaque white, right half fully see-through black: weighting
    // straight colours would pull the edge towards grey.
    QImage picture(16, 4, QImage::Format_ARGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x)
            picture.setPixel(x, y, x < 8 ? qRgba(255, 255, 255, 255) : qRgba(0, 0, 0, 0));
    for (ResampleFilter filter : allFilters()) {
        const QImage out = resample(picture, {24, 4}, filter);
        SCOPED_TRACE(resampleFilterName(filter).toStdString());
        ASSERT_EQ(out.format(), QImage::Format_ARGB32);
        for (int x = 0; x < 24; ++x) {
            const QRgb p = out.pixel(x, 1);
            // Pixels with an alpha below 8 are left out, since their colour is barely visible and
            // carries little precision. The others may lose five levels to rounding, far less than
            // a mix with black would cost.
            if (qAlpha(p) >= 8)
                EXPECT_GE(qRed(p), 250) << "x " << x << " alpha " << qAlpha(p);
        }
        // Scaling 16 to 24 puts the border between the halves at x = 12, so columns 0 and 23 lie
        // well clear of the blend and must keep their alpha exactly.
        EXPECT_EQ(qAlpha(out.pixel(0, 0)), 255);
        EXPECT_EQ(qAlpha(out.pixel(23, 0)), 0);
    }
}

TEST(Resampler, ReducingAveragesWhereFiltersWidenAndPointFiltersPick)
{
    // A one-pixel checker: the widened filters give mid grey, point sampling
    // picks one of the two colours.
    QImage checker(64, 64, QImage::Format_RGB888);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            checker.setPixelColor(x, y, (x + y) % 2 ? Qt::white : Qt::black);
    for (ResampleFilter filter : {ResampleFilter::Triangle, ResampleFilter::Lanczos3, ResampleFilter::Mitchell,
                                  ResampleFilter::BSpline}) {
        // Each output pixel stands for an 8x8 block with 32 white and 32 black pixels, so the mean
        // is 127.5. Pixel (4, 4) is centred on source position 36; Lanczos3 widened eight times
        // reaches 24 pixels either way, from 12 to 60, and so stays inside the picture.
        const int grey = qRed(resample(checker, {8, 8}, filter).pixel(4, 4));
        EXPECT_NEAR(grey, 128, 6) << resampleFilterName(filter).toStdString();
    }
    for (ResampleFilter filter : {ResampleFilter::None, ResampleFilter::Nearest}) {
        const int value = qRed(resample(checker, {8, 8}, filter).pixel(4, 4));
        EXPECT_TRUE(value == 0 || value == 255) << resampleFilterName(filter).toStdString();
    }
}

TEST(Resampler, ExtremeRatiosAndRefusedSizes)
{
    QImage column(1, 3, QImage::Format_RGB888);
    column.setPixelColor(0, 0, Qt::red);
    column.setPixelColor(0, 1, Qt::green);
    column.setPixelColor(0, 2, Qt::blue);
    // All 5000 columns have to read the one source column, while the height stays at 3 so that the
    // rows keep their own colours. The last pixel would expose an index that runs past the source.
    const QImage wide = resample(column, {5000, 3}, ResampleFilter::Nearest);
    ASSERT_EQ(wide.size(), QSize(5000, 3));
    EXPECT_EQ(wide.pixel(4999, 2), qRgb(0, 0, 255));
    EXPECT_EQ(wide.pixel(0, 0), qRgb(255, 0, 0));

    QImage strip(20000, 2, QImage::Format_RGB888);
    strip.fill(Qt::cyan);
    // Each output column stands for 10000 source columns, so small errors in the weights would add
    // up here and shift the cyan.
    const QImage dot = resample(strip, {2, 2}, ResampleFilter::Lanczos3);
    ASSERT_EQ(dot.size(), QSize(2, 2));
    EXPECT_TRUE(allPixels(dot, qRgb(0, 255, 255)));

    // A refused request gives a null image. The four cases are a zero side, one side just over the
    // limit, two sides that are allowed singly but not as an area, and a null source.
    EXPECT_TRUE(resample(strip, {0, 5}, ResampleFilter::Triangle).isNull());
    EXPECT_TRUE(resample(strip, {kMaxResampleSide + 1, 2}, ResampleFilter::Triangle).isNull());
    EXPECT_TRUE(resample(strip, {kMaxResampleSide, kMaxResampleSide}, ResampleFilter::Triangle).isNull())
        << "beyond the pixel limit";
    EXPECT_TRUE(resample(QImage(), {4, 4}, ResampleFilter::Triangle).isNull());
}
