// The vector-object commands on the current frame, without widgets: merge
// the selected or all objects into the picture, delete the selected ones,
// select all, hide or show them on the canvas. The command registry runs
// them headless (tessaly-cli, tests); the drawing editor adds its own state.
#pragma once

#include "editor/EditContext.h"

namespace tessaly {

enum class ObjectScope { Selected, All };

bool canvasHasObjects(const AnimationDocument& document);
bool canvasHasSelectedObjects(const AnimationDocument& document);

// Records the current frame's step, draws the objects into its picture (with
// their translucency, over the frame's see-through pixels too) and deletes
// them; the canvas and the strip show the result. Does nothing, and records
// nothing, when there is no such object.
void mergeCanvasObjects(EditContext context, ObjectScope scope);

// Records the current frame's step and deletes the selected objects.
void deleteSelectedCanvasObjects(EditContext context);

// Canvas views only: neither changes the frame nor records a step.
void selectAllCanvasObjects(AnimationDocument& document);
void setCanvasObjectsHidden(AnimationDocument& document, bool hidden);

} // namespace tessaly
