// GifReader: the parsed model of well-formed streams, and the repairs and
// errors for damaged or hostile ones.
#include "output/gif/GifReader.h"

#include "GifBytes.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace tessaly::gif;
using tessaly::gif::test::GifBytes;
using tessaly::gif::test::ramp;

namespace {

// Builds n palette indexes that count up from 0 and wrap at mod: seq(6, 4) gives 0, 1, 2, 3, 0, 1.
// The values are stored as bytes, so mod must stay within 256 to keep the pattern.
std::vector<uint8_t> seq(size_t n, int mod)
{
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = uint8_t(i % size_t(mod));
    return v;
}

// Uses a new reader for each call, so no state passes from one read to the next within a test.
GifReadResult read(const std::vector<uint8_t>& bytes, GifReadLimits limits = {})
{
    GifReader reader(limits);
    return reader.loadFromBuffer(bytes);
}

// Three frames with extensions of every kind the model keeps.
GifBytes threeFrames()
{
    GifBytes g;
    g.header(8, 6, ramp(4), 2);
    g.loop(7);
    g.comment({"first", "second"});
    // A graphic control block applies to the image that follows it, so it has to be written before
    // that image.
    g.gce(2, 25, true, 3, true);
    g.image(0, 0, 8, 6, seq(48, 4), {}, false, 2);
    g.u8(0x21); // a plain text extension, kept opaque
    g.u8(0x01);
    // Sub-block length; it must equal the size of the string that follows, and the zero byte after
    // the string ends the extension.
    g.u8(2);
    g.str("ab");
    g.u8(0);
    g.gce(3, 10);
    // Indexes run up to 7 here, which is why this image brings its own table of 8 colours and a
    // code size of 3 rather than 2.
    g.image(2, 1, 4, 3, seq(12, 8), ramp(8), false, 3);
    g.image(1, 1, 3, 2, seq(6, 4), {}, false, 2);
    g.comment({"tail"});
    g.trailer();
    return g;
}

} // namespace

TEST(GifReader, ParsesHeaderFramesAndExtensions)
{
    const auto r = read(threeFrames().b);
    // Stops the test on a failed read, because the lines below index into frames that would not
    // exist.
    ASSERT_TRUE(r.ok()) << r.error.message;
    EXPECT_TRUE(r.warnings.empty());
    const GifModel& m = r.model;
    EXPECT_EQ(m.version, GifVersion::Gif89a);
    EXPECT_EQ(m.screenWidth, 8);
    EXPECT_EQ(m.screenHeight, 6);
    EXPECT_EQ(m.globalColorTable, ramp(4));
    EXPECT_EQ(m.backgroundIndex, 2);
    ASSERT_TRUE(m.loop);
    EXPECT_EQ(m.loop->count, 7);
    ASSERT_EQ(m.frames.size(), 3u);

    const GifFrame& f0 = m.frames[0];
    EXPECT_EQ(f0.indices, seq(48, 4));
    EXPECT_TRUE(f0.localColorTable.empty());
    // Comments and other extensions are stored with the next image in the stream. The comment
    // written before image 0 is therefore found on frame 0, and the plain text block between the
    // first two images on frame 1.
    ASSERT_EQ(f0.comments.size(), 1u);
    EXPECT_EQ(f0.comments[0].lines, (std::vector<std::string>{"first", "second"}));
    ASSERT_TRUE(f0.control);
    EXPECT_EQ(f0.control->disposal, DisposalBackground);
    EXPECT_EQ(f0.control->delay, 25);
    EXPECT_TRUE(f0.control->transparent);
    EXPECT_EQ(f0.control->transparentIndex, 3);
    EXPECT_TRUE(f0.control->userInput);

    const GifFrame& f1 = m.frames[1];
    EXPECT_EQ(f1.left, 2);
    EXPECT_EQ(f1.top, 1);
    EXPECT_EQ(f1.width, 4);
    EXPECT_EQ(f1.height, 3);
    EXPECT_EQ(f1.localColorTable, ramp(8));
    EXPECT_EQ(f1.indices, seq(12, 8));
    ASSERT_EQ(f1.extensions.size(), 1u);
    EXPECT_EQ(f1.extensions[0].label, 0x01);
    EXPECT_EQ(f1.extensions[0].blocks, std::vector<std::string>{"ab"});
    ASSERT_TRUE(f1.control);
    EXPECT_EQ(f1.control->disposal, DisposalPrevious);
    EXPECT_FALSE(f1.control->transparent);

    // The control block of the second image must not carry over to the third, which was written
    // without one.
    EXPECT_FALSE(m.frames[2].control);
    // No image follows this comment, so there is no frame to hold it and it goes to the model
    // itself.
    ASSERT_EQ(m.trailingComments.size(), 1u);
    EXPECT_EQ(m.trailingComments[0].lines, std::vector<std::string>{"tail"});
    // The counting pass must reach the same number as the full read.
    EXPECT_EQ(GifReader::countFrames(threeFrames().b).frames, 3u);
}

TEST(GifReader, AcceptsLengthPrefixLowercaseSignatureAnd87a)
{
    GifBytes g;
    g.u16(0);
    g.u16(0); // 4-byte length prefix
    g.header(2, 2, ramp(2), 0, "gif87a");
    g.image(0, 0, 2, 2, {0, 1, 1, 0}, {}, false, 2).trailer();
    const auto r = read(g.b);
    ASSERT_TRUE(r.ok()) << r.error.message;
    EXPECT_EQ(r.model.version, GifVersion::Gif87a);
    ASSERT_EQ(r.model.frames.size(), 1u);
    EXPECT_EQ(r.model.frames[0].indices, (std::vector<uint8_t>{0, 1, 1, 0}));

    // Another image format with a valid signature of its own; this and the empty input must both
    // give NotGif, not a truncation error.
    const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13};
    EXPECT_EQ(read(png).error.code, GifErrorCode::NotGif);
    EXPECT_EQ(read({}).error.code, GifErrorCode::NotGif);
}

TEST(GifReader, DeinterlacesRows)
{
    // Stored rows in 4-pass order: 0, 8 | 4 | 2, 6 | 1, 3, 5, 7, 9. Each row
    // holds its display row number, so the decoded rows must read 0..9.
    const int order[] = {0, 8, 4, 2, 6, 1, 3, 5, 7, 9};
    // Ten rows of 3 equal pixels, appended in stored order. Display row 1, for example, is the
    // sixth row in the stream.
    std::vector<uint8_t> stored;
    for (int row : order)
        stored.insert(stored.end(), 3, uint8_t(row));
    GifBytes g;
    g.header(3, 10, ramp(16));
    g.image(0, 0, 3, 10, stored, {}, true, 4).trailer();
    const auto r = read(g.b);
    ASSERT_TRUE(r.ok()) << r.error.message;
    const GifFrame& f = r.model.frames[0];
    EXPECT_TRUE(f.interlaced);
    // Checks the first pixel of each row. If the rows stayed in stored order, row 1 would read 8.
    for (int y = 0; y < 10; ++y)
        EXPECT_EQ(f.indices[size_t(y) * 3], y) << "row " << y;
}

// Tries every proper prefix of the stream, from 0 bytes up to one byte short of the end. The
// trailer is thus missing each time, and even a read without an error must leave a warning.
TEST(GifReader, KeepsCompleteFramesWhenTruncatedAnywhere)
{
    const auto full = threeFrames().b;
    // Offsets right after each image's block terminator.
    for (size_t cut = 0; cut < full.size(); ++cut) {
        const std::vector<uint8_t> part(full.begin(), full.begin() + ptrdiff_t(cut));
        const auto r = read(part);
        const size_t counted = GifReader::countFrames(part).frames;
        if (r.ok()) {
            // Only a cut between blocks reads without error (missing trailer).
            EXPECT_FALSE(r.warnings.empty()) << cut;
        } else {
            // Prefixes too short to hold the signature may be reported as NotGif; later cuts
            // inside a block are Truncated.
            EXPECT_TRUE(r.error.code == GifErrorCode::Truncated || r.error.code == GifErrorCode::NotGif) << cut;
            EXPECT_FALSE(r.error.message.empty());
        }
        // Both passes must agree at every cut on which images are complete, so a caller can rely
        // on the count without a full read.
        EXPECT_EQ(r.model.frames.size(), counted) << "cut at " << cut;
        // A frame whose data was cut off must be left out rather than kept with too few pixels.
        for (const GifFrame& f : r.model.frames)
            EXPECT_EQ(f.indices.size(), size_t(f.width) * f.height);
    }
}

TEST(GifReader, DamagedImageDataStopsWithEarlierFramesKept)
{
    // One kind of damage for the middle image of three. GIF codes are at most 12 bits wide and
    // start one bit wider than the code size, so a code size of 12 would already need 13 bits.
    struct Case {
        const char* name;
        int minCodeSize;
        std::vector<uint8_t> data;
        GifErrorCode expected;
    };
    // Code size 2 (3-bit codes, clear 4, end 5): 0xCC 0x01 holds the codes
    // 4, 1, 7, and 7 lies beyond the next free entry 6.
    const Case cases[] = {
        {"code size 1", 1, {0x00}, GifErrorCode::BadLzwCodeSize},
        {"code size 12", 12, {0x00}, GifErrorCode::BadLzwCodeSize},
        {"code size 0", 0, {0x00}, GifErrorCode::BadLzwCodeSize},
        {"code beyond next free entry", 2, {0xCC, 0x01}, GifErrorCode::BadLzwCode},
    };
    for (const Case& c : cases) {
        GifBytes g;
        g.header(4, 4, ramp(4));
        g.image(0, 0, 4, 4, seq(16, 4), {}, false, 2);
        // Codes are packed from the lowest bit up. 0xCC is 11001100 in binary: the low bits 100
        // give 4, the next 001 give 1, and the remaining 11 joins the low bit of 0x01 to form 7.
        g.imageRaw(0, 0, 4, 4, c.minCodeSize, c.data);
        // This image is intact but comes after the damage, so the single frame expected below also
        // proves that the reader does not resume past a bad image.
        g.image(0, 0, 4, 4, seq(16, 4), {}, false, 2).trailer();
        const auto r = read(g.b);
        EXPECT_EQ(r.error.code, c.expected) << c.name;
        EXPECT_FALSE(r.error.message.empty());
        ASSERT_EQ(r.model.frames.size(), 1u) << c.name;
        EXPECT_EQ(r.model.frames[0].indices, seq(16, 4));
    }
}

TEST(GifReader, BoundsIndexesAgainstTheTableInForce)
{
    // Global table of 4; the image uses index 9 and names transparent index
    // 200; the background index 7 lies beyond the table too.
    GifBytes g;
    g.header(3, 1, ramp(4), 7);
    g.gce(0, 0, true, 200);
    g.image(0, 0, 3, 1, {0, 9, 3}).trailer();
    const auto r = read(g.b);
    ASSERT_TRUE(r.ok()) << r.error.message;
    // A lower bound, so that extra warnings do not break the test; each repair is checked on its
    // own below.
    EXPECT_GE(r.warnings.size(), 2u);
    const GifModel& m = r.model;
    EXPECT_EQ(m.backgroundIndex, 0);
    // The table grows to the next power of two that covers the highest index used: index 9 needs
    // 16 entries. Added entries are black and the original 4 keep their colours, so the pixel
    // indexes need no change.
    ASSERT_EQ(m.globalColorTable.size(), 16u);
    EXPECT_EQ(m.globalColorTable[9], (Rgb{0, 0, 0}));
    EXPECT_EQ(m.globalColorTable[3], ramp(4)[3]);
    const GifFrame& f = m.frames[0];
    EXPECT_EQ(f.indices, (std::vector<uint8_t>{0, 9, 3}));
    ASSERT_TRUE(f.control);
    // No pixel uses index 200, so transparency is switched off instead of growing the table for
    // it.
    EXPECT_FALSE(f.control->transparent);

    // A transparent index that the pixels do use stays valid: the table
    // grows to cover it.
    GifBytes h;
    h.header(2, 1, ramp(2));
    h.gce(0, 0, true, 5);
    h.image(0, 0, 2, 1, {5, 1}, {}, false, 3).trailer();
    const auto r2 = read(h.b);
    ASSERT_TRUE(r2.ok());
    EXPECT_TRUE(r2.model.frames[0].hasTransparency());
    EXPECT_EQ(r2.model.frames[0].control->transparentIndex, 5);
    // Index 5 does not fit in 4 entries, so the table of 2 grows to 8.
    EXPECT_EQ(r2.model.globalColorTable.size(), 8u);
}

TEST(GifReader, GivesAnImageWithoutAnyTableGreys)
{
    GifBytes g;
    // Neither the header nor the image supplies a colour table, so the reader has to make one up
    // and warn about it.
    g.header(2, 2);
    g.image(0, 0, 2, 2, {0, 1, 2, 3}, {}, false, 2).trailer();
    const auto r = read(g.b);
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.warnings.empty());
    const GifFrame& f = r.model.frames[0];
    // The made-up table is stored as the frame's local one. Its 4 entries cover indexes 0 to 3 and
    // run from black to white.
    ASSERT_EQ(f.localColorTable.size(), 4u);
    EXPECT_EQ(f.localColorTable[0], (Rgb{0, 0, 0}));
    EXPECT_EQ(f.localColorTable[3], (Rgb{255, 255, 255}));
    EXPECT_EQ(f.localColorTable[1].r, f.localColorTable[1].g);
}

TEST(GifReader, ClipsImagesToTheScreen)
{
    // A 4x3 image at (3,2) on a 5x4 screen keeps its top-left 2x2; one at
    // (9,9) lies wholly outside and becomes one see-through pixel that keeps
    // its delay.
    std::vector<uint8_t> px = seq(12, 12);
    GifBytes g;
    g.header(5, 4, ramp(16));
    g.gce(2, 4);
    g.image(3, 2, 4, 3, px, {}, false, 4);
    g.gce(2, 9);
    g.image(9, 9, 2, 2, {1, 2, 3, 4}, {}, false, 4).trailer();
    const auto r = read(g.b);
    ASSERT_TRUE(r.ok()) << r.error.message;
    // The image outside the screen still counts as a frame; dropping it would lose its delay and
    // change the timing of the animation.
    ASSERT_EQ(r.model.frames.size(), 2u);
    const GifFrame& a = r.model.frames[0];
    EXPECT_EQ(a.width, 2);
    EXPECT_EQ(a.height, 2);
    // Columns 3 and 4 and rows 2 and 3 are on the screen, which leaves 2 of 4 columns and 2 of 3
    // rows. The source rows start with 0, 1 and 4, 5.
    EXPECT_EQ(a.indices, (std::vector<uint8_t>{0, 1, 4, 5}));
    const GifFrame& b = r.model.frames[1];
    EXPECT_EQ(b.width, 1);
    EXPECT_EQ(b.height, 1);
    ASSERT_TRUE(b.hasTransparency());
    EXPECT_EQ(b.indices[0], b.control->transparentIndex);
    EXPECT_EQ(b.control->delay, 9);
    // The file asked for disposal 2, restore to background. The replacement pixel must leave the
    // picture alone, so that request is not kept.
    EXPECT_EQ(b.control->disposal, DisposalLeave);
}

TEST(GifReader, RepairsZeroSizes)
{
    // Zero-sized descriptor: screen size is used.
    GifBytes g;
    g.header(2, 2, ramp(2));
    g.image(0, 0, 0, 0, {0, 1, 1, 0}, {}, false, 2).trailer();
    auto r = read(g.b);
    ASSERT_TRUE(r.ok()) << r.error.message;
    EXPECT_EQ(r.model.frames[0].width, 2);
    EXPECT_EQ(r.model.frames[0].indices, (std::vector<uint8_t>{0, 1, 1, 0}));
    EXPECT_FALSE(r.warnings.empty());

    // Zero-sized screen: the first image's extent is used.
    GifBytes h;
    h.header(0, 0, ramp(2));
    h.image(1, 0, 2, 1, {1, 1}, {}, false, 2).trailer();
    r = read(h.b);
    ASSERT_TRUE(r.ok()) << r.error.message;
    // The extent includes the image's position: left 1 plus width 2 gives 3, and top 0 plus height
    // 1 gives 1.
    EXPECT_EQ(r.model.screenWidth, 3);
    EXPECT_EQ(r.model.screenHeight, 1);

    // Both zero: nothing to show.
    GifBytes z;
    z.header(0, 0, ramp(2));
    z.image(0, 0, 0, 0, {}, {}, false, 2).trailer();
    // The image would take its size from the screen and the screen from the image, so with both
    // zero there is no size to fall back on.
    EXPECT_EQ(read(z.b).error.code, GifErrorCode::BadBlock);
}

TEST(GifReader, ShortImageDataIsFilled)
{
    // End code after 3 of 6 pixels; the frame is transparent with index 2,
    // so the missing pixels become see-through.
    GifBytes g;
    g.header(3, 2, ramp(4));
    g.gce(0, 0, true, 2);
    g.image(0, 0, 3, 2, {1, 0, 1}, {}, false, 2).trailer();
    const auto r = read(g.b);
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.warnings.empty());
    // The three decoded pixels stay in front, and the rest is filled up to 3 x 2 with the
    // transparent index.
    EXPECT_EQ(r.model.frames[0].indices, (std::vector<uint8_t>{1, 0, 1, 2, 2, 2}));
}

TEST(GifReader, EnforcesPixelBudgetsBeforeAllocating)
{
    // Small limits, so that each one can be exceeded with little data. The total limit lies above
    // the frame limit, which lets several frames fit before it is reached.
    GifReadLimits limits;
    limits.maxFramePixels = 1000;
    limits.maxTotalPixels = 2500;
    limits.maxFrames = 100;

    // A 65535x65535 descriptor in a 40-byte file.
    GifBytes huge;
    huge.header(10, 10, ramp(2));
    // The descriptor claims 65535 x 65535, or 4,294,836,225 pixels, which is more than a signed
    // 32-bit int can hold. The size must be refused from the descriptor alone, without first
    // making room for the pixels.
    huge.imageRaw(0, 0, 65535, 65535, 2, {0x0C}).trailer();
    auto r = read(huge.b, limits);
    EXPECT_EQ(r.error.code, GifErrorCode::TooLarge);
    r = read(huge.b); // default limits refuse it too
    EXPECT_EQ(r.error.code, GifErrorCode::TooLarge);

    GifBytes screen;
    // Here the image is a single pixel and only the screen is too large, so the screen size must
    // be checked separately.
    screen.header(65535, 65535, ramp(2));
    screen.image(0, 0, 1, 1, {0}, {}, false, 2).trailer();
    r = read(screen.b, limits);
    EXPECT_EQ(r.error.code, GifErrorCode::TooLarge);
    // What a failed load returns stays within the limits.
    EXPECT_EQ(r.model.screenWidth, 0);
    EXPECT_EQ(r.model.screenHeight, 0);

    // Three 30x30 frames fit in 2500 pixels only twice.
    GifBytes many;
    many.header(30, 30, ramp(2));
    // Each frame has 900 pixels, below the 1000 allowed for one. Two make 1800, and the third
    // would bring the total to 2700, above 2500.
    for (int i = 0; i < 3; ++i)
        many.image(0, 0, 30, 30, seq(900, 2), {}, false, 2);
    many.trailer();
    r = read(many.b, limits);
    EXPECT_EQ(r.error.code, GifErrorCode::TooLarge);
    EXPECT_EQ(r.model.frames.size(), 2u);

    // The total is raised to 1,048,576 pixels, far above the 2700 needed, so only the frame count
    // can stop this read.
    limits.maxFrames = 2;
    limits.maxTotalPixels = 1u << 20;
    r = read(many.b, limits);
    EXPECT_EQ(r.error.code, GifErrorCode::TooLarge);
    EXPECT_EQ(r.model.frames.size(), 2u);
}

TEST(GifReader, StopsAtUnknownBlocksAndZeroIntroducer)
{
    GifBytes g;
    g.header(2, 1, ramp(2));
    g.image(0, 0, 2, 1, {0, 1}, {}, false, 2);
    // Not one of the bytes that can open a GIF block: 0x21 for an extension, 0x2C for an image,
    // 0x3B for the trailer. The read fails but keeps the first frame.
    g.u8(0x99);
    auto r = read(g.b);
    EXPECT_EQ(r.error.code, GifErrorCode::BadBlock);
    EXPECT_EQ(r.model.frames.size(), 1u);

    GifBytes z;
    z.header(2, 1, ramp(2));
    z.image(0, 0, 2, 1, {0, 1}, {}, false, 2);
    // A zero where a block should begin ends the stream without an error, unlike 0x99 above. The
    // image after it is not read, so one frame is expected.
    z.u8(0x00);
    z.image(0, 0, 2, 1, {0, 1}, {}, false, 2);
    r = read(z.b);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.model.frames.size(), 1u);
}

TEST(GifReader, LoadsFromFileAndReportsMissingFiles)
{
    // A file that cannot be opened comes back as an Io error with a message in the result, the
    // same way parse errors are reported.
    const auto r = GifReader().loadFromFile("/nonexistent/nothing.gif");
    EXPECT_EQ(r.error.code, GifErrorCode::Io);
    EXPECT_FALSE(r.error.message.empty());
}
