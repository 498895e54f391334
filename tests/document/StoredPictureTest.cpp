// The frame store gives back exactly the pixels it was given, whatever way it
// held them, keeps one key per picture, and decodes through a bounded cache.
#include "document/AnimationDocument.h"
#include "document/PictureCache.h"
#include "document/StoredPicture.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// A picture of `colours` distinct values (ARGB with a see-through band when
// `seeThrough`), or noise when `colours` is 0.
QImage pattern(int w, int h, int colours, bool seeThrough)
{
    QImage out(w, h, seeThrough ? QImage::Format_ARGB32 : QImage::Format_RGB888);
    QRandomGenerator random(7);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t v = colours == 0 ? random.generate() : uint32_t((x / 3 + y * 7) % colours) * 0x010203u;
            const int alpha = seeThrough && y < h / 4 ? (x % 2 ? 0 : 128) : 255;
            out.setPixel(x, y, qRgba(int(v >> 16) & 255, int(v >> 8) & 255, int(v) & 255, alpha));
        }
    return out;
}

bool samePixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.format() != b.format())
        return false;
    for (int y = 0; y < a.height(); ++y)
        if (memcmp(a.constScanLine(y), b.constScanLine(y), size_t(a.bytesPerLine())) != 0)
            return false;
    return true;
}

} // namespace

TEST(StoredPicture, GivesBackEveryPixelWhicheverWayItIsHeld)
{
    struct Case {
        const char* name;
        QImage picture;
        bool compressed;
        bool seeThrough;
    };
    const Case cases[] = {
        {"few colours, 24-bit", pattern(301, 97, 200, false), true, false},
        {"few colours with see-through pixels", pattern(301, 97, 60, true), true, true},
        {"many colours (packed rows)", pattern(300, 100, 100000, false), true, false},
        {"many colours with alpha", pattern(300, 100, 100000, true), true, true},
        {"noise stays as it is", pattern(200, 100, 0, false), false, false},
        {"small pictures stay as they are", pattern(30, 20, 5, true), false, true},
        {"opaque ARGB keeps its format", pattern(300, 100, 9, false).convertToFormat(QImage::Format_ARGB32), true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StoredPicture stored(c.picture);
        EXPECT_EQ(stored.isCompressed(), c.compressed);
        EXPECT_EQ(stored.hasSeeThroughPixels(), c.seeThrough);
        EXPECT_EQ(stored.size(), c.picture.size());
        PictureCache::clear();
        EXPECT_TRUE(samePixels(stored.image(), c.picture));
        if (c.compressed)
            EXPECT_LT(stored.storedBytes(), size_t(c.picture.sizeInBytes()) / 2);
    }
    EXPECT_TRUE(StoredPicture(QImage()).isNull());
    EXPECT_TRUE(StoredPicture(QImage()).image().isNull());
}

TEST(StoredPicture, KeyIsSharedByCopiesAndNewForEveryPicture)
{
    const QImage picture = pattern(100, 100, 4, false);
    const StoredPicture a(picture);
    const StoredPicture copy = a;
    const StoredPicture b(picture);
    EXPECT_EQ(copy.key(), a.key());
    EXPECT_NE(b.key(), a.key());
    EXPECT_EQ(StoredPicture().key(), 0u);
}

TEST(PictureCache, HoldsDecodedPicturesUpToItsLimitAndAlwaysTheLastOne)
{
    const size_t before = PictureCache::limit();
    PictureCache::clear();
    const QImage picture = pattern(200, 200, 16, false); // 120 000 bytes decoded
    std::vector<StoredPicture> frames;
    for (int i = 0; i < 5; ++i)
        frames.emplace_back(picture);
    PictureCache::setLimit(size_t(picture.sizeInBytes()) * 3);
    for (const StoredPicture& f : frames)
        f.image();
    EXPECT_EQ(PictureCache::heldBytes(), size_t(picture.sizeInBytes()) * 3);
    // Asked again, a cached picture is the same image, not a new decode.
    EXPECT_EQ(frames[4].image().cacheKey(), frames[4].image().cacheKey());
    // A picture larger than the limit still stays, alone.
    PictureCache::setLimit(size_t(picture.sizeInBytes()) / 2);
    frames[0].image();
    EXPECT_EQ(PictureCache::heldBytes(), size_t(picture.sizeInBytes()));
    // A block that goes takes its picture with it.
    frames.erase(frames.begin());
    EXPECT_EQ(PictureCache::heldBytes(), 0u);
    PictureCache::setLimit(before);
}

TEST(StoredPicture, TheDocumentHoldsFramesCompressedAndSharesThemWithItsLayers)
{
    AnimationDocument doc;
    const QImage picture = pattern(320, 240, 40, true);
    for (int i = 0; i < 3; ++i)
        doc.appendFrame(picture, FrameParams{});
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(doc.storedPicture(i).isCompressed());
        EXPECT_TRUE(doc.layer(i).storedPixels() == doc.storedPicture(i)) << "the layer shares the strip picture";
        EXPECT_TRUE(samePixels(doc.picture(i), picture));
    }
    // An edited frame gives its pixels back to the store when flattened; its
    // key changes, and an unchanged one keeps its own.
    const uint64_t key0 = doc.storedPicture(0).key();
    const uint64_t key1 = doc.storedPicture(1).key();
    doc.layer(1).bitmapForWriting().setPixel(5, 200, qRgb(1, 2, 3));
    doc.flattenFrameToStrip(1);
    EXPECT_EQ(doc.storedPicture(0).key(), key0);
    EXPECT_NE(doc.storedPicture(1).key(), key1);
    EXPECT_TRUE(doc.layer(1).storedPixels() == doc.storedPicture(1));
    EXPECT_EQ(doc.picture(1).pixel(5, 200), qRgba(1, 2, 3, 255));
    EXPECT_EQ(doc.picture(1).pixel(1, 1), picture.pixel(1, 1)) << "see-through pixels stay";
}
