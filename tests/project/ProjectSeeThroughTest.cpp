// See-through pixels in project files: projects that keep a transparent
// frame's see-through pixels as its transparent colour (every project written
// before alpha) open with those pixels see-through and save again to the same
// bytes; a frame whose visible pixels share the transparent colour keeps them
// visible.
#include "document/AnimationDocument.h"
#include "project/ByteWriter.h"
#include "project/FrameRecord.h"
#include "project/LayerBlock.h"
#include "project/ProjectFile.h"

#include <gtest/gtest.h>

using namespace tessaly;

namespace {

constexpr QRgb kKey = 0xFF0A141E; // red 10, green 20, blue 30

FrameParams transparentParams(int width, int height)
{
    FrameParams p;
    p.Width = p.GIF_WinWidth = width;
    p.Height = p.GIF_WinHeight = height;
    p.GIF_FlagTranspColor = true;
    p.GIF_TranspColor = RgbTriple::fromQColor(QColor::fromRgb(kKey));
    return p;
}

// A 6 x 4 picture: green, with the key colour in its left column.
QImage keyedPicture()
{
    QImage picture(6, 4, QImage::Format_RGB888);
    picture.fill(QColor(0, 160, 0));
    for (int y = 0; y < 4; ++y)
        picture.setPixel(0, y, kKey);
    return picture;
}

// The bytes an earlier version wrote for `document`: the same blocks, with
// each transparent frame's record saying that its pixels of the transparent
// colour are see-through.
QByteArray asEarlierVersionsWrote(const QByteArray& bytes)
{
    ByteWriter out;
    qint64 pixels = 0;
    for (qsizetype pos = 0; pos < bytes.size();) {
        LayerBlockRead block = readLayerBlock(bytes.constData() + pos, bytes.size() - pos, {}, pixels);
        EXPECT_TRUE(block.error.isEmpty()) << block.error.toStdString();
        if (!block.error.isEmpty())
            return {};
        VectorObject& frame = *block.objects.back();
        FrameRecord record = FrameRecord::decode(frame.userData);
        record.keyedPixels = true;
        frame.userData = record.encode();
        std::vector<const VectorObject*> objects;
        for (const auto& object : block.objects)
            objects.push_back(object.get());
        writeLayerBlock(out, objects);
        pos += block.length;
    }
    return out.bytes();
}

void open(AnimationDocument& doc, const QByteArray& bytes)
{
    const ProjectReadResult read = decodeProject(bytes);
    EXPECT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    insertProjectFrames(doc, read.contents, true);
}

} // namespace

TEST(ProjectSeeThrough, AnEarlierProjectOpensSeeThroughAndSavesToTheSameBytes)
{
    // A 24-bit frame with the key colour in it, as earlier projects held it.
    AnimationDocument source;
    source.appendFrame(keyedPicture(), transparentParams(6, 4));
    const QByteArray earlier = asEarlierVersionsWrote(encodeProject(source, {0}));
    ASSERT_FALSE(earlier.isEmpty());

    AnimationDocument doc;
    open(doc, earlier);
    ASSERT_EQ(doc.frameCount(), 1);
    EXPECT_EQ(qAlpha(doc.picture(0).pixel(0, 1)), 0) << "the key colour's pixels are see-through";
    EXPECT_EQ(doc.picture(0).pixel(0, 1) & 0xFFFFFFu, kKey & 0xFFFFFFu) << "keeping the colour";
    EXPECT_EQ(qAlpha(doc.picture(0).pixel(1, 1)), 255);
    EXPECT_EQ(doc.layer(0).alphaAt(0, 1), 0);
    EXPECT_EQ(encodeProject(doc, {0}), earlier) << "saved again, the project is what it was";
}

TEST(ProjectSeeThrough, VisiblePixelsOfTheTransparentColourStayVisible)
{
    // The left column see-through, the right column visible in the key colour.
    QImage picture = keyedPicture().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 4; ++y) {
        picture.setPixel(0, y, kKey & 0xFFFFFFu);
        picture.setPixel(5, y, kKey);
    }
    AnimationDocument source;
    source.appendFrame(picture, transparentParams(6, 4));
    ASSERT_EQ(source.picture(0).pixel(5, 0), kKey);

    const QByteArray bytes = encodeProject(source, {0});
    EXPECT_EQ(source.layer(0).flattened().cacheKey(), source.picture(0).cacheKey())
        << "writing does not split the layer's picture (no second copy)";
    AnimationDocument doc;
    open(doc, bytes);
    ASSERT_EQ(doc.frameCount(), 1);
    EXPECT_EQ(doc.picture(0), source.picture(0));
    EXPECT_EQ(doc.params(0), source.params(0));
    EXPECT_EQ(encodeProject(doc, {0}), bytes);
}
