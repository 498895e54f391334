// The one animation the editor holds: the frame strip (flattened pictures and
// FrameParams), the parallel list of editable frame layers, the editing canvas,
// the animation-level values and the document flags. Every change of frames
// goes through the operations here so the strip and the layers stay in step.
#pragma once

#include "document/FrameParams.h"
#include "document/LayerView.h"
#include "document/ReadFrameSource.h"
#include "document/StoredPicture.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

namespace tessaly {

// One strip entry: the picture that is saved and its parameters. The picture
// is 24-bit, or ARGB32 (not premultiplied) when the frame has erased pixels,
// held compressed in the frame store.
struct StripEntry {
    StoredPicture picture;
    FrameParams params;
    // Set by opening a GIF; checked against the picture's key when saved.
    std::shared_ptr<const ReadFrameSource> source;
};

// Values that GIF holds once per file and the editor shows in its animation
// controls. They change only through the document's setters, which announce
// every change with animationChanged().
struct AnimationSettings {
    int canvasWidth = 105;
    int canvasHeight = 105;
    RgbTriple background{255, 255, 255};
    bool repeatForever = true;
    int repeatCount = 0;      // used when repeatForever is off
    QStringList comment;      // the animation-comment box
    friend bool operator==(const AnimationSettings&, const AnimationSettings&) = default;
};

struct DocumentFlags {
    bool DocumentOpen = false;
    bool NewAnimation = false;
    bool DocumentModified = false;
    int DefaultDelay = 30;       // hundredths of a second
    int LoopCountFromFile = 0;   // 0: repeat forever
};

class AnimationDocument : public QObject {
    Q_OBJECT

public:
    static constexpr int kCommitDelayMs = 1000;

    explicit AnimationDocument(QObject* parent = nullptr);
    ~AnimationDocument() override;

    // --- strip -------------------------------------------------------------
    int frameCount() const { return int(m_strip.size()); }
    bool isEmpty() const { return m_strip.empty(); }
    // The picture, decoded (through the frame store's cache).
    QImage picture(int index) const;
    // The picture as stored: its size, key and stored bytes without decoding.
    const StoredPicture& storedPicture(int index) const;
    QSize pictureSize(int index) const { return storedPicture(index).size(); }
    const FrameParams& params(int index) const;
    void setParams(int index, const FrameParams& params);
    // Replaces the strip picture only; the layer is brought in line by the caller
    // (EnsureFrameLayer) when the picture is the frame's new content.
    void setStripPicture(int index, const QImage& picture);
    void setStripPicture(int index, const StoredPicture& picture);
    // What the frame was read from, or null (see ReadFrameSource).
    const std::shared_ptr<const ReadFrameSource>& readSource(int index) const;
    void setReadSource(int index, std::shared_ptr<const ReadFrameSource> source);
    // The parameters a frame inserted at `index` takes from its neighbour (the
    // frame before it, or the one after when inserting at 0).
    FrameParams paramsFromNeighbour(int index) const;

    // --- layers and canvas -------------------------------------------------
    int layerCount() const { return int(m_layers.size()); }
    const LayerView& layer(int index) const;
    LayerView& layer(int index);
    LayerView& canvas() { return m_canvas; }
    const LayerView& canvas() const { return m_canvas; }

    // --- current frame and selection ---------------------------------------
    int currentIndex() const { return m_current; }
    // Makes `index` the current frame and the only selected one.
    void setCurrentIndex(int index);
    // Selected indexes in ascending order; the current frame is always among them.
    QList<int> selectedIndexes() const { return m_selection; }
    void setSelection(const QList<int>& indexes, int current);

    // --- document operations ----------------------------------------------
    void ensureFrameLayer(int index);
    void loadFrameLayer(int index);
    void flattenFrameToStrip(int index);
    void commitCanvas();
    void clearDocument();
    // Opening reads a file into a document of its own and, only once that
    // worked, moves every frame, the animation values and the flags of
    // `source` into this one (which loses what it held); `source` is left
    // empty. A failed or cancelled open so never touches the edited document.
    void takeContentsOf(AnimationDocument& source);

    // Loading: appends a strip entry and its layer (made from the picture).
    int appendFrame(const QImage& picture, const FrameParams& params);
    int appendFrame(const StoredPicture& picture, const FrameParams& params);
    // Inserts a strip entry only; the caller completes the frame with
    // ensureFrameLayer(index), which builds its layer from the canvas.
    void insertStripEntry(int index, const QImage& picture, const FrameParams& params);
    // The insertion protocol after the undo step: a strip entry and a layer at
    // `index`, flattened, selected and shown on the canvas.
    void insertFrame(int index, const QImage& picture, const FrameParams& params);
    // The same with a stored picture, which strip and layer share as it is.
    void insertFrame(int index, const StoredPicture& picture, const FrameParams& params);
    // Deletes the frames (any order, duplicates ignored) from strip and layers.
    void deleteFrames(const QList<int>& indexes);
    // Moves one frame, layer first; current frame and selection follow their frames.
    void moveFrame(int from, int to);

    // --- animation values and flags -----------------------------------------
    const AnimationSettings& animation() const { return m_animation; }
    // Each setter emits animationChanged() when the value really changes.
    void setAnimation(const AnimationSettings& values);
    void setCanvasSize(int width, int height);
    void setBackground(RgbTriple colour);
    void setRepeatForever(bool repeat);
    void setRepeatCount(int count);
    void setAnimationComment(const QStringList& lines);
    DocumentFlags& flags() { return m_flags; }
    const DocumentFlags& flags() const { return m_flags; }

    // --- canvas commit timer -----------------------------------------------
    // Called after every direct edit of the canvas; the edit reaches the strip
    // when the one-shot timer fires (or earlier through flushCanvasCommit).
    void scheduleCanvasCommit();
    bool canvasCommitPending() const { return m_commitTimer.isActive(); }
    // Commits a pending canvas edit now; structural changes call it first so no
    // edit is lost.
    void flushCanvasCommit();
    // A tool changed the canvas directly (a stroke, a lifted or dropped piece,
    // objects selected or hidden): the views show it now; layer and strip
    // follow at the next commit.
    void canvasEdited();
    void setCommitDelayForTesting(int ms) { m_commitTimer.setInterval(ms); }

    // --- long operations -----------------------------------------------------
    // Held by a loop that serves the event loop between frames. While one is
    // held the document is busy and runCommand refuses other commands.
    class BulkOperation {
    public:
        explicit BulkOperation(AnimationDocument& document);
        ~BulkOperation();
        BulkOperation(const BulkOperation&) = delete;
        BulkOperation& operator=(const BulkOperation&) = delete;

    private:
        AnimationDocument& m_document;
    };
    bool isBusy() const { return m_bulkDepth > 0; }
    // Runs a user command unless a bulk operation is in progress. Returns
    // whether it ran.
    bool runCommand(const std::function<void()>& command);

signals:
    void cleared();
    void frameAboutToBeInserted(int index);
    void frameInserted(int index);
    void frameAboutToBeRemoved(int index);
    void frameRemoved(int index);
    void frameAboutToBeMoved(int from, int to);
    void frameMoved(int from, int to);
    void framePictureChanged(int index);
    void frameParamsChanged(int index);
    void currentChanged(int index);
    void selectionChanged();
    void canvasChanged();
    // Emitted before a canvas edit is written into layer and strip, so the undo
    // journal can keep the frame as it was.
    void canvasAboutToBeCommitted(int index);
    void busyChanged(bool busy);
    // The canvas size, background, loop or animation comment changed.
    void animationChanged();

private:
    void checkFrame(int index, const char* what) const;
    std::unique_ptr<LayerView> newLayerLikeCanvas() const;
    void applySelection(QList<int> indexes, int current);

    std::vector<StripEntry> m_strip;
    std::vector<std::unique_ptr<LayerView>> m_layers;
    LayerView m_canvas;
    int m_current = -1;
    QList<int> m_selection;
    AnimationSettings m_animation;
    DocumentFlags m_flags;
    QTimer m_commitTimer;
    int m_bulkDepth = 0;
};

} // namespace tessaly
