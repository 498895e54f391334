// The smallest box that holds every drawn pixel of a picture: frames left in
// place are handled as that box alone (a recording's frames are mostly
// see-through), by the compositor and by the writer alike.
#pragma once

#include <QRect>

namespace tessaly {

// `row(y)` gives row y of a width x height picture, `drawn(row, x)` whether
// its pixel x is drawn. An empty QRect when no pixel is.
template <class Row, class Drawn>
QRect drawnBox(int width, int height, Row row, Drawn drawn)
{
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y) {
        const auto line = row(y);
        int first = 0;
        while (first < width && !drawn(line, first))
            ++first;
        if (first == width)
            continue;
        int last = width - 1;
        while (!drawn(line, last))
            --last;
        x0 = first < x0 ? first : x0;
        x1 = last > x1 ? last : x1;
        y0 = y < y0 ? y : y0;
        y1 = y;
    }
    return x1 < 0 ? QRect() : QRect(QPoint(x0, y0), QPoint(x1, y1));
}

} // namespace tessaly
