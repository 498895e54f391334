// The frame strip as a Qt list model: one row per frame with its thumbnail,
// its delay text and its number text. It follows the document's signals, so
// every change (commands, undo, loading) reaches the strip view the same way.
// Thumbnails show each frame as it plays, composed over the frames before it.
#pragma once

#include <QAbstractListModel>
#include <QImage>

namespace tessaly {

class AnimationDocument;
class FrameComposer;

class FrameStripModel : public QAbstractListModel {
    Q_OBJECT

public:
    static constexpr int kThumbnailSize = 120;

    enum Roles {
        ThumbnailRole = Qt::UserRole + 1, // QImage, at most 120 x 120, aspect kept; alpha 0 where see-through
        DelayTextRole,                    // "0.30 sec"
        NumberTextRole,                   // "№ 1"
        BackgroundRole,                   // QColor: the animation's background colour, the same for every row
        TransparentColourRole,            // QColor, invalid when the frame has none
    };

    explicit FrameStripModel(AnimationDocument& document, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Re-reads the texts (after a language change).
    void refreshTexts();

    // Composes the thumbnails; the canvas shares it for the frames before.
    FrameComposer& composer() const { return *m_composer; }

private:
    void thumbnailsChanged(int first);
    void rowsChanged();

    AnimationDocument& m_document;
    FrameComposer* m_composer = nullptr;
    // Between a row change's begin and end no other change may be announced;
    // thumbnails that change meanwhile are announced after it.
    bool m_changingRows = false;
    int m_pendingFirst = -1;
};

} // namespace tessaly
