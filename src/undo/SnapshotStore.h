// Where a step's frames are kept: one frame in memory; two or more in a
// snapshot file of this process's own folder, so that the memory the journal
// holds does not grow with the frames a command touches. Each set knows its
// own file; releasing the set deletes it.
#pragma once

#include "undo/FrameSnapshot.h"

#include <QList>
#include <QString>
#include <memory>
#include <stdexcept>
#include <vector>

class QTemporaryDir;

namespace tessaly {

// A step could not keep what it needs (for example the disk is full); the
// command that records it must not go on.
class SnapshotError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct FrameSet {
    QList<int> indexes;
    std::vector<FrameSnapshot> inMemory;
    QString path; // the snapshot file, when the frames are kept on disk
    bool isEmpty() const { return indexes.isEmpty(); }
};

class SnapshotStore {
public:
    SnapshotStore();
    ~SnapshotStore();
    SnapshotStore(const SnapshotStore&) = delete;
    SnapshotStore& operator=(const SnapshotStore&) = delete;

    // Snapshot files go to a new folder of this process inside `parent`
    // (removed with the store). Without one everything stays in memory.
    void setFolder(const QString& parent);
    QString folder() const;

    // Keeps the frames at `indexes` (ascending). Throws SnapshotError when a
    // file cannot be written.
    FrameSet keep(const AnimationDocument& document, const QList<int>& indexes);
    // Reads a set back without touching any document. Returns an error text.
    QString load(const FrameSet& set, std::vector<FrameSnapshot>& frames) const;
    // Forgets the set and deletes its file.
    void release(FrameSet& set);

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    quint64 m_serial = 0;
};

} // namespace tessaly
