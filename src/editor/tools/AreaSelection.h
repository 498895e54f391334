// The area selection of the selection tool (rectangle, ellipse, polygon,
// lasso, magic wand) as a pixel mask, and the floating piece lifted out of
// the picture through it.
#pragma once

#include "document/Colour.h"

#include <QImage>
#include <QPolygon>
#include <QRect>

namespace tessaly {

class LayerView;

enum class SelectionShape { Rectangle = 0, Ellipse = 1, Polygon = 2, Lasso = 3, MagicWand = 4 };

class AreaSelection {
public:
    bool isEmpty() const { return m_mask.isNull(); }
    void clear();
    bool contains(QPoint p) const;
    // Smallest rectangle holding every selected pixel; empty without a selection.
    QRect boundingRect() const { return m_bounds; }
    // Grayscale8, the picture's size, 255 where selected; null when empty.
    const QImage& mask() const { return m_mask; }

    // Each replaces the selection; the area is clipped to a picture of `size`.
    void selectRect(const QRect& rect, QSize size);
    void selectEllipse(const QRect& rect, QSize size);
    void selectPolygon(const QPolygon& polygon, QSize size);
    void selectMagicWand(const QImage& picture, QPoint seed, int tolerance);
    // Selects every pixel that was not selected (all of them when nothing was).
    void invert(QSize size);

private:
    void adopt(QImage mask);

    QImage m_mask;
    QRect m_bounds;
};

// Lifts the selected pixels into a new bitmap object on the layer (its
// picture is ARGB with the unselected pixels transparent) and paints the
// selected pixels in `background`, transparent. Returns the object's handle,
// or -1 when nothing is selected.
int liftFloatingPiece(LayerView& layer, const AreaSelection& selection, ColourValue background);

// Draws the object with this handle into the bitmap (raising the alpha plane
// where it paints) and removes it. Returns whether the object existed.
bool dropObjectIntoBitmap(LayerView& layer, int handle);

// Paints the selected pixels in `background` and makes them transparent.
void clearSelectedArea(LayerView& layer, const AreaSelection& selection, ColourValue background);

// Draws the chosen objects into the bitmap with their translucency, raises
// the alpha plane where they paint, and removes them.
void mergeObjectsIntoBitmap(LayerView& layer, bool onlySelected);

} // namespace tessaly
