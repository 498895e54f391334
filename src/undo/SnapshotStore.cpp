// Keeping and reading back a step's frames.
#include "undo/SnapshotStore.h"

#include <QFile>

namespace tessaly {

SnapshotStore::SnapshotStore() = default;
SnapshotStore::~SnapshotStore() = default;

void SnapshotStore::setFolder(const QString& folder)
{
    m_folder = folder;
}

FrameSet SnapshotStore::keep(const AnimationDocument& document, const QList<int>& indexes)
{
    FrameSet set;
    set.indexes = indexes;
    set.inMemory = takeFrameSnapshots(document, indexes);
    return set;
}

QString SnapshotStore::load(const FrameSet& set, std::vector<FrameSnapshot>& frames) const
{
    frames = set.inMemory;
    return {};
}

void SnapshotStore::release(FrameSet& set)
{
    if (!set.path.isEmpty())
        QFile::remove(set.path);
    set = FrameSet{};
}

} // namespace tessaly
