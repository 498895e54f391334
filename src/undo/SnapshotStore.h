// Where a step's frames are kept: one frame in memory; two or more in a
// snapshot file of this process's own folder, so that the memory the journal
// holds does not grow with the frames a command touches. Each set knows its
// own file; releasing the set deletes it.
#pragma once

#include "undo/FrameSnapshot.h"

#include <QList>
#include <QString>
#include <stdexcept>
#include <vector>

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

    // The folder for snapshot files; empty keeps everything in memory.
    void setFolder(const QString& folder);
    QString folder() const { return m_folder; }

    // Keeps the frames at `indexes` (ascending). Throws SnapshotError when a
    // file cannot be written.
    FrameSet keep(const AnimationDocument& document, const QList<int>& indexes);
    // Reads a set back without touching any document. Returns an error text.
    QString load(const FrameSet& set, std::vector<FrameSnapshot>& frames) const;
    // Forgets the set and deletes its file.
    void release(FrameSet& set);

private:
    QString m_folder;
    quint64 m_serial = 0;
};

} // namespace tessaly
