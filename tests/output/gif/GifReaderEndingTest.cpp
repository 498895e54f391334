// How a read ended: the reader keeps what it could read of a damaged file
// and says where and why it stopped, so callers can warn instead of staying
// silent.
#include "output/gif/GifReader.h"

#include "support/TinyGif.h"

#include <gtest/gtest.h>

using namespace tessaly::gif;
using tessaly::test::TinyGif;

namespace {

// One row of the table below: the bytes and limits to read with, then what the result must report.
// A row passes only if the ending, the frame count, the image number and the text all agree.
struct EndingCase {
    const char* name;
    std::vector<uint8_t> bytes;
    GifReadLimits limits;
    GifEnding ending;
    size_t frames;
    // Counts images from 1, with 0 when the read did not stop at an image. A limit names the first
    // image refused, so a limit of 3 frames gives 4.
    size_t endedInImage;
    const char* described; // a part of describeEnding's text
};

std::vector<uint8_t> cut(std::vector<uint8_t> bytes, size_t length)
{
    // The length must not exceed the current size, because resize would then append zero bytes
    // instead of cutting.
    bytes.resize(length);
    return bytes;
}

std::vector<uint8_t> followedBy(std::vector<uint8_t> bytes, std::initializer_list<uint8_t> tail)
{
    bytes.insert(bytes.end(), tail);
    return bytes;
}

GifReadLimits framesAtMost(size_t frames)
{
    GifReadLimits limits;
    limits.maxFrames = frames;
    return limits;
}

GifReadLimits pixelsAtMost(uint64_t pixels)
{
    GifReadLimits limits;
    limits.maxTotalPixels = pixels;
    return limits;
}

TEST(GifReaderEnding, SaysHowTheFileEndedAndKeepsWhatWasRead)
{
    // Image offsets count from 0 but reported images from 1, so a cut 12 bytes past imageOffset(3)
    // is expected to end in image 4 with 3 frames kept.
    const std::vector<uint8_t> five = TinyGif::make(8, 8, 5);
    const EndingCase cases[] = {
        {"whole file", five, {}, GifEnding::Complete, 5, 0, ""},
        {"header only", TinyGif::make(8, 8, 0), {}, GifEnding::Complete, 0, 0, "holds no images"},
        {"cut at a block boundary", TinyGif::make(8, 8, 5, false), {}, GifEnding::NoTrailer, 5, 0,
         "without its trailer after 5 images"},
        {"cut inside image 4", cut(five, TinyGif::imageOffset(3) + 12), {}, GifEnding::CutInImage, 3, 4,
         "image 4; 3 images could be read"},
        {"cut inside image 1's descriptor", cut(five, TinyGif::imageOffset(0) + 4), {}, GifEnding::CutInImage, 0, 1,
         "image descriptor"},
        {"cut inside a comment", followedBy(TinyGif::make(8, 8, 2, false), {0x21, 0xFE, 5, 'a'}), {},
         GifEnding::CutInBlock, 2, 0, "inside an extension; 2 images could be read"},
        {"unknown block", followedBy(TinyGif::make(8, 8, 2, false), {0x99}), {}, GifEnding::Damaged, 2, 0,
         "unknown block 0x99"},
        {"frame limit", five, framesAtMost(3), GifEnding::FrameLimit, 3, 4, "only the first 3 images were read"},
        {"pixel limit", five, pixelsAtMost(1), GifEnding::PixelLimit, 1, 2, "only the first image was read"},
    };
    for (const EndingCase& c : cases) {
        // Adds the row's name to every failure in this pass, since all rows share the same
        // assertions.
        SCOPED_TRACE(c.name);
        const GifReadResult r = GifReader(c.limits).loadFromBuffer(c.bytes);
        EXPECT_EQ(r.ending, c.ending);
        // Reaching a limit counts as ending early too; Complete is the sole exception.
        EXPECT_EQ(r.endedEarly(), c.ending != GifEnding::Complete);
        EXPECT_EQ(r.model.frames.size(), c.frames);
        EXPECT_EQ(r.endedInImage, c.endedInImage);
        const std::string text = describeEnding(r);
        // An empty string is found in any text, so a row that expects no description needs an
        // exact comparison.
        if (*c.described == '\0')
            EXPECT_EQ(text, "");
        else
            EXPECT_NE(text.find(c.described), std::string::npos) << text;
    }
}

} // namespace
