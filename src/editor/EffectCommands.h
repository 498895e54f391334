// Picture effects on the current frame (or, with `selectedFrames`, on every
// selected frame): negative, grayscale, monochrome, shadow, blur, flips,
// rotations and the colour adjustments. Each records one step for the frames
// it changes and then changes their layers; the strip pictures are rebuilt
// from the layers with their objects drawn in. Frame parameters (size,
// position, delay) stay as they are.
//
// `includeObjects` is the answer to the rasterize question: true draws the
// frame's vector objects into the picture and deletes them first; false
// changes the picture under the objects and keeps them as they are.
//
// See-through pixels keep their alpha through the effects that map pixels
// (colours, flips, quarter turns). The effects that mix neighbouring pixels
// (shadow, blur, free rotation) or read the whole picture (monochrome's
// threshold) work on the frame as it is seen, drawn over the frames before
// it, and store that whole picture.
//
// Each returns an error text for the user, empty on success; on error the
// document is unchanged and nothing is recorded.
#pragma once

#include "editor/EditContext.h"
#include "editor/effects/ImageEffects.h"

#include <QImage>
#include <QString>

namespace tessaly {

// There is a current frame to change.
bool canApplyEffect(const AnimationDocument& document);
// The current frame holds vector objects (the rasterize question is asked).
bool currentFrameHasObjects(const AnimationDocument& document);
// The frames an effect changes (the current one, or with `selectedFrames`
// every selected one) hold vector objects.
bool effectFramesHaveObjects(const AnimationDocument& document, bool selectedFrames);

// The current frame's picture as the effects see it (ARGB when the frame has
// see-through pixels), with its objects drawn in when `includeObjects` is
// set, and with `asSeen` drawn over the frames before it, as the effects that
// mix neighbouring pixels take it; the start picture of the dialogs'
// previews. Null without a current frame.
QImage effectSourcePicture(const AnimationDocument& document, bool includeObjects, bool asSeen = false);
// The colour rotation fills the uncovered corners with: the frame's background.
QColor rotationBackground(const AnimationDocument& document);

QString NegativeFrame(EditContext context, bool includeObjects, bool selectedFrames = false);
QString GrayscaleFrame(EditContext context, bool includeObjects, bool selectedFrames = false);
QString MonochromeFrame(EditContext context, bool includeObjects, bool selectedFrames = false);
// intensity 0..100 %, blur radius 0..100, distance 0..100 pixels; the picture
// grows to hold the shadow.
QString ShadowFrame(EditContext context, int intensity, double radius, int distance, bool includeObjects,
                    bool selectedFrames = false);
// radius 0..100.
QString BlurFrame(EditContext context, double radius, bool includeObjects, bool selectedFrames = false);
QString FlipFrame(EditContext context, effects::FlipDirection direction, bool includeObjects,
                  bool selectedFrames = false);
// Positive degrees turn clockwise; "Left" passes -90 or -45.
QString RotateFrame(EditContext context, double degrees, bool includeObjects, bool selectedFrames = false);
// The "Custom value" angle, -360..360; the same convention as RotateFrame.
QString RotateFrameCustom(EditContext context, double degrees, bool includeObjects, bool selectedFrames = false);
// Makes `adjusted` (the colour-effects dialog's result, made from
// effectSourcePicture with the same `includeObjects`) the frame's picture.
QString ColorEffectsFrame(EditContext context, const QImage& adjusted, bool includeObjects);

} // namespace tessaly
