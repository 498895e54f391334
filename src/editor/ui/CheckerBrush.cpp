// Checker tile for see-through pixels.
#include "editor/ui/CheckerBrush.h"

#include <QPainter>
#include <QPixmap>

namespace tessaly {

// Paints a tile of two by two squares, which a textured brush repeats without a seam, and uses
// that brush to put a picture on a checker. For a square of 8 the tile is 16 x 16, grey at (0, 0)
// and (8, 8).
QBrush checkerBrush(int square)
{
    QPixmap tile(2 * square, 2 * square);
    tile.fill(Qt::white);
    QPainter p(&tile);
    const QColor grey = QColor::fromRgb(kCheckerGrey);
    p.fillRect(0, 0, square, square, grey);
    p.fillRect(square, square, square, square, grey);
    return QBrush(tile);
}

QPixmap pixmapOverChecker(const QImage& picture, int square)
{
    if (picture.isNull())
        return {};
    QPixmap pixmap(picture.size());
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    // An opaque picture hides whatever is beneath it, so the checker is skipped.
    if (picture.hasAlphaChannel())
        p.fillRect(pixmap.rect(), checkerBrush(square));
    p.drawImage(0, 0, picture);
    return pixmap;
}

} // namespace tessaly
