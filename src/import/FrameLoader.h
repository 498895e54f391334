// Loading files into the document for Open animation (replace the document)
// and Add image (append at the end): the loop over files and frames with Stop
// and Cancel, the one undo step of an append, and the finishing steps that
// bring new frames to the canvas size and the editor in line with the
// document. The open dialog and the dropped-files flow drive it.
#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace tessaly {

class AnimationDocument;
class UndoJournal;

class FrameLoader {
    Q_DECLARE_TR_FUNCTIONS(FrameLoader)

public:
    enum class Kind { OpenAnimation, AddImage };

    FrameLoader(AnimationDocument& document, UndoJournal& journal);

    // Set by the progress window (Escape) or the dialog's buttons while a load
    // serves events. Cancel removes every frame the load added; Stop keeps them.
    bool CancelClicked = false;
    bool AbortClicked = false;
    int ImageCountBeforeAddingNew = 0;
    // Set when an Open animation replaced the document (one that did not take
    // put the animation back); whoever reads it resets it.
    bool ReplacedDocument = false;

    // Called after every frame and file so the window stays responsive.
    std::function<void()> serveEvents;
    // Progress: files done of files total.
    std::function<void(int done, int total)> progress;
    // Told what a damaged GIF lost, once its frames are in; the load goes on.
    std::function<void(const QString&)> notice;

    struct Outcome {
        int framesAdded = 0;
        bool cancelled = false;
        bool stopped = false;
        QString error; // the first file that could not be read, named
    };

    // Loads the files in order; missing files are skipped. A file that cannot
    // be read ends the load as Stop would, with the error. Open animation
    // loads into the edited document, so frames show as they arrive, and
    // puts the animation it held back exactly when no frame arrived or the
    // load was cancelled; running out of memory ends any load with a message
    // and leaves the animation as it was.
    Outcome load(Kind kind, const QStringList& files);
    // The same, but a file that cannot be read is passed over and the load
    // goes on with the next; `error` then names every such file, a line each.
    Outcome loadSkippingUnreadable(Kind kind, const QStringList& files);

    // Add image with a choice of frames: every file's frames go into
    // `preview` (a document of its own, emptied first), GIFs frame by frame
    // and pictures as one frame each; missing files are skipped. Nothing in
    // the edited document changes.
    Outcome loadPreview(const QStringList& files, AnimationDocument& preview);
    // Appends the preview frames at `indexes`, in that order, at the end of
    // the document as one "Insert" step, then fits them to the canvas.
    Outcome addPreviewFrames(const AnimationDocument& preview, const QList<int>& indexes);

    // Brings frames from ImageCountBeforeAddingNew on (up to `endFrame`,
    // exclusive, when given) to the canvas size: scaled to fit keeping the
    // aspect ratio, centred, the border transparent.
    void StretchFrameToDefaultSize(int endFrame = -1);

private:
    void loadFiles(Kind kind, const QStringList& files, Outcome& outcome);
    // Appends every existing file to `target` in order (a GIF frame by frame,
    // a picture as one frame); stops on Stop, Cancel or a file that cannot be
    // read. `afterFile` learns each file's kind, the frame count before it and
    // how many frames it added.
    void appendFiles(AnimationDocument& target, const QStringList& files, bool takeDocumentValues, Outcome& outcome,
                     const std::function<void(bool gif, int before, int added)>& afterFile);
    void removeAddedFrames();
    void finish(Kind kind, Outcome& outcome);
    void takeNeighbourTiming(AnimationDocument& target, int index);
    // `pictures`: where the still pictures of one Add image went.
    void takeNeighbourTimingForLonePicture(const QList<int>& pictures);
    // Added pictures down to 256 colours: several pictures and no GIF
    // frames share one palette when that loses little, as an animation made
    // of them by tessaly-cli save does.
    void reduceAddedColours(bool anyGif);

    // Which preview frames came from a GIF (a lone picture takes the timing
    // of the frame before it when appended).
    QList<bool> m_previewFromGif;
    bool m_skipUnreadable = false;

    AnimationDocument& m_document;
    UndoJournal& m_journal;
};

} // namespace tessaly
