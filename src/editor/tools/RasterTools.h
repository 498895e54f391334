// Raster tools on a layer's bitmap and alpha plane: eraser stamps, spray dabs
// and the scanline flood fill. Every write is clipped to the picture; random
// positions come from an injected source so tests can replay them.
#pragma once

#include "document/Colour.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <functional>

namespace tessaly {

class LayerView;

// Uniform numbers in [0, 1).
using RandomSource = std::function<float()>;
RandomSource defaultRandomSource();

enum class EraserShape { Square = 0, Circle = 1, Scatter = 2 };

// Half the side of the erased square for a radius value; 1 for radius 1.
int eraserHalfSize(int radius);

// Offsets of one spray dab: 2r + 1 points at a uniform angle and a distance
// below r. Each offset is cut towards zero, so every point lies within the radius.
QList<QPoint> sprayOffsets(int radius, const RandomSource& random);
QPoint sprayOffset(int radius, const RandomSource& random);

// One eraser stamp at (x, y): the square or inscribed circle is painted in
// `background` and made transparent; the scatter stamp paints a dab of radius
// h in black, transparent. Returns the pixels written.
int eraseStamp(LayerView& layer, QPoint at, int radius, EraserShape shape, ColourValue background,
               const RandomSource& random);

// The pixels of the line from `from` to `to`, one per step along its longer
// side, `from` excluded and `to` included; empty when they are the same.
QList<QPoint> segmentSteps(QPoint from, QPoint to);

// Stamps at every pixel of the line from `from` to `to`, `from` excluded (the
// stroke stamped it already), so a fast stroke leaves a trail rather than
// separate stamps. Stamps wholly outside the picture are skipped. Returns the
// pixels written.
int eraseSegment(LayerView& layer, QPoint from, QPoint to, int radius, EraserShape shape, ColourValue background,
                 const RandomSource& random);

// Paints the dab's points (offsets from `at`) opaque in `colour`; returns the pixels written.
int paintSprayPoints(LayerView& layer, QPoint at, const QList<QPoint>& offsets, ColourValue colour);

// A dab of `radius` at every pixel of the line from `from` to `to`, `from`
// excluded, as eraseSegment stamps; dabs wholly outside the picture are
// skipped. Returns the pixels written.
int spraySegment(LayerView& layer, QPoint from, QPoint to, int radius, ColourValue colour,
                 const RandomSource& random);

// The 4-connected region around `seed` whose pixels differ from the seed's
// colour by less than `tolerance` in every channel (1: exactly its colour).
// With an alpha channel, see-through pixels (below kSeeThroughAlpha) are
// apart from the visible ones: a see-through seed's region is the
// see-through pixels connected to it, whatever colour they keep.
// A Grayscale8 mask of the picture's size (255 inside); null when the seed is
// outside the picture. Works with an explicit span stack, never recursion.
QImage floodRegion(const QImage& picture, QPoint seed, int tolerance, QRect* bounds = nullptr);

// Fills the region around `seed` with `colour` and makes it opaque; returns
// the pixels filled.
int floodFill(LayerView& layer, QPoint seed, ColourValue colour, int tolerance);

} // namespace tessaly
