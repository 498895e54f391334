// Keeping and reading back a step's frames.
#include "undo/SnapshotStore.h"

#include "project/ProjectFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tessaly {

// Keeps a step's frames either inside the FrameSet or in a project file, and turns them back into
// snapshots on request. An empty path marks the in-memory form, which load and release both go by.
// setFolder has to succeed before keep can use files. The constructor and destructor are defined
// here because the header only forward-declares QTemporaryDir, which unique_ptr needs complete to
// delete.
SnapshotStore::SnapshotStore() = default;
SnapshotStore::~SnapshotStore() = default;

void SnapshotStore::setFolder(const QString& parent)
{
    // Dropping the QTemporaryDir deletes its folder, so sets written there earlier can no longer
    // be loaded.
    m_folder.reset();
    if (parent.isEmpty() || !QDir().mkpath(parent))
        return;
    // A folder of this process alone: another running editor never sees or
    // removes these files.
    auto folder = std::make_unique<QTemporaryDir>(QDir(parent).filePath(QStringLiteral("XXXXXX")));
    if (folder->isValid())
        m_folder = std::move(folder);
}

QString SnapshotStore::folder() const
{
    return m_folder ? m_folder->path() : QString();
}

FrameSet SnapshotStore::keep(const AnimationDocument& document, const QList<int>& indexes)
{
    FrameSet set;
    set.indexes = indexes;
    if (!m_folder || indexes.size() < 2) {
        set.inMemory = takeFrameSnapshots(document, indexes);
        return set;
    }
    // The number rises before the write and is never reset, so a failed write or a released set
    // does not free its name for reuse.
    const QString path = QDir(m_folder->path()).filePath(QStringLiteral("Undo_%1").arg(++m_serial));
    const QString error = writeProjectFile(document, indexes, path);
    if (!error.isEmpty())
        throw SnapshotError(error.toStdString());
    set.path = path;
    return set;
}

QString SnapshotStore::load(const FrameSet& set, std::vector<FrameSnapshot>& frames) const
{
    if (set.path.isEmpty()) {
        frames = set.inMemory;
        return {};
    }
    const ProjectReadResult read = readProjectFile(set.path);
    if (!read.error.isEmpty())
        return read.error;
    // Checked before frames is cleared, so an error leaves the caller's vector as it was.
    if (read.contents.frames.size() != size_t(set.indexes.size()))
        return QStringLiteral("the snapshot holds %1 frames instead of %2")
            .arg(read.contents.frames.size())
            .arg(set.indexes.size());
    frames.clear();
    for (const ProjectFrame& frame : read.contents.frames) {
        FrameSnapshot snapshot;
        snapshot.index = frame.index;
        snapshot.params = frame.params;
        snapshot.layer = frame.layer;
        // The picture is rebuilt by flattening the layer, whereas the in-memory form returns the
        // strip picture that was copied.
        snapshot.picture = StoredPicture(frame.layer.flattened());
        frames.push_back(std::move(snapshot));
    }
    return {};
}

void SnapshotStore::release(FrameSet& set)
{
    if (!set.path.isEmpty())
        QFile::remove(set.path);
    // Clears the path too, so releasing the same set twice does nothing more.
    set = FrameSet{};
}

} // namespace tessaly
