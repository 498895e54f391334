// A layer given a picture with see-through pixels keeps it whole and shared
// until its bitmap or alpha plane is asked for apart; either way it shows,
// flattens and edits the same pixels.
#include "document/LayerView.h"

#include <gtest/gtest.h>

using namespace tessaly;

namespace {

QImage partlySeeThrough()
{
    QImage picture(4, 3, QImage::Format_ARGB32);
    picture.fill(qRgb(10, 200, 30));
    picture.setPixel(1, 1, qRgba(250, 0, 250, 0));
    picture.setPixel(2, 1, qRgba(1, 2, 3, 100));
    return picture;
}

} // namespace

TEST(LayerView, APictureWithSeeThroughPixelsIsSharedUntilItsPartsAreAskedFor)
{
    const QImage picture = partlySeeThrough();
    LayerView layer;
    layer.setBitmapWithAlpha(picture);
    EXPECT_TRUE(layer.hasAlpha());
    EXPECT_TRUE(layer.hasSeeThroughPixels());
    EXPECT_EQ(layer.alphaAt(1, 1), 0);
    EXPECT_EQ(layer.flattened().cacheKey(), picture.cacheKey()) << "no copy while nothing changes";
    EXPECT_EQ(layer.bitmapWithAlpha(), picture);

    LayerView copy = layer;
    EXPECT_EQ(copy.bitmap().pixel(1, 1), qRgb(250, 0, 250)) << "the hidden colour is kept";
    EXPECT_EQ(copy.alpha().constScanLine(1)[2], 100);
    EXPECT_EQ(copy.bitmapWithAlpha(), picture) << "split, the same pixels";
    EXPECT_EQ(layer.flattened().cacheKey(), picture.cacheKey()) << "the copy split alone";

    layer.bitmapForWriting().setPixel(0, 0, qRgb(9, 9, 9));
    layer.alphaForWriting().setPixel(3, 2, 0);
    EXPECT_EQ(layer.flattened().pixel(0, 0), qRgba(9, 9, 9, 255));
    EXPECT_EQ(qAlpha(layer.flattened().pixel(3, 2)), 0);
    EXPECT_EQ(layer.flattened().pixel(1, 1), qRgba(250, 0, 250, 0));

    QImage solid(2, 2, QImage::Format_ARGB32);
    solid.fill(qRgb(1, 1, 1));
    LayerView opaque;
    opaque.setBitmapWithAlpha(solid);
    EXPECT_FALSE(opaque.hasAlpha()) << "an opaque picture keeps no plane";
    EXPECT_EQ(opaque.bitmap().format(), LayerView::kPixelFormat);
}
