// Strip model over the document.
#include "editor/FrameStripModel.h"

#include "document/AnimationDocument.h"
#include "editor/StatusTexts.h"

namespace tessaly {

FrameStripModel::FrameStripModel(AnimationDocument& document, QObject* parent)
    : QAbstractListModel(parent)
    , m_document(document)
{
    m_thumbnails.resize(size_t(document.frameCount()));
    connect(&document, &AnimationDocument::cleared, this, [this] {
        beginResetModel();
        m_thumbnails.clear();
        endResetModel();
    });
    connect(&document, &AnimationDocument::frameAboutToBeInserted, this, [this](int i) {
        beginInsertRows({}, i, i);
        m_thumbnails.insert(m_thumbnails.begin() + i, QImage());
    });
    connect(&document, &AnimationDocument::frameInserted, this, [this](int) { endInsertRows(); });
    connect(&document, &AnimationDocument::frameAboutToBeRemoved, this, [this](int i) {
        beginRemoveRows({}, i, i);
        m_thumbnails.erase(m_thumbnails.begin() + i);
    });
    connect(&document, &AnimationDocument::frameRemoved, this, [this](int i) {
        endRemoveRows();
        // Numbers of the frames after it changed.
        if (i < rowCount())
            emit dataChanged(index(i), index(rowCount() - 1), {NumberTextRole});
    });
    connect(&document, &AnimationDocument::frameAboutToBeMoved, this, [this](int from, int to) {
        // Qt's destination row counts positions before the move.
        beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
        QImage thumb = std::move(m_thumbnails[size_t(from)]);
        m_thumbnails.erase(m_thumbnails.begin() + from);
        m_thumbnails.insert(m_thumbnails.begin() + to, std::move(thumb));
    });
    connect(&document, &AnimationDocument::frameMoved, this, [this](int from, int to) {
        endMoveRows();
        emit dataChanged(index(std::min(from, to)), index(std::max(from, to)), {NumberTextRole});
    });
    connect(&document, &AnimationDocument::framePictureChanged, this, [this](int i) {
        invalidate(i);
        emit dataChanged(index(i), index(i), {ThumbnailRole, Qt::DecorationRole});
    });
    connect(&document, &AnimationDocument::frameParamsChanged, this, [this](int i) {
        emit dataChanged(index(i), index(i), {DelayTextRole, Qt::DisplayRole, BackgroundRole, TransparentColourRole});
    });
}

int FrameStripModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_document.frameCount();
}

const QImage& FrameStripModel::thumbnail(int row) const
{
    QImage& cached = m_thumbnails[size_t(row)];
    if (cached.isNull()) {
        const QImage& picture = m_document.picture(row);
        cached = picture.width() > kThumbnailSize || picture.height() > kThumbnailSize
            ? picture.scaled(kThumbnailSize, kThumbnailSize, Qt::KeepAspectRatio, Qt::FastTransformation)
            : picture;
    }
    return cached;
}

void FrameStripModel::invalidate(int row)
{
    if (row >= 0 && size_t(row) < m_thumbnails.size())
        m_thumbnails[size_t(row)] = QImage();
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
        return thumbnail(row);
    case DelayTextRole:
    case Qt::DisplayRole:
        return ThumbnailTexts::delayText(p.GIF_DelayTime);
    case NumberTextRole:
        return ThumbnailTexts::numberText(row);
    case BackgroundRole:
        return p.GIF_Background.toQColor();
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
