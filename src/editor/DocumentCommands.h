// Operations that make a document or add a picture to it from the operation
// dialog: a new one-frame animation, and a picture pasted as a new frame.
#pragma once

#include "document/Colour.h"
#include "editor/EditContext.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace tessaly {

inline constexpr int kMaxNewDocumentSide = 65535;

// Replaces the document with one frame of `size` filled with `colour`
// (delay: the default delay, disposal "Restore Background", not transparent,
// not interlaced). No undo step; both journals are emptied. Returns an error
// text (nothing changed) for a size outside 1..65535 or beyond the memory
// budget.
QString newDocument(EditContext context, QSize size, RgbTriple colour);

// Appends the picture as a new frame after an "Insert" step: reduced to 256
// colours, fitted to the canvas size, with the timing, disposal, position,
// interlacing, background and transparency of the frame before it; the new
// frame becomes the current one. Returns an error text for a null picture or
// one that does not fit the memory budget.
QString pasteAsNewFrame(EditContext context, const QImage& picture);

} // namespace tessaly
