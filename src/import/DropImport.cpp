// DropImport: the operations of the drag-and-drop import.
#include "import/DropImport.h"

#include "document/MemoryBudget.h"
#include "document/SeeThrough.h"
#include "import/OpenAnimation.h"
#include "import/PictureColours.h"
#include "output/AppendGifAsFrames.h"
#include "platform/WorkingSet.h"
#include "undo/SnapshotStore.h"
#include "undo/UndoJournal.h"

#include <QFileInfo>

#include <new>

namespace tessaly {

namespace {

// Given to added frames whose delay is 0 when the animation is already open.
constexpr int kDefaultDelay = 30;

// Turns the loop count read from a file into the repeat settings. A count of 0 sets repeatForever,
// 3 gives repeatCount 3, and kNoLoopExtension gives repeatCount 0. LoopCountFromFile must
// therefore be set before this runs.
void setRepeatFromLoopCount(AnimationDocument& document)
{
    const int loops = document.flags().LoopCountFromFile;
    AnimationSettings animation = document.animation();
    animation.repeatForever = loops == 0;
    animation.repeatCount = loops > 0 ? loops : loops == kNoLoopExtension ? 0 : 1;
    document.setAnimation(animation);
}

} // namespace

DropImport::DropImport(AnimationDocument& document, UndoJournal& journal, FrameLoader& loader)
    : m_document(document)
    , m_journal(journal)
    , m_loader(loader)
{
}

// The loops here call this after each frame or file. Stop and Cancel arrive as flags on the loader
// while events are served, which is why every loop tests stopRequested before its next item.
void DropImport::serve() const
{
    if (m_loader.serveEvents)
        m_loader.serveEvents();
}

void DropImport::clearPreview()
{
    m_preview.clearDocument();
    // The flags and settings are reset along with the frames, because addFrames and openAsNew copy
    // LoopCountFromFile from the preview and must not pick up the value of an earlier drop.
    m_preview.flags() = DocumentFlags{};
    m_preview.setAnimation(AnimationSettings{});
    m_firstFile = true;
}

OpenOptions DropImport::readOptions() const
{
    OpenOptions options;
    options.fillColour = m_document.animation().background;
    options.takeTrailingComment = false;
    return options;
}

bool DropImport::appendToPreview(const FileFrames& read, QString* error)
{
    const bool first = m_firstFile;
    // Cleared before the result is looked at, so a first file that fails to read still uses up the
    // first place.
    m_firstFile = false;
    // Pictures and parameters are matched by position. The shorter list ends the loop, so no frame
    // is appended without its parameters.
    for (int i = 0; i < read.pictures.size() && i < read.params.size(); ++i)
        m_preview.appendFrame(read.pictures[i], read.params[i]);
    // Only the first dropped file may set the loop count, and only for a
    // document that is not open yet.
    if (first && !m_document.flags().DocumentOpen && read.pictures.size() > 1)
        m_preview.flags().LoopCountFromFile = read.loopCount;
    if (!read.notice.isEmpty() && m_loader.notice)
        m_loader.notice(read.notice);
    // Written on success too, where it becomes empty, so the caller's string never keeps an older
    // message.
    if (error)
        *error = read.error;
    return read.error.isEmpty();
}

// The stop flags are not reset here: a Stop or Cancel that is already set ends the loop before the
// first file. The preview is not emptied either, so several calls add up until clearPreview.
FrameLoader::Outcome DropImport::loadFiles(const QStringList& files)
{
    FrameLoader::Outcome outcome;
    OpenOptions options = readOptions();
    options.cancelRequested = [this] { return stopRequested(); };
    for (const QString& path : files) {
        if (stopRequested())
            break;
        const QString absolute = QFileInfo(path).absoluteFilePath();
        // A missing file is passed over before appendToPreview, so it does not use up the first
        // place; the next file that exists can still give the loop count.
        if (!QFileInfo(absolute).isFile())
            continue;
        // Must be worked out before appendToPreview, which clears m_firstFile.
        const bool first = m_firstFile && !m_document.flags().DocumentOpen;
        QString error;
        if (!appendToPreview(readFileFrames(absolute, options, first), &error)) {
            outcome.error = error;
            outcome.stopped = true;
            break;
        }
        serve();
    }
    outcome.cancelled = m_loader.CancelClicked;
    outcome.stopped = outcome.stopped || m_loader.AbortClicked;
    // Counts the whole preview, including pictures and files added by earlier calls.
    outcome.framesAdded = m_preview.frameCount();
    trimWorkingSet();
    return outcome;
}

QString DropImport::addPicture(const QImage& dropped, const QString& name)
{
    if (dropped.isNull() || dropped.width() <= 0 || dropped.height() <= 0)
        return tr("The dropped picture is empty.");
    // The product is formed in 64 bits: 50000 x 50000 is 2,500,000,000, which a 32-bit int cannot
    // hold. The check for empty pictures comes first, so no negative size reaches the unsigned
    // conversions.
    if (qint64(dropped.width()) * dropped.height() > kMaxPicturePixels
        || !fitsMemoryBudget(m_preview, 1, uint64_t(dropped.width()), uint64_t(dropped.height())))
        return tr("The dropped picture is too large (%1 x %2 pixels).").arg(dropped.width()).arg(dropped.height());
    QImage picture;
    try {
        // As for files: see-through pixels stay so, translucent ones go over white.
        picture = addedFramePicture(dropped);
    } catch (const std::bad_alloc&) {
        return tr("There is not enough memory for the dropped picture.");
    }
    FrameParams p = stillPictureParams(name, picture.size());
    // Tested on the converted picture, the one that is stored, so the flag agrees with the pixels
    // of the frame.
    p.GIF_FlagTranspColor = hasSeeThroughPixels(picture);
    m_preview.appendFrame(picture, p);
    // A dropped picture takes the first place as well, so a GIF file read after it no longer sets
    // the preview's loop count.
    m_firstFile = false;
    return {};
}

QList<int> DropImport::allFrames() const
{
    QList<int> all;
    for (int i = 0; i < m_preview.frameCount(); ++i)
        all.append(i);
    return all;
}

FrameParams DropImport::copiedParams(int index) const
{
    // The frame takes the preview frame's parameters; a new frame has no
    // comment lines of its own, so appending them is taking them.
    return m_preview.params(index);
}

// Copies the chosen frames to the end of the document, then either takes them all back (Cancel, no
// memory) or finishes and fits them. Stop keeps what has arrived: after 3 of 10 frames, 3 are
// finished and the undo step covers 3.
FrameLoader::Outcome DropImport::addFrames(const QList<int>& indexes)
{
    FrameLoader::Outcome outcome;
    m_loader.CancelClicked = false;
    m_loader.AbortClicked = false;
    m_loader.ImageCountBeforeAddingNew = m_document.frameCount();
    // All frames from this index on are the added ones. The rollback, the delay loop, the fitting
    // and the undo step all rely on that.
    const int first = m_loader.ImageCountBeforeAddingNew;
    {
        // This block ends before AddUndoStep below, so that the journal is no longer suppressed
        // when the single step for the whole addition is recorded.
        AnimationDocument::BulkOperation busy(m_document);
        UndoJournal::Suppress quiet(m_journal);
        try {
            for (int index : indexes) {
                if (stopRequested())
                    break;
                // Indexes outside the preview are skipped. An index listed twice is added twice.
                if (index < 0 || index >= m_preview.frameCount())
                    continue;
                m_document.setCurrentIndex(m_document.appendFrame(m_preview.picture(index), copiedParams(index)));
                serve();
            }
        } catch (const std::bad_alloc&) {
            // Running out of memory takes the same way back as Cancel: the branch below deletes
            // the frames added so far, and the outcome reports both the error and cancelled.
            m_loader.CancelClicked = true;
            outcome.error = tr("There is not enough memory to add the frames; the animation is left as it was.");
        }
        if (m_loader.CancelClicked) {
            QList<int> added;
            for (int i = first; i < m_document.frameCount(); ++i)
                added.append(i);
            if (!added.isEmpty())
                m_document.deleteFrames(added);
        } else if (m_document.frameCount() > first) {
            if (!m_document.flags().DocumentOpen) {
                // The loop count is copied first because setRepeatFromLoopCount reads it from the
                // document's own flags.
                m_document.flags().LoopCountFromFile = m_preview.flags().LoopCountFromFile;
                ActionsAfterLoading(m_document, first);
                setRepeatFromLoopCount(m_document);
            } else {
                // An open animation keeps its loop count and settings. Only added frames with a
                // delay of 0 are changed; other delays stay as read.
                for (int i = first; i < m_document.frameCount(); ++i)
                    if (m_document.params(i).GIF_DelayTime == 0) {
                        FrameParams p = m_document.params(i);
                        p.GIF_DelayTime = kDefaultDelay;
                        m_document.setParams(i, p);
                    }
            }
            // Stretching serves events too; Cancel there removes the frames.
            m_loader.StretchFrameToDefaultSize();
            // After a Cancel during the fitting the added frames are gone and `first` would lie
            // past the last frame, so nothing is selected then.
            if (!m_loader.CancelClicked && first < m_document.frameCount()) {
                m_document.setCurrentIndex(first);
                m_document.loadFrameLayer(first);
            }
        }
        outcome.cancelled = m_loader.CancelClicked;
        outcome.stopped = m_loader.AbortClicked;
        outcome.framesAdded = m_document.frameCount() - first;
    }
    trimWorkingSet();
    if (!outcome.cancelled && outcome.framesAdded > 0)
        m_journal.AddUndoStep(first, UndoOp::Insert, outcome.framesAdded);
    return outcome;
}

// Builds the new animation in `fresh` and touches the document only at the end. Each early return
// before takeContentsOf therefore leaves the frames of the open animation as they were.
FrameLoader::Outcome DropImport::openAsNew(const QList<int>& indexes)
{
    FrameLoader::Outcome outcome;
    m_loader.CancelClicked = false;
    m_loader.AbortClicked = false;
    AnimationDocument::BulkOperation busy(m_document);
    AnimationDocument fresh;
    // Only pictures and parameters are copied from the preview, so the display settings and the
    // background are carried over from the current document.
    fresh.canvas().setDisplaySettings(m_document.canvas().displaySettings());
    fresh.setBackground(m_document.animation().background);
    // A second loader is needed because StretchFrameToDefaultSize works on the document its loader
    // was made for. Its base index of 0 makes the fitting cover every frame of `fresh`.
    FrameLoader fitting(fresh, m_journal);
    fitting.ImageCountBeforeAddingNew = 0;
    // The user's Stop and Cancel arrive on m_loader, while the fitting tests the flags of its own
    // loader. Copying them after each serving lets the fitting be interrupted; on Cancel it then
    // empties `fresh`.
    fitting.serveEvents = [this, &fitting] {
        serve();
        fitting.CancelClicked = m_loader.CancelClicked;
        fitting.AbortClicked = m_loader.AbortClicked;
    };
    try {
        for (int index : indexes) {
            if (stopRequested())
                break;
            if (index < 0 || index >= m_preview.frameCount())
                continue;
            fresh.appendFrame(m_preview.picture(index), copiedParams(index));
            serve();
        }
        if (!m_loader.CancelClicked && !fresh.isEmpty()) {
            fresh.flags().LoopCountFromFile = m_preview.flags().LoopCountFromFile;
            ActionsAfterLoading(fresh, 0);
            setRepeatFromLoopCount(fresh);
            fitting.StretchFrameToDefaultSize();
        }
    } catch (const std::bad_alloc&) {
        outcome.error = tr("There is not enough memory for the new animation; the animation is left as it was.");
        outcome.stopped = true;
        return outcome;
    }
    outcome.cancelled = m_loader.CancelClicked;
    outcome.stopped = m_loader.AbortClicked;
    // With no valid index chosen `fresh` stays empty and the document is kept, just as after
    // Cancel.
    if (outcome.cancelled || fresh.isEmpty())
        return outcome;
    // The step keeps the animation being replaced, so the replacement can be undone.
    try {
        // The step has to be recorded while the document still holds the former frames, so it
        // comes before takeContentsOf. If the snapshot fails, the replacement is given up. An
        // empty document has nothing to keep and gets no step.
        if (!m_journal.UndoSuppressed() && !m_document.isEmpty())
            m_journal.AddUndoStep(0, UndoOp::OpenAsNew, m_document.frameCount());
    } catch (const SnapshotError& e) {
        outcome.error = tr("The animation was not replaced: %1").arg(QString::fromUtf8(e.what()));
        outcome.stopped = true;
        return outcome;
    }
    fresh.setCurrentIndex(0);
    m_document.takeContentsOf(fresh);
    m_document.loadFrameLayer(0);
    // The former frame count means nothing for the new contents, so the loader's base index starts
    // again at 0.
    m_loader.ImageCountBeforeAddingNew = 0;
    outcome.framesAdded = m_document.frameCount();
    trimWorkingSet();
    return outcome;
}

} // namespace tessaly
