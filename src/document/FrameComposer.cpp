// Composition of the document's frames in play order, kept between requests.
#include "document/FrameComposer.h"

#include "document/DrawnBox.h"

#include "document/AnimationDocument.h"
#include "document/ProgrammingError.h"
#include "document/SeeThrough.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace tessaly {

// Replays the document's frames in order through a compositor and turns the screens it passes into
// full pictures, backdrops and thumbnails. A request goes to walkTo, which picks the nearest kept
// state at or before the wanted frame, and then drawNext advances it, filling the frame's record
// and storing checkpoints on the way. The document's signals, connected here, lead to
// invalidateFrom, which drops kept states that include a changed frame. States are tied to one
// screen size, so ensureScreen has to run before a kept one is reused.
FrameComposer::FrameComposer(const AnimationDocument& document, QObject* parent)
    : QObject(parent)
    , m_document(document)
{
    m_records.resize(size_t(document.frameCount()));
    connect(&document, &AnimationDocument::cleared, this, [this] {
        m_records.clear();
        invalidateFrom(0);
    });
    connect(&document, &AnimationDocument::frameInserted, this, [this](int i) {
        if (i >= 0 && size_t(i) <= m_records.size())
            m_records.insert(m_records.begin() + i, FrameRecord{});
        invalidateFrom(i);
    });
    connect(&document, &AnimationDocument::frameRemoved, this, [this](int i) {
        if (i >= 0 && size_t(i) < m_records.size())
            m_records.erase(m_records.begin() + i);
        invalidateFrom(i);
    });
    // The records need no reordering, because those from the lower index on are reset anyway: a
    // move from 5 to 2 leaves just frames 0 and 1 as they were.
    connect(&document, &AnimationDocument::frameMoved, this,
            [this](int from, int to) { invalidateFrom(std::min(from, to)); });
    connect(&document, &AnimationDocument::framePictureChanged, this, [this](int i) { invalidateFrom(i); });
    connect(&document, &AnimationDocument::frameParamsChanged, this, [this](int i) {
        // A delay or a comment changes nothing on screen; only a frame that
        // was drawn with other values needs drawing again.
        if (i >= 0 && size_t(i) < m_records.size() && m_records[size_t(i)].drawn
            && !(m_records[size_t(i)].look == lookOf(i)))
            invalidateFrom(i);
    });
}

FrameComposer::~FrameComposer() = default;

FrameComposer::Look FrameComposer::lookOf(int index) const
{
    const FrameParams& p = m_document.params(index);
    Look look;
    look.disposal = p.GIF_Action <= 3 ? p.GIF_Action : 0;
    return look;
}

void FrameComposer::invalidateFrom(int first)
{
    first = std::max(first, 0);
    // The records follow the strip even while a frame is half inserted.
    m_records.resize(size_t(m_document.frameCount()));
    for (size_t i = size_t(first); i < m_records.size(); ++i)
        m_records[i] = FrameRecord{};
    // A state before frame k depends on frames 0..k-1 only.
    m_checkpoints.erase(m_checkpoints.upper_bound(first), m_checkpoints.end());
    if (m_walkerNext > first)
        m_walker.reset();
    if (m_backdropIndex > first) {
        m_backdropIndex = -1;
        m_backdrop = QImage();
    }
    // A picture of another size may change the screen of every frame; the
    // frames before `first` were drawn on the old one, whatever state is
    // left to compare it with.
    const std::optional<QSize> before = m_screen;
    m_screen.reset();
    ensureScreen();
    if (before && *before != *m_screen) {
        invalidateAll();
        first = 0;
    }
    emit invalidated(first);
}

// Leaves m_screen alone and emits nothing: ensureScreen calls this just after setting the new
// size, and telling listeners is left to invalidateFrom.
void FrameComposer::invalidateAll()
{
    for (FrameRecord& record : m_records)
        record = FrameRecord{};
    m_checkpoints.clear();
    m_walker.reset();
    m_walkerNext = 0;
    m_backdropIndex = -1;
    m_backdrop = QImage();
}

void FrameComposer::ensureScreen()
{
    if (m_screen)
        return;
    QSize size(0, 0);
    for (int i = 0; i < m_document.frameCount(); ++i)
        size = size.expandedTo(m_document.pictureSize(i));
    m_screen = size;
    if (m_walker && (m_walker->screen().width != size.width() || m_walker->screen().height != size.height()))
        invalidateAll();
    else if (!m_checkpoints.empty()) {
        const gif::RgbaImage& kept = m_checkpoints.begin()->second.screen();
        if (kept.width != size.width() || kept.height != size.height())
            invalidateAll();
    }
}

QSize FrameComposer::screenSize()
{
    ensureScreen();
    return *m_screen;
}

// Walker, checkpoints and looks survive, as the composed screen does not depend on the thumbnail
// size. The lower limit of 1 keeps scaling from being asked for an empty picture.
void FrameComposer::setThumbnailSide(int side)
{
    side = std::max(1, side);
    if (side == m_thumbnailSide)
        return;
    m_thumbnailSide = side;
    for (FrameRecord& record : m_records)
        record.thumbnail = QImage();
    emit invalidated(0);
}

// Divides the bytes of one 4-byte-per-pixel screen per frame by the budget, rounding up. 200
// frames of 1000x1000 make 800,000,000 bytes, which gives a checkpoint every 12 frames; 50 frames
// of 100x100 would give 1 and are raised to 8. m_screen must already be set.
int FrameComposer::checkpointSpacing() const
{
    const qint64 bytes = qint64(4) * m_screen->width() * m_screen->height();
    const qint64 total = bytes * m_document.frameCount();
    return int(std::max<qint64>(kMinCheckpointSpacing, (total + kCheckpointBudget - 1) / kCheckpointBudget));
}

void FrameComposer::walkTo(int next)
{
    ensureScreen();
    // upper_bound finds the first checkpoint past `next`, so the one before it, if there is one,
    // is the latest usable start.
    auto checkpoint = m_checkpoints.upper_bound(next);
    const bool haveCheckpoint = checkpoint != m_checkpoints.begin();
    if (haveCheckpoint)
        --checkpoint;
    const bool walkerUsable = m_walker && m_walkerNext <= next;
    // The walker cannot go backwards, and is also replaced when a checkpoint is further along.
    // With `next` 20 and checkpoints at 8 and 16, a walker at 10 jumps to 16, while one at 18
    // carries on. The checkpoint is copied and stays available.
    if (!walkerUsable || (haveCheckpoint && checkpoint->first > m_walkerNext)) {
        if (haveCheckpoint) {
            m_walker = checkpoint->second;
            m_walkerNext = checkpoint->first;
        } else {
            m_walker.emplace(m_screen->width(), m_screen->height());
            m_walkerNext = 0;
        }
    }
    while (m_walkerNext < next)
        drawNext();
}

void toCompositorFrame(const QImage& picture, uint8_t disposal, gif::RgbImage& work, std::vector<uint8_t>& mask,
                       gif::RgbFrame& frame)
{
    // Every pixel is written below, so a buffer of the size is reused as it
    // is: a player drawing frame after frame allocates once.
    work.width = picture.width();
    work.height = picture.height();
    work.pixels.resize(size_t(work.width) * size_t(work.height) * 3);
    frame = gif::RgbFrame{};
    frame.picture = &work;
    frame.disposal = disposal <= 3 ? disposal : 0;
    if (!picture.hasAlphaChannel()) {
        const QImage rgb = picture.format() == QImage::Format_RGB888 ? picture
                                                                     : picture.convertToFormat(QImage::Format_RGB888);
        const size_t row = 3 * size_t(picture.width());
        for (int y = 0; y < rgb.height(); ++y)
            std::memcpy(&work.pixels[row * size_t(y)], rgb.constScanLine(y), row);
        return;
    }
    // See-through pixels are not drawn, exactly as the writer leaves them out.
    const QImage argb = picture.format() == QImage::Format_ARGB32 ? picture
                                                                  : picture.convertToFormat(QImage::Format_ARGB32);
    const int w = argb.width(), h = argb.height();

    // A frame left in place changes only the box of its drawn pixels: only
    // that box is converted and drawn (a recording's frames are mostly
    // see-through). A disposal clears or restores the whole picture's area,
    // so such frames keep it.
    QRect box(0, 0, w, h);
    if (frame.disposal != 2 && frame.disposal != 3) {
        const uchar* bits = argb.constBits();
        const qsizetype stride = argb.bytesPerLine();
        box = drawnBox(
            w, h, [&](int y) { return reinterpret_cast<const QRgb*>(bits + stride * y); },
            [](const QRgb* line, int x) { return qAlpha(line[x]) >= kSeeThroughAlpha; });
        if (box.isEmpty())
            box = QRect(0, 0, 1, 1); // nothing drawn: one pixel, masked out below
    }
    const int x0 = box.left(), y0 = box.top();
    const int bw = box.width(), bh = box.height();
    work.width = bw;
    work.height = bh;
    work.pixels.resize(size_t(bw) * size_t(bh) * 3);
    frame.left = x0;
    frame.top = y0;
    mask.assign(size_t(bw) * size_t(bh), 1);
    for (int y = 0; y < bh; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y0 + y)) + x0;
        uint8_t* rgb = &work.pixels[size_t(y) * size_t(bw) * 3];
        uint8_t* drawn = &mask[size_t(y) * size_t(bw)];
        for (int x = 0; x < bw; ++x, rgb += 3) {
            const QRgb v = line[x];
            rgb[0] = uint8_t(qRed(v));
            rgb[1] = uint8_t(qGreen(v));
            rgb[2] = uint8_t(qBlue(v));
            if (qAlpha(v) < kSeeThroughAlpha)
                drawn[x] = 0;
        }
    }
    frame.drawMask = &mask;
}

QImage screenPicture(const gif::RgbaImage& screen)
{
    QImage image(screen.width, screen.height, QImage::Format_RGBA8888);
    const size_t row = 4 * size_t(screen.width);
    for (int y = 0; y < screen.height; ++y)
        std::memcpy(image.scanLine(y), &screen.pixels[row * size_t(y)], row);
    return image.convertToFormat(QImage::Format_ARGB32);
}

void FrameComposer::prepareFrame(int index, gif::RgbFrame& frame)
{
    // The walk passes every frame once: it leaves the cache to what is shown.
    toCompositorFrame(m_document.storedPicture(index).imageOnce(), lookOf(index).disposal, m_work, m_mask, frame);
}

void FrameComposer::drawNext()
{
    const int index = m_walkerNext;
    if (index < 0 || index >= m_document.frameCount())
        throw ProgrammingError("FrameComposer: no frame " + std::to_string(index) + " to draw");
    gif::RgbFrame frame;
    prepareFrame(index, frame);
    const gif::RgbaImage& screen = m_walker->advance(frame);
    ++m_framesDrawn;
    FrameRecord& record = m_records[size_t(index)];
    record.drawn = true;
    record.look = lookOf(index);
    if (record.thumbnail.isNull()) {
        // Sampled from the screen in place; only the small picture is
        // converted (nearest sampling picks the same pixels in any format).
        const QImage view(screen.pixels.data(), screen.width, screen.height, 4 * qsizetype(screen.width),
                          QImage::Format_RGBA8888);
        record.thumbnail = scaledThumbnail(view).convertToFormat(QImage::Format_ARGB32);
    }
    ++m_walkerNext;
    if (m_walkerNext < m_document.frameCount() && m_walkerNext % checkpointSpacing() == 0)
        m_checkpoints.insert_or_assign(m_walkerNext, *m_walker);
}

// Fast scaling picks existing pixels without blending, so see-through edges stay sharp. With a
// side of 120, a 240x120 screen becomes 120x60.
QImage FrameComposer::scaledThumbnail(const QImage& full) const
{
    if (full.width() <= m_thumbnailSide && full.height() <= m_thumbnailSide)
        return full;
    return full.scaled(m_thumbnailSide, m_thumbnailSide, Qt::KeepAspectRatio, Qt::FastTransformation);
}

namespace {

void checkIndex(int index, int count, const char* what)
{
    if (index < 0 || index >= count)
        throw ProgrammingError(std::string(what) + ": no frame " + std::to_string(index));
}

} // namespace

QImage FrameComposer::composed(int index)
{
    checkIndex(index, m_document.frameCount(), "FrameComposer::composed");
    ensureScreen();
    if (!(m_walker && m_walkerNext == index + 1)) {
        walkTo(index);
        drawNext();
    }
    return screenPicture(m_walker->screen());
}

QImage FrameComposer::backdrop(int index)
{
    checkIndex(index, m_document.frameCount(), "FrameComposer::backdrop");
    if (m_backdropIndex == index)
        return m_backdrop;
    walkTo(index);
    // The previous frame's disposal happens when the next frame is drawn, so
    // drawing nothing on a copy leaves exactly the screen frame `index` meets.
    gif::RgbFrameCompositor copy = *m_walker;
    m_backdrop = screenPicture(copy.advance(gif::RgbFrame{}));
    m_backdropIndex = index;
    return m_backdrop;
}

QImage FrameComposer::thumbnail(int index)
{
    checkIndex(index, m_document.frameCount(), "FrameComposer::thumbnail");
    // Must come before the lookup, because a changed screen size can make it discard the kept
    // thumbnails.
    ensureScreen();
    if (size_t(index) < m_records.size() && !m_records[size_t(index)].thumbnail.isNull())
        return m_records[size_t(index)].thumbnail;
    m_records.resize(size_t(m_document.frameCount()));
    // Frames passed on the way get their thumbnails too: asking for frame 40 with nothing kept
    // fills 0 to 40 in one pass.
    walkTo(index);
    drawNext();
    return m_records[size_t(index)].thumbnail;
}

} // namespace tessaly
