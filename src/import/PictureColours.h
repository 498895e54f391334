// Bringing added pictures down to the colours a GIF frame can hold, so that
// what the editor shows is what a save will write.
#pragma once

#include "document/Colour.h"
#include "output/gif/Dither.h"

#include <QImage>

namespace tessaly {

class AnimationDocument;

// A picture with at most 256 colours keeps its colours; others get a
// median-cut palette of 256 entries, nearest colour. Only the visible pixels
// (alpha at or above kSeeThroughAlpha) count and change; with see-through
// pixels one entry stays free for the key a save gives them, and the result
// is ARGB32 with the picture's alpha, else 24-bit.
QImage reduceTo256Colours(const QImage& picture);

// A picture from outside (a file, the clipboard, a drop) as a frame holds it:
// pixels below kSeeThroughAlpha fully see-through, keeping their colour; the
// others laid over white and opaque. ARGB32 when some pixel is see-through,
// 24-bit otherwise.
QImage addedFramePicture(const QImage& picture);

struct FramesColourChoice {
    bool shared = false;      // one palette over all the frames
    double sharedError = 0;   // squared colour error of that palette
    double ownError = 0;      // of a palette per frame
};

// Reduces the pictures of frames `first`.. to at most `colours` (1..256)
// colours each with `dither`: one palette over all of them when it loses at
// most a little more than a palette per frame, else each frame its own.
// See-through pixels stay see-through. Changes the document without an undo step: for building an
// animation, not for editing one.
FramesColourChoice reduceFramesColours(AnimationDocument& document, int first, int colours, gif::DitherMode dither);

} // namespace tessaly
