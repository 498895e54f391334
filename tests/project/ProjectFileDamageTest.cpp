// Damaged and hostile project files: every one gives an error that names
// what is wrong, keeps the frames read before the damage, and never crashes
// (the sanitizer build catches reads outside the data).
#include "project/ProjectFile.h"

#include "ProjectTestSupport.h"
#include "support/DocumentFixture.h"

#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>
#include <zlib.h>

using namespace tessaly;

namespace {

// Overwrites four bytes in place without changing the size, so at + 4 must not exceed the length
// of the array.
void putI32(QByteArray& b, qsizetype at, int32_t value)
{
    qToLittleEndian<qint32>(value, b.data() + at);
}

// Where the compressed section of a block with one bitmap starts.
qsizetype sectionStart(const QByteArray& block)
{
    // The block header takes 24 bytes and the PNG signature 8, so the first chunk starts at 32.
    qsizetype pos = 24 + 8;
    for (;;) {
        const auto length = qFromBigEndian<quint32>(block.constData() + pos);
        const QByteArray type = block.mid(pos + 4, 4);
        // Each chunk has 12 bytes around its data: length, type and checksum, 4 each. An IHDR with
        // 13 data bytes thus advances by 25. The loop ends only at IEND, so the block passed in
        // must be undamaged.
        pos += 12 + length;
        if (type == "IEND")
            return pos;
    }
}

// Rebuilds a one-bitmap block with its inflated section changed.
QByteArray withSection(const QByteArray& block, const std::function<void(QByteArray&)>& change)
{
    // Everything from here to the end of the array is taken as the compressed section, so the
    // input has to be a single block, not a whole file with several.
    const qsizetype start = sectionStart(block);
    QByteArray plain(1 << 20, '\0');
    uLongf plainLength = uLongf(plain.size());
    const QByteArray compressed = block.mid(start);
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(plain.data()), &plainLength,
                         reinterpret_cast<const Bytef*>(compressed.constData()), uLong(compressed.size())),
              Z_OK);
    // Cut to the real length before the change, so that bytes a case appends directly follow the
    // last record and not the buffer's zeros.
    plain.truncate(qsizetype(plainLength));
    change(plain);
    QByteArray packed(qsizetype(compressBound(uLong(plain.size()))), '\0');
    uLongf packedLength = uLongf(packed.size());
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedLength, reinterpret_cast<const Bytef*>(plain.constData()),
             uLong(plain.size()));
    QByteArray out = block.left(start) + packed.left(qsizetype(packedLength));
    // The new section rarely packs to the same size, so the block length at offset 4 is written
    // again. Otherwise the reader would report a wrong length instead of the damage under test.
    putI32(out, 4, int32_t(out.size()));
    return out;
}

// Offset of the frame record inside a section that holds only the frame object.
qsizetype recordIn(const QByteArray& section)
{
    // The pattern is 852 in little-endian order, the length field in front of the frame record;
    // adding 4 steps over it. The explicit size keeps the two zero bytes, which would otherwise
    // end the string.
    return section.indexOf(QByteArray("\x54\x03\x00\x00", 4)) + 4;
}

struct Damage {
    const char* name;
    QByteArray bytes;
    // Empty braces in the table leave the default limits in force.
    ProjectReadLimits limits;
    const char* expected; // a part of the error text
    size_t framesKept;
};

} // namespace

TEST(ProjectFileDamage, EveryDamagedInputGivesAnErrorAndKeepsEarlierFrames)
{
    AnimationDocument doc;
    // Each picture has 5 × 4 = 20 pixels; the pixel limits below are chosen around that number.
    test::fillDocument(doc, 2, 5, 4);
    const QByteArray first = encodeProject(doc, {0});
    const QByteArray both = encodeProject(doc, {0, 1});
    // Offsets found in the first block hold for both only because the file begins with exactly
    // these bytes. It also means that block 2 starts at firstSize.
    ASSERT_TRUE(both.startsWith(first));
    const qsizetype firstSize = first.size();

    // Works on a new copy each time, so the cases don't add up.
    auto patched = [&](qsizetype at, int32_t value) {
        QByteArray b = both;
        putI32(b, at, value);
        return b;
    };
    auto patchedByte = [&](qsizetype at, char value) {
        QByteArray b = both;
        b[at] = value;
        return b;
    };
    // The chunk after the PNG header claims 256 MB (PNG lengths are big-endian).
    QByteArray bigChunk = both;
    // The offset skips the block header (24), the PNG signature (8) and the whole IHDR chunk (25),
    // and so lands on the length of the next chunk, at byte 57.
    qToBigEndian<quint32>(0x10000000, bigChunk.data() + 24 + 8 + 25);
    QByteArray flipped = both;
    // A zlib stream ends with a 4-byte checksum, so this byte lies just before it, in the
    // compressed data. XOR with a non-zero value is certain to change it, while the block length
    // stays right.
    flipped[firstSize - 6] = char(flipped[firstSize - 6] ^ 0x5A);
    ProjectReadLimits tinyPictures;
    // One less than the 20 pixels of a picture, so the first block is already refused.
    tinyPictures.maxPicturePixels = 19;
    ProjectReadLimits tinyTotal;
    // The first picture's 20 pixels fit, but the second brings the total to 40, so the error comes
    // in block 2 and one frame is kept.
    tinyTotal.maxTotalPixels = 30;
    ProjectReadLimits tinySection;
    // The frame record alone takes 852 bytes, so any section with a frame exceeds this.
    tinySection.maxSectionBytes = 100;
    ProjectReadLimits oneFrame;
    oneFrame.maxFrames = 1;

    // Offsets in a block: 3 version, 4 length, 16 bitmap count, 20 use count, 25 the PNG
    // signature's second byte. In a section, the object count is at 0 and the first object at 4,
    // with its kind 20 bytes in and its name length 55 bytes in. Counted from recordIn, 256 is the
    // object handle, 264 the canvas, 568 the disposal and 844 the frame index; 852 is just past
    // the record, where the bitmap index follows.
    const Damage cases[] = {
        {"cut in the header", first.left(3), {}, "cut short", 0},
        {"cut before the bitmap count", first.left(19), {}, "cut short", 0},
        {"cut in the PNG stream", first.left(40), {}, "runs past the end", 0},
        {"cut in the second block", both.left(firstSize + 10), {}, "Block 2", 1},
        {"garbage after the last block", both + "xyz", {}, "cut short", 2},
        {"wrong signature", patchedByte(2, 'W'), {}, "\"IEV\"", 0},
        {"wrong version", patchedByte(3, 85), {}, "version 85", 0},
        {"block length past the end", patched(4, int32_t(both.size() + 100)), {}, "runs past the end", 0},
        {"block length shorter than a header", patched(4, 5), {}, "block length 5", 0},
        {"huge bitmap count", patched(16, 0x7FFFFFFF), {}, "invalid bitmap count", 0},
        {"negative bitmap count", patched(16, -1), {}, "invalid bitmap count", 0},
        {"negative use count", patched(20, -3), {}, "use count -3", 0},
        {"PNG chunk longer than the block", bigChunk, {}, "past the end of its block", 0},
        {"not a PNG", patchedByte(25, 'X'), {}, "PNG signature", 0},
        {"damaged compressed section", flipped, {}, "damaged", 0},
        {"picture above the pixel limit", both, tinyPictures, "larger than this editor accepts", 0},
        {"pixels of the file above the limit", both, tinyTotal, "Block 2", 1},
        {"section above the size limit", both, tinySection, "object section is larger", 0},
        {"more frames than allowed", both, oneFrame, "more than 1 frames", 1},
        {"huge object count", withSection(first, [](QByteArray& s) { putI32(s, 0, 0x7FFFFFFF); }), {},
         "invalid object count", 0},
        {"unknown object kind", withSection(first, [](QByteArray& s) { s[4 + 20] = 42; }), {}, "unknown object kind 42",
         0},
        {"name longer than the section", withSection(first, [](QByteArray& s) { putI32(s, 4 + 55, 0x40000000); }), {},
         "cut short", 0},
        {"record naming another object", withSection(first, [](QByteArray& s) { putI32(s, recordIn(s) + 256, 99); }),
         {}, "no frame record", 0},
        {"negative frame index", withSection(first, [](QByteArray& s) { putI32(s, recordIn(s) + 844, -1); }), {},
         "invalid frame index -1", 0},
        {"unknown disposal", withSection(first, [](QByteArray& s) { putI32(s, recordIn(s) + 568, 9); }), {},
         "unknown disposal 9", 0},
        {"canvas too large", withSection(first, [](QByteArray& s) { putI32(s, recordIn(s) + 264, 1 << 30); }), {},
         "invalid canvas size", 0},
        {"bitmap index outside the list", withSection(first, [](QByteArray& s) { putI32(s, recordIn(s) + 852, 5); }),
         {}, "refers to bitmap 5", 0},
        {"bytes after the last record", withSection(first, [](QByteArray& s) { s.append("zz"); }), {},
         "follow the last object record", 0},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        const ProjectReadResult read = decodeProject(c.bytes, c.limits);
        // Only a part of the message is compared, so its other words can change freely.
        EXPECT_TRUE(read.error.contains(QLatin1String(c.expected))) << read.error.toStdString();
        EXPECT_EQ(read.contents.frames.size(), c.framesKept);
        // What was read before the damage is whole and can be inserted.
        AnimationDocument scratch;
        // Inserting also runs for cases with no frames kept, where the document must simply stay
        // empty.
        insertProjectFrames(scratch, read.contents, true);
        EXPECT_EQ(size_t(scratch.frameCount()), c.framesKept);
    }
}

TEST(ProjectFileDamage, OutOfRangeParametersAreRejectedWithTheirName)
{
    struct Case {
        const char* name;
        std::function<void(FrameParams&)> change;
        const char* expected;
    };
    // These values go in through the document and the encoder instead of being patched into the
    // bytes. The cases therefore also depend on the writer storing bad values unchanged.
    const Case cases[] = {
        {"disposal", [](FrameParams& p) { p.GIF_Action = 7; }, "unknown disposal 7"},
        {"delay", [](FrameParams& p) { p.GIF_DelayTime = -4; }, "invalid delay -4"},
        {"frame width", [](FrameParams& p) { p.Width = 70000; }, "invalid frame size 70000"},
        {"palette", [](FrameParams& p) { p.ColorMapCount = 4096; }, "palette size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationDocument doc;
        test::fillDocument(doc, 1, 3, 3);
        FrameParams p = doc.params(0);
        c.change(p);
        // Only the parameters change. The picture stays 3 by 3, so the width of 70000 is refused
        // for its own value.
        doc.setParams(0, p);
        const ProjectReadResult read = decodeProject(encodeProject(doc, {0}));
        EXPECT_TRUE(read.error.contains(QLatin1String(c.expected))) << read.error.toStdString();
        // The document has a single frame, so nothing comes before the damage and nothing is kept.
        EXPECT_TRUE(read.contents.frames.empty());
    }
}
