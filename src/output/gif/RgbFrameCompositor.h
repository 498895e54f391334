// Renders frames that are already full-colour pictures (the editor's frames,
// before any palette is chosen) the way a web browser shows a GIF: each frame
// is drawn over what the previous frame's disposal left, pixels of the frame's
// key colour are skipped, and areas nothing has covered are transparent.
#pragma once

#include "output/gif/PixelBuffers.h"

#include <optional>
#include <vector>

namespace tessaly::gif {

struct RgbRect {
    int left = 0, top = 0, width = 0, height = 0;
};

struct RgbFrame {
    const RgbImage* picture = nullptr; // drawn at (left, top), clipped to the screen
    int left = 0;
    int top = 0;
    std::optional<Rgb> key;            // pixels of this colour are not drawn
    // Optional, one byte per picture pixel: 0 = not drawn. Lets a palette
    // frame whose transparent entry shares its colour with a visible entry be
    // drawn exactly.
    const std::vector<uint8_t>* drawMask = nullptr;
    uint8_t disposal = 0;              // 0..3 as in GIF; other values act like 0
    // Optional: the screen rectangle the frame stands for (drawn within and
    // disposed of), when it is smaller than the picture's extent, as for a
    // sub-image placed on a full-screen picture of its own.
    std::optional<RgbRect> area;
};

// Steps through an animation one frame at a time, keeping only the screen and,
// for restore-to-previous, one saved copy.
class RgbFrameCompositor {
public:
    RgbFrameCompositor(int screenWidth, int screenHeight);

    // Applies the previous frame's disposal, draws `frame`, and returns the
    // screen as shown while `frame` is displayed.
    const RgbaImage& advance(const RgbFrame& frame);
    // Changes how the last frame drawn is disposed before the next one.
    void setPreviousDisposal(uint8_t disposal) { m_prevDisposal = disposal; }
    // Back to the empty screen before the first frame.
    void reset();
    // As after advance() with an opaque full-screen frame of these pixels
    // (`rgb`: rows of 3 bytes a pixel, `stride` bytes apart) and `disposal`,
    // for a caller that skipped the frames while nothing looked at the screen.
    // Such a frame does not save the screen, so restore-previous (3) is refused.
    void setOpaqueScreen(const uint8_t* rgb, size_t stride, uint8_t disposal);
    // Whether the next frame meets the same screen here as in `other`, given
    // that both show the same pixels now: true when both leave the last frame
    // or both clear the same rectangle (restore-previous counts as unlike).
    bool disposesLike(const RgbFrameCompositor& other) const;
    // As advance(frame) for how the next frame meets the screen, without
    // touching a pixel: for a caller that knows another compositor shows
    // what this one would, and takes its pixels (takePixels) before they are
    // needed.
    void advanceWithoutPixels(const RgbFrame& frame);
    // The screen and the saved screen of `other`; how the last frame is
    // disposed of stays this compositor's own.
    void takePixels(const RgbFrameCompositor& other);
    const RgbaImage& screen() const { return m_screen; }

private:
    void dispose();

    RgbaImage m_screen;
    RgbaImage m_saved;
    // Where the previous frame was drawn and how it is disposed; the picture
    // itself need not outlive advance().
    bool m_hasPrevious = false;
    int m_prevX0 = 0, m_prevY0 = 0, m_prevX1 = 0, m_prevY1 = 0;
    uint8_t m_prevDisposal = 0;
};

} // namespace tessaly::gif
