// The sizes the panels and the status bar show. They follow the pictures, as
// the canvas does: a frame shows its own picture's size, and the canvas is as
// large as the largest frame, which is the screen a save writes.
#pragma once

#include <QSize>

namespace tessaly {

class AnimationDocument;

// The largest frame picture; empty without frames.
QSize shownCanvasSize(const AnimationDocument& document);
// The picture of frame `index`.
QSize shownFrameSize(const AnimationDocument& document, int index);

} // namespace tessaly
