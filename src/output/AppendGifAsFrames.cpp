// GIF → document frames, checked frame by frame against a browser-style
// rendering of the original.
#include "output/AppendGifAsFrames.h"

#include "document/AnimationDocument.h"
#include "document/MemoryBudget.h"
#include "document/ProgrammingError.h"
#include "output/gif/ColourSet.h"
#include "output/gif/RgbFrameCompositor.h"

#include <QCoreApplication>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace tessaly {

namespace {

using gif::ColourSet;
using gif::Rgb;
using gif::RgbImage;

Rgb colourAt(const gif::ColorTable& table, size_t index)
{
    return index < table.size() ? table[index] : Rgb{0, 0, 0};
}

RgbTriple toTriple(Rgb c) { return RgbTriple{c.b, c.g, c.r}; }
Rgb toRgb(RgbTriple c) { return Rgb{c.red, c.green, c.blue}; }

// A sub-image as full-colour pixels of its own rectangle plus a mask of the
// pixels it draws.
struct DecodedSubImage {
    RgbImage picture;
    std::vector<uint8_t> drawn;
};

void decodeSubImage(const gif::GifModel& model, const gif::GifFrame& frame, DecodedSubImage& out)
{
    const gif::ColorTable& table = model.colorTableFor(frame);
    // The buffers of the frame before serve, whatever its size (every drawn
    // pixel is written below): files whose frames are each a different
    // rectangle would otherwise allocate and clear a new one every frame.
    out.picture.width = frame.width;
    out.picture.height = frame.height;
    out.picture.pixels.resize(size_t(frame.width) * frame.height * 3);
    out.drawn.assign(size_t(frame.width) * frame.height, 1);
    const bool transparent = frame.hasTransparency();
    const uint8_t key = transparent ? frame.control->transparentIndex : 0;
    const size_t count = std::min(out.drawn.size(), frame.indices.size());
    for (size_t i = 0; i < count; ++i) {
        const uint8_t index = frame.indices[i];
        if (transparent && index == key) {
            out.drawn[i] = 0;
            continue;
        }
        const Rgb c = colourAt(table, index);
        out.picture.pixels[3 * i] = c.r;
        out.picture.pixels[3 * i + 1] = c.g;
        out.picture.pixels[3 * i + 2] = c.b;
    }
    // Pixels a truncated image never delivered are not drawn.
    std::fill(out.drawn.begin() + ptrdiff_t(count), out.drawn.end(), uint8_t(0));
}

bool sameAsShown(const gif::RgbaImage& a, const gif::RgbaImage& b)
{
    if (a.pixels.size() != b.pixels.size())
        return false;
    for (size_t i = 0; i < a.pixels.size(); i += 4) {
        const bool clearA = a.pixels[i + 3] == 0;
        const bool clearB = b.pixels[i + 3] == 0;
        if (clearA != clearB)
            return false;
        if (!clearA && std::memcmp(&a.pixels[i], &b.pixels[i], 3) != 0)
            return false;
    }
    return true;
}

QImage toQImageLocal(const RgbImage& picture)
{
    QImage image(picture.width, picture.height, QImage::Format_RGB888);
    if (image.isNull())
        throw std::bad_alloc();
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(image.scanLine(y), &picture.pixels[3 * size_t(y) * size_t(picture.width)],
                    3 * size_t(picture.width));
    return image;
}

// Comments are 8-bit text of unknown encoding: UTF-8 when they decode as
// such, otherwise Latin-1 so that no byte is lost.
QString decodeCommentLine(const std::string& line)
{
    const QString utf8 = QString::fromUtf8(line.data(), qsizetype(line.size()));
    if (!utf8.contains(QChar::ReplacementCharacter))
        return utf8;
    return QString::fromLatin1(line.data(), qsizetype(line.size()));
}

QStringList commentLines(const std::vector<gif::GifComment>& comments)
{
    QStringList lines;
    for (const auto& comment : comments)
        for (const auto& line : comment.lines)
            lines.append(decodeCommentLine(line));
    return lines;
}

// The record that lets a save take the frame's indexes as read (see
// ReadFrameSource): the stored picture is the sub-image on a canvas of `key`.
// Null when no table entry can stand for the key colour.
std::shared_ptr<ReadFrameSource> readSourceOf(const gif::GifFrame& frame, const gif::ColorTable& table,
                                              std::shared_ptr<const gif::ColorTable>& shared, bool hasHoles,
                                              Rgb key, const FrameParams& p)
{
    if (table.empty() || table.size() > 256)
        return nullptr;
    auto source = std::make_shared<ReadFrameSource>();
    // No drawn pixel has the key colour, so any entry of that colour is free
    // for the pixels the frame leaves undrawn. A frame without holes needs
    // no such entry.
    const auto entry = hasHoles ? std::find(table.begin(), table.end(), key) : table.begin();
    if (entry != table.end()) {
        if (!shared)
            shared = std::make_shared<const gif::ColorTable>(table);
        source->palette = shared;
        source->keyIndex = uint8_t(entry - table.begin());
    } else if (table.size() < 256) {
        auto own = std::make_shared<gif::ColorTable>(table);
        own->push_back(key);
        source->keyIndex = uint8_t(own->size() - 1);
        source->palette = std::move(own);
    } else {
        return nullptr;
    }
    source->transparent = p.GIF_FlagTranspColor;
    source->transparentColour = p.GIF_TranspColor;
    source->canvasWidth = p.Width;
    source->canvasHeight = p.Height;
    source->frame = std::make_shared<const gif::GifFrame>(frame);
    return source;
}

int bitsPerPixel(const gif::GifModel& gif)
{
    size_t entries = gif.globalColorTable.size();
    if (entries == 0 && !gif.frames.empty())
        entries = gif.frames.front().localColorTable.size();
    int bits = 1;
    while (bits < 8 && (size_t(1) << bits) < entries)
        ++bits;
    return bits;
}

} // namespace

struct GifFrameAppender::State {
    State(int w, int h)
        : width(w), height(h), original(w, h), converted(w, h), trial(w, h), work(w, h)
    {
    }
    int width;
    int height;
    int bits = 8;
    Rgb defaultFill{255, 255, 255};
    gif::RgbFrameCompositor original;
    gif::RgbFrameCompositor converted;
    gif::RgbFrameCompositor trial;
    DecodedSubImage sub;
    RgbImage work;
    ColourSet used;
    // One shared copy of the global table for every frame's read record.
    std::shared_ptr<const gif::ColorTable> sharedGlobal;
};

GifFrameAppender::GifFrameAppender(AnimationDocument& document, AppendGifOptions options)
    : m_document(document)
    , m_options(std::move(options))
{
    m_result.firstIndex = document.frameCount();
}

GifFrameAppender::~GifFrameAppender() = default;

bool GifFrameAppender::begin(const gif::GifModel& gif, size_t expectedFrames)
{
    const int width = gif.screenWidth;
    const int height = gif.screenHeight;
    if (gif.frames.empty() || width <= 0 || height <= 0)
        return false;
    AnimationDocument& document = m_document;
    const AppendGifOptions& options = m_options;
    // Each frame becomes a full picture of the screen, or of the document's
    // canvas when it joins a larger one; refuse before the first is made.
    uint64_t frameWidth = uint64_t(width), frameHeight = uint64_t(height);
    const AnimationSettings& values = document.animation();
    if (!document.isEmpty() && values.canvasWidth > 0 && values.canvasHeight > 0
        && uint64_t(values.canvasWidth) * uint64_t(values.canvasHeight) > frameWidth * frameHeight) {
        frameWidth = uint64_t(values.canvasWidth);
        frameHeight = uint64_t(values.canvasHeight);
    }
    if (!fitsMemoryBudget(document, expectedFrames, frameWidth, frameHeight)) {
        m_result.error = QCoreApplication::translate("AppendGifAsFrames",
                                                   "%1 frames of %2 x %3 pixels need more memory than an animation "
                                                   "may use (%4 MB).")
                           .arg(expectedFrames)
                           .arg(frameWidth)
                           .arg(frameHeight)
                           .arg(kDocumentMemoryBudget >> 20);
        return false;
    }

    // Default fill: the background colour, or without a global table the
    // bottom-left pixel of the first image.
    m_state = std::make_unique<State>(width, height);
    Rgb& defaultFill = m_state->defaultFill;
    if (options.fillColour) {
        defaultFill = toRgb(*options.fillColour);
    } else if (!gif.globalColorTable.empty()) {
        defaultFill = colourAt(gif.globalColorTable, gif.backgroundIndex);
    } else {
        const gif::GifFrame& first = gif.frames.front();
        const size_t at = size_t(first.height > 0 ? first.height - 1 : 0) * first.width;
        if (at < first.indices.size())
            defaultFill = colourAt(gif.colorTableFor(first), first.indices[at]);
    }

    m_state->bits = bitsPerPixel(gif);
    return true;
}

void GifFrameAppender::append(const gif::GifModel& gif, const gif::GifFrame& frame)
{
    if (!m_state)
        throw ProgrammingError("GifFrameAppender::append before begin");
    State& st = *m_state;
    RgbImage& work = st.work;
    DecodedSubImage& sub = st.sub;
    ColourSet& used = st.used;
    gif::RgbFrameCompositor& converted = st.converted;
    gif::RgbFrameCompositor& trial = st.trial;
    const int width = st.width, height = st.height;
    const int bits = st.bits;
    const Rgb defaultFill = st.defaultFill;
    decodeSubImage(gif, frame, sub);

    // What a viewer shows for this frame.
    gif::RgbFrame originalFrame;
    originalFrame.picture = &sub.picture;
    originalFrame.left = frame.left;
    originalFrame.top = frame.top;
    originalFrame.drawMask = &sub.drawn;
    originalFrame.disposal = frame.control ? frame.control->disposal : 0;
    const gif::RgbaImage& shown = st.original.advance(originalFrame);

    // The direct form: the sub-image on a canvas filled with the fill colour.
    const Rgb fill = frame.control ? colourAt(gif.colorTableFor(frame), frame.control->transparentIndex)
                                   : defaultFill;
    const int x0 = std::max(0, int(frame.left)), y0 = std::max(0, int(frame.top));
    const int x1 = std::min(width, frame.left + frame.width), y1 = std::min(height, frame.top + frame.height);
    bool hasHoles = frame.hasTransparency() || x0 > 0 || y0 > 0 || x1 < width || y1 < height;
    for (int y = y0; y < y1 && !hasHoles; ++y) {
        const uint8_t* drawn = &sub.drawn[size_t(y - frame.top) * frame.width + size_t(x0 - frame.left)];
        hasHoles = std::find(drawn, drawn + (x1 - x0), uint8_t(0)) != drawn + (x1 - x0);
    }
    // Only a frame with holes needs a key colour that none of its pixels use.
    used.clear();
    if (hasHoles)
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const size_t i = size_t(y - frame.top) * frame.width + size_t(x - frame.left);
                if (sub.drawn[i])
                    used.add(sub.picture.at(x - frame.left, y - frame.top));
            }
    const Rgb key = hasHoles ? used.unusedColour(fill) : fill;
    for (size_t i = 0; i < work.pixels.size(); i += 3) {
        work.pixels[i] = key.r;
        work.pixels[i + 1] = key.g;
        work.pixels[i + 2] = key.b;
    }
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const int sx = x - frame.left, sy = y - frame.top;
            if (sub.drawn[size_t(sy) * frame.width + size_t(sx)])
                work.set(x, y, sub.picture.at(sx, sy));
        }

    FrameParams p;
    p.FileName = m_options.fileName;
    p.Width = p.GIF_WinWidth = width;
    p.Height = p.GIF_WinHeight = height;
    p.BitsPerSample = bits;
    p.SamplesPerPixel = 1 << bits;
    p.GIF_Ratio = gif.aspectRatio;
    p.GIF_Background = toTriple(fill);
    p.GIF_Interlaced = frame.interlaced;
    p.ColorMapCount = int(frame.localColorTable.size());
    if (frame.control) {
        p.GIF_Action = frame.control->disposal <= 3 ? frame.control->disposal : 0;
        p.GIF_DelayTime = frame.control->delay;
    } else {
        p.GIF_Action = DisposalBackground;
        p.GIF_DelayTime = 30;
    }
    p.GIF_FlagTranspColor = hasHoles;
    p.GIF_TranspColor = toTriple(key);
    p.GIF_Comments = commentLines(frame.comments);

    // Check the direct form against the viewer's picture; where it differs,
    // store the shown picture itself.
    gif::RgbFrame stored{&work, 0, 0, hasHoles ? std::optional<Rgb>(key) : std::nullopt, nullptr,
                         p.GIF_Action};
    auto rendersAsShown = [&](const gif::RgbFrame& candidate) {
        trial = converted; // reuses trial's buffers
        return sameAsShown(trial.advance(candidate), shown);
    };
    // A frame without holes covers the whole screen with exactly the pixels
    // a viewer shows, whatever lay under it.
    const bool direct = !hasHoles || rendersAsShown(stored);
    if (!direct) {
        used.clear();
        bool clearPixels = false;
        for (size_t i = 0; i < shown.pixels.size(); i += 4) {
            if (shown.pixels[i + 3])
                used.add(Rgb{shown.pixels[i], shown.pixels[i + 1], shown.pixels[i + 2]});
            else
                clearPixels = true;
        }
        const Rgb shownKey = used.unusedColour(fill);
        for (size_t i = 0, j = 0; i < shown.pixels.size(); i += 4, j += 3) {
            const bool visible = shown.pixels[i + 3] != 0;
            work.pixels[j] = visible ? shown.pixels[i] : shownKey.r;
            work.pixels[j + 1] = visible ? shown.pixels[i + 1] : shownKey.g;
            work.pixels[j + 2] = visible ? shown.pixels[i + 2] : shownKey.b;
        }
        p.GIF_FlagTranspColor = clearPixels;
        p.GIF_TranspColor = toTriple(shownKey);
        stored.key = clearPixels ? std::optional<Rgb>(shownKey) : std::nullopt;
        // Clear pixels can only show on a cleared screen: the frame before
        // then restores to background.
        if (!rendersAsShown(stored) && m_result.framesAdded > 0) {
            const int previous = m_document.frameCount() - 1;
            FrameParams before = m_document.params(previous);
            before.GIF_Action = DisposalBackground;
            m_document.setParams(previous, before);
            converted.setPreviousDisposal(DisposalBackground);
        }
        ++m_result.framesRecomposed;
    }
    converted.advance(stored);

    const int index = m_document.appendFrame(toQImageLocal(work), p);
    if (direct) {
        std::shared_ptr<const gif::ColorTable> sharedLocal;
        const bool global = frame.localColorTable.empty();
        if (auto source = readSourceOf(frame, gif.colorTableFor(frame), global ? st.sharedGlobal : sharedLocal,
                                       hasHoles, key, p)) {
            source->pictureKey = m_document.picture(index).cacheKey();
            m_document.setReadSource(index, std::move(source));
        }
    }
    // The first frame of the file becomes the current one; later frames
    // leave it there, so that what is shown does not run along the load.
    if (m_result.framesAdded == 0)
        m_document.setCurrentIndex(index);
    ++m_result.framesAdded;
}

void GifFrameAppender::finish(const gif::GifModel& gif)
{
    const AppendGifOptions& options = m_options;
    AnimationDocument& document = m_document;
    if (m_result.framesAdded == 0)
        return;
    if (options.firstFile && options.takeLoopCount && gif.frames.size() > 1)
        document.flags().LoopCountFromFile = gif.loop ? gif.loop->count : kNoLoopExtension;
    if (options.firstFile && options.takeTrailingComment && !gif.trailingComments.empty()) {
        const QStringList lines = commentLines(gif.trailingComments);
        if (!lines.isEmpty())
            document.setAnimationComment(lines);
    }
}

AppendGifResult AppendGifAsFrames(AnimationDocument& document, const gif::GifModel& gif,
                                  const AppendGifOptions& options)
{
    GifFrameAppender appender(document, options);
    if (!appender.begin(gif, gif.frames.size()))
        return appender.result();
    for (const gif::GifFrame& frame : gif.frames) {
        appender.append(gif, frame);
        if (options.serveEvents)
            options.serveEvents();
        if (options.cancelRequested && options.cancelRequested()) {
            appender.result().cancelled = true;
            break;
        }
    }
    appender.finish(gif);
    return appender.result();
}

} // namespace tessaly
