// Commands that change the order of frames: move the selection one place left
// or right (wrapping round the ends), reverse the animation, reverse the
// selected frames. Each records its undo step first.
#pragma once

#include "editor/EditContext.h"

namespace tessaly {

void moveSelectedFramesLeft(EditContext context);
void moveSelectedFramesRight(EditContext context);
void invertAnimation(EditContext context);
void invertSelectedFrames(EditContext context);

} // namespace tessaly
