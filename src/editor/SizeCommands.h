// Frame size and canvas size: every frame's picture resampled with a filter
// or its canvas cut or extended, as one "Size" step over all frames.
#pragma once

#include "document/Colour.h"
#include "editor/EditContext.h"
#include "editor/effects/Resampler.h"

#include <QPoint>
#include <QSize>
#include <QString>

namespace tessaly {

struct FrameResize {
    QSize size;
    QPoint position;          // where the picture goes on the new canvas
    bool centre = false;      // place the picture at the centre instead
    ResampleFilter filter = kDefaultResampleFilter;
    bool allFrames = false;   // resample every frame, not only the selected ones
    bool includeObjects = false;
};

struct CanvasResize {
    QSize size;
    bool centre = false;
    ResampleFilter filter = kDefaultResampleFilter;
    bool canvasOnly = false;  // cut or extend the canvas; the pictures keep their size
    bool includeObjects = false;
};

// Frame mode: the selected frames (every frame with allFrames) are resampled
// to the size and placed at the position; the other frames' canvases are
// cut or extended from their top-left corner. Every frame and the canvas
// take the size. Returns an error text (nothing changed) for a size outside
// 2..65535 or beyond the memory budget.
QString resizeFrames(EditContext context, const FrameResize& resize);
// Canvas mode: every frame resampled, or its canvas cut or extended. A size
// that is not positive changes nothing; errors as above.
QString resizeCanvas(EditContext context, const CanvasResize& resize);

// The picture on a canvas of `size` filled with `fill`, at `at` (may be
// negative); see-through pixels keep their alpha.
QImage placedOnCanvas(const QImage& picture, QSize size, QPoint at, RgbTriple fill);

} // namespace tessaly
