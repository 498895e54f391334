// Serialisation of a GifModel into GIF blocks.
#include "output/gif/GifModelWriter.h"

#include "output/gif/CodecCounters.h"
#include "output/gif/GifReader.h"
#include "output/gif/RowSample.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <iterator>
#include <thread>

namespace tessaly::gif {

namespace {

// Turns a GIF model into the bytes of a GIF stream. A write first checks the whole model, so that
// a refused model leaves the output buffer as it was, and then appends the blocks in stream order
// through small helpers that share that one buffer. The image data goes through the LZW encoder,
// either straight into the output or, for large animations, into one buffer per frame that two
// threads fill and that is joined in frame order. The helpers rely on the checks made before them
// for table sizes, index ranges and pixel counts.
void put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v & 0xFF));
    out.push_back(uint8_t((v >> 8) & 0xFF));
}

void putTable(std::vector<uint8_t>& out, const ColorTable& table)
{
    // The stream can only state a power of two as table size, so 5 colours become 3 bits, 8
    // entries, and the 15 colour bytes are followed by 3 * 3 = 9 zero bytes.
    const size_t padded = size_t(1) << colorTableBits(table.size());
    for (const Rgb& c : table) {
        out.push_back(c.r);
        out.push_back(c.g);
        out.push_back(c.b);
    }
    out.insert(out.end(), (padded - table.size()) * 3, 0);
}

// Data sub-blocks of at most 255 bytes from `text`; an empty text gives none.
void putBlocks(std::vector<uint8_t>& out, const std::string& text)
{
    // 600 bytes give blocks of 255, 255 and 90. The terminating zero byte is left to the caller,
    // so that several texts can go into one extension.
    for (size_t at = 0; at < text.size(); at += 255) {
        const size_t n = std::min<size_t>(255, text.size() - at);
        out.push_back(uint8_t(n));
        out.insert(out.end(), text.begin() + ptrdiff_t(at), text.begin() + ptrdiff_t(at + n));
    }
}

bool commentHasText(const GifComment& c)
{
    // Used both by putComment and by modelNeeds89a, so a comment that writes no block does not
    // raise the version either.
    return std::any_of(c.lines.begin(), c.lines.end(), [](const std::string& l) { return !l.empty(); });
}

// Comment lines longer than a sub-block are cut, as the format has no
// way to mark a continued line.
void putComment(std::vector<uint8_t>& out, const GifComment& comment)
{
    if (!commentHasText(comment))
        return;
    out.push_back(0x21);
    out.push_back(0xFE);
    for (const std::string& line : comment.lines) {
        // An empty line would come out as a zero length byte, which ends the extension; a reader
        // would then take the next line for a new block.
        if (line.empty())
            continue;
        const size_t n = std::min<size_t>(255, line.size());
        out.push_back(uint8_t(n));
        out.insert(out.end(), line.begin(), line.begin() + ptrdiff_t(n));
    }
    out.push_back(0);
}

// What one encoding thread reuses from frame to frame.
struct EncodeScratch {
    std::vector<uint8_t> rows; // interlaced row order
    std::vector<uint8_t> alternateRows;
    std::vector<int> order;
    // A frame's sample rows, and their encoding, to choose how to write it.
    std::vector<uint8_t> sampleIndices, sampleOthers, trial;
    std::vector<uint8_t> runs; // a frame written with transparency over long runs
    LossyNeighbours localNear; // a lossy frame's own table
    std::vector<uint8_t> otherMargin; // a frame encoded with the other clear margin
};

// Three ways to write a frame whose unchanged pixels may be written either
// way: the encoder choosing per string, every such pixel in its own colour,
// or transparency over runs of at least kLongRun such pixels and colour
// elsewhere. Over flat areas the encoder's choice wins; over dithered or
// noisy pictures the runs do, as short transparent runs there break the
// colour strings for little gain while long ones cost a few codes. A small
// frame is encoded every way; a large one is judged by every eighth row and
// encoded the way judged best, and also the next best when that came within
// 1 %: rows apart predict the whole less well for dithered pictures, whose
// rows repeat each other's patterns.
enum class Way { EncoderChooses, InColour, OverLongRuns };
// Over long runs comes last: a frame without one drops it from the end.
constexpr Way kWays[] = {Way::EncoderChooses, Way::InColour, Way::OverLongRuns};
constexpr size_t kLongRun = 16;

// `others` with the pixels of `indices` over every run of kLongRun or more
// pixels where the two differ.
void transparentOverLongRuns(const uint8_t* indices, const uint8_t* others, size_t count, std::vector<uint8_t>& out)
{
    out.assign(others, others + count);
    for (size_t j = 0; j < count;) {
        if (indices[j] == others[j]) {
            ++j;
            continue;
        }
        size_t end = j + 1;
        while (end < count && indices[end] != others[end])
            ++end;
        if (end - j >= kLongRun)
            std::copy(indices + j, indices + end, out.begin() + ptrdiff_t(j));
        j = end;
    }
}

// Whether some run of kLongRun or more pixels may be transparent: without
// one, writing over long runs is writing in colour.
bool hasLongRun(const uint8_t* indices, const uint8_t* others, size_t count)
{
    size_t run = 0;
    for (size_t j = 0; j < count; ++j) {
        run = indices[j] != others[j] ? run + 1 : 0;
        if (run >= kLongRun)
            return true;
    }
    return false;
}

void encodeWay(Way way, const uint8_t* indices, const uint8_t* others, size_t count, int minCodeSize,
               LzwEncoder& lzw, std::vector<uint8_t>& runs, const LossyNeighbours* near, int keep,
               std::vector<uint8_t>& out)
{
    switch (way) {
    case Way::EncoderChooses:
        lzw.encode(indices, count, minCodeSize, out, near, keep, others);
        return;
    case Way::InColour:
        lzw.encode(others, count, minCodeSize, out, near, keep);
        return;
    case Way::OverLongRuns:
        transparentOverLongRuns(indices, others, count, runs);
        lzw.encode(runs.data(), count, minCodeSize, out, near, keep);
        return;
    }
}

// Appends the shortest of the ways tried to `out`.
void encodeShortestWay(const uint8_t* indices, const uint8_t* others, int width, size_t count, int minCodeSize,
                       LzwEncoder& lzw, EncodeScratch& scratch, const LossyNeighbours* near, int keep,
                       bool thorough, std::vector<uint8_t>& out)
{
    std::vector<Way> tried(std::begin(kWays), std::end(kWays));
    if (!hasLongRun(indices, others, count))
        tried.pop_back(); // Way::OverLongRuns
    if (count > (thorough ? 4 * kWholeFrameJudged : kWholeFrameJudged) && width > 0) {
        const size_t w = size_t(width), rows = count / w;
        takeEveryEighthRow(indices, w, rows, scratch.sampleIndices);
        takeEveryEighthRow(others, w, rows, scratch.sampleOthers);
        const size_t sample = scratch.sampleIndices.size();
        size_t judged[std::size(kWays)] = {};
        for (const Way way : tried) {
            scratch.trial.clear();
            encodeWay(way, scratch.sampleIndices.data(), scratch.sampleOthers.data(), sample, minCodeSize, lzw,
                      scratch.runs, near, keep, scratch.trial);
            judged[size_t(way)] = scratch.trial.size();
        }
        std::stable_sort(tried.begin(), tried.end(), [&](Way a, Way b) { return judged[size_t(a)] < judged[size_t(b)]; });
        const size_t best = judged[size_t(tried[0])], next = judged[size_t(tried[1])];
        tried.resize(100 * next < 101 * best ? 2 : 1);
    }
    const size_t start = out.size();
    encodeWay(tried[0], indices, others, count, minCodeSize, lzw, scratch.runs, near, keep, out);
    for (size_t k = 1; k < tried.size(); ++k) {
        scratch.trial.clear();
        encodeWay(tried[k], indices, others, count, minCodeSize, lzw, scratch.runs, near, keep, scratch.trial);
        // Strictly shorter: on a tie the earlier way stays.
        if (scratch.trial.size() < out.size() - start) {
            out.resize(start);
            out.insert(out.end(), scratch.trial.begin(), scratch.trial.end());
        }
    }
}

// A frame's image data as the file held it: the code size byte, then the
// data in sub-blocks of at most 255 bytes and the terminator.
void putDataAsRead(const std::vector<uint8_t>& data, std::vector<uint8_t>& out)
{
    out.push_back(data[0]);
    for (size_t at = 1; at < data.size(); at += 255) {
        const size_t n = std::min<size_t>(255, data.size() - at);
        out.push_back(uint8_t(n));
        out.insert(out.end(), data.begin() + ptrdiff_t(at), data.begin() + ptrdiff_t(at + n));
    }
    out.push_back(0);
}

// What the writer was asked for, as every frame's encoding needs it.
struct EncodeChoices {
    int lossy = 0;
    bool dataAsRead = false;
    bool thorough = false;
    LossyNeighbours globalNear; // with a lossy level, the global table's neighbours
};

// The image data block of one frame: rows in file order, then LZW (or the
// data as read, when asked for and kept).
void encodeImageData(const GifModel& model, const GifFrame& f, LzwEncoder& lzw, EncodeScratch& scratch,
                     const EncodeChoices& choices, std::vector<uint8_t>& out)
{
    if (choices.dataAsRead && f.dataAsRead && !f.dataAsRead->empty()) {
        putDataAsRead(*f.dataAsRead, out);
        return;
    }
    const int bits = std::min(colorTableBits(model.colorTableFor(f).size()), indexBits(f));
    const int minCodeSize = std::max(2, bits);
    const LossyNeighbours* near = nullptr;
    if (choices.lossy > 0) {
        if (f.localColorTable.empty()) {
            near = &choices.globalNear;
        } else {
            scratch.localNear.build(f.localColorTable, choices.lossy);
            near = &scratch.localNear;
        }
    }
    const int keep = f.hasTransparency() ? f.control->transparentIndex : -1;
    const bool alternates = f.hasAlternates();
    const uint8_t* indices = f.indices.data();
    const uint8_t* others = alternates ? f.alternates.data() : nullptr;
    const size_t count = f.indices.size();
    if (f.interlaced && f.height > 1) {
        interlacedRowOrder(f.height, scratch.order);
        auto reorder = [&](const std::vector<uint8_t>& from, std::vector<uint8_t>& to) {
            to.resize(from.size());
            for (size_t k = 0; k < scratch.order.size(); ++k)
                std::memcpy(to.data() + k * f.width, from.data() + size_t(scratch.order[k]) * f.width, f.width);
        };
        reorder(f.indices, scratch.rows);
        indices = scratch.rows.data();
        if (alternates) {
            reorder(f.alternates, scratch.alternateRows);
            others = scratch.alternateRows.data();
        }
    }
    auto encodeInto = [&](std::vector<uint8_t>& to) {
        if (alternates)
            encodeShortestWay(indices, others, f.width, count, minCodeSize, lzw, scratch, near, keep, choices.thorough,
                              to);
        else
            lzw.encode(indices, count, minCodeSize, to, near, keep);
    };
    const size_t start = out.size();
    encodeInto(out);
    // The same frame with a clear wherever the estimate favours one at all.
    // Not for lossy writes: there it almost never wins and would double
    // the longest part of their time.
    if (!choices.thorough || choices.lossy > 0 || !lzw.filledTable())
        return;
    scratch.otherMargin.clear();
    lzw.setClearMargin(0);
    encodeInto(scratch.otherMargin);
    lzw.setClearMargin(LzwEncoder::kDefaultClearMargin);
    if (scratch.otherMargin.size() < out.size() - start) {
        out.resize(start);
        out.insert(out.end(), scratch.otherMargin.begin(), scratch.otherMargin.end());
    }
}

// Below this many pixels a second thread costs more than it saves.
constexpr size_t kParallelPixels = size_t(1) << 20;

GifError fail(GifErrorCode code, std::string text)
{
    return GifError{code, std::move(text)};
}

} // namespace

int colorTableBits(size_t entries)
{
    // Starts at 1 because the size fields store n - 1, whose smallest value 0 means 2 entries. 16
    // entries give 4 and 17 give 5; 0 and 1 give 1.
    int n = 1;
    while ((size_t(1) << n) < entries)
        ++n;
    return n;
}

int indexBits(const GifFrame& f)
{
    uint8_t highest = 0;
    if (!f.indices.empty())
        highest = *std::max_element(f.indices.begin(), f.indices.end());
    if (!f.alternates.empty())
        highest = std::max(highest, *std::max_element(f.alternates.begin(), f.alternates.end()));
    return colorTableBits(size_t(highest) + 1);
}

bool modelNeeds89a(const GifModel& model)
{
    if (model.loop || std::any_of(model.trailingComments.begin(), model.trailingComments.end(), commentHasText))
        return true;
    for (const GifFrame& f : model.frames)
        if (f.control || !f.extensions.empty() || std::any_of(f.comments.begin(), f.comments.end(), commentHasText))
            return true;
    return false;
}

GifError GifModelWriter::write(const GifModel& model, std::vector<uint8_t>& out)
{
    countEncode();
    if (model.globalColorTable.size() > 256)
        return fail(GifErrorCode::BadColorTable, "the global colour table has more than 256 entries");
    for (size_t i = 0; i < model.frames.size(); ++i) {
        const GifFrame& f = model.frames[i];
        const std::string name = "image " + std::to_string(i + 1);
        if (f.width == 0 || f.height == 0)
            return fail(GifErrorCode::BadParameter, name + " has no size");
        if (f.indices.size() != size_t(f.width) * f.height)
            return fail(GifErrorCode::BadParameter, name + " has a pixel count that does not match its size");
        if (f.localColorTable.size() > 256)
            return fail(GifErrorCode::BadColorTable, name + " has a colour table of more than 256 entries");
        const ColorTable& table = model.colorTableFor(f);
        if (table.empty())
            return fail(GifErrorCode::NoColorTable, name + " has no colour table");
        if (!f.indices.empty()) {
            const uint8_t maxIndex = *std::max_element(f.indices.begin(), f.indices.end());
            if (maxIndex >= table.size())
                return fail(GifErrorCode::IndexOutOfRange, name + " uses a colour index beyond its colour table");
        }
        if (f.hasAlternates() && *std::max_element(f.alternates.begin(), f.alternates.end()) >= table.size())
            return fail(GifErrorCode::IndexOutOfRange, name + " has an alternative index beyond its colour table");
        if (f.hasTransparency() && f.control->transparentIndex >= table.size())
            return fail(GifErrorCode::IndexOutOfRange, name + " has a transparent index beyond its colour table");
        if (f.control && f.control->disposal > 3)
            return fail(GifErrorCode::BadParameter, name + " has an invalid disposal");
    }

    out.clear();
    size_t estimate = 64 + 3 * 256;
    for (const GifFrame& f : model.frames)
        estimate += f.indices.size() / 2 + 800;
    out.reserve(estimate);

    const bool v89 = model.version == GifVersion::Gif89a || modelNeeds89a(model);
    const char* sig = v89 ? "GIF89a" : "GIF87a";
    out.insert(out.end(), sig, sig + 6);

    put16(out, model.screenWidth);
    put16(out, model.screenHeight);
    if (!model.globalColorTable.empty()) {
        const int bits = colorTableBits(model.globalColorTable.size());
        out.push_back(uint8_t(0x80 | ((bits - 1) << 4) | (bits - 1)));
    } else {
        out.push_back(0);
    }
    out.push_back(model.backgroundIndex);
    out.push_back(model.aspectRatio);
    if (!model.globalColorTable.empty())
        putTable(out, model.globalColorTable);

    if (model.loop) {
        static const uint8_t head[] = {0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
        out.insert(out.end(), std::begin(head), std::end(head));
        out.push_back(3);
        out.push_back(1);
        put16(out, model.loop->count);
        if (model.loop->bufferSize) {
            const uint32_t b = *model.loop->bufferSize;
            out.push_back(5);
            out.push_back(2);
            put16(out, b & 0xFFFF);
            put16(out, b >> 16);
        }
        out.push_back(0);
    }

    EncodeScratch scratch;
    EncodeChoices choices;
    choices.lossy = lossy_;
    choices.dataAsRead = dataAsRead_;
    choices.thorough = thorough_;
    if (lossy_ > 0)
        choices.globalNear.build(model.globalColorTable, lossy_);
    // Frames are independent once their indexes are final: with enough
    // pixels, a second thread encodes every other frame while this one
    // encodes the rest, and the blocks are joined in order.
    size_t pixels = 0;
    for (const GifFrame& f : model.frames)
        pixels += f.indices.size();
    const bool parallel = model.frames.size() > 1 && pixels >= kParallelPixels && std::thread::hardware_concurrency() > 1;
    std::vector<std::vector<uint8_t>> encoded;
    if (parallel) {
        encoded.resize(model.frames.size());
        std::vector<uint8_t> done(model.frames.size(), 0);
        std::atomic<size_t> next{0};
        auto work = [&](LzwEncoder& lzw) {
            EncodeScratch own;
            for (size_t i; (i = next.fetch_add(1)) < model.frames.size();) {
                encodeImageData(model, model.frames[i], lzw, own, choices, encoded[i]);
                done[i] = 1;
            }
        };
        std::thread helper([&] {
            try {
                LzwEncoder lzw;
                work(lzw);
            } catch (...) {
                // Frames the helper could not finish are encoded below.
            }
        });
        std::exception_ptr failure;
        try {
            work(lzw_);
        } catch (...) {
            failure = std::current_exception();
        }
        helper.join();
        if (failure)
            std::rethrow_exception(failure);
        for (size_t i = 0; i < model.frames.size(); ++i) {
            if (!done[i]) {
                encoded[i].clear();
                encodeImageData(model, model.frames[i], lzw_, scratch, choices, encoded[i]);
            }
        }
    }
    size_t frameNumber = 0;
    for (const GifFrame& f : model.frames) {
        if (f.control) {
            const GifGraphicControl& c = *f.control;
            out.push_back(0x21);
            out.push_back(0xF9);
            out.push_back(4);
            out.push_back(uint8_t(((c.disposal & 7) << 2) | (c.userInput ? 2 : 0) | (c.transparent ? 1 : 0)));
            put16(out, c.delay);
            out.push_back(c.transparent ? c.transparentIndex : 0);
            out.push_back(0);
        }
        for (const GifComment& comment : f.comments)
            putComment(out, comment);
        for (const GifExtension& ext : f.extensions) {
            out.push_back(0x21);
            out.push_back(ext.label);
            for (const std::string& block : ext.blocks)
                putBlocks(out, block);
            out.push_back(0);
        }

        out.push_back(0x2C);
        put16(out, f.left);
        put16(out, f.top);
        put16(out, f.width);
        put16(out, f.height);
        uint8_t packed = f.interlaced ? 0x40 : 0;
        if (!f.localColorTable.empty())
            packed |= uint8_t(0x80 | (colorTableBits(f.localColorTable.size()) - 1));
        out.push_back(packed);
        if (!f.localColorTable.empty())
            putTable(out, f.localColorTable);

        if (parallel)
            out.insert(out.end(), encoded[frameNumber].begin(), encoded[frameNumber].end());
        else
            encodeImageData(model, f, lzw_, scratch, choices, out);
        ++frameNumber;
    }

    for (const GifComment& comment : model.trailingComments)
        putComment(out, comment);
    out.push_back(0x3B);
    return {};
}

GifError writeGifModel(const GifModel& model, std::vector<uint8_t>& out)
{
    // A new writer starts with level 0, so this write is exact.
    GifModelWriter writer;
    return writer.write(model, out);
}

} // namespace tessaly::gif
