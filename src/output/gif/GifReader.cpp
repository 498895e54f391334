// GIF stream parsing with repair of the damage commonly found in real files.
#include "output/gif/GifReader.h"
#include "output/gif/GifFrameStream.h"

#include "output/gif/CodecCounters.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <istream>
#include <iterator>
#include <memory>

namespace tessaly::gif {

namespace {

// Turns the bytes of a GIF into a GifModel in one forward pass. Parser reads the header, then one
// block at a time; extensions wait in pending fields until the next image takes them over. An
// image passes through decoding, filling, row reordering, colour repair and clipping, in that
// order, before it joins the model. Damage that can be mended becomes a warning; other damage sets
// an error and ends the pass, and the images finished before it stay in the result. countFrames
// walks the same block structure without decoding pixels.
constexpr size_t kMaxWarnings = 64;

// Bounds-checked reading position in the input.
struct Cursor {
    // p never passes end: the readers below check what is left before they move, and a failed read
    // leaves p where it was.
    const uint8_t* p;
    const uint8_t* end;

    size_t left() const { return size_t(end - p); }
    bool u8(uint8_t& v)
    {
        if (p == end)
            return false;
        v = *p++;
        return true;
    }
    bool u16(uint16_t& v)
    {
        if (left() < 2)
            return false;
        // Little-endian, as GIF stores its 16-bit values: the bytes 2C 01 give 0x012C, which is
        // 300.
        v = uint16_t(p[0] | (p[1] << 8));
        p += 2;
        return true;
    }
    // Hands out a pointer into the input instead of a copy, so `at` is valid only as long as the
    // input bytes are.
    bool take(size_t n, const uint8_t*& at)
    {
        if (left() < n)
            return false;
        at = p;
        p += n;
        return true;
    }
};

// Callers pass 2 to 256 entries. The bytes are claimed before the table is resized, so a failed
// read leaves the table as it was.
bool readColorTable(Cursor& in, int entries, ColorTable& table)
{
    const uint8_t* at = nullptr;
    if (!in.take(size_t(entries) * 3, at))
        return false;
    table.resize(size_t(entries));
    for (int i = 0; i < entries; ++i)
        table[size_t(i)] = {at[3 * i], at[3 * i + 1], at[3 * i + 2]};
    return true;
}

// Reads data sub-blocks up to and including the terminator. Each block is
// handed to `onBlock(ptr, len)`. False when the input ends first.
template <typename F>
bool readSubBlocks(Cursor& in, F&& onBlock)
{
    for (;;) {
        uint8_t len = 0;
        if (!in.u8(len))
            return false;
        if (len == 0)
            return true;
        const uint8_t* at = nullptr;
        if (!in.take(len, at))
            return false;
        // len is 1 to 255 here, so a handler may read ptr[0] unchecked. Blocks are handed over
        // before the terminator has been seen; callers therefore check the return value before
        // they keep what they collected.
        onBlock(at, size_t(len));
    }
}

bool skipSubBlocks(Cursor& in)
{
    return readSubBlocks(in, [](const uint8_t*, size_t) {});
}

// Asks for all six signature bytes but compares only the first three, ignoring case. Callers can
// then read the three version bytes without another length check.
bool signatureAt(std::span<const uint8_t> bytes, size_t at)
{
    if (bytes.size() < at + 6)
        return false;
    auto up = [](uint8_t c) { return uint8_t(c >= 'a' && c <= 'z' ? c - 32 : c); };
    return up(bytes[at]) == 'G' && up(bytes[at + 1]) == 'I' && up(bytes[at + 2]) == 'F';
}

bool isLoopingApplication(const uint8_t* id, size_t len)
{
    // The length test comes first and keeps memcmp from reading past a shorter block.
    return len == 11 && (std::memcmp(id, "NETSCAPE2.0", 11) == 0 || std::memcmp(id, "ANIMEXTS1.0", 11) == 0);
}

GifError makeError(GifErrorCode code, std::string text)
{
    return GifError{code, std::move(text)};
}

// Greys spread over the table, used when a file gives an image no colours.
ColorTable greyRamp(size_t entries)
{
    ColorTable table(entries);
    for (size_t i = 0; i < entries; ++i) {
        // Four entries give 0, 85, 170 and 255. A single entry would divide by zero, hence the
        // test.
        const uint8_t v = uint8_t(entries > 1 ? i * 255 / (entries - 1) : 0);
        table[i] = {v, v, v};
    }
    return table;
}

size_t powerOfTwoAtLeast(size_t n)
{
    // Starts at 2, the smallest colour table a GIF can describe. 5 gives 8, and 256 stays 256.
    size_t p = 2;
    while (p < n)
        p <<= 1;
    return p;
}

// Reads one stream per object. It keeps references to the limits, buffers and result, so these
// must outlive it; borrowed buffers let a caller reuse their memory from one load to the next.
class Parser {
public:
    Parser(const GifReadLimits& limits, LzwDecoder& lzw, std::vector<uint8_t>& data, std::vector<uint8_t>& scratch,
        GifReadResult& result, const GifFrameSink* sink = nullptr)
        : limits_(limits), lzw_(lzw), data_(data), scratch_(scratch), r_(result), m_(result.model), sink_(sink)
    {
    }

    void run(std::span<const uint8_t> bytes);

private:
    void warn(std::string text)
    {
        // The list stops at 65 entries: 64 warnings and the closing notice. After that neither
        // branch applies, so the size no longer shows that something was warned of; readImage
        // allows for this.
        if (r_.warnings.size() < kMaxWarnings)
            r_.warnings.push_back(std::move(text));
        else if (r_.warnings.size() == kMaxWarnings)
            r_.warnings.push_back("further warnings omitted");
    }
    // The ending follows from the error unless the caller names it.
    void fail(GifErrorCode code, std::string text, std::optional<GifEnding> ending = std::nullopt)
    {
        // Only records the error. The caller must still return false to end the pass.
        r_.error = makeError(code, std::move(text));
        r_.ending = ending                         ? *ending
            : code == GifErrorCode::Truncated      ? (inImage_ ? GifEnding::CutInImage : GifEnding::CutInBlock)
            : code == GifErrorCode::TooLarge       ? GifEnding::PixelLimit
                                                   : GifEnding::Damaged;
        // The image being read is not in the model yet, so its number, counted from 1, is the
        // frame count plus one. 0 means that the pass ended outside an image.
        r_.endedInImage = inImage_ ? m_.frames.size() + 1 : 0;
    }
    // Correct only until the frame is pushed into the model; after that it would name the next
    // image.
    std::string frameName() const { return "image " + std::to_string(m_.frames.size() + 1); }

    bool readHeader(Cursor& in, std::span<const uint8_t> bytes);
    bool readExtension(Cursor& in);
    bool readImage(Cursor& in);
    void repairColors(GifFrame& frame);
    bool clipToScreen(GifFrame& frame);

    const GifReadLimits& limits_;
    LzwDecoder& lzw_;
    std::vector<uint8_t>& data_;
    std::vector<uint8_t>& scratch_;
    GifReadResult& r_;
    GifModel& m_;
    // Null when the whole stream is loaded at once. Its presence also makes readImage keep the
    // compressed data of intact frames.
    const GifFrameSink* sink_;
    // A stop asked for by the sink is not an error, so readImage returns false without calling
    // fail(). This flag lets run() tell that case from a normal end and leave the trailing
    // comments unset.
    bool stoppedBySink_ = false;

    bool screenFromFirstImage_ = false;
    bool inImage_ = false; // an image block is being read
    // Pixels of the images decoded so far, counted at their size before clipping, since that is
    // the size that had to be decoded.
    uint64_t totalPixels_ = 0;
    // Extensions seen since the last image; they belong to the next one.
    std::optional<GifGraphicControl> pendingControl_;
    std::vector<GifComment> pendingComments_;
    std::vector<GifExtension> pendingExtensions_;
};

bool Parser::readHeader(Cursor& in, std::span<const uint8_t> bytes)
{
    // Some containers put a 4-byte length before the stream.
    size_t start = 0;
    if (!signatureAt(bytes, 0)) {
        if (!signatureAt(bytes, 4)) {
            fail(GifErrorCode::NotGif, "not a GIF file (no GIF signature)");
            return false;
        }
        start = 4;
        warn("stream starts 4 bytes in");
    }
    in.p += start;
    const uint8_t* sig = nullptr;
    in.take(6, sig); // length checked by signatureAt
    // Any version other than 87a is treated as 89a.
    m_.version = std::memcmp(sig + 3, "87a", 3) == 0 ? GifVersion::Gif87a : GifVersion::Gif89a;

    // Values go into the model only once they are checked, so a failed load
    // still leaves a model within the limits.
    uint16_t width = 0, height = 0;
    uint8_t packed = 0, background = 0;
    // The reads stop at the first one that fails. The aspect ratio has no range to check, so it
    // goes straight into the model.
    if (!in.u16(width) || !in.u16(height) || !in.u8(packed) || !in.u8(background) || !in.u8(m_.aspectRatio)) {
        fail(GifErrorCode::Truncated, "file ends inside the logical screen descriptor");
        return false;
    }
    // One zero is enough to drop both values: readImage later sets width and height together from
    // the first image.
    if (width == 0 || height == 0) {
        screenFromFirstImage_ = true;
        warn("logical screen has no size; the first image's extent is used");
    } else if (uint64_t(width) * height > limits_.maxFramePixels) {
        fail(GifErrorCode::TooLarge, "logical screen " + std::to_string(width) + "x" + std::to_string(height)
                + " is larger than allowed");
        return false;
    }
    m_.screenWidth = width;
    m_.screenHeight = height;
    if (packed & 0x80) {
        // The low three bits give the table size: 0 means 2 entries, 7 means 256.
        if (!readColorTable(in, 2 << (packed & 7), m_.globalColorTable)) {
            fail(GifErrorCode::Truncated, "file ends inside the global colour table");
            return false;
        }
    }
    // Without a global table the index refers to nothing, so it is ignored without a warning.
    if (!m_.globalColorTable.empty() && background >= m_.globalColorTable.size())
        warn("background index beyond the global colour table; 0 is used");
    else if (!m_.globalColorTable.empty())
        m_.backgroundIndex = background;
    return true;
}

// Reads one extension after its 0x21 introducer. What it holds is kept only once the block
// terminator was reached, so a cut extension leaves nothing behind.
bool Parser::readExtension(Cursor& in)
{
    uint8_t label = 0;
    if (!in.u8(label)) {
        fail(GifErrorCode::Truncated, "file ends inside an extension");
        return false;
    }
    bool complete = true;
    if (label == 0xF9) {
        GifGraphicControl gce;
        bool valid = false;
        complete = readSubBlocks(in, [&](const uint8_t* b, size_t len) {
            // The first sub-block of at least four bytes counts; shorter ones before it and
            // everything after it are passed over.
            if (valid || len < 4)
                return;
            valid = true;
            // Bits 2 to 4 hold the disposal. A packed byte of 0x09 gives disposal 2 with the
            // transparent flag set; the values 4 to 7 are read as unspecified.
            const uint8_t disposal = (b[0] >> 2) & 7;
            gce.disposal = disposal <= 3 ? disposal : uint8_t(DisposalUnspecified);
            gce.userInput = (b[0] & 2) != 0;
            gce.transparent = (b[0] & 1) != 0;
            gce.delay = uint16_t(b[1] | (b[2] << 8));
            gce.transparentIndex = gce.transparent ? b[3] : 0; // unused otherwise
        });
        if (complete) {
            if (valid)
                pendingControl_ = gce; // the last one before an image counts
            else
                warn("graphic control extension too short; ignored");
        }
    } else if (label == 0xFE) {
        GifComment comment;
        complete = readSubBlocks(in, [&](const uint8_t* b, size_t len) {
            // One sub-block becomes one line, so a longer comment is split wherever the file split
            // it, not at line breaks.
            comment.lines.emplace_back(reinterpret_cast<const char*>(b), len);
        });
        if (complete)
            pendingComments_.push_back(std::move(comment));
    } else if (label == 0xFF) {
        GifExtension ext;
        ext.label = label;
        bool looping = false;
        bool first = true;
        std::optional<GifLoop> loop;
        complete = readSubBlocks(in, [&](const uint8_t* b, size_t len) {
            // The first sub-block names the application and decides how the later ones are read.
            if (first) {
                first = false;
                looping = isLoopingApplication(b, len);
            } else if (looping) {
                // Sub-block 1 carries the loop count, sub-block 2 a buffer size. 01 05 00 gives a
                // count of 5. Sub-blocks too short for their values are skipped.
                if (b[0] == 1 && len >= 3) {
                    if (!loop)
                        loop.emplace();
                    loop->count = uint16_t(b[1] | (b[2] << 8));
                } else if (b[0] == 2 && len >= 5) {
                    if (!loop)
                        loop.emplace();
                    // Widening before the shift keeps a high top byte from running into the sign
                    // bit of an int.
                    loop->bufferSize = uint32_t(b[1]) | uint32_t(b[2]) << 8 | uint32_t(b[3]) << 16
                        | uint32_t(b[4]) << 24;
                }
            }
            ext.blocks.emplace_back(reinterpret_cast<const char*>(b), len);
        });
        if (complete) {
            // A looping extension is kept only as m_.loop and never joins the pending extensions,
            // even when it held no usable count or buffer size.
            if (looping) {
                // Only the first looping extension of a stream counts.
                if (loop && !m_.loop)
                    m_.loop = loop;
            } else {
                pendingExtensions_.push_back(std::move(ext));
            }
        }
    } else {
        GifExtension ext;
        ext.label = label;
        complete = readSubBlocks(in, [&](const uint8_t* b, size_t len) {
            ext.blocks.emplace_back(reinterpret_cast<const char*>(b), len);
        });
        if (complete)
            pendingExtensions_.push_back(std::move(ext));
    }
    if (!complete) {
        fail(GifErrorCode::Truncated, "file ends inside an extension");
        return false;
    }
    return true;
}

// Makes every index of the frame address an entry of the table in force, so
// later stages (rendering, optimizing, writing) may index without checks.
void Parser::repairColors(GifFrame& frame)
{
    uint8_t maxIndex = 0;
    for (uint8_t v : frame.indices)
        maxIndex = std::max(maxIndex, v);
    // 1 to 256, so the enlarged tables below never exceed what a GIF can hold.
    const size_t needed = size_t(maxIndex) + 1;

    if (frame.localColorTable.empty() && m_.globalColorTable.empty()) {
        warn(frameName() + " has no colour table; greys are used");
        // A highest index of 5 needs 6 entries and gets a ramp of 8. It becomes a local table, so
        // other frames are not affected.
        frame.localColorTable = greyRamp(powerOfTwoAtLeast(needed));
    }
    // A reference, so growing the global table changes it for the whole animation. Entries are
    // only appended, so frames read earlier keep their colours.
    ColorTable& table = frame.localColorTable.empty() ? m_.globalColorTable : frame.localColorTable;
    if (needed > table.size()) {
        warn(frameName() + " uses colour indexes beyond its colour table; they are shown black");
        // With a 4-entry table and a highest index of 9, 10 entries are needed and the table grows
        // to 16.
        table.resize(powerOfTwoAtLeast(needed), Rgb{0, 0, 0});
    }
    // Tested after the table may have grown: an index that was out of range before can be valid
    // now, and pixels may be using it.
    if (frame.control && frame.control->transparent && frame.control->transparentIndex >= table.size()) {
        // No pixel can carry that index now, so the flag had no effect.
        warn(frameName() + " has a transparent index beyond its colour table; ignored");
        frame.control->transparent = false;
        frame.control->transparentIndex = 0;
    }
}

// Cuts the frame to the logical screen. Returns false when nothing is left.
bool Parser::clipToScreen(GifFrame& frame)
{
    // Summed in 32 bits, as left plus width can exceed 65535. On a screen 100 wide, a frame at 90
    // with width 20 ends at 100 and keeps 10 columns.
    const uint32_t right = std::min<uint32_t>(uint32_t(frame.left) + frame.width, m_.screenWidth);
    const uint32_t bottom = std::min<uint32_t>(uint32_t(frame.top) + frame.height, m_.screenHeight);
    if (frame.left >= right || frame.top >= bottom)
        return false;
    const uint32_t w = right - frame.left;
    const uint32_t h = bottom - frame.top;
    if (w == frame.width && h == frame.height)
        return true;
    warn(frameName() + " reaches outside the logical screen; it is clipped");
    // Packs the rows towards the front of the same buffer. Going from the top down, a row's target
    // never reaches a row still to be moved, but it can overlap its own source, hence memmove. The
    // buffer may shrink only afterwards.
    for (uint32_t y = 0; y < h; ++y)
        std::memmove(frame.indices.data() + size_t(y) * w, frame.indices.data() + size_t(y) * frame.width, w);
    frame.indices.resize(size_t(w) * h);
    frame.width = uint16_t(w);
    frame.height = uint16_t(h);
    return true;
}

// Reads one image after its 0x2C introducer. The size limits are tested before the pixel buffer is
// allocated, so a small file cannot demand a huge one. Returns false after an error, or without
// one when the sink asks to stop.
bool Parser::readImage(Cursor& in)
{
    // Exactly maxFrames images are accepted; the error comes only when another one starts.
    if (m_.frames.size() >= limits_.maxFrames) {
        fail(GifErrorCode::TooLarge, "more than " + std::to_string(limits_.maxFrames) + " images",
            GifEnding::FrameLimit);
        return false;
    }
    GifFrame frame;
    uint8_t packed = 0;
    if (!in.u16(frame.left) || !in.u16(frame.top) || !in.u16(frame.width) || !in.u16(frame.height)
        || !in.u8(packed)) {
        fail(GifErrorCode::Truncated, "file ends inside an image descriptor");
        return false;
    }
    frame.interlaced = (packed & 0x40) != 0;
    // Runs for the first image only. The extent includes the offset: an image 80 wide at left 20
    // gives a screen 100 wide. It is capped at 65535 because the fields hold 16 bits.
    if (screenFromFirstImage_ && m_.frames.empty()) {
        m_.screenWidth = uint16_t(std::min<uint32_t>(uint32_t(frame.left) + frame.width, 0xFFFF));
        m_.screenHeight = uint16_t(std::min<uint32_t>(uint32_t(frame.top) + frame.height, 0xFFFF));
        if (m_.screenWidth == 0 || m_.screenHeight == 0) {
            fail(GifErrorCode::BadBlock, "neither the screen nor the first image has a size");
            return false;
        }
        if (uint64_t(m_.screenWidth) * m_.screenHeight > limits_.maxFramePixels) {
            fail(GifErrorCode::TooLarge, "logical screen is larger than allowed");
            // Takes the rejected size back, so that the model stays within the limits after a
            // failed load.
            m_.screenWidth = m_.screenHeight = 0;
            return false;
        }
    }
    if (frame.width == 0 || frame.height == 0) {
        warn(frameName() + " has no size; the screen size is used");
        // Only the missing dimension is replaced. With an offset the frame may now reach past the
        // screen; clipToScreen cuts it after decoding.
        if (frame.width == 0)
            frame.width = m_.screenWidth;
        if (frame.height == 0)
            frame.height = m_.screenHeight;
        if (frame.width == 0 || frame.height == 0) {
            fail(GifErrorCode::BadBlock, frameName() + " has no size");
            return false;
        }
    }
    if (packed & 0x80) {
        if (!readColorTable(in, 2 << (packed & 7), frame.localColorTable)) {
            fail(GifErrorCode::Truncated, "file ends inside a local colour table");
            return false;
        }
    }

    const uint64_t pixels = uint64_t(frame.width) * frame.height; // at most 65535^2, no overflow
    if (pixels > limits_.maxFramePixels) {
        fail(GifErrorCode::TooLarge, frameName() + " (" + std::to_string(frame.width) + "x"
                + std::to_string(frame.height) + ") is larger than allowed");
        return false;
    }
    // The min() keeps the unsigned subtraction from wrapping. With a limit of 1000 and 900 pixels
    // used, 100 are left, so an image of 150 is refused.
    if (pixels > limits_.maxTotalPixels - std::min(totalPixels_, limits_.maxTotalPixels)) {
        fail(GifErrorCode::TooLarge, "the images together are larger than allowed");
        return false;
    }

    uint8_t minCodeSize = 0;
    if (!in.u8(minCodeSize)) {
        fail(GifErrorCode::Truncated, "file ends before the image data");
        return false;
    }
    // The sub-blocks are joined first because an LZW code may run across the boundary between two
    // of them.
    data_.clear();
    const bool complete = readSubBlocks(in, [&](const uint8_t* b, size_t len) { data_.insert(data_.end(), b, b + len); });
    if (!complete) {
        fail(GifErrorCode::Truncated, "file ends inside the data of " + frameName());
        return false;
    }
    // Tested after the data was read, so a file that is also cut short here is reported as
    // truncated.
    if (minCodeSize < kLzwMinCodeSizeLow || minCodeSize > kLzwMinCodeSizeHigh) {
        fail(GifErrorCode::BadLzwCodeSize, frameName() + " has LZW code size " + std::to_string(minCodeSize));
        return false;
    }

    // The pending extensions pass to this frame and are then emptied, or the next image would
    // inherit them. The explicit clear() is needed because a moved-from vector has no guaranteed
    // content.
    frame.control = pendingControl_;
    frame.comments = std::move(pendingComments_);
    frame.extensions = std::move(pendingExtensions_);
    pendingControl_.reset();
    pendingComments_.clear();
    pendingExtensions_.clear();

    const size_t warningsBefore = r_.warnings.size();
    frame.indices.resize(size_t(pixels));
    const LzwDecoder::Result res = lzw_.decode(data_.data(), data_.size(), minCodeSize, frame.indices.data(),
        frame.indices.size());
    if (res.status == LzwDecoder::Status::BadCode) {
        fail(GifErrorCode::BadLzwCode, frameName() + " holds an invalid LZW code");
        return false;
    }
    if (res.status == LzwDecoder::Status::BadCodeSize) {
        fail(GifErrorCode::BadLzwCodeSize, frameName() + " has an invalid LZW code size");
        return false;
    }
    if (res.written < frame.indices.size()) {
        // Decoders show the part that is there; the rest stays see-through
        // where the frame can be, else it takes colour 0.
        warn(frameName() + " has fewer pixels than its size; the rest is filled");
        // The transparent index may lie beyond the colour table here. repairColors runs later,
        // sees it among the pixels and enlarges the table to include it.
        const uint8_t fill = frame.hasTransparency() ? frame.control->transparentIndex : 0;
        std::fill(frame.indices.begin() + ptrdiff_t(res.written), frame.indices.end(), fill);
    }
    totalPixels_ += pixels;

    // Stored row k belongs at display row rows[k]. This follows the fill, so missing data of an
    // interlaced frame leaves gaps spread over the picture, not one block at the bottom.
    if (frame.interlaced && frame.height > 1) {
        std::vector<int> rows;
        interlacedRowOrder(frame.height, rows);
        scratch_.resize(frame.indices.size());
        for (size_t k = 0; k < rows.size(); ++k)
            std::memcpy(scratch_.data() + size_t(rows[k]) * frame.width, frame.indices.data() + k * frame.width,
                frame.width);
        // The old pixel buffer becomes the scratch space of the next interlaced image.
        frame.indices.swap(scratch_);
    }

    // The file's own data serves a writer only for a frame that needed no
    // repair (no fill, clip or colour fix: nothing was warned of). Only the
    // frame-by-frame reader keeps it, for a document's later save.
    if (sink_ && res.written == frame.indices.size()) {
        // Layout: the LZW code size in the first byte, then the joined data without sub-block
        // lengths, rows still in stored order. decodeDataAsRead relies on this.
        auto data = std::make_shared<std::vector<uint8_t>>();
        data->reserve(data_.size() + 1);
        data->push_back(minCodeSize);
        data->insert(data->end(), data_.begin(), data_.end());
        frame.dataAsRead = std::move(data);
    }
    // Must precede clipping: the replacement pixel for a frame off the screen uses index 0, which
    // needs a table with at least one entry.
    repairColors(frame);
    if (!clipToScreen(frame)) {
        // Nothing of it is visible, but its delay still counts: keep it as a
        // single see-through pixel that disposes of nothing.
        warn(frameName() + " lies outside the logical screen");
        // Any local table stays, and so does the delay when the frame had a graphic control
        // extension.
        frame.left = frame.top = 0;
        frame.width = frame.height = 1;
        frame.indices.assign(1, 0);
        if (!frame.control)
            frame.control.emplace();
        frame.control->transparent = true;
        frame.control->transparentIndex = 0;
        frame.control->disposal = DisposalLeave;
    }
    // A changed count shows that this frame was repaired. Once the list is full the count stops
    // moving, so from there on the data is dropped for every frame, repaired or not.
    if (r_.warnings.size() != warningsBefore || r_.warnings.size() >= kMaxWarnings)
        frame.dataAsRead.reset();
    // Pushed before the sink is called, so the sink finds the new frame as the last one in the
    // model.
    m_.frames.push_back(std::move(frame));
    if (sink_ && *sink_ && !(*sink_)(r_)) {
        stoppedBySink_ = true;
        return false;
    }
    return true;
}

// Handles one block per turn until a trailer, the end of the input, an error or a stop by the
// sink.
void Parser::run(std::span<const uint8_t> bytes)
{
    Cursor in{bytes.data(), bytes.data() + bytes.size()};
    if (!readHeader(in, bytes))
        return;
    for (;;) {
        uint8_t introducer = 0;
        // A missing trailer is only a warning; the images read remain a usable result without an
        // error.
        if (!in.u8(introducer)) {
            warn("the file has no trailer");
            r_.ending = GifEnding::NoTrailer;
            break;
        }
        // 0x3B is the trailer. A zero byte where a block should start also ends the stream,
        // without a warning.
        if (introducer == 0x3B || introducer == 0x00)
            break;
        bool ok = false;
        // Set before readImage runs, because fail() uses it to choose the ending and to record the
        // image number.
        inImage_ = introducer == 0x2C;
        if (introducer == 0x21)
            ok = readExtension(in);
        else if (introducer == 0x2C)
            ok = readImage(in);
        else
            fail(GifErrorCode::BadBlock, "unknown block 0x" + [&] {
                // Writes the byte as two hex digits, high half first: 0xA7 becomes "A7".
                const char* hex = "0123456789ABCDEF";
                return std::string{hex[introducer >> 4], hex[introducer & 15]};
            }() + " after " + std::to_string(m_.frames.size()) + " images");
        inImage_ = false;
        if (!ok)
            break;
    }
    // Comments after the last image belong to the animation.
    if (!r_.error && !stoppedBySink_)
        m_.trailingComments = std::move(pendingComments_);
}

} // namespace

// Returns an empty string when the file was read to its end and holds images, so callers can test
// for that.
std::string describeEnding(const GifReadResult& result)
{
    const size_t frames = result.model.frames.size();
    if (!result.endedEarly())
        return frames == 0 ? "the file holds no images" : "";
    const std::string read = std::to_string(frames) + (frames == 1 ? " image" : " images");
    switch (result.ending) {
    case GifEnding::NoTrailer:
        // This ending comes without an error message, so the text is written here; the other cases
        // build on the message in result.error.
        return "the file ends without its trailer after " + read + "; it may have been cut short";
    case GifEnding::FrameLimit:
    case GifEnding::PixelLimit:
        return result.error.message + (frames == 1 ? "; only the first image was read"
                                                   : "; only the first " + read + " were read");
    default:
        return result.error.message + "; " + read + " could be read";
    }
}

const char* endingName(GifEnding ending)
{
    switch (ending) {
    case GifEnding::Complete: return "complete";
    case GifEnding::NoTrailer: return "no-trailer";
    case GifEnding::CutInBlock: return "cut-in-block";
    case GifEnding::CutInImage: return "cut-in-image";
    case GifEnding::Damaged: return "damaged";
    case GifEnding::FrameLimit: return "frame-limit";
    case GifEnding::PixelLimit: return "pixel-limit";
    }
    // Reached only by a value outside the enum. The switch has no default, so compilers can point
    // out an enumerator that was added without a name.
    return "damaged";
}

// Decodes the pixels again from the data readImage kept. The frame's size and interlaced flag must
// still be those of the file, as they determine the pixel count and row order. On false, `indices`
// may hold partial output.
bool decodeDataAsRead(const GifFrame& frame, std::vector<uint8_t>& indices)
{
    if (!frame.dataAsRead || frame.dataAsRead->empty())
        return false;
    const std::vector<uint8_t>& data = *frame.dataAsRead;
    const size_t pixels = size_t(frame.width) * size_t(frame.height);
    indices.resize(pixels);
    // The decoder's tables are 24 KB: on the heap, as callers may be on any
    // thread's stack.
    const auto lzw = std::make_unique<LzwDecoder>();
    // The first byte is the code size and the codes follow it. The emptiness test above makes the
    // subtraction valid.
    const LzwDecoder::Result res = lzw->decode(data.data() + 1, data.size() - 1, data[0], indices.data(), pixels);
    if (res.written != pixels || res.status == LzwDecoder::Status::BadCode
        || res.status == LzwDecoder::Status::BadCodeSize)
        return false;
    if (frame.interlaced && frame.height > 1) {
        std::vector<int> rows;
        interlacedRowOrder(frame.height, rows);
        std::vector<uint8_t> display(pixels);
        for (size_t k = 0; k < rows.size(); ++k)
            std::memcpy(display.data() + size_t(rows[k]) * frame.width, indices.data() + k * frame.width,
                        frame.width);
        indices.swap(display);
    }
    return true;
}

// rows[k] becomes the display row of the k-th stored row. A height of 10 gives 0, 8, 4, 2, 6, 1,
// 3, 5, 7, 9: every row once. A height of zero or less gives an empty list.
void interlacedRowOrder(int height, std::vector<int>& rows)
{
    rows.clear();
    rows.reserve(size_t(std::max(height, 0)));
    static constexpr int start[4] = {0, 4, 2, 1};
    static constexpr int step[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = start[pass]; y < height; y += step[pass])
            rows.push_back(y);
}

GifReader::GifReader(GifReadLimits limits) : limits_(limits) {}

// Works in the reader's own decoder and buffers, so one GifReader must not load from two threads
// at once. The result holds copies and does not depend on `bytes` afterwards.
GifReadResult GifReader::loadFromBuffer(std::span<const uint8_t> bytes)
{
    countDecode();
    GifReadResult result;
    Parser(limits_, lzw_, data_, scratch_, result).run(bytes);
    return result;
}

// Uses its own decoder and buffers, so calls do not share state through a reader. The sink is
// called after each finished image and ends the reading by returning false.
GifReadResult readGifFrames(std::span<const uint8_t> bytes, const GifFrameSink& sink, const GifReadLimits& limits)
{
    countDecode();
    LzwDecoder lzw;
    std::vector<uint8_t> data;
    std::vector<uint8_t> scratch;
    GifReadResult result;
    Parser(limits, lzw, data, scratch, result, &sink).run(bytes);
    return result;
}

GifReadResult GifReader::loadFromStream(std::istream& in)
{
    std::vector<uint8_t> bytes;
    char buf[65536];
    while (in) {
        in.read(buf, sizeof buf);
        // The last, partial read sets the fail state although it delivered bytes, so the byte
        // count decides and not the stream's state.
        const std::streamsize got = in.gcount();
        if (got <= 0)
            break;
        // Tested before appending, so the buffer never grows past the limit. An oversized file is
        // refused whole: no image of it is parsed.
        if (bytes.size() + size_t(got) > limits_.maxFileBytes) {
            GifReadResult result;
            result.error = makeError(GifErrorCode::TooLarge, "the file is larger than allowed");
            result.ending = GifEnding::PixelLimit;
            return result;
        }
        bytes.insert(bytes.end(), buf, buf + got);
    }
    // Only bad() signals a real read error; at the normal end of the input fail() is set as well.
    if (in.bad()) {
        GifReadResult result;
        result.error = makeError(GifErrorCode::Io, "reading the stream failed");
        result.ending = GifEnding::Damaged;
        return result;
    }
    return loadFromBuffer(bytes);
}

GifReadResult GifReader::loadFromFile(const std::string& path)
{
    // Binary mode, as text mode on Windows would translate line endings and damage the data.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        GifReadResult result;
        result.error = makeError(GifErrorCode::Io, "cannot open " + path);
        result.ending = GifEnding::Damaged;
        return result;
    }
    return loadFromStream(file);
}

// Counts images by stepping over their data. Only images complete up to their block terminator
// count, and an error keeps the count reached. Pixel limits and LZW data are not checked, so a
// load of the same file may return fewer frames.
GifFrameCount GifReader::countFrames(std::span<const uint8_t> bytes)
{
    GifFrameCount count;
    size_t start = 0;
    if (!signatureAt(bytes, 0)) {
        if (!signatureAt(bytes, 4)) {
            count.error = makeError(GifErrorCode::NotGif, "not a GIF file (no GIF signature)");
            return count;
        }
        start = 4;
    }
    // signatureAt has made sure that six bytes follow `start`, so this position is inside the
    // input or at its end.
    Cursor in{bytes.data() + start + 6, bytes.data() + bytes.size()};
    const uint8_t* lsd = nullptr;
    if (!in.take(7, lsd)) {
        count.error = makeError(GifErrorCode::Truncated, "file ends inside the logical screen descriptor");
        return count;
    }
    const uint8_t* skipped = nullptr;
    // Byte 4 of the descriptor, after the 16-bit width and height, holds the table flag and size.
    // The table is stepped over at three bytes per entry.
    if ((lsd[4] & 0x80) && !in.take(size_t(2 << (lsd[4] & 7)) * 3, skipped)) {
        count.error = makeError(GifErrorCode::Truncated, "file ends inside the global colour table");
        return count;
    }
    for (;;) {
        uint8_t introducer = 0;
        if (!in.u8(introducer) || introducer == 0x3B || introducer == 0x00)
            return count;
        bool ok = false;
        if (introducer == 0x21) {
            uint8_t label = 0;
            ok = in.u8(label) && skipSubBlocks(in);
        } else if (introducer == 0x2C) {
            const uint8_t* desc = nullptr;
            uint8_t minCodeSize = 0;
            // The nine bytes are four 16-bit values and the packed byte at offset 8, which tells
            // whether a local table follows.
            ok = in.take(9, desc);
            if (ok && (desc[8] & 0x80))
                ok = in.take(size_t(2 << (desc[8] & 7)) * 3, skipped);
            // The order follows the file: code size first, then the data blocks. An earlier
            // failure skips both reads.
            ok = ok && in.u8(minCodeSize) && skipSubBlocks(in);
            if (ok)
                ++count.frames;
        } else {
            count.error = makeError(GifErrorCode::BadBlock, "unknown block");
            return count;
        }
        if (!ok) {
            count.error = makeError(GifErrorCode::Truncated, "the file is truncated");
            return count;
        }
    }
}

} // namespace tessaly::gif
