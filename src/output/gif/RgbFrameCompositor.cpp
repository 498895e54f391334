// Browser-style compositing of full-colour frames.
#include "output/gif/RgbFrameCompositor.h"

#include <algorithm>
#include <cstring>

namespace tessaly::gif {

namespace {

// Draws a sequence of full-colour frames onto one RGBA screen that persists between calls. Each
// advance() first undoes the previous frame by its disposal, saves the screen if the new frame is
// to be restored later, copies the visible pixels, then remembers the clipped rectangle and
// disposal for the next call. Frames must therefore arrive in display order, with reset() before
// starting over.
struct Clip {
    int x0, y0, x1, y1; // screen rectangle, x1/y1 exclusive
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

Clip clipFrame(const RgbFrame& frame, int screenWidth, int screenHeight)
{
    if (!frame.picture)
        return {0, 0, 0, 0};
    return {std::max(0, frame.left), std::max(0, frame.top),
            std::min(screenWidth, frame.left + frame.picture->width),
            std::min(screenHeight, frame.top + frame.picture->height)};
}

} // namespace

RgbFrameCompositor::RgbFrameCompositor(int screenWidth, int screenHeight)
    : m_screen(std::max(0, screenWidth), std::max(0, screenHeight))
{
}

void RgbFrameCompositor::reset()
{
    std::fill(m_screen.pixels.begin(), m_screen.pixels.end(), uint8_t(0));
    m_hasPrevious = false;
}

void RgbFrameCompositor::dispose()
{
    if (!m_hasPrevious)
        return;
    const Clip c{m_prevX0, m_prevY0, m_prevX1, m_prevY1};
    if (c.empty())
        return;
    // Clears the whole clipped rectangle to transparent, including pixels the frame itself had
    // skipped.
    if (m_prevDisposal == 2) {
        for (int y = c.y0; y < c.y1; ++y)
            std::memset(&m_screen.pixels[4 * (size_t(y) * size_t(m_screen.width) + size_t(c.x0))], 0,
                        4 * size_t(c.x1 - c.x0));
    } else if (m_prevDisposal == 3) {
        for (int y = c.y0; y < c.y1; ++y) {
            const size_t at = 4 * (size_t(y) * size_t(m_screen.width) + size_t(c.x0));
            std::memcpy(&m_screen.pixels[at], &m_saved.pixels[at], 4 * size_t(c.x1 - c.x0));
        }
    }
}

const RgbaImage& RgbFrameCompositor::advance(const RgbFrame& frame)
{
    dispose();
    // Taken after the old disposal and before drawing, so it holds what the next dispose() has to
    // put back.
    if (frame.disposal == 3)
        m_saved = m_screen;
    const Clip c = clipFrame(frame, m_screen.width, m_screen.height);
    if (!c.empty()) {
        const RgbImage& picture = *frame.picture;
        const bool keyed = frame.key.has_value();
        const Rgb key = keyed ? *frame.key : Rgb{};
        // A mask whose length differs from the pixel count is ignored.
        const bool masked = frame.drawMask && frame.drawMask->size() == picture.pixels.size() / 3;
        for (int y = c.y0; y < c.y1; ++y) {
            // Index of the first visible pixel in the row: with left -2, top 0 and width 10, row 1
            // gives 1 * 10 + 2 = 12.
            const size_t first = size_t(y - frame.top) * size_t(picture.width) + size_t(c.x0 - frame.left);
            const uint8_t* src = &picture.pixels[3 * first];
            const uint8_t* mask = masked ? frame.drawMask->data() + first : nullptr;
            uint8_t* dst = &m_screen.pixels[4 * (size_t(y) * size_t(m_screen.width) + size_t(c.x0))];
            for (int x = c.x0; x < c.x1; ++x, src += 3, dst += 4) {
                if (mask && !*mask++)
                    continue;
                if (keyed && src[0] == key.r && src[1] == key.g && src[2] == key.b)
                    continue;
                dst[0] = src[0];
                dst[1] = src[1];
                dst[2] = src[2];
                dst[3] = 255;
            }
        }
    }
    // An empty rectangle is stored too; dispose() then leaves the screen alone.
    m_prevX0 = c.x0;
    m_prevY0 = c.y0;
    m_prevX1 = c.x1;
    m_prevY1 = c.y1;
    m_prevDisposal = frame.disposal;
    m_hasPrevious = true;
    return m_screen;
}

} // namespace tessaly::gif
