// Operations that make a document or add a picture to it from the operation
// dialog: a new one-frame animation, a picture pasted as a new frame, and
// frames pasted from the editor's own clipboard data.
#pragma once

#include "document/Colour.h"
#include "editor/EditContext.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <vector>

namespace tessaly {

struct ProjectFrame;

inline constexpr int kMaxNewDocumentSide = 65535;

// Replaces the document with one frame of `size` filled with `colour`
// (delay: the default delay, disposal "Restore Background", not transparent,
// not interlaced). No undo step; both journals are emptied. Returns an error
// text (nothing changed) for a size outside 1..65535 or beyond the memory
// budget.
QString newDocument(EditContext context, QSize size, RgbTriple colour);

// Inserts the picture as a new frame after the current one, after an
// "Insert" step: reduced to 256 colours, fitted to the canvas size, with the
// timing, disposal, position, interlacing, background and transparency of
// the frame before it; the new frame becomes the current one. Returns an
// error text for a null picture or one that does not fit the memory budget.
QString pasteAsNewFrame(EditContext context, const QImage& picture);

// Inserts frames copied or cut in the editor after the current one, as one
// "Insert" step, each with its own values (delay, disposal, comment,
// transparency) and its vector objects; a frame from another canvas size is
// fitted to this one as a pasted picture is. The last one becomes current.
// Into an empty document the first frame gives the canvas size.
QString pasteFrames(EditContext context, const std::vector<ProjectFrame>& frames);

} // namespace tessaly
