// Strip frames → the writer's encoded frames, from the file's indexes where
// a frame is untouched, on two threads where there is enough to share.
#include "output/FrameEncoding.h"

#include "document/AnimationDocument.h"
#include "document/DrawnBox.h"
#include "output/gif/GifModelWriter.h"
#include "output/gif/GifReader.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace tessaly {

bool stillAsRead(const StoredPicture& picture, const FrameParams& params, const ReadFrameSource& source)
{
    if (!source.frame || !source.palette || picture.key() != source.pictureKey)
        return false;
    return params.GIF_FlagTranspColor == source.transparent
        && (!source.transparent || params.GIF_TranspColor == source.transparentColour);
}

bool indexesAsRead(const StoredPicture& picture, const FrameParams& params, const ReadFrameSource& source,
                   gif::GifEncodedFrame& out, uint16_t& left, uint16_t& top)
{
    if (!stillAsRead(picture, params, source))
        return false;
    const int w = source.canvasWidth, h = source.canvasHeight;
    if (w <= 0 || h <= 0 || w > 0xFFFF || h > 0xFFFF || picture.width() != w || picture.height() != h)
        return false;
    const gif::ColorTable& table = *source.palette;
    if (table.empty() || table.size() > 256 || source.keyIndex >= table.size())
        return false;

    // Undrawn pixels (the transparent index among them) take the key entry;
    // an index beyond the table was shown black and has no entry here.
    constexpr uint16_t kNoEntry = 0x100;
    uint16_t remap[256];
    for (size_t k = 0; k < 256; ++k)
        remap[k] = k < table.size() ? uint16_t(k) : kNoEntry;
    const gif::GifFrame& f = *source.frame;
    if (f.hasTransparency())
        remap[f.control->transparentIndex] = source.keyIndex;
    // A frame kept as the file's data alone is decoded again.
    std::vector<uint8_t> decoded;
    if (f.indices.empty() && !gif::decodeDataAsRead(f, decoded))
        return false;
    const std::vector<uint8_t>& indices = f.indices.empty() ? decoded : f.indices;

    const int x0 = std::max(0, int(f.left)), y0 = std::max(0, int(f.top));
    const int x1 = std::min(w, f.left + f.width), y1 = std::min(h, f.top + f.height);
    // Undrawn pixels of a transparent frame are its transparent entry, so
    // the sub-image's box alone draws the same, and leaves the same when the
    // frame is left in place (a disposal clears or restores the frame's own
    // area, which the box would shrink); the writer keeps one such box a
    // frame instead of the whole canvas.
    const bool leftInPlace = params.GIF_Action == 0 || params.GIF_Action == 1;
    const bool boxAlone = source.transparent && leftInPlace && x1 > x0 && y1 > y0;
    const int bx = boxAlone ? x0 : 0, by = boxAlone ? y0 : 0;
    const int bw = boxAlone ? x1 - x0 : w, bh = boxAlone ? y1 - y0 : h;
    gif::IndexedImage& image = out.image;
    image.width = bw;
    image.height = bh;
    image.indices.assign(size_t(bw) * size_t(bh), source.keyIndex);
    // A truncated image delivered fewer pixels; the rest stay undrawn.
    const size_t delivered = std::min(indices.size(), size_t(f.width) * f.height);
    for (int y = y0; y < y1; ++y) {
        const size_t row = size_t(y - f.top) * f.width;
        uint8_t* dst = &image.indices[size_t(y - by) * size_t(bw)];
        for (int x = x0; x < x1; ++x) {
            const size_t at = row + size_t(x - f.left);
            if (at >= delivered)
                break;
            const uint16_t v = remap[indices[at]];
            if (v == kNoEntry)
                return false;
            dst[x - bx] = uint8_t(v);
        }
    }
    left = uint16_t(bx);
    top = uint16_t(by);
    image.palette = table;
    image.palette.resize(size_t(1) << gif::colorTableBits(table.size()), gif::Rgb{0, 0, 0});
    out.transparentIndex = source.transparent ? source.keyIndex : -1;
    return true;
}

namespace {

// The box of the pixels of `picture` not of colour `erased`, when no pixel
// inside it is of that colour, encoded into `out` in place of the whole
// picture when that keeps every colour.
void encodeDrawnBoxAlone(const gif::RgbImage& picture, gif::Rgb erased, gif::HistogramReducer& reducer,
                         gif::FullColourMethod fullColour, EncodedFrame& out)
{
    const int w = picture.width, h = picture.height;
    auto isErased = [&](int x, int y) {
        const uint8_t* p = &picture.pixels[(size_t(y) * size_t(w) + size_t(x)) * 3];
        return p[0] == erased.r && p[1] == erased.g && p[2] == erased.b;
    };
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!isErased(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0)
        return;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (isErased(x, y))
                return;
    gif::RgbImage box(x1 - x0 + 1, y1 - y0 + 1);
    const size_t row = size_t(box.width) * 3;
    for (int y = y0; y <= y1; ++y)
        std::memcpy(&box.pixels[size_t(y - y0) * row], &picture.pixels[(size_t(y) * size_t(w) + size_t(x0)) * 3], row);
    gif::GifEncodedFrame encoded;
    if (gif::GifWriter::reduceFrame(box, std::nullopt, false, reducer, encoded, fullColour) || encoded.coloursReduced)
        return;
    out.encoded = std::move(encoded);
    out.left = uint16_t(x0);
    out.top = uint16_t(y0);
}

// A transparent frame left in place draws nothing outside the box of its
// other pixels: only that box is kept (the writer holds every frame until
// the file is made).
void keepDrawnBox(const FrameParams& params, EncodedFrame& out)
{
    gif::IndexedImage& image = out.encoded.image;
    const int t = out.encoded.transparentIndex;
    if (t < 0 || !(params.GIF_Action == 0 || params.GIF_Action == 1) || image.width <= 0 || image.height <= 0)
        return;
    const int w = image.width, h = image.height;
    QRect drawn = drawnBox(
        w, h, [&](int y) { return &image.indices[size_t(y) * size_t(w)]; },
        [t](const uint8_t* row, int x) { return row[x] != t; });
    if (drawn.isEmpty())
        drawn = QRect(0, 0, 1, 1); // nothing drawn: one transparent pixel
    if (drawn == QRect(0, 0, w, h))
        return;
    const int x0 = drawn.left(), y0 = drawn.top();
    const int bw = drawn.width(), bh = drawn.height();
    std::vector<uint8_t> box(size_t(bw) * size_t(bh));
    for (int y = 0; y < bh; ++y)
        std::memcpy(&box[size_t(y) * size_t(bw)], &image.indices[size_t(y0 + y) * size_t(w) + size_t(x0)], size_t(bw));
    image.indices.swap(box);
    image.width = bw;
    image.height = bh;
    out.left = uint16_t(out.left + x0);
    out.top = uint16_t(out.top + y0);
}

} // namespace

void encodeFrame(const StoredPicture& stored, const FrameParams& params, const ReadFrameSource* source,
                 gif::HistogramReducer& reducer, FramePixels& scratch, EncodedFrame& out,
                 gif::FullColourMethod fullColour)
{
    out = EncodedFrame{};
    if (source && indexesAsRead(stored, params, *source, out.encoded, out.left, out.top)) {
        if (params.GIF_FlagTranspColor)
            out.transparentColour = gif::Rgb{params.GIF_TranspColor.red, params.GIF_TranspColor.green,
                                             params.GIF_TranspColor.blue};
        out.asRead = true;
        return;
    }
    // See-through pixels stay see-through: the frame's transparent colour
    // (or one no visible pixel has) takes their place.
    framePixelsForGif(stored.imageOnce(), params, scratch);
    out.transparentColour = scratch.transparentColour;
    out.error = gif::GifWriter::reduceFrame(scratch.picture, scratch.transparentColour, false, reducer, out.encoded,
                                             fullColour);
    if (out.error)
        out.rejected = scratch.picture;
    else if (out.encoded.coloursReduced && scratch.transparentColour)
        encodeDrawnBoxAlone(scratch.picture, *scratch.transparentColour, reducer, fullColour, out);
    if (!out.error)
        keepDrawnBox(params, out);
}

int defaultEncodeThreads()
{
    return std::thread::hardware_concurrency() > 1 ? 2 : 1;
}

namespace {

// What a frame is encoded from, held apart from the document so that the
// helper never reads the strip while `take` serves events.
struct FrameJob {
    StoredPicture picture;
    FrameParams params;
    std::shared_ptr<const ReadFrameSource> source;
};

// Below this many pixels a second thread costs more than it saves.
constexpr size_t kThreadedPixels = size_t(1) << 20;

} // namespace

bool forEachEncodedFrame(const AnimationDocument& document, int threads,
                         const std::function<bool(int index, EncodedFrame& frame)>& take,
                         gif::FullColourMethod fullColour)
{
    const int n = document.frameCount();
    size_t pixels = 0;
    for (int i = 0; i < n; ++i) {
        const QSize size = document.pictureSize(i);
        pixels += size_t(size.width()) * size_t(size.height());
    }

    if (threads <= 1 || n < 2 || pixels < kThreadedPixels) {
        auto reducer = std::make_unique<gif::HistogramReducer>();
        FramePixels scratch;
        EncodedFrame frame;
        for (int i = 0; i < n; ++i) {
            encodeFrame(document.storedPicture(i), document.params(i), document.readSource(i).get(), *reducer, scratch,
                        frame, fullColour);
            if (!take(i, frame))
                return false;
        }
        return true;
    }

    std::vector<FrameJob> jobs;
    jobs.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        jobs.push_back({document.storedPicture(i), document.params(i), document.readSource(i)});
    std::vector<EncodedFrame> results(static_cast<size_t>(n));
    std::vector<std::exception_ptr> failures(static_cast<size_t>(n));
    std::vector<uint8_t> ready(size_t(n), 0); // guarded by `lock`
    std::mutex lock;
    std::condition_variable done;
    std::atomic<int> next{0};
    std::atomic<bool> stop{false};

    auto encodeOne = [&](int i, gif::HistogramReducer& reducer, FramePixels& scratch) {
        std::exception_ptr failure;
        try {
            const FrameJob& job = jobs[size_t(i)];
            encodeFrame(job.picture, job.params, job.source.get(), reducer, scratch, results[size_t(i)],
                        fullColour);
        } catch (...) {
            failure = std::current_exception();
        }
        {
            const std::lock_guard<std::mutex> guard(lock);
            failures[size_t(i)] = failure;
            ready[size_t(i)] = 1;
        }
        done.notify_all();
    };
    auto isReady = [&](int i) {
        const std::lock_guard<std::mutex> guard(lock);
        return ready[size_t(i)] != 0;
    };

    std::thread helper([&] {
        std::unique_ptr<gif::HistogramReducer> reducer;
        std::unique_ptr<FramePixels> scratch;
        try {
            reducer = std::make_unique<gif::HistogramReducer>();
            scratch = std::make_unique<FramePixels>();
        } catch (...) {
            return; // the calling thread encodes every frame
        }
        for (int i; !stop && (i = next.fetch_add(1)) < n;)
            encodeOne(i, *reducer, *scratch);
    });
    // Every way out (return, exception) stops the helper before the frames
    // it encodes into go away.
    struct Join {
        std::thread& thread;
        std::atomic<bool>& stop;
        ~Join()
        {
            stop = true;
            thread.join();
        }
    } join{helper, stop};

    auto reducer = std::make_unique<gif::HistogramReducer>();
    FramePixels scratch;
    for (int i = 0; i < n; ++i) {
        // While frame i is still being encoded by the helper, encode the
        // next frame nobody has taken rather than wait.
        while (!isReady(i)) {
            int j = next.load();
            if (j < n && next.compare_exchange_strong(j, j + 1)) {
                encodeOne(j, *reducer, scratch);
                continue;
            }
            if (j >= n) {
                std::unique_lock<std::mutex> wait(lock);
                done.wait(wait, [&] { return ready[size_t(i)] != 0; });
            }
        }
        if (failures[size_t(i)])
            std::rethrow_exception(failures[size_t(i)]);
        if (!take(i, results[size_t(i)]))
            return false;
        results[size_t(i)] = EncodedFrame{};
    }
    return true;
}

} // namespace tessaly
