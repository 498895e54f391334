// The animation with frames dropped or pictures scaled. Both start from the
// pictures the screen shows after each frame, each written as a frame that
// replaces the whole screen, so leaving a frame out or scaling one never
// changes what the others show.
#pragma once

#include "output/OptimizedEncoding.h"

namespace tessaly {

// What a browser shows after each frame of `model`, one full-screen frame
// each, with the frames' delays, comments and `interlaced` flags. Pictures
// with see-through pixels get a transparent colour they do not show, and
// then every frame restores to the background, so nothing shows through
// from the frame before.
EncodableAnimation shownAnimation(const gif::GifModel& model, const std::vector<bool>& interlaced);

// Drops frames n-1, 2n-1, … (never the first); a dropped frame's delay and
// comment go to the frame kept before it, so the animation lasts as long.
// `every` below 2 keeps every frame.
EncodableAnimation withEveryNthDropped(const EncodableAnimation& shown, int every);

// Every picture resampled to `percent` of its size (at least 1 × 1).
EncodableAnimation scaledAnimation(const EncodableAnimation& shown, int percent);

} // namespace tessaly
