// Renders frames that are already full-colour pictures (the editor's frames,
// before any palette is chosen) the way a web browser shows a GIF: each frame
// is drawn over what the previous frame's disposal left, pixels of the frame's
// key colour are skipped, and areas nothing has covered are transparent.
#pragma once

#include "output/gif/PixelBuffers.h"

#include <optional>
#include <vector>

namespace tessaly::gif {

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
