// GifPlayerView: decoding, on-demand compositing and timing.
#include "output/ui/GifPlayerView.h"

#include "output/gif/GifCompositor.h"
#include "output/gif/GifReader.h"

#include <QPainter>

namespace tessaly {

namespace {

// Browsers run frames with delay 0 or 1 at about 10 hundredths.
int displayInterval(const gif::GifFrame& frame)
{
    const int delay = frame.control ? frame.control->delay : 0;
    // Turns hundredths of a second into milliseconds: delay 5 gives 50, delay 1 or a frame without
    // control data gives 100.
    return (delay <= 1 ? 10 : delay) * 10;
}

QImage toImage(const gif::RgbaImage& screen)
{
    QImage image(screen.width, screen.height, QImage::Format_ARGB32);
    for (int y = 0; y < screen.height; ++y) {
        const uint8_t* src = &screen.pixels[4 * size_t(y) * size_t(screen.width)];
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < screen.width; ++x, src += 4)
            dst[x] = qRgba(src[0], src[1], src[2], src[3]);
    }
    return image;
}

} // namespace

GifPlayerView::GifPlayerView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RxGIFAnimator1"));
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &GifPlayerView::advance);
}

GifPlayerView::~GifPlayerView() = default;

bool GifPlayerView::load(const std::vector<uint8_t>& bytes)
{
    // Cleared before reading, so a failed read leaves the view empty instead of showing the old
    // animation.
    clear();
    gif::GifReadResult read = gif::GifReader().loadFromBuffer(bytes);
    if (read.error)
        return false;
    return load(std::move(read.model));
}

bool GifPlayerView::load(gif::GifModel model)
{
    clear();
    if (model.frames.empty())
        return false;
    m_model = std::move(model);
    // Built from m_model, so the model has to be moved into place first.
    m_compositor = std::make_unique<gif::GifCompositor>(m_model);
    setFixedSize(m_model.screenWidth, m_model.screenHeight);
    goToFrame(0);
    return true;
}

void GifPlayerView::clear()
{
    m_timer.stop();
    m_compositor.reset();
    m_model = gif::GifModel{};
    m_picture = QImage();
    m_index = -1;
    update();
}

int GifPlayerView::frameCount() const
{
    return int(m_model.frames.size());
}

void GifPlayerView::renderUpTo(int index)
{
    // Backwards means starting again from the empty screen.
    if (index < m_compositor->current())
        m_compositor->reset();
    // Goes through the frames in between one by one, because each picture builds on what the
    // earlier ones left.
    while (m_compositor->current() < index && m_compositor->renderNext()) {
    }
    m_picture = toImage(m_compositor->canvas());
}

void GifPlayerView::goToFrame(int index)
{
    // An index outside the animation is ignored and emits nothing, so callers may pass
    // currentFrame() - 1 or + 1 unchecked.
    if (!m_compositor || index < 0 || index >= frameCount())
        return;
    renderUpTo(index);
    m_index = index;
    update();
    emit frameChanged(index);
    // Restarting gives a frame reached during playback its full delay; a stopped player stays
    // stopped.
    if (m_timer.isActive())
        m_timer.start(displayInterval(m_model.frames[size_t(index)]));
}

void GifPlayerView::play()
{
    if (frameCount() < 2)
        return;
    m_timer.start(displayInterval(m_model.frames[size_t(std::max(m_index, 0))]));
}

void GifPlayerView::stop()
{
    m_timer.stop();
}

void GifPlayerView::advance()
{
    // Playback loops: with 4 frames, index 3 is followed by 0.
    const int next = m_index + 1 < frameCount() ? m_index + 1 : 0;
    // The single-shot timer is inactive once it has fired, and goToFrame() only restarts an active
    // one. Without this start, playback would end after one step. goToFrame() then starts it
    // again, so the delay counts from after the rendering.
    m_timer.start(displayInterval(m_model.frames[size_t(next)]));
    goToFrame(next);
}

QSize GifPlayerView::sizeHint() const
{
    // 64 by 64 stands in while no picture is loaded.
    return m_picture.isNull() ? QSize(64, 64) : m_picture.size();
}

void GifPlayerView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A checker shows where the animation is see-through.
    const int cell = 8;
    for (int y = 0; y < height(); y += cell)
        for (int x = 0; x < width(); x += cell)
            painter.fillRect(x, y, cell, cell, ((x / cell + y / cell) & 1) ? QColor(204, 204, 204) : Qt::white);
    if (!m_picture.isNull())
        painter.drawImage(0, 0, m_picture);
}

} // namespace tessaly
