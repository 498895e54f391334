// Palette changes: the current frame takes the picture edited on the palette
// page, and one palette colour replaced by another in the selected or all
// frames. Each records one "Palette" step, and none when nothing changes.
#pragma once

#include "document/Colour.h"
#include "editor/EditContext.h"
#include "editor/FrameInfoCommands.h"

#include <QImage>

namespace tessaly {

// The current frame's layer picture becomes `picture` (its size); the vector
// objects and see-through pixels stay. False when there is no current frame
// or the size does not match.
bool applyPalettePicture(EditContext context, const QImage& picture);

// In each target frame's picture, in palette form, the first entry of colour
// `from` becomes `to`. Frames without that entry are left alone.
void applyPaletteReplace(EditContext context, ApplyTo target, RgbTriple from, RgbTriple to);

} // namespace tessaly
