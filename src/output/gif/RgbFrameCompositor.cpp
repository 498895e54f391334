// Browser-style compositing of full-colour frames.
#include "output/gif/RgbFrameCompositor.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace tessaly::gif {

namespace {

// Keeps one RGBA screen and draws full-colour frames onto it in sequence. advance() is the main
// path: it disposes of the previous frame, saves the screen if the new frame asks for
// restore-previous, draws the clipped rows, then records the rectangle and disposal for the next
// call. That record, m_screen and m_saved are the state the other methods share.
// setOpaqueScreen(), advanceWithoutPixels() and takePixels() each set part of it without drawing a
// frame, so a caller using the last two must bring in the pixels before relying on the screen.
struct Clip {
    int x0, y0, x1, y1; // screen rectangle, x1/y1 exclusive
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

// Intersects picture, screen and optional area. With left -5, picture width 20 and screen width
// 10, x runs from 0 to min(10, 15) = 10; an area at 4 of width 3 narrows that to 4..7. Rectangles
// that do not meet give x0 >= x1 or y0 >= y1, so callers must test empty() before indexing.
Clip clipFrame(const RgbFrame& frame, int screenWidth, int screenHeight)
{
    if (!frame.picture)
        return {0, 0, 0, 0};
    Clip c{std::max(0, frame.left), std::max(0, frame.top), std::min(screenWidth, frame.left + frame.picture->width),
           std::min(screenHeight, frame.top + frame.picture->height)};
    if (frame.area) {
        const RgbRect& a = *frame.area;
        c = {std::max(c.x0, a.left), std::max(c.y0, a.top), std::min(c.x1, a.left + a.width),
             std::min(c.y1, a.top + a.height)};
    }
    return c;
}

// Disposal values 0, 1 and 4..7 all leave the screen as it is.
uint8_t effectiveDisposal(uint8_t disposal) { return disposal == 2 || disposal == 3 ? disposal : 0; }

} // namespace

RgbFrameCompositor::RgbFrameCompositor(int screenWidth, int screenHeight)
    : m_screen(std::max(0, screenWidth), std::max(0, screenHeight))
{
}

void RgbFrameCompositor::reset()
{
    // Zero bytes clear alpha as well as colour. m_saved may stay stale, since dispose() returns
    // before reading it while m_hasPrevious is false.
    std::fill(m_screen.pixels.begin(), m_screen.pixels.end(), uint8_t(0));
    m_hasPrevious = false;
}

void RgbFrameCompositor::setOpaqueScreen(const uint8_t* rgb, size_t stride, uint8_t disposal)
{
    if (effectiveDisposal(disposal) == 3)
        throw std::invalid_argument("RgbFrameCompositor::setOpaqueScreen: restore-previous needs the saved screen");
    const size_t width = size_t(m_screen.width);
    for (int y = 0; y < m_screen.height; ++y) {
        const uint8_t* src = rgb + size_t(y) * stride;
        uint8_t* dst = &m_screen.pixels[4 * size_t(y) * width];
        for (size_t x = 0; x < width; ++x, src += 3, dst += 4) {
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
            dst[3] = 255;
        }
    }
    m_hasPrevious = true;
    // The whole screen is the recorded rectangle, so disposal 2 clears all of it before the next
    // frame.
    m_prevX0 = 0;
    m_prevY0 = 0;
    m_prevX1 = m_screen.width;
    m_prevY1 = m_screen.height;
    m_prevDisposal = disposal;
}

bool RgbFrameCompositor::disposesLike(const RgbFrameCompositor& other) const
{
    const Clip mine{m_prevX0, m_prevY0, m_prevX1, m_prevY1};
    const Clip theirs{other.m_prevX0, other.m_prevY0, other.m_prevX1, other.m_prevY1};
    // A missing or empty previous rectangle counts as disposal 0, because dispose() would change
    // nothing there.
    const uint8_t a = m_hasPrevious && !mine.empty() ? effectiveDisposal(m_prevDisposal) : 0;
    const uint8_t b = other.m_hasPrevious && !theirs.empty() ? effectiveDisposal(other.m_prevDisposal) : 0;
    if (a != b)
        return false;
    if (a == 0)
        return true;
    // Restore-previous puts back what each saved, which may differ where the
    // last frame drew; only clearing the same rectangle is certain.
    return a == 2 && mine.x0 == theirs.x0 && mine.y0 == theirs.y0 && mine.x1 == theirs.x1 && mine.y1 == theirs.y1;
}

void RgbFrameCompositor::advanceWithoutPixels(const RgbFrame& frame)
{
    // Neither dispose() nor the copy into m_saved happens here. With disposal 3 the next dispose()
    // therefore depends on takePixels() having supplied the saved screen.
    const Clip c = clipFrame(frame, m_screen.width, m_screen.height);
    m_prevX0 = c.x0;
    m_prevY0 = c.y0;
    m_prevX1 = c.x1;
    m_prevY1 = c.y1;
    m_prevDisposal = frame.disposal;
    m_hasPrevious = true;
}

void RgbFrameCompositor::takePixels(const RgbFrameCompositor& other)
{
    // The recorded rectangle was clipped to this screen's size and later indexes the copied
    // pixels, so the sizes must agree.
    if (other.m_screen.width != m_screen.width || other.m_screen.height != m_screen.height)
        throw std::invalid_argument("RgbFrameCompositor::takePixels: screens of different sizes");
    m_screen.pixels = other.m_screen.pixels;
    m_saved = other.m_saved;
}

void RgbFrameCompositor::dispose()
{
    if (!m_hasPrevious)
        return;
    const Clip c{m_prevX0, m_prevY0, m_prevX1, m_prevY1};
    if (c.empty())
        return;
    if (m_prevDisposal == 2) {
        for (int y = c.y0; y < c.y1; ++y)
            std::memset(&m_screen.pixels[4 * (size_t(y) * size_t(m_screen.width) + size_t(c.x0))], 0,
                        4 * size_t(c.x1 - c.x0));
    } else if (m_prevDisposal == 3) {
        for (int y = c.y0; y < c.y1; ++y) {
            // One offset serves both buffers because m_saved is a copy of the whole screen. On a
            // screen 10 wide, x0 = 2 in row 1 gives 4 * (10 + 2) = 48.
            const size_t at = 4 * (size_t(y) * size_t(m_screen.width) + size_t(c.x0));
            std::memcpy(&m_screen.pixels[at], &m_saved.pixels[at], 4 * size_t(c.x1 - c.x0));
        }
    }
}

const RgbaImage& RgbFrameCompositor::advance(const RgbFrame& frame)
{
    dispose();
    // The copy has to come after dispose() and before drawing; earlier it would hold the old
    // frame, later the new one.
    if (frame.disposal == 3)
        m_saved = m_screen;
    const Clip c = clipFrame(frame, m_screen.width, m_screen.height);
    if (!c.empty()) {
        const RgbImage& picture = *frame.picture;
        const bool keyed = frame.key.has_value();
        const Rgb key = keyed ? *frame.key : Rgb{};
        // A mask whose size differs from the pixel count is ignored, which keeps the row pointer
        // below within the mask.
        const bool masked = frame.drawMask && frame.drawMask->size() == picture.pixels.size() / 3;
        for (int y = c.y0; y < c.y1; ++y) {
            // Index of the first visible pixel in the picture, shared by colours and mask. With
            // left -5, top 0 and width 20, row 2 starts at 2 * 20 + 5 = 45, which is byte 135 of
            // the colours.
            const size_t first = size_t(y - frame.top) * size_t(picture.width) + size_t(c.x0 - frame.left);
            const uint8_t* src = &picture.pixels[3 * first];
            const uint8_t* mask = masked ? frame.drawMask->data() + first : nullptr;
            uint8_t* dst = &m_screen.pixels[4 * (size_t(y) * size_t(m_screen.width) + size_t(c.x0))];
            if (!mask && !keyed) {
                for (int x = c.x0; x < c.x1; ++x, src += 3, dst += 4) {
                    dst[0] = src[0];
                    dst[1] = src[1];
                    dst[2] = src[2];
                    dst[3] = 255;
                }
                continue;
            }
            // One comparison a pixel for the key: the colour as a number.
            const uint32_t keyValue = uint32_t(key.r) | uint32_t(key.g) << 8 | uint32_t(key.b) << 16;
            for (int x = c.x0; x < c.x1; ++x, src += 3, dst += 4) {
                // The mask pointer moves on even for a skipped pixel, and continue still runs the
                // loop's increments, so mask, source and screen stay in step.
                if (mask && !*mask++)
                    continue;
                const uint32_t value = uint32_t(src[0]) | uint32_t(src[1]) << 8 | uint32_t(src[2]) << 16;
                // keyed is tested too, because without a key keyValue comes from a default Rgb
                // that a real pixel might equal.
                if (keyed && value == keyValue)
                    continue;
                dst[0] = src[0];
                dst[1] = src[1];
                dst[2] = src[2];
                dst[3] = 255;
            }
        }
    }
    // Recording comes last because dispose() above still needed the previous frame's rectangle.
    advanceWithoutPixels(frame);
    return m_screen;
}

} // namespace tessaly::gif
