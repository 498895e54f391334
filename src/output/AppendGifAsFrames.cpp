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

// The frame's colours by index; an index beyond the table shows black.
struct IndexColours {
    Rgb of[256];
    explicit IndexColours(const gif::ColorTable& table)
    {
        for (size_t k = 0; k < 256; ++k)
            of[k] = colourAt(table, k);
    }
};

// The part of a frame that lies on the screen, and which of its pixels it
// draws: all it delivered (a truncated image delivers fewer than its size)
// but the transparent index.
struct FrameOnScreen {
    int x0, y0, x1, y1; // screen rectangle, x1/y1 exclusive
    int key;            // transparent index, or -1
    size_t delivered;

    FrameOnScreen(const gif::GifFrame& frame, int width, int height)
        : x0(std::max(0, int(frame.left)))
        , y0(std::max(0, int(frame.top)))
        , x1(std::min(width, frame.left + frame.width))
        , y1(std::min(height, frame.top + frame.height))
        , key(frame.hasTransparency() ? frame.control->transparentIndex : -1)
        , delivered(std::min(frame.indices.size(), size_t(frame.width) * frame.height))
    {
    }
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    // Index into the frame's pixels of screen pixel (x0, y).
    static size_t rowStart(const gif::GifFrame& frame, int x0, int y)
    {
        return size_t(y - frame.top) * frame.width + size_t(x0 - frame.left);
    }
    // Screen pixels x0 .. end of row y that the frame delivered.
    int deliveredEnd(const gif::GifFrame& frame, int y) const
    {
        const size_t at = rowStart(frame, x0, y);
        return at >= delivered ? x0 : int(std::min<size_t>(size_t(x1), size_t(x0) + (delivered - at)));
    }
};

// Whether some pixel of the screen is left undrawn by the frame.
bool leavesHoles(const gif::GifFrame& frame, const FrameOnScreen& on, int width, int height)
{
    if (on.key >= 0 || on.x0 > 0 || on.y0 > 0 || on.x1 < width || on.y1 < height || on.empty())
        return true;
    // Pixels arrive row by row, so the last one on the screen tells.
    return FrameOnScreen::rowStart(frame, on.x1 - 1, on.y1 - 1) >= on.delivered;
}

// The colours the frame draws on the screen.
void addDrawnColours(const gif::GifFrame& frame, const FrameOnScreen& on, const IndexColours& colours,
                     ColourSet& used)
{
    bool seen[256] = {};
    for (int y = on.y0; y < on.y1; ++y) {
        const uint8_t* src = frame.indices.data() + FrameOnScreen::rowStart(frame, on.x0, y);
        const int end = on.deliveredEnd(frame, y);
        for (int x = on.x0; x < end; ++x)
            seen[src[x - on.x0]] = true;
    }
    for (size_t k = 0; k < 256; ++k)
        if (seen[k] && int(k) != on.key)
            used.add(colours.of[k]);
}

// The frame as a full-screen picture: its drawn pixels, `fill` elsewhere.
// `row(y)` gives the picture's row y, 3 bytes a pixel.
template <typename RowOf>
void paintFrame(const gif::GifFrame& frame, const FrameOnScreen& on, const IndexColours& colours, Rgb fill,
                int width, int height, RowOf row)
{
    for (int y = 0; y < height; ++y) {
        uint8_t* dst = row(y);
        int x = 0;
        auto fillTo = [&](int end) {
            for (; x < end; ++x, dst += 3) {
                dst[0] = fill.r;
                dst[1] = fill.g;
                dst[2] = fill.b;
            }
        };
        if (y >= on.y0 && y < on.y1) {
            fillTo(on.x0);
            const uint8_t* src = frame.indices.data() + FrameOnScreen::rowStart(frame, on.x0, y);
            const int end = on.deliveredEnd(frame, y);
            for (; x < end; ++x, dst += 3) {
                const uint8_t index = *src++;
                const Rgb c = int(index) == on.key ? fill : colours.of[index];
                dst[0] = c.r;
                dst[1] = c.g;
                dst[2] = c.b;
            }
        }
        fillTo(width);
    }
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

// The stored frame picture: 24 bits, or with `key` (a colour no shown pixel
// has) the see-through pixels at alpha 0, keeping that colour.
QImage toQImageLocal(const RgbImage& picture, std::optional<Rgb> key)
{
    QImage image(picture.width, picture.height, key ? QImage::Format_ARGB32 : QImage::Format_RGB888);
    if (image.isNull())
        throw std::bad_alloc();
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* src = &picture.pixels[3 * size_t(y) * size_t(picture.width)];
        if (!key) {
            std::memcpy(image.scanLine(y), src, 3 * size_t(picture.width));
            continue;
        }
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < picture.width; ++x, src += 3) {
            const bool clear = src[0] == key->r && src[1] == key->g && src[2] == key->b;
            line[x] = qRgba(src[0], src[1], src[2], clear ? 0 : 255);
        }
    }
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
// With `taking`, the frame's indexes move into the record instead of being
// copied.
std::shared_ptr<ReadFrameSource> readSourceOf(const gif::GifFrame& frame, gif::GifFrame* taking,
                                              const gif::ColorTable& table,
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
    if (taking) {
        // The file's compressed data is a tenth of the indexes or less: a
        // frame that has it keeps that alone and is decoded again when saved.
        std::vector<uint8_t> indices = std::move(taking->indices);
        auto stored = std::make_shared<gif::GifFrame>(frame);
        if (!frame.dataAsRead || frame.dataAsRead->size() >= indices.size())
            stored->indices = std::move(indices);
        source->frame = std::move(stored);
    } else {
        source->frame = std::make_shared<const gif::GifFrame>(frame);
    }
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
    // Both compositors show the same pixels after every frame (that is what
    // each frame is checked for). A frame that covers the whole screen is
    // not drawn on them until a later frame needs them: they show its
    // picture, `pending`, then.
    void catchUp()
    {
        if (pending.isNull())
            return;
        original.setOpaqueScreen(pending.constBits(), size_t(pending.bytesPerLine()), pendingDisposal[0]);
        converted.advanceWithoutPixels(gif::RgbFrame{&work, 0, 0, std::nullopt, nullptr, pendingDisposal[1],
                                                     std::nullopt});
        convertedPixelsBorrowed = true;
        pending = QImage();
    }
    // While the frames dispose alike in both, `converted` would draw what
    // `original` draws: it keeps only how its frames are disposed of and
    // takes the pixels of `original` when it must draw on its own.
    void ownConvertedPixels()
    {
        if (!convertedPixelsBorrowed)
            return;
        converted.takePixels(original);
        convertedPixelsBorrowed = false;
    }
    bool convertedPixelsBorrowed = true; // both start empty

    int width;
    int height;
    int bits = 8;
    Rgb defaultFill{255, 255, 255};
    gif::RgbFrameCompositor original;
    gif::RgbFrameCompositor converted;
    gif::RgbFrameCompositor trial;
    QImage pending;
    uint8_t pendingDisposal[2] = {}; // as in the file, as stored
    RgbImage work;
    ColourSet used;
    // One shared copy of the global table for every frame's read record.
    std::shared_ptr<const gif::ColorTable> sharedGlobal;
    // The file, when its frames start the document (so that frame numbers
    // are strip indexes).
    std::shared_ptr<ReadFileRecord> file;
    // What the document's frames hold, counted on as frames are added, and
    // the size and count the budget is checked for.
    uint64_t storedBytes = 0;
    uint64_t frameWidth = 0, frameHeight = 0;
    size_t expectedFrames = 0;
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
    // Frames are stored compressed: what they need shows only as they are
    // added (see addAppended). Here only the full pictures that one frame
    // is made from must fit beside the document.
    if (!fitsMemoryBudget(document, 0, frameWidth, frameHeight, options.memoryBudget)) {
        m_result.error = QCoreApplication::translate("AppendGifAsFrames",
                                                   "%1 frames of %2 x %3 pixels need more memory than an animation "
                                                   "may use (%4 MB).")
                           .arg(expectedFrames)
                           .arg(frameWidth)
                           .arg(frameHeight)
                           .arg(options.memoryBudget >> 20);
        return false;
    }

    // Default fill: the background colour, or without a global table the
    // bottom-left pixel of the first image.
    m_state = std::make_unique<State>(width, height);
    m_state->storedBytes = documentMemoryCost(document);
    m_state->frameWidth = frameWidth;
    m_state->frameHeight = frameHeight;
    m_state->expectedFrames = std::max<size_t>(expectedFrames, 1);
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
    if (m_result.firstIndex == 0) {
        auto file = std::make_shared<ReadFileRecord>();
        file->header.version = gif.version;
        file->header.screenWidth = gif.screenWidth;
        file->header.screenHeight = gif.screenHeight;
        file->header.globalColorTable = gif.globalColorTable;
        file->header.backgroundIndex = gif.backgroundIndex;
        file->header.aspectRatio = gif.aspectRatio;
        file->fileBytes = options.fileBytes;
        m_state->file = std::move(file);
    }
    return true;
}

void GifFrameAppender::append(const gif::GifModel& gif, const gif::GifFrame& frame)
{
    if (!m_state)
        throw ProgrammingError("GifFrameAppender::append before begin");
    if (!m_result.error.isEmpty())
        return; // refused: nothing more is added
    State& st = *m_state;
    RgbImage& work = st.work;
    ColourSet& used = st.used;
    gif::RgbFrameCompositor& converted = st.converted;
    gif::RgbFrameCompositor& trial = st.trial;
    const int width = st.width, height = st.height;
    const int bits = st.bits;
    const Rgb defaultFill = st.defaultFill;
    const IndexColours colours(gif.colorTableFor(frame));
    const FrameOnScreen on(frame, width, height);
    const uint8_t fileDisposal = frame.control ? frame.control->disposal : 0;

    // The direct form: the sub-image on a canvas of one colour, `key` where
    // the frame leaves holes; only then must that colour be one it does not draw.
    const Rgb fill = frame.control ? colours.of[frame.control->transparentIndex] : defaultFill;
    const bool hasHoles = leavesHoles(frame, on, width, height);
    used.clear();
    if (hasHoles)
        addDrawnColours(frame, on, colours, used);
    const Rgb key = hasHoles ? used.unusedColour(fill) : fill;

    FrameParams p;
    p.FileName = m_options.fileName;
    p.Width = p.GIF_WinWidth = width;
    p.Height = p.GIF_WinHeight = height;
    p.BitsPerSample = bits;
    p.SamplesPerPixel = 1 << bits;
    p.GIF_Ratio = gif.aspectRatio;
    // The file's background (or the editor's fill for a drop), never the
    // colour under this frame's holes: a save writes it back to the header.
    p.GIF_Background = toTriple(defaultFill);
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

    // A frame without holes covers the screen with exactly the pixels a
    // viewer shows, whatever lay under it: it goes straight into its picture.
    // Restore-previous would need the screen saved before it, so such a frame
    // is drawn on the compositors like any other.
    if (!hasHoles && fileDisposal != 3 && p.GIF_Action != 3) {
        QImage picture(width, height, QImage::Format_RGB888);
        if (picture.isNull())
            throw std::bad_alloc();
        paintFrame(frame, on, colours, key, width, height, [&](int y) { return picture.scanLine(y); });
        st.pending = picture;
        st.pendingDisposal[0] = fileDisposal;
        st.pendingDisposal[1] = uint8_t(p.GIF_Action);
        addAppended(gif, frame, picture, p, true, hasHoles, key);
        return;
    }
    st.catchUp();
    paintFrame(frame, on, colours, key, width, height,
               [&](int y) { return &work.pixels[3 * size_t(y) * size_t(width)]; });

    // What a viewer shows for this frame: the sub-image's drawn pixels
    // (every pixel of `work` inside it but the key) over the screen.
    const bool disposedAlike = converted.disposesLike(st.original);
    if (!disposedAlike)
        st.ownConvertedPixels(); // before `original` moves on
    gif::RgbFrame originalFrame{&work, 0, 0, hasHoles ? std::optional<Rgb>(key) : std::nullopt, nullptr,
                                fileDisposal, gif::RgbRect{frame.left, frame.top, frame.width, frame.height}};
    const gif::RgbaImage& shown = st.original.advance(originalFrame);

    // Check the direct form against the viewer's picture; where it differs,
    // store the shown picture itself.
    gif::RgbFrame stored{&work, 0, 0, hasHoles ? std::optional<Rgb>(key) : std::nullopt, nullptr,
                         p.GIF_Action, std::nullopt};
    auto rendersAsShown = [&](const gif::RgbFrame& candidate) {
        trial = converted; // reuses trial's buffers
        return sameAsShown(trial.advance(candidate), shown);
    };
    // Drawn over the same screen, the direct form draws exactly the frame's
    // pixels; only a difference in how the frame before was disposed of
    // needs the check.
    const bool direct = !hasHoles || disposedAlike || rendersAsShown(stored);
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
    if (st.convertedPixelsBorrowed)
        converted.advanceWithoutPixels(stored); // disposed alike, drawn alike: `original` shows it
    else
        converted.advance(stored);

    const std::optional<Rgb> stillKey = p.GIF_FlagTranspColor
        ? std::optional<Rgb>(Rgb{p.GIF_TranspColor.red, p.GIF_TranspColor.green, p.GIF_TranspColor.blue})
        : std::nullopt;
    addAppended(gif, frame, toQImageLocal(work, stillKey), p, direct, hasHoles, key);
}

void GifFrameAppender::addAppended(const gif::GifModel& gif, const gif::GifFrame& frame, const QImage& picture,
                                   const FrameParams& p, bool direct, bool hasHoles, gif::Rgb key)
{
    const int index = m_document.appendFrame(picture, p);
    m_state->storedBytes += m_document.storedPicture(index).storedBytes();
    if (!storedFramesFit(m_state->storedBytes, m_state->frameWidth, m_state->frameHeight, m_options.memoryBudget)) {
        // The frames so far tell what the whole file would need.
        const uint64_t perFrame = m_state->storedBytes / uint64_t(m_result.framesAdded + 1);
        const uint64_t needed = perFrame * std::max<uint64_t>(m_state->expectedFrames, m_result.framesAdded + 1);
        m_result.error = QCoreApplication::translate("AppendGifAsFrames",
                                                   "%1 frames of %2 x %3 pixels need about %4 MB, more memory than "
                                                   "an animation may use (%5 MB).")
                           .arg(m_state->expectedFrames)
                           .arg(m_state->frameWidth)
                           .arg(m_state->frameHeight)
                           .arg(needed >> 20)
                           .arg(m_options.memoryBudget >> 20);
        // Nothing of the file stays.
        QList<int> added;
        for (int i = m_result.firstIndex; i <= index; ++i)
            added.append(i);
        m_document.deleteFrames(added);
        m_result.framesAdded = 0;
        return;
    }
    if (direct) {
        std::shared_ptr<const gif::ColorTable> sharedLocal;
        const bool global = frame.localColorTable.empty();
        gif::GifFrame* taking = m_taking == &frame ? m_taking : nullptr;
        if (auto source = readSourceOf(frame, taking, gif.colorTableFor(frame),
                                       global ? m_state->sharedGlobal : sharedLocal, hasHoles, key, p)) {
            source->pictureKey = m_document.storedPicture(index).key();
            if (m_state->file) {
                source->file = m_state->file;
                source->frameNumber = m_result.framesAdded;
                source->disposal = p.GIF_Action;
            }
            m_document.setReadSource(index, std::move(source));
        }
    }
    // The first frame of the file becomes the current one; later frames
    // leave it there, so that what is shown does not run along the load.
    if (m_result.framesAdded == 0)
        m_document.setCurrentIndex(index);
    ++m_result.framesAdded;
    if (m_state->file) {
        m_state->file->frameCount = m_result.framesAdded;
        if (m_result.framesAdded == 1)
            m_state->file->background = p.GIF_Background; // the writer's background
    }
}

void GifFrameAppender::appendTaking(const gif::GifModel& gif, gif::GifFrame& frame)
{
    m_taking = &frame;
    struct Reset {
        gif::GifFrame*& slot;
        ~Reset() { slot = nullptr; }
    } reset{m_taking};
    append(gif, frame);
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
        if (!appender.result().error.isEmpty())
            return appender.result();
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
