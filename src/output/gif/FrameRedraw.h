// Rewrites every frame of a model as the smallest rectangle that changes the
// picture a viewer shows, from the pictures themselves rather than from the
// frames as they were drawn. A frame that arrives as a whole-screen picture
// (the editor keeps frames that way) goes back to the few pixels it changes,
// with transparency over the pixels that stay.
#pragma once

#include "output/gif/GifModel.h"

namespace tessaly::gif {

// Replaces each frame by the bounding box of the pixels where its picture
// differs from the screen under it; unchanged pixels inside the box become
// transparent. A frame keeps its disposal unless the next picture needs
// pixels cleared that the disposal would not clear; then it restores to
// background (its box grows to cover them). A frame keeps its colour table
// when that holds every colour it draws, else gets a table of just those.
// Delays, comments, extensions and interlacing stay. What the compositor
// shows, frame by frame, does not change. Returns false and leaves the model
// alone when some frame would need more than 256 entries; the model must
// pass validateForOptimizing. With `releaseAsDrawn`, each frame's indexes
// are freed as soon as the frames after it no longer need them; a failure
// then leaves the model's frames incomplete.
bool redrawFromPictures(GifModel& model, bool releaseAsDrawn = false);

} // namespace tessaly::gif
