// Commands that change the order of frames: move the selection one place left
// or right (wrapping round the ends), reverse the animation, reverse the
// selected frames. Each records its undo step first; each does nothing (and
// records nothing) when its rule below says it would change nothing.
#pragma once

#include "editor/EditContext.h"

namespace tessaly {

bool canMoveSelectedFrames(const AnimationDocument& document);
bool canReverseAnimation(const AnimationDocument& document);
bool canReverseSelectedFrames(const AnimationDocument& document);

void moveSelectedFramesLeft(EditContext context);
void moveSelectedFramesRight(EditContext context);
void invertAnimation(EditContext context);
void invertSelectedFrames(EditContext context);

} // namespace tessaly
