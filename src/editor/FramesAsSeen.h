// Frame pictures as they are seen while the animation plays: a frame's
// see-through pixels show the frames before it. Operations that mix
// neighbouring pixels (resampling, blur, shadow, free rotation) work on this
// picture, so what lies beneath a see-through pixel never bleeds into the
// edges as a colour; the saved file turns pixels that did not change back
// into see-through ones.
#pragma once

#include "document/StoredPicture.h"
#include "output/gif/RgbFrameCompositor.h"

#include <QImage>
#include <optional>
#include <vector>

namespace tessaly {

class AnimationDocument;

class FramesAsSeen {
public:
    // Takes the frames as the document holds them now (shared, still
    // compressed), so the operation may change them while it goes on.
    explicit FramesAsSeen(const AnimationDocument& document);

    // `picture` (frame `index`'s own, or its layer's bitmap) drawn over what
    // the frames before `index` left on the screen; the picture itself when
    // it has no see-through pixels. Ask in ascending order of frames.
    QImage seen(int index, const QImage& picture);

private:
    std::vector<StoredPicture> m_pictures;
    std::vector<uint8_t> m_disposals;
    std::optional<gif::RgbFrameCompositor> m_screen;
    int m_next = 0; // the next frame to draw on m_screen
    gif::RgbImage m_work;
    std::vector<uint8_t> m_mask;
};

} // namespace tessaly
