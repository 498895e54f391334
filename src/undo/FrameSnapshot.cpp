// Taking and restoring frame snapshots.
#include "undo/FrameSnapshot.h"

#include <algorithm>

namespace tessaly {

// Copies frames and animation settings out of a document and writes them back later. replaceFrame
// overwrites a frame that already exists; insertFrames first makes a place for each frame and then
// calls it to fill in the rest. Only insertFrames clamps indexes, so the other functions need
// valid ones.
FrameSnapshot takeFrameSnapshot(const AnimationDocument& document, int index)
{
    FrameSnapshot snapshot;
    snapshot.index = index;
    snapshot.picture = document.storedPicture(index);
    snapshot.params = document.params(index);
    snapshot.layer = document.layer(index);
    return snapshot;
}

std::vector<FrameSnapshot> takeFrameSnapshots(const AnimationDocument& document, const QList<int>& indexes)
{
    std::vector<FrameSnapshot> snapshots;
    snapshots.reserve(size_t(indexes.size()));
    for (int index : indexes)
        snapshots.push_back(takeFrameSnapshot(document, index));
    return snapshots;
}

DocumentValues takeDocumentValues(const AnimationDocument& document)
{
    return {document.animation(), document.animation().canvasWidth, document.animation().canvasHeight};
}

void restoreDocumentValues(AnimationDocument& document, const DocumentValues& values)
{
    // A step without a recorded canvas size leaves the canvas as it is.
    AnimationSettings restored = values.animation;
    // Both sides must be positive, or neither is used: a recorded 640 x 0 keeps the document's
    // width as well as its height.
    const bool hasCanvas = values.canvasWidth > 0 && values.canvasHeight > 0;
    restored.canvasWidth = hasCanvas ? values.canvasWidth : document.animation().canvasWidth;
    restored.canvasHeight = hasCanvas ? values.canvasHeight : document.animation().canvasHeight;
    document.setAnimation(restored);
}

void replaceFrame(AnimationDocument& document, const FrameSnapshot& snapshot)
{
    document.layer(snapshot.index) = snapshot.layer;
    document.setParams(snapshot.index, snapshot.params);
    document.setStripPicture(snapshot.index, snapshot.picture);
    if (document.currentIndex() == snapshot.index)
        document.loadFrameLayer(snapshot.index);
}

void insertFrames(AnimationDocument& document, std::vector<FrameSnapshot> snapshots)
{
    // With B (1) and D (3) removed from A B C D E, inserting B first gives A B C E, and D then
    // fits at 3. D first would end up after E.
    std::sort(snapshots.begin(), snapshots.end(),
              [](const FrameSnapshot& a, const FrameSnapshot& b) { return a.index < b.index; });
    for (const FrameSnapshot& s : snapshots) {
        // The count is read again on each pass, so the limit takes in the frames just inserted.
        const int at = std::clamp(s.index, 0, document.frameCount());
        document.insertFrame(at, s.picture, s.params);
        // insertFrame is not given the layer, so replaceFrame has to set it, and it must work at
        // the clamped index.
        FrameSnapshot placed = s;
        placed.index = at;
        replaceFrame(document, placed);
    }
}

} // namespace tessaly
