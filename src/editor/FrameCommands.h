// Frame commands of the editor's menus: insert an empty frame, duplicate,
// cut and copy the current frame's picture, delete the selected frames or
// all of them, select every frame, drop every n-th frame, paste vector
// objects and merge them into the bitmap. Each records its undo step before
// it changes the document and does nothing when its rule says no.
#pragma once

#include "document/Colour.h"
#include "document/VectorObject.h"
#include "editor/EditContext.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace tessaly {

class AnimationDocument;

// Frames exist and belong to an open document.
bool canInsertFrame(const AnimationDocument& document);
// Inserts after the current frame a picture of the canvas size filled with
// `colour`; the frame takes the current frame's timing, disposal, position,
// interlacing and transparency, and becomes the current frame. Returns an
// error text when the picture does not fit the memory budget.
QString insertEmptyFrame(EditContext context, RgbTriple colour);

// Inserts after the current frame a copy of it: bitmap, vector objects
// (still editable), parameters and comment.
QString duplicateFrame(EditContext context);

// The current frame's picture as saved (objects drawn in).
QImage currentFramePicture(const AnimationDocument& document);
// The canvas with its objects drawn on it.
QImage entireImage(const AnimationDocument& document);

// Makes the current frame the only selected one, takes its bitmap without
// the vector objects and deletes the frame. Returns the bitmap (null when
// there are no frames).
QImage cutCurrentFrame(EditContext context);

// One "Delete" step for the selected frames, then deletes them.
void deleteSelectedFrames(EditContext context);
// One "DeleteAll" step, then deletes every frame.
void deleteAllFrames(EditContext context);
void selectAllFrames(AnimationDocument& document);

// Whether every n-th frame can be dropped: n >= 2 and at least n frames.
bool canDropEveryNthFrame(const AnimationDocument& document, int n);
// Deletes frames n, 2n, ... (counting from 1); each dropped frame's delay is
// added to the frame before it, so the animation keeps its length (a delay
// is capped at 65535). One undo step. Returns an error text for a bad n.
QString dropEveryNthFrame(EditContext context, int n);

// Pixel distance between a pasted copy and the objects it was taken from.
inline constexpr int kPasteOffset = 5;
// Deselects the current frame's objects and adds copies of `objects` moved
// by kPasteOffset right and down, selected. Returns the copies as pasted, so
// that the next paste of them lands another offset further.
VectorObjectList pasteVectorObjects(EditContext context, const VectorObjectList& objects);

// Adds the picture to the current frame as a selected bitmap object at the
// top left, after a step, so it can be moved before it is merged.
void pastePictureIntoFrame(EditContext context, const QImage& picture);

// The canvas objects a copy takes: the selected ones, or all with `all`.
VectorObjectList copyVectorObjects(const AnimationDocument& document, bool all);
// Removes the selected (or all) objects of the current frame after a step.
void deleteVectorObjects(EditContext context, bool all);

// Draws the selected (or all) objects into the current frame's bitmap and
// removes them, after a step.
void mergeVectorObjects(EditContext context, bool all);

} // namespace tessaly
