// Draws one cell of the frame strip: a white cell with a 4-pixel border, the
// frame over its background colour (see-through parts over a checker), its
// delay and number texts on yellow, and a 2-pixel blue frame around a
// selected cell.
#pragma once

#include <QStyledItemDelegate>

namespace tessaly {

class ThumbnailDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int kBorder = 4;
    static constexpr int kSelectionWidth = 2;
    static constexpr int kThumbnailCheckerSquare = 4;
    static const QColor kTextBackground; // yellow
    static const QColor kSelectionColour; // blue

    using QStyledItemDelegate::QStyledItemDelegate;

    static QSize cellSize();

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace tessaly
