// The palette page without widgets: the picture in palette form, its
// distinct colours in the order first met, the layout of the swatch grid,
// the walk that finds a picked colour's swatch, and the replacement of one
// palette entry.
#pragma once

#include "document/Colour.h"

#include <QImage>
#include <QList>
#include <QSize>

namespace tessaly {

// The picture as an 8-bit palette picture (Format_Indexed8): exact when it has
// at most 256 colours, otherwise reduced to 256. Alpha is dropped.
QImage toPaletteForm(const QImage& picture);

// Distinct colours, first met first, rows from the top, each left to right.
QList<ColourValue> coloursInOrder(const QImage& picture);

struct SwatchGridLayout {
    int rows = 0;
    int columns = 0;
    QSize swatch; // without its 1-pixel border
};

// r = round(sqrt(n)) rows (halves to even), c = ceil(n / r) columns; each
// swatch (client height / r - vertical border - 1) high and (client width / c
// - horizontal border - 2) wide, at least 1 x 1.
SwatchGridLayout swatchGridFor(int entries, QSize client, int horizontalBorder, int verticalBorder);

// Walks the swatches in order and stops at the first of `colour`; without a
// match the last one stays selected. -1 when there are no swatches.
int pickSwatch(const QList<ColourValue>& swatches, ColourValue colour);

// The first palette entry of `paletted` (Indexed8) equal to `from` becomes
// `to`. Returns the entry's index, or -1 when no entry has that colour.
int replacePaletteEntry(QImage& paletted, ColourValue from, ColourValue to);

} // namespace tessaly
