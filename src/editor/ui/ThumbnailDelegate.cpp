// Strip cell painting.
#include "editor/ui/ThumbnailDelegate.h"

#include "editor/FrameStripModel.h"
#include "editor/ui/CheckerBrush.h"

#include <QPainter>
#include <algorithm>

namespace tessaly {

// Paints a strip cell in layers from the model's roles: white cell, background box, checker where
// the image has alpha, thumbnail, two text bands and, last, the selection frame. Later layers
// cover earlier ones, so the order in paint() matters. cellSize() and paint() share kBorder, so a
// cell of the hinted size leaves a box of exactly kThumbnailSize.
const QColor ThumbnailDelegate::kTextBackground = QColor(255, 255, 0);
const QColor ThumbnailDelegate::kSelectionColour = QColor(0, 0, 255);

QSize ThumbnailDelegate::cellSize()
{
    const int side = FrameStripModel::kThumbnailSize + 2 * kBorder;
    return QSize(side, side);
}

QSize ThumbnailDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return cellSize();
}

void ThumbnailDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    const QRect cell = option.rect;
    painter->fillRect(cell, Qt::white);

    const QRect box = cell.adjusted(kBorder, kBorder, -kBorder, -kBorder);
    const QColor background = index.data(FrameStripModel::BackgroundRole).value<QColor>();
    painter->fillRect(box, background.isValid() ? background : QColor(Qt::white));

    // Thumbnails come at most 120 x 120 with their aspect kept; smaller
    // frames are shown at their own size. See-through pixels show the
    // checker, as on the canvas.
    const QImage thumb = index.data(FrameStripModel::ThumbnailRole).value<QImage>();
    if (!thumb.isNull()) {
        QRect target(QPoint(0, 0), thumb.size().boundedTo(box.size()));
        target.moveCenter(box.center());
        if (thumb.hasAlphaChannel()) {
            // Ties the checker to the image's corner, so the pattern starts at the same place in
            // the image whichever cell is painted.
            painter->setBrushOrigin(target.topLeft());
            painter->fillRect(target, checkerBrush(kThumbnailCheckerSquare));
        }
        painter->drawImage(target, thumb);
    }

    const QFontMetrics metrics(option.font);
    painter->setFont(option.font);
    auto band = [&](const QString& text, bool top) {
        const int width = std::min(box.width(), metrics.horizontalAdvance(text) + 6);
        QRect r(0, 0, width, metrics.height());
        r.moveCenter(box.center());
        // QRect::bottom() is the last row inside the box, hence the + 1: with a last row of 123
        // and a band 15 high, the top is 109 and the band ends on row 123.
        r.moveTop(top ? box.top() : box.bottom() - r.height() + 1);
        painter->fillRect(r, kTextBackground);
        painter->setPen(Qt::black);
        painter->drawText(r, Qt::AlignCenter, text);
    };
    band(index.data(FrameStripModel::DelayTextRole).toString(), true);
    band(index.data(FrameStripModel::NumberTextRole).toString(), false);

    if (option.state & QStyle::State_Selected) {
        QPen pen(kSelectionColour, kSelectionWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        // The pen is centred on the path, so 1 of its 2 pixels falls on either side; the inset of
        // 1 keeps the frame inside the cell.
        painter->drawRect(QRectF(cell).adjusted(1, 1, -1, -1));
    }
    painter->restore();
}

} // namespace tessaly
