// Renders a GifModel frame by frame the way web browsers show it: disposal,
// transparency and the logical screen. Players and tests use it as the
// reference picture of a GIF.
#pragma once

#include "output/gif/GifModel.h"
#include "output/gif/PixelBuffers.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace tessaly::gif {

struct GifCompositeOptions {
    // false (browser): the screen starts see-through (alpha 0), and restore
    // to background clears to see-through. true (player): both use an opaque
    // background colour instead.
    bool opaque = false;
    // Colour for the opaque mode; default the global table's background
    // entry, or black without a global table.
    std::optional<Rgb> background;
};

class GifCompositor {
public:
    explicit GifCompositor(const GifModel& model, GifCompositeOptions options = {});

    size_t frameCount() const { return model_.frames.size(); }
    // Index of the frame that `canvas()` shows, or -1 before the first.
    ptrdiff_t current() const { return current_; }
    // Draws the next frame after disposing of the previous one. False when
    // every frame has been drawn (the canvas then stays as it was).
    bool renderNext();
    // Back to the screen before frame 0.
    void reset();
    // The screen after the current frame; pixels that no frame covers, that
    // are transparent, or that a disposal cleared are (0, 0, 0, 0) in
    // browser mode.
    const RgbaImage& canvas() const { return canvas_; }

private:
    struct Rect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    Rect clipped(const GifFrame& f) const;
    void fill(const Rect& r, uint32_t pixel);
    void draw(const GifFrame& f, const Rect& r);

    const GifModel& model_;
    GifCompositeOptions options_;
    uint32_t backdrop_ = 0; // packed r, g, b, a as stored in memory
    RgbaImage canvas_;
    ptrdiff_t current_ = -1;
    // The previous frame's disposal, rectangle and saved pixels.
    uint8_t pendingDisposal_ = DisposalUnspecified;
    Rect pendingRect_;
    std::vector<uint8_t> saved_;
};

// Every frame's composited picture, in order.
std::vector<RgbaImage> compositeAll(const GifModel& model, GifCompositeOptions options = {});

} // namespace tessaly::gif
