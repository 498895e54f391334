// Commands that change frame parameters and animation values: delay, disposal,
// interlacing, transparency, comments, the loop and the background colour.
// Each records one "FrameInfo" step for all the frames it touches, and none
// when it would change nothing.
#pragma once

#include "document/Colour.h"
#include "editor/EditContext.h"

#include <QList>
#include <QStringList>

namespace tessaly {

enum class ApplyTo {
    Current,  // the current frame alone
    Selected, // every selected frame
    All,      // every frame
};

// The frames a command applies to, ascending.
QList<int> framesFor(const AnimationDocument& document, ApplyTo target);

void applyDelay(EditContext context, ApplyTo target, int delayHundredths);
// disposal outside 0..3 (no entry chosen) changes nothing.
void applyDisposal(EditContext context, ApplyTo target, int disposal);
void applyInterlaced(EditContext context, ApplyTo target, bool interlaced);
// Transparency on makes the frames' pixels of `colour` see-through; off gives
// their see-through pixels that colour. Either way the pictures change in the
// same step as the values (one step keeping the frames whole).
void applyTransparency(EditContext context, ApplyTo target, bool transparent, RgbTriple colour);
void applyFrameComment(EditContext context, const QStringList& lines);
void applyAnimationComment(EditContext context, const QStringList& lines);
// The loop of the animation: repeat forever, or `repeatCount` repeats (clamped to
// 0..kMaxLoopCount). Setting the loop it already has records nothing.
inline constexpr int kMaxLoopCount = 65535;
void applyLoop(EditContext context, bool repeatForever, int repeatCount);
// Background colour of the animation: every frame, every layer, one step.
void applyBackground(EditContext context, RgbTriple colour);

// The delay the property panel shows for a frame. A frame without a delay
// takes the default delay, in the document, the first time it is shown.
int delayForPanel(AnimationDocument& document, int index);

} // namespace tessaly
