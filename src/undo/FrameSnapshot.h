// What the journal keeps of a frame to put it back exactly: the strip picture,
// the parameters and the layer (bitmap, alpha plane, vector objects), plus the
// index it had. Taking and restoring never fail on valid indexes.
#pragma once

#include "document/AnimationDocument.h"

#include <QList>
#include <vector>

namespace tessaly {

struct FrameSnapshot {
    int index = 0;
    StoredPicture picture;
    FrameParams params;
    LayerView layer;
};

// The document values a step puts back together with its frames.
struct DocumentValues {
    AnimationSettings animation;
    int canvasWidth = 0;
    int canvasHeight = 0;
};

FrameSnapshot takeFrameSnapshot(const AnimationDocument& document, int index);
std::vector<FrameSnapshot> takeFrameSnapshots(const AnimationDocument& document, const QList<int>& indexes);
DocumentValues takeDocumentValues(const AnimationDocument& document);
void restoreDocumentValues(AnimationDocument& document, const DocumentValues& values);

// Replaces the frame at snapshot.index with the snapshot.
void replaceFrame(AnimationDocument& document, const FrameSnapshot& snapshot);
// Inserts the snapshots at their indexes, lowest first, so that each lands
// where it was before the frames after it were removed.
void insertFrames(AnimationDocument& document, std::vector<FrameSnapshot> snapshots);

} // namespace tessaly
