// Bringing added pictures down to the colours a GIF frame can hold, so that
// what the editor shows is what a save will write.
#pragma once

#include "document/Colour.h"
#include "output/gif/Dither.h"

#include <QImage>
#include <optional>

namespace tessaly {

class AnimationDocument;

// A picture with at most 256 colours is returned unchanged (as 24-bit);
// others get a median-cut palette of 256 entries, nearest colour. A
// transparent key colour, when given, keeps its exact value and no other
// pixel takes it.
QImage reduceTo256Colours(const QImage& picture, std::optional<RgbTriple> transparentKey = std::nullopt);

struct FramesColourChoice {
    bool shared = false;      // one palette over all the frames
    double sharedError = 0;   // squared colour error of that palette
    double ownError = 0;      // of a palette per frame
};

// Reduces the pictures of frames `first`.. to at most `colours` (1..256)
// colours each with `dither`: one palette over all of them when it loses at
// most a little more than a palette per frame, else each frame its own.
// Transparent pixels (the frame's transparent colour, or erased ones) stay
// transparent. Changes the document without an undo step: for building an
// animation, not for editing one.
FramesColourChoice reduceFramesColours(AnimationDocument& document, int first, int colours, gif::DitherMode dither);

} // namespace tessaly
