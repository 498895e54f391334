// Strip model over the document.
#include "editor/FrameStripModel.h"

#include "document/AnimationDocument.h"
#include "document/FrameComposer.h"
#include "editor/StatusTexts.h"

namespace tessaly {

// Presents the document's frames as list rows and turns its signals into Qt model notifications.
// An insertion, removal or move arrives as one signal that opens the row change and a second that
// closes it, with m_changingRows set in between. Thumbnail changes the composer reports in that
// time wait in m_pendingFirst until rowsChanged sends them out. data() reads from the document and
// the composer, so the model keeps no frame values that could go stale.
FrameStripModel::FrameStripModel(AnimationDocument& document, QObject* parent)
    : QAbstractListModel(parent)
    , m_document(document)
{
    connect(&document, &AnimationDocument::cleared, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(&document, &AnimationDocument::frameAboutToBeInserted, this, [this](int i) {
        m_changingRows = true;
        beginInsertRows({}, i, i);
    });
    connect(&document, &AnimationDocument::frameInserted, this, [this](int) {
        endInsertRows();
        rowsChanged();
    });
    connect(&document, &AnimationDocument::frameAboutToBeRemoved, this, [this](int i) {
        m_changingRows = true;
        beginRemoveRows({}, i, i);
    });
    connect(&document, &AnimationDocument::frameRemoved, this, [this](int i) {
        endRemoveRows();
        rowsChanged();
        // Numbers of the frames after it changed.
        if (i < rowCount())
            emit dataChanged(index(i), index(rowCount() - 1), {NumberTextRole});
    });
    connect(&document, &AnimationDocument::frameAboutToBeMoved, this, [this](int from, int to) {
        m_changingRows = true;
        // Qt's destination row counts positions before the move.
        beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    });
    connect(&document, &AnimationDocument::frameMoved, this, [this](int from, int to) {
        endMoveRows();
        rowsChanged();
        // The rows between the two places shift by one, so the whole span gets new numbers.
        emit dataChanged(index(std::min(from, to)), index(std::max(from, to)), {NumberTextRole});
    });
    connect(&document, &AnimationDocument::frameParamsChanged, this, [this](int i) {
        emit dataChanged(index(i), index(i), {DelayTextRole, Qt::DisplayRole, TransparentColourRole});
    });
    connect(&document, &AnimationDocument::animationChanged, this, [this] {
        // Without rows, rowCount() - 1 would be -1 and give no valid index.
        if (rowCount() > 0)
            emit dataChanged(index(0), index(rowCount() - 1), {BackgroundRole});
    });
    // Made after the row bookkeeping above, so that for each document signal
    // the rows are in step before the composer reports changed thumbnails.
    m_composer = new FrameComposer(document, this);
    m_composer->setThumbnailSide(kThumbnailSize);
    connect(m_composer, &FrameComposer::invalidated, this, &FrameStripModel::thumbnailsChanged);
}

void FrameStripModel::thumbnailsChanged(int first)
{
    if (m_changingRows) {
        // Keeping the lowest index is enough, because the range announced later runs to the last
        // row: 5 and then 2 leave 2.
        m_pendingFirst = m_pendingFirst < 0 ? first : std::min(m_pendingFirst, first);
        return;
    }
    // A change to one frame reaches every frame drawn over it.
    const int rows = rowCount();
    if (first >= 0 && first < rows)
        emit dataChanged(index(first), index(rows - 1), {ThumbnailRole, Qt::DecorationRole});
}

void FrameStripModel::rowsChanged()
{
    m_changingRows = false;
    // The flag and the pending index are cleared before the call; with the flag still set,
    // thumbnailsChanged would just store the index again.
    const int first = m_pendingFirst;
    m_pendingFirst = -1;
    if (first >= 0)
        thumbnailsChanged(first);
}

int FrameStripModel::rowCount(const QModelIndex& parent) const
{
    // A flat list has rows only under the invalid root index, so a valid parent has no children.
    return parent.isValid() ? 0 : m_document.frameCount();
}

QVariant FrameStripModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int row = index.row();
    const FrameParams& p = m_document.params(row);
    switch (role) {
    case ThumbnailRole:
    case Qt::DecorationRole:
        return m_composer->thumbnail(row);
    case DelayTextRole:
    case Qt::DisplayRole:
        return ThumbnailTexts::delayText(p.GIF_DelayTime);
    case NumberTextRole:
        return ThumbnailTexts::numberText(row);
    case BackgroundRole:
        // One colour for the whole strip: a frame read from a file keeps the
        // colour it was decoded over, which is not the animation's.
        return m_document.animation().background.toQColor();
    case TransparentColourRole:
        return p.GIF_FlagTranspColor ? p.GIF_TranspColor.toQColor() : QColor();
    case Qt::ToolTipRole:
        return QStringLiteral("%1, %2").arg(ThumbnailTexts::numberText(row), ThumbnailTexts::delayText(p.GIF_DelayTime));
    default:
        return {};
    }
}

QHash<int, QByteArray> FrameStripModel::roleNames() const
{
    // Starts from the base class's names, so that the standard roles keep theirs.
    auto names = QAbstractListModel::roleNames();
    names[ThumbnailRole] = "thumbnail";
    names[DelayTextRole] = "delayText";
    names[NumberTextRole] = "numberText";
    return names;
}

void FrameStripModel::refreshTexts()
{
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {DelayTextRole, NumberTextRole, Qt::DisplayRole});
}

} // namespace tessaly
