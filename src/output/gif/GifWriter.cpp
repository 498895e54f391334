// GIF writer: colour reduction of the frames, graphic control extensions,
// and the model the stream is serialised from.
#include "output/gif/GifWriter.h"

#include "output/gif/BackgroundEntry.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <stdexcept>
#include <thread>
#include <unordered_set>

namespace tessaly::gif {

namespace {

// Callers test a GifError as a boolean: a value built here counts as failure, while the empty
// GifError{} returned elsewhere means success.
GifError fail(GifErrorCode code, std::string text)
{
    return GifError{code, std::move(text)};
}

// Packs a colour into one integer for hashing, red in the high byte: {1, 2, 3} gives 0x010203.
// Different colours give different keys.
uint32_t key(Rgb c)
{
    return (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
}

// Pads an indexed picture's palette to 2, 16 or 256 entries. When a
// transparent colour is given, every entry of that colour is transparent:
// pixels of all of them move to the first, so no visible pixel shares the
// colour that a look-up by colour finds.
GifError prepareIndexed(const IndexedImage& in, std::optional<Rgb> transparent, GifEncodedFrame& out)
{
    // The sign checks come first because a negative size cast to size_t would become huge.
    // Together they also prove that the index list is not empty, which the max_element dereference
    // below relies on.
    if (in.width <= 0 || in.height <= 0 || in.indices.size() != size_t(in.width) * size_t(in.height))
        return fail(GifErrorCode::NoImage, "no image");
    if (in.palette.empty() || in.palette.size() > 256)
        return fail(GifErrorCode::BadColorTable, "a palette picture needs 1 to 256 colours");
    const uint8_t maxIndex = *std::max_element(in.indices.begin(), in.indices.end());
    if (maxIndex >= in.palette.size())
        return fail(GifErrorCode::IndexOutOfRange, "a pixel's colour index is beyond its palette");

    // Works on a copy, so the caller's picture keeps its own palette and indexes and can be
    // prepared again with another transparent colour.
    out.image = in;
    out.transparentIndex = -1;
    ColorTable& pal = out.image.palette;
    if (transparent) {
        auto first = std::find(pal.begin(), pal.end(), *transparent);
        // A colour missing from the palette is appended while there is room, even if no pixel uses
        // it. With 256 entries already taken, transparentIndex stays -1 and the picture comes out
        // opaque.
        if (first == pal.end() && pal.size() < 256) {
            pal.push_back(*transparent);
            first = pal.end() - 1;
        }
        if (first != pal.end()) {
            const uint8_t t = uint8_t(first - pal.begin());
            out.transparentIndex = t;
            uint8_t remap[256];
            // Starts as the identity, then redirects duplicates of the transparent colour. With
            // the palette {red, white, red} and red transparent, t is 0 and remap[2] becomes 0, so
            // pixels of index 2 turn into index 0.
            for (size_t i = 0; i < 256; ++i)
                remap[i] = uint8_t(i);
            for (size_t i = 0; i < pal.size(); ++i)
                if (pal[i] == *transparent)
                    remap[i] = t;
            for (uint8_t& v : out.image.indices)
                v = remap[v];
        }
    }
    // Padding comes last, after a possible append: 16 colours plus an added transparent one make
    // 17 and are padded to 256. The black filler entries are not used by pixels and cannot be
    // mistaken for a black transparent colour in the search above.
    const size_t size = pal.size() <= 2 ? 2 : pal.size() <= 16 ? 16 : 256;
    pal.resize(size, Rgb{0, 0, 0});
    return {};
}

} // namespace

// Resets the animation and its settings but leaves the reducer, the serializer and the full-colour
// method as they are. loadFromModel relies on it to start from an empty frame list.
void GifWriter::clear()
{
    frames_.clear();
    current_ = 0;
    background_.reset();
    comment_.clear();
    looping_ = false;
    repeatCount_ = 0;
    version_ = GifVersion::Gif89a;
    screenWidth_ = screenHeight_ = 0;
    aspect_ = 0;
    globalTable_.clear();
}

// Stores the picture unreduced; its size checks and colour reduction wait until encodeFrame.
// Adding a frame also makes it the current one and sets the version again, so a version chosen
// earlier is overwritten: 87a for a single frame, 89a from the second on.
size_t GifWriter::addFrame(RgbImage bitmap)
{
    GifWriterFrame f;
    f.bitmap = std::move(bitmap);
    frames_.push_back(std::move(f));
    current_ = frames_.size() - 1;
    version_ = frames_.size() == 1 ? GifVersion::Gif87a : GifVersion::Gif89a;
    return current_;
}

// Works only with its arguments and does not touch the frame list; addReducedFrame supplies the
// writer's own reducer and method. On an error, out is left unchanged.
GifError GifWriter::reduceFrame(const RgbImage& bitmap, std::optional<Rgb> transparentColor, bool grayscale,
                                HistogramReducer& reducer, GifEncodedFrame& out, FullColourMethod fullColour)
{
    if (bitmap.width <= 0 || bitmap.height <= 0)
        return fail(GifErrorCode::NoImage, "no image");
    if (bitmap.pixels.size() != size_t(bitmap.width) * size_t(bitmap.height) * 3)
        return fail(GifErrorCode::BadParameter, "frame picture size does not match its pixel data");
    if (bitmap.width > 0xFFFF || bitmap.height > 0xFFFF)
        return fail(GifErrorCode::BadParameter, "frame does not fit a GIF screen");
    HistogramResult r = grayscale ? reducer.reduceToGrey(bitmap, transparentColor)
                                  : reduceFrameColours(reducer, bitmap, transparentColor, fullColour);
    out = GifEncodedFrame{std::move(r.image), r.transparentIndex, !r.exact};
    return {};
}

// Reduces at once and keeps only the indexed result, not the 24-bit picture. A later change of
// transparency or greyscale therefore has to rebuild pixels from that result through decodeFrame.
GifError GifWriter::addReducedFrame(const RgbImage& bitmap, std::optional<Rgb> transparentColor, bool grayscale)
{
    GifEncodedFrame encoded;
    if (GifError e = reduceFrame(bitmap, transparentColor, grayscale, reducer_, encoded, fullColour_))
        return e;
    return addEncodedFrame(std::move(encoded), transparentColor, grayscale);
}

// Checks the picture here because encodeFrame returns early for a frame that already has an
// encoded result. A transparentIndex of -1 passes and means that no entry is transparent.
GifError GifWriter::addEncodedFrame(GifEncodedFrame encoded, std::optional<Rgb> transparentColor, bool grayscale)
{
    // Refers into encoded, so every check has to finish before encoded is moved into the frame.
    const IndexedImage& image = encoded.image;
    if (image.width <= 0 || image.height <= 0)
        return fail(GifErrorCode::NoImage, "no image");
    if (image.width > 0xFFFF || image.height > 0xFFFF)
        return fail(GifErrorCode::BadParameter, "frame does not fit a GIF screen");
    if (image.indices.size() != size_t(image.width) * size_t(image.height))
        return fail(GifErrorCode::BadParameter, "frame picture size does not match its pixel data");
    if (image.palette.empty() || image.palette.size() > 256)
        return fail(GifErrorCode::BadColorTable, "a palette picture needs 1 to 256 colours");
    if (encoded.transparentIndex >= int(image.palette.size()))
        return fail(GifErrorCode::IndexOutOfRange, "the transparent index is beyond the palette");
    GifWriterFrame f;
    f.transparentColor = transparentColor;
    f.grayscale = grayscale;
    f.encoded = std::move(encoded);
    frames_.push_back(std::move(f));
    current_ = frames_.size() - 1;
    version_ = frames_.size() == 1 ? GifVersion::Gif87a : GifVersion::Gif89a;
    return {};
}

size_t GifWriter::addFrame(IndexedImage bitmap)
{
    GifWriterFrame f;
    f.indexed = std::move(bitmap);
    frames_.push_back(std::move(f));
    current_ = frames_.size() - 1;
    version_ = frames_.size() == 1 ? GifVersion::Gif87a : GifVersion::Gif89a;
    return current_;
}

// Throws std::out_of_range for a bad frame number. Setting the colour already in place returns
// early and keeps the encoded result, which saves a new reduction.
void GifWriter::setTransparentColor(size_t i, std::optional<Rgb> color)
{
    GifWriterFrame& f = frames_.at(i);
    if (f.transparentColor == color)
        return;
    // Must run before the colour changes and the encoded result is dropped: that result may hold
    // the frame's only pixels, and decoding paints the transparent ones with the colour stored at
    // that moment.
    decodeFrame(f);
    f.transparentColor = color;
    f.encoded.reset();
}

void GifWriter::setGrayscale(size_t i, bool on)
{
    GifWriterFrame& f = frames_.at(i);
    if (f.grayscale == on)
        return;
    // Saves the pixels before the encoded result is dropped. Decoding may also replace the frame's
    // transparent colour, and that replacement is kept so that it still matches the bitmap.
    decodeFrame(f);
    f.grayscale = on;
    f.encoded.reset();
}

void GifWriter::setOrigin(size_t i, uint16_t left, uint16_t top)
{
    frames_.at(i).left = left;
    frames_.at(i).top = top;
}

// These are minimum sizes: assembleModel enlarges the screen when a frame reaches beyond them.
void GifWriter::setScreenSize(uint16_t width, uint16_t height)
{
    screenWidth_ = width;
    screenHeight_ = height;
}

GifError GifWriter::encodeFrame(size_t i)
{
    return encodeFrame(i, reducer_);
}

// Fills f.encoded only when everything succeeded, so a failed frame can be corrected and tried
// again. It changes just frame i and the reducer passed in, which is what lets encodeAllFrames run
// it on two threads with separate reducers.
GifError GifWriter::encodeFrame(size_t i, HistogramReducer& reducer)
{
    GifWriterFrame& f = frames_[i];
    if (f.encoded)
        return {};
    if (f.disposal > 3)
        return fail(GifErrorCode::BadParameter, "frame " + std::to_string(i + 1) + " has an invalid disposal");
    GifEncodedFrame enc;
    // A palette picture keeps its own colours and skips the reduction. Greyscale needs real colour
    // values, so in that case the picture is first expanded to 24 bits.
    if (f.indexed && !f.grayscale) {
        if (GifError e = prepareIndexed(*f.indexed, f.transparentColor, enc))
            return e;
    } else {
        if (f.indexed)
            decodeFrame(f);
        if (f.bitmap.width <= 0 || f.bitmap.height <= 0)
            return fail(GifErrorCode::NoImage, "no image");
        if (f.bitmap.pixels.size() != size_t(f.bitmap.width) * size_t(f.bitmap.height) * 3)
            return fail(GifErrorCode::BadParameter, "frame picture size does not match its pixel data");
        HistogramResult r = f.grayscale ? reducer.reduceToGrey(f.bitmap, f.transparentColor)
                                        : reduceFrameColours(reducer, f.bitmap, f.transparentColor, fullColour_);
        enc.image = std::move(r.image);
        enc.transparentIndex = r.transparentIndex;
    }
    // GIF stores positions and sizes in 16 bits, so the far edge must fit too: left 65000 with
    // width 600 ends at 65600 and is refused.
    if (enc.image.width > 0xFFFF || enc.image.height > 0xFFFF || f.left + enc.image.width > 0xFFFF
        || f.top + enc.image.height > 0xFFFF)
        return fail(GifErrorCode::BadParameter, "frame " + std::to_string(i + 1) + " does not fit a GIF screen");
    f.encoded = std::move(enc);
    return {};
}

GifError GifWriter::encodeAllFrames()
{
    // Each frame is reduced on its own; with enough pixels a second thread
    // takes every frame the first has not started.
    size_t pixels = 0;
    // Only frames still to be encoded count towards the threshold of 1,048,576 pixels. Three
    // 640x480 bitmaps (921,600) stay on one thread; four (1,228,800) bring in the helper.
    for (const GifWriterFrame& f : frames_)
        if (!f.encoded)
            pixels += f.bitmap.pixels.size() / 3 + (f.indexed ? f.indexed->indices.size() : 0);
    if (frames_.size() > 1 && pixels >= (size_t(1) << 20) && std::thread::hardware_concurrency() > 1) {
        std::vector<GifError> errors(frames_.size());
        // Bytes rather than vector<bool>, whose packed bits would let two threads write to the
        // same memory. Each slot is written by the thread that took that frame, so no lock is
        // needed.
        std::vector<uint8_t> done(frames_.size(), 0);
        std::atomic<size_t> next{0};
        auto work = [&](HistogramReducer& reducer) {
            // fetch_add hands each frame number to exactly one thread, whatever their relative
            // speed.
            for (size_t i; (i = next.fetch_add(1)) < frames_.size();) {
                errors[i] = encodeFrame(i, reducer);
                done[i] = 1;
            }
        };
        std::thread helper([&] {
            // An exception leaving a thread function would end the program. Creating the reducer
            // inside the try means that running out of memory there just leaves the work to the
            // calling thread.
            try {
                auto reducer = std::make_unique<HistogramReducer>();
                work(*reducer);
            } catch (...) {
                // Frames the helper could not finish are reduced below.
            }
        });
        std::exception_ptr failure;
        try {
            work(reducer_);
        } catch (...) {
            failure = std::current_exception();
        }
        // The join must come before the rethrow: destroying a joinable std::thread terminates the
        // program, and the helper still uses local variables of this function.
        helper.join();
        if (failure)
            std::rethrow_exception(failure);
        for (size_t i = 0; i < frames_.size(); ++i)
            if (!done[i])
                errors[i] = encodeFrame(i);
        // Scans in frame order, so the error reported is that of the lowest-numbered failing
        // frame, as in the single-threaded loop, whichever thread met it first.
        for (const GifError& e : errors)
            if (e)
                return e;
        return {};
    }
    for (size_t i = 0; i < frames_.size(); ++i)
        if (GifError e = encodeFrame(i))
            return e;
    return {};
}

GifError GifWriter::buildModel(GifModel& model)
{
    return assembleModel(model, false);
}

// Empties the writer on success only. After a returned error the frames are still complete, since
// assembleModel returns its errors before it moves any indexes.
GifError GifWriter::takeModel(GifModel& model)
{
    if (GifError e = assembleModel(model, true))
        return e;
    clear();
    return {};
}

// All error returns come before the model is overwritten and before any indexes are moved, so a
// refused call leaves both model and frames intact. With moveIndices set, the encoded frames lose
// their pixels, and the caller must clear them or put the indexes back.
GifError GifWriter::assembleModel(GifModel& model, bool moveIndices)
{
    if (frames_.empty())
        return fail(GifErrorCode::NoFrames, "the animation has no frames");
    if (GifError e = encodeAllFrames())
        return e;
    if (globalTable_.size() > 256)
        return fail(GifErrorCode::BadColorTable, "the global colour table has more than 256 entries");

    model = GifModel();
    model.version = version_;
    model.aspectRatio = aspect_;
    // Without a given global table the first frame's becomes the global one.
    const bool ownGlobal = !globalTable_.empty();
    model.globalColorTable = ownGlobal ? globalTable_ : frames_[0].encoded->image.palette;
    // A single frame gets no loop entry, even when looping is switched on.
    if (looping_ && frames_.size() > 1)
        model.loop = GifLoop{std::min(repeatCount_, kMaxRepeatCount), std::nullopt};

    // Starts from the requested size and grows to the far edge of each frame: a requested width of
    // 100 and a frame at left 80 with width 50 give 130.
    uint32_t width = screenWidth_, height = screenHeight_;
    model.frames.reserve(frames_.size());
    for (size_t i = 0; i < frames_.size(); ++i) {
        const GifWriterFrame& f = frames_[i];
        GifEncodedFrame& enc = *frames_[i].encoded;
        GifFrame out;
        out.left = f.left;
        out.top = f.top;
        out.width = uint16_t(enc.image.width);
        out.height = uint16_t(enc.image.height);
        // The first frame goes without a local table only when its own palette has become the
        // global one. With a given global table, each frame carries its palette locally, because
        // its indexes refer to that palette.
        if (ownGlobal || i > 0)
            out.localColorTable = enc.image.palette;
        if (moveIndices)
            out.indices = std::move(enc.image.indices);
        else
            out.indices = enc.image.indices;
        if (f.animateInterval != 0 || f.transparentColor || f.disposal != 0) {
            GifGraphicControl c;
            // GIF delays count hundredths of a second, and the division drops the remainder: an
            // interval of 125 becomes 12, and anything below 10 becomes 0.
            c.delay = uint16_t(f.animateInterval / 10);
            c.disposal = f.disposal;
            // Both conditions are needed: a transparent colour may be set while no palette entry
            // could be found for it, and then the control is written without transparency.
            if (f.transparentColor && enc.transparentIndex >= 0) {
                c.transparent = true;
                c.transparentIndex = uint8_t(enc.transparentIndex);
            }
            out.control = c;
        }
        // A comment whose lines are all empty is left out; otherwise its empty lines are kept
        // along with the rest.
        if (std::any_of(f.comment.begin(), f.comment.end(), [](const std::string& l) { return !l.empty(); }))
            out.comments.push_back(GifComment{f.comment});
        width = std::max<uint32_t>(width, uint32_t(f.left) + out.width);
        height = std::max<uint32_t>(height, uint32_t(f.top) + out.height);
        model.frames.push_back(std::move(out));
    }
    model.screenWidth = uint16_t(width);
    model.screenHeight = uint16_t(height);
    // After the frames: a full table that only the first frame uses may
    // move into that frame to make room for the background.
    if (background_)
        placeBackgroundColour(model, *background_);
    if (std::any_of(comment_.begin(), comment_.end(), [](const std::string& l) { return !l.empty(); }))
        model.trailingComments.push_back(GifComment{comment_});
    return {};
}

GifError GifWriter::saveToBuffer(std::vector<uint8_t>& out)
{
    // The model borrows the frames' indexes for the write and gives them
    // back: copying them would cost more than the encoding.
    GifModel model;
    if (GifError e = assembleModel(model, true))
        return e;
    // The result is held back rather than returned at once, so the indexes go back to their frames
    // even when the write fails.
    const GifError result = serializer_.write(model, out);
    for (size_t i = 0; i < frames_.size(); ++i)
        frames_[i].encoded->image.indices = std::move(model.frames[i].indices);
    return result;
}

// Turns each model frame into an already encoded one, so writing it again needs no colour
// reduction. The global table is not taken over as a given one: frames that used it receive their
// own copy as palette.
void GifWriter::loadFromModel(const GifModel& model)
{
    clear();
    version_ = model.version;
    screenWidth_ = model.screenWidth;
    screenHeight_ = model.screenHeight;
    aspect_ = model.aspectRatio;
    // Keeps the background as a colour instead of an index, because the global table may be a
    // different one when the model is built again.
    if (!model.globalColorTable.empty() && model.backgroundIndex < model.globalColorTable.size())
        background_ = model.globalColorTable[model.backgroundIndex];
    looping_ = model.loop.has_value();
    repeatCount_ = model.loop ? model.loop->count : 0;
    for (const GifComment& c : model.trailingComments)
        comment_.insert(comment_.end(), c.lines.begin(), c.lines.end());

    for (const GifFrame& in : model.frames) {
        GifWriterFrame f;
        f.left = in.left;
        f.top = in.top;
        f.interlaced = in.interlaced;
        GifEncodedFrame enc;
        enc.image.width = in.width;
        enc.image.height = in.height;
        enc.image.indices = in.indices;
        enc.image.palette = model.colorTableFor(in);
        if (enc.image.palette.empty())
            enc.image.palette.assign(2, Rgb{0, 0, 0});
        const size_t padded = size_t(1) << colorTableBits(enc.image.palette.size());
        enc.image.palette.resize(padded, Rgb{0, 0, 0});
        if (in.control) {
            // The delay is multiplied by ten and capped at 16 bits: 7000 would give 70000, is
            // stored as 65535, and is written again as 6553.
            f.animateInterval = uint16_t(std::min<uint32_t>(uint32_t(in.control->delay) * 10, 0xFFFF));
            f.disposal = in.control->disposal <= 3 ? in.control->disposal : 0;
            // An index beyond the padded palette is ignored, leaving the frame opaque. The colour
            // is recorded beside the index because assembleModel asks for both.
            if (in.control->transparent && in.control->transparentIndex < enc.image.palette.size()) {
                enc.transparentIndex = in.control->transparentIndex;
                f.transparentColor = enc.image.palette[in.control->transparentIndex];
            }
        }
        for (const GifComment& c : in.comments)
            f.comment.insert(f.comment.end(), c.lines.begin(), c.lines.end());
        f.encoded = std::move(enc);
        frames_.push_back(std::move(f));
    }
    current_ = frames_.empty() ? 0 : frames_.size() - 1;
}

void GifWriter::decodeFrame(GifWriterFrame& f)
{
    // An existing bitmap is never overwritten: it is the source of the frame, and decoding a
    // reduced result over it would lose colours.
    if (f.bitmap.width > 0 && !f.bitmap.pixels.empty())
        return;
    // The encoded result is preferred over the palette picture because it also knows which index
    // is transparent.
    const IndexedImage* src = f.encoded ? &f.encoded->image : f.indexed ? &*f.indexed : nullptr;
    if (!src || src->width <= 0 || src->height <= 0)
        return;
    const int tIndex = f.encoded ? f.encoded->transparentIndex : -1;
    // In a 24-bit picture transparency is a colour: when a visible pixel
    // shares the transparent entry's colour, pick a colour no pixel has.
    if (f.transparentColor && tIndex >= 0) {
        std::unordered_set<uint32_t> visible;
        for (uint8_t v : src->indices)
            if (v != tIndex && v < src->palette.size())
                visible.insert(key(src->palette[v]));
        const Rgb base = *f.transparentColor;
        Rgb t = base;
        // Each step flips other bits of the base colour and so gives a new candidate: black is
        // followed by {0, 0, 1}, then {0, 0, 2}. At most 255 other indexes can be visible, so a
        // free colour turns up by step 255 at the latest, with only blue changed.
        for (uint32_t step = 1; visible.count(key(t)); ++step)
            t = Rgb{uint8_t(base.r ^ (step >> 16)), uint8_t(base.g ^ (step >> 8)), uint8_t(base.b ^ step)};
        // Stored back in the frame so that a later reduction of the bitmap looks for the colour
        // the transparent pixels really have.
        f.transparentColor = t;
    }
    f.bitmap = RgbImage(src->width, src->height);
    uint8_t* out = f.bitmap.pixels.data();
    for (size_t i = 0; i < src->indices.size(); ++i, out += 3) {
        const uint8_t v = src->indices[i];
        // The transparent index is tested first, so its pixels receive the chosen colour rather
        // than their palette entry. Indexes beyond the palette become black.
        const Rgb c = int(v) == tIndex && f.transparentColor ? *f.transparentColor
            : v < src->palette.size()                        ? src->palette[v]
                                                             : Rgb{0, 0, 0};
        out[0] = c.r;
        out[1] = c.g;
        out[2] = c.b;
    }
}

// Leaves the encoded results in place, so a following save does not reduce those frames again.
void GifWriter::decodeAllFrames()
{
    for (GifWriterFrame& f : frames_)
        decodeFrame(f);
}

} // namespace tessaly::gif
