// The frame strip as a Qt list model: one row per frame with its thumbnail,
// its delay text and its number text. It follows the document's signals, so
// every change (commands, undo, loading) reaches the strip view the same way.
#pragma once

#include <QAbstractListModel>
#include <QImage>
#include <vector>

namespace tessaly {

class AnimationDocument;

class FrameStripModel : public QAbstractListModel {
    Q_OBJECT

public:
    static constexpr int kThumbnailSize = 120;

    enum Roles {
        ThumbnailRole = Qt::UserRole + 1, // QImage, at most 120 x 120, aspect kept
        DelayTextRole,                    // "0,30 sec"
        NumberTextRole,                   // "№ 1"
        BackgroundRole,                   // QColor: the frame's background colour
        TransparentColourRole,            // QColor, invalid when the frame has none
    };

    explicit FrameStripModel(AnimationDocument& document, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Re-reads the texts (after a language change).
    void refreshTexts();

private:
    const QImage& thumbnail(int row) const;
    void invalidate(int row);

    AnimationDocument& m_document;
    // Thumbnails are made on first paint and dropped when the picture changes.
    mutable std::vector<QImage> m_thumbnails;
};

} // namespace tessaly
