// The drawing editor's state in one place: the flags the tools share
// (floating piece, panel lock, presets, ...) and the drag in progress. The
// editor owns it; the input handlers of the tool families read and write it.
#pragma once

#include "document/VectorObject.h"

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QSet>
#include <array>
#include <utility>

namespace tessaly {

struct DrawingState {
    enum Gallery { PenGallery, FigureGallery, LineGallery, TextGallery, EraserGallery, GalleryCount };
    enum class Drag { None, NewObject, Pen, MoveObjects, Resize, AreaRect, AreaEllipse, Lasso, Eraser, Spray, Fill };

    int FloatingPiece = -1; // handle of the piece lifted by the selection tool
    // Set while the pointer is over the canvas and while the editor fills the
    // pages; the pages' handlers do nothing meanwhile.
    bool PanelsLocked = false;
    bool ObjectChanged = false; // an object moved or resized during this drag
    int ChangedObject = -1;
    bool NoPresetUndo = false; // a preset applied with nothing selected records no step
    bool PolylineArmed = false;
    QList<int> sprayPointList; // x, y alternating
    QPoint sprayPosition;
    std::array<int, GalleryCount> presetIndexes{-1, -1, -1, -1, -1};

    // --- the drag in progress -------------------------------------------------
    Drag drag = Drag::None;
    QPointF pressPos;
    QPoint lastStamp;
    int dragHandle = -1;
    int grip = -1;
    bool strokeChanged = false;
    QList<std::pair<int, ObjectRect>> moveStart;
    QPolygonF pending; // polygon selection / polyline points
    bool pendingPolyline = false;
    bool pendingPolygon = false;
    // Text objects placed by a click: their box grows with the text until
    // the user sizes it (grips or the page's size fields).
    QSet<int> growingTextBoxes;
};

} // namespace tessaly
