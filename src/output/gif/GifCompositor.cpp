// Frame-by-frame composition of a GIF with disposal and transparency.
#include "output/gif/GifCompositor.h"

#include <algorithm>
#include <cstring>

namespace tessaly::gif {

namespace {

// Copying bytes rather than shifting keeps the order r, g, b, a in memory on any byte order, so a
// packed pixel can be copied straight into the canvas.
uint32_t packPixel(Rgb c, uint8_t a)
{
    const uint8_t bytes[4] = {c.r, c.g, c.b, a};
    uint32_t v;
    std::memcpy(&v, bytes, 4);
    return v;
}

} // namespace

GifCompositor::GifCompositor(const GifModel& model, GifCompositeOptions options) : model_(model), options_(options)
{
    // The backdrop must be settled before reset(), which fills the canvas with it. In browser mode
    // it stays 0, a fully clear pixel.
    if (options_.opaque) {
        Rgb bg{0, 0, 0};
        if (options_.background)
            bg = *options_.background;
        else if (model_.backgroundIndex < model_.globalColorTable.size())
            bg = model_.globalColorTable[model_.backgroundIndex];
        backdrop_ = packPixel(bg, 255);
    }
    reset();
}

// Clearing the pending disposal along with the canvas keeps the next renderNext() from disposing
// of a frame that is no longer on the screen.
void GifCompositor::reset()
{
    canvas_ = RgbaImage(model_.screenWidth, model_.screenHeight);
    fill(Rect{0, 0, canvas_.width, canvas_.height}, backdrop_);
    current_ = -1;
    pendingDisposal_ = DisposalUnspecified;
    pendingRect_ = {};
    saved_.clear();
}

// Cuts the frame to the screen. On a screen 100 wide, a frame at left 90 with width 20 gives x 90
// and w 10; one at left 120 gives x 100 and w 0. A frame whose index count does not match its size
// gets an empty rectangle, so draw() never reads past its indices.
GifCompositor::Rect GifCompositor::clipped(const GifFrame& f) const
{
    Rect r;
    r.x = std::min<int>(f.left, canvas_.width);
    r.y = std::min<int>(f.top, canvas_.height);
    r.w = std::min<int>(f.left + f.width, canvas_.width) - r.x;
    r.h = std::min<int>(f.top + f.height, canvas_.height) - r.y;
    if (r.w <= 0 || r.h <= 0 || f.indices.size() != size_t(f.width) * f.height)
        r.w = r.h = 0;
    return r;
}

// Overwrites all four bytes without blending, so a backdrop of 0 really clears alpha.
void GifCompositor::fill(const Rect& r, uint32_t pixel)
{
    for (int y = r.y; y < r.y + r.h; ++y) {
        uint8_t* row = canvas_.pixels.data() + (size_t(y) * size_t(canvas_.width) + size_t(r.x)) * 4;
        for (int x = 0; x < r.w; ++x)
            std::memcpy(row + 4 * x, &pixel, 4);
    }
}

void GifCompositor::draw(const GifFrame& f, const Rect& r)
{
    // One colour look-up table per frame; indexes beyond the table show
    // black, as the reader would have padded them.
    uint32_t lut[256];
    const ColorTable& table = model_.colorTableFor(f);
    // Filling all 256 slots lets any index byte be looked up without a range check in the pixel
    // loops.
    for (size_t i = 0; i < 256; ++i)
        lut[i] = packPixel(i < table.size() ? table[i] : Rgb{0, 0, 0}, 255);
    const int transparent = f.hasTransparency() ? f.control->transparentIndex : -1;

    for (int y = 0; y < r.h; ++y) {
        // Source rows advance by the full frame width, not the clipped one. Clipping cuts only the
        // right and bottom, as left and top are unsigned, so reading starts at the frame's first
        // pixel.
        const uint8_t* src = f.indices.data() + size_t(y) * f.width;
        uint8_t* dst = canvas_.pixels.data() + (size_t(r.y + y) * size_t(canvas_.width) + size_t(r.x)) * 4;
        if (transparent < 0) {
            for (int x = 0; x < r.w; ++x)
                std::memcpy(dst + 4 * x, &lut[src[x]], 4);
        } else {
            for (int x = 0; x < r.w; ++x)
                if (src[x] != transparent)
                    std::memcpy(dst + 4 * x, &lut[src[x]], 4);
        }
    }
}

bool GifCompositor::renderNext()
{
    if (current_ + 1 >= ptrdiff_t(model_.frames.size()))
        return false;

    // Dispose of the previous frame.
    const Rect& p = pendingRect_;
    // Disposal is delayed until the next frame is asked for, so canvas() can show the current one.
    // It must finish before pendingRect_ is overwritten below, because p refers to that field.
    // Other disposal values leave the pixels in place.
    if (pendingDisposal_ == DisposalBackground) {
        fill(p, backdrop_);
    } else if (pendingDisposal_ == DisposalPrevious && saved_.size() == size_t(p.w) * size_t(p.h) * 4) {
        for (int y = 0; y < p.h; ++y)
            std::memcpy(canvas_.pixels.data() + (size_t(p.y + y) * size_t(canvas_.width) + size_t(p.x)) * 4,
                saved_.data() + size_t(y) * size_t(p.w) * 4, size_t(p.w) * 4);
    }

    ++current_;
    const GifFrame& f = model_.frames[size_t(current_)];
    const Rect r = clipped(f);
    pendingDisposal_ = f.control ? f.control->disposal : uint8_t(DisposalUnspecified);
    pendingRect_ = r;
    // The copy is taken after the previous frame's disposal and before this frame is drawn; at any
    // other point the restore would bring back the wrong picture. Only the clipped rectangle is
    // kept, row after row without gaps.
    if (pendingDisposal_ == DisposalPrevious) {
        // Restore-previous on the first frame returns to the empty screen,
        // which is what browsers show.
        saved_.resize(size_t(r.w) * size_t(r.h) * 4);
        for (int y = 0; y < r.h; ++y)
            std::memcpy(saved_.data() + size_t(y) * size_t(r.w) * 4,
                canvas_.pixels.data() + (size_t(r.y + y) * size_t(canvas_.width) + size_t(r.x)) * 4,
                size_t(r.w) * 4);
    }
    draw(f, r);
    return true;
}

std::vector<RgbaImage> compositeAll(const GifModel& model, GifCompositeOptions options)
{
    std::vector<RgbaImage> out;
    out.reserve(model.frames.size());
    GifCompositor c(model, options);
    // Each picture is a full copy of the canvas, so memory grows with the frame count: 100 frames
    // of 500 x 500 take 100,000,000 bytes.
    while (c.renderNext())
        out.push_back(c.canvas());
    return out;
}

} // namespace tessaly::gif
