// Parses GIF streams into a GifModel. Input is untrusted: every read is
// bounds-checked, every pixel total is checked against a budget before it is
// allocated, and a damaged stream yields the frames read before the damage
// together with an error.
#pragma once

#include "output/gif/GifModel.h"
#include "output/gif/Lzw.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

namespace tessaly::gif {

// Resource limits for one load.
struct GifReadLimits {
    uint64_t maxFramePixels = uint64_t(1) << 26; // one image, and the logical screen
    uint64_t maxTotalPixels = uint64_t(1) << 29; // all images of the stream together
    size_t maxFrames = 100000;
    uint64_t maxFileBytes = uint64_t(1) << 30;   // loadFromStream / loadFromFile
};

// How the stream ended, so that a caller keeping the frames of a damaged file
// can say what was lost.
enum class GifEnding : uint8_t {
    Complete,   // the trailer (or a zero byte in its place) was reached
    NoTrailer,  // the data stops after a whole block: the file may be cut there
    CutInBlock, // the data stops inside the header or an extension
    CutInImage, // the data stops inside image `endedInImage`
    Damaged,    // a block that cannot be read (unknown block, bad LZW data)
    FrameLimit, // images beyond the frame limit were dropped
    PixelLimit, // images beyond the pixel limits were dropped
};

struct GifReadResult {
    // Every frame that was read completely, even when `error` is set.
    GifModel model;
    GifError error;
    // Repairs made on the way (zero-sized images, indexes beyond their colour
    // table, images outside the screen, a missing trailer...).
    std::vector<std::string> warnings;
    GifEnding ending = GifEnding::Complete;
    // 1-based number of the image being read when the stream ended early
    // (frames read + 1); 0 when the read stopped between images.
    size_t endedInImage = 0;

    bool ok() const { return !error; }
    // Whether images of the file are missing from `model`.
    bool endedEarly() const { return ending != GifEnding::Complete; }
};

// One line about how the file ended and how much of it was read, for
// messages and warnings; empty for a whole file that holds images.
std::string describeEnding(const GifReadResult& result);
// A short name of the ending for machine-readable output ("complete",
// "no-trailer", "cut-in-block", "cut-in-image", "damaged", "frame-limit",
// "pixel-limit").
const char* endingName(GifEnding ending);

// Result of a quick scan that walks the blocks without decoding images.
struct GifFrameCount {
    size_t frames = 0;
    GifError error;
};

class GifReader {
public:
    explicit GifReader(GifReadLimits limits = {});

    GifReadResult loadFromBuffer(std::span<const uint8_t> bytes);
    GifReadResult loadFromStream(std::istream& in);
    GifReadResult loadFromFile(const std::string& path);

    // Number of images in the stream, without decoding them (for previews
    // and frame pickers). Stops at the first structural error.
    static GifFrameCount countFrames(std::span<const uint8_t> bytes);

    const GifReadLimits& limits() const { return limits_; }

private:
    GifReadLimits limits_;
    LzwDecoder lzw_;
    std::vector<uint8_t> data_;    // one image's LZW sub-blocks joined
    std::vector<uint8_t> scratch_; // row reordering of interlaced images
};

// Row order of an interlaced image: the display row of the n-th stored row.
// Fills `rows` (size = height).
void interlacedRowOrder(int height, std::vector<int>& rows);

// The frame's indexes (display order) decoded again from its data as read;
// false when it has none or they do not decode to the whole image. Lets a
// reader's caller keep a frame as the file's compressed data alone.
bool decodeDataAsRead(const GifFrame& frame, std::vector<uint8_t>& indices);

} // namespace tessaly::gif
