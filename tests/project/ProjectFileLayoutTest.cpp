// The bytes the project writer produces, checked field by field against the
// block layout: header, bitmap list with its PNG stream, the zlib section with
// the object records, and the 852-byte frame record.
#include "project/ProjectFile.h"

#include "ProjectTestSupport.h"

#include <QtEndian>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

using namespace tessaly;

namespace {

// Reads little-endian fields from a byte array for the assertions below.
struct Cursor {
    const QByteArray& bytes;
    qsizetype pos = 0;

    uint8_t u8() { return uint8_t(bytes.at(pos++)); }
    int32_t i32()
    {
        const int32_t v = qFromLittleEndian<qint32>(bytes.constData() + pos);
        pos += 4;
        return v;
    }
    uint32_t u32() { return uint32_t(i32()); }
    double f64()
    {
        double v;
        std::memcpy(&v, bytes.constData() + pos, 8);
        pos += 8;
        return v;
    }
    QByteArray take(qsizetype n)
    {
        QByteArray out = bytes.mid(pos, n);
        pos += n;
        return out;
    }
};

int32_t i32At(const QByteArray& b, int at)
{
    return qFromLittleEndian<qint32>(b.constData() + at);
}

QByteArray shortStringAt(const QByteArray& b, int at)
{
    return b.mid(at + 1, uint8_t(b[at]));
}

// The end of the PNG stream that starts at `at`: walks the chunks to IEND.
qsizetype pngEnd(const QByteArray& b, qsizetype at)
{
    qsizetype pos = at + 8;
    for (;;) {
        const auto length = qFromBigEndian<quint32>(b.constData() + pos);
        const QByteArray type = b.mid(pos + 4, 4);
        pos += 12 + length;
        if (type == "IEND")
            return pos;
    }
}

QByteArray inflateAll(const QByteArray& compressed)
{
    QByteArray out(1 << 20, '\0');
    uLongf length = uLongf(out.size());
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &length,
                         reinterpret_cast<const Bytef*>(compressed.constData()), uLong(compressed.size())),
              Z_OK);
    out.truncate(qsizetype(length));
    return out;
}

struct Block {
    QByteArray png;
    QByteArray section; // inflated
};

// Checks the block header and bitmap list (one bitmap, used once) and
// returns the PNG stream and the inflated section.
Block splitSingleBitmapBlock(const QByteArray& bytes)
{
    Block block;
    EXPECT_EQ(bytes.left(3), QByteArray("IEV"));
    EXPECT_EQ(uint8_t(bytes[3]), 86);
    EXPECT_EQ(i32At(bytes, 4), bytes.size()); // the block length covers the whole block
    Cursor c{bytes, 8};
    EXPECT_EQ(c.f64(), 1.0);
    EXPECT_EQ(c.i32(), 1); // one bitmap in the shared list
    EXPECT_EQ(c.i32(), 1); // used by one object
    EXPECT_EQ(bytes.mid(24, 8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    const qsizetype end = pngEnd(bytes, 24);
    block.png = bytes.mid(24, end - 24);
    // A zlib stream with window bits 15 (0x78) at the default level (0x9C).
    EXPECT_EQ(uint8_t(bytes[end]), 0x78);
    EXPECT_EQ(uint8_t(bytes[end + 1]), 0x9C);
    block.section = inflateAll(bytes.mid(end));
    return block;
}

// The frame object's record up to its user data; returns the user data.
QByteArray checkFrameObjectRecord(Cursor& c, int handle, int width, int height)
{
    EXPECT_EQ(c.i32(), handle);
    EXPECT_EQ(c.i32(), 0); // left
    EXPECT_EQ(c.i32(), 0); // top
    EXPECT_EQ(c.i32(), width);
    EXPECT_EQ(c.i32(), height);
    EXPECT_EQ(c.u8(), 6); // bitmap kind
    c.pos += 1 + 1 + 4 + 4 + 1 + 8 + 8 + 4 + 3; // aspect lock .. shadow colour
    EXPECT_EQ(c.i32(), 0); // empty name
    c.pos += 4 + 4 + 1 + 4 + 4 + 1 + 1 + 4 + 1 + 1; // ID .. font quality
    EXPECT_EQ(c.i32(), 852); // user data length
    const QByteArray record = c.take(852);
    EXPECT_EQ(c.i32(), 0); // bitmap index: the first entry of the list
    EXPECT_EQ(c.u8(), 0);  // no bitmap border
    EXPECT_EQ(c.i32(), 0); // no text
    EXPECT_EQ(c.u8(), 1);  // text editable
    return record;
}

void fillOneFrame(AnimationDocument& doc, const FrameParams& params)
{
    doc.clearDocument();
    doc.appendFrame(test::patternPicture(params.Width, params.Height, 1), params);
    doc.setCurrentIndex(0);
}

} // namespace

TEST(ProjectFileLayout, OneFrameWithoutObjects)
{
    AnimationDocument doc;
    FrameParams p = test::distinctParams(0, 2, 2);
    p.FileName = QStringLiteral("clip.gif");
    p.GIF_Comments = {QStringLiteral("a"), QStringLiteral("b")};
    fillOneFrame(doc, p);
    doc.setRepeatForever(false);
    doc.setRepeatCount(4);
    doc.setAnimationComment({QStringLiteral("made"), QStringLiteral("here")});

    const QByteArray bytes = encodeProject(doc, {0});
    const Block block = splitSingleBitmapBlock(bytes);

    // The PNG holds the layer's bitmap, pixel for pixel.
    const QImage picture = QImage::fromData(block.png, "PNG");
    ASSERT_EQ(picture.size(), QSize(2, 2));
    EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB888), doc.layer(0).bitmap());

    Cursor c{block.section};
    EXPECT_EQ(c.i32(), 1); // object count: the frame object alone
    const QByteArray r = checkFrameObjectRecord(c, 0, 2, 2);
    EXPECT_EQ(c.pos, block.section.size());

    EXPECT_EQ(shortStringAt(r, 0), QByteArray("clip.gif"));
    EXPECT_EQ(i32At(r, 256), 0); // handle of the frame object
    EXPECT_EQ(i32At(r, 260), 0);
    EXPECT_EQ(i32At(r, 264), 2); // canvas
    EXPECT_EQ(i32At(r, 268), 2);
    EXPECT_EQ(i32At(r, 272), 4); // repeat count
    EXPECT_EQ(r.mid(276, 3), QByteArray("\x28\x32\x3c", 3)); // background blue, green, red
    EXPECT_EQ(shortStringAt(r, 279), QByteArray("made\r\nhere"));
    EXPECT_EQ(uint8_t(r[535]), 0);
    EXPECT_EQ(i32At(r, 536), 49); // aspect ratio
    EXPECT_EQ(i32At(r, 540), 256);
    EXPECT_EQ(i32At(r, 544), 8);
    EXPECT_EQ(i32At(r, 548), 2); // width, height, left, top
    EXPECT_EQ(i32At(r, 552), 2);
    EXPECT_EQ(i32At(r, 556), 3);
    EXPECT_EQ(i32At(r, 560), 5);
    EXPECT_EQ(r.mid(564, 4), QByteArray(4, '\0'));
    EXPECT_EQ(i32At(r, 568), 1); // disposal
    EXPECT_EQ(uint8_t(r[572]), 0);
    EXPECT_EQ(shortStringAt(r, 573), QByteArray("a\r\nb"));
    EXPECT_EQ(r.mid(829, 3), QByteArray(3, '\0'));
    EXPECT_EQ(i32At(r, 832), 20); // delay
    EXPECT_EQ(uint8_t(r[836]), 1);
    EXPECT_EQ(r.mid(837, 3), QByteArray("\x0a\x14\x1e", 3));
    EXPECT_EQ(i32At(r, 840), 16);
    EXPECT_EQ(i32At(r, 844), 0); // frame index
    EXPECT_EQ(i32At(r, 848), 0);
}

TEST(ProjectFileLayout, BoxObjectComesBeforeTheFrameObject)
{
    AnimationDocument doc;
    fillOneFrame(doc, test::distinctParams(0, 3, 2));
    auto box = std::make_unique<VectorObject>(ObjectKind::Box);
    box->handle = 5;
    box->rect = {1, 0, 3, 2};
    box->penColour = 0x00332211;
    box->penStyle = PenStyle::Dot;
    box->penWidth = 2;
    box->brushColour = 0x00665544;
    box->brushStyle = BrushStyle::Solid;
    box->transparency = 200;
    box->flags = {true, true, false, true};
    doc.layer(0).objects().append(std::move(box));

    const QByteArray bytes = encodeProject(doc, {0}, QStringLiteral("ignored.tsproj"));
    const Block block = splitSingleBitmapBlock(bytes); // the box uses no bitmap
    Cursor c{block.section};
    EXPECT_EQ(c.i32(), 2);
    // The box's record.
    EXPECT_EQ(c.i32(), 5);
    EXPECT_EQ(c.i32(), 1);
    EXPECT_EQ(c.i32(), 0);
    EXPECT_EQ(c.i32(), 3);
    EXPECT_EQ(c.i32(), 2);
    EXPECT_EQ(c.u8(), 2); // box
    EXPECT_EQ(c.u8(), 0); // aspect-ratio lock
    EXPECT_EQ(c.u8(), 0); // blend
    EXPECT_EQ(c.i32(), 0); // layer
    EXPECT_EQ(c.i32(), 0); // group
    EXPECT_EQ(c.u8(), 0);  // no shadow
    EXPECT_EQ(c.f64(), 3.0);
    EXPECT_EQ(c.i32(), 3);
    EXPECT_EQ(c.i32(), 3);
    EXPECT_EQ(c.i32(), 60);
    EXPECT_EQ(c.take(3), QByteArray(3, '\0'));
    EXPECT_EQ(c.i32(), 0); // name
    EXPECT_EQ(c.i32(), 0); // ID
    EXPECT_EQ(c.u32(), 0x00332211u);
    EXPECT_EQ(c.u8(), 2);
    EXPECT_EQ(c.i32(), 2);
    EXPECT_EQ(c.u32(), 0x00665544u);
    EXPECT_EQ(c.u8(), 0);
    EXPECT_EQ(c.u8(), 0x0B); // selectable, movable, visible
    EXPECT_EQ(c.i32(), 200);
    EXPECT_EQ(c.u8(), 0); // box highlight
    EXPECT_EQ(c.u8(), 0); // font quality
    EXPECT_EQ(c.i32(), 0); // no user data
    EXPECT_EQ(c.u8(), 1);  // text editable, the only field after the common part
    // The frame object follows with the next free handle, which its record names.
    const QByteArray r = checkFrameObjectRecord(c, 6, 3, 2);
    EXPECT_EQ(c.pos, block.section.size());
    EXPECT_EQ(i32At(r, 256), 6);
    EXPECT_EQ(shortStringAt(r, 0), QByteArray("/tmp/anim-0.gif")); // the frame's own name wins
}

TEST(ProjectFileLayout, FramesOtherThanZeroLeaveTheAnimationFieldsZero)
{
    AnimationDocument doc;
    doc.appendFrame(test::patternPicture(2, 2, 0), test::distinctParams(0, 2, 2));
    FrameParams second = test::distinctParams(1, 2, 2);
    second.FileName.clear();
    doc.appendFrame(test::patternPicture(2, 2, 1), second);
    doc.setAnimationComment({QStringLiteral("only in frame 0")});
    doc.setRepeatForever(false);
    doc.setRepeatCount(3);

    const QByteArray bytes = encodeProject(doc, {1}, QStringLiteral("chosen.tsproj"));
    const Block block = splitSingleBitmapBlock(bytes);
    Cursor c{block.section};
    EXPECT_EQ(c.i32(), 1);
    const QByteArray r = checkFrameObjectRecord(c, 0, 2, 2);
    EXPECT_EQ(shortStringAt(r, 0), QByteArray("chosen.tsproj")); // empty FileName: the chosen name
    for (int at : {264, 268, 272, 536})
        EXPECT_EQ(i32At(r, at), 0) << at;
    EXPECT_EQ(uint8_t(r[279]), 0);
    EXPECT_EQ(i32At(r, 844), 1);
    EXPECT_EQ(i32At(r, 540), 256); // colour count and bits are written for every frame
}
