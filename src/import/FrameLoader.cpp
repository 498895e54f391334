// File and frame loading with Stop, Cancel and the finishing steps.
#include "import/FrameLoader.h"

#include "document/AnimationDocument.h"
#include "document/DocumentStash.h"
#include "document/SeeThrough.h"
#include "import/OpenAnimation.h"
#include "import/PictureColours.h"
#include "output/AppendGifAsFrames.h"
#include "output/gif/ColourSet.h"
#include "platform/WorkingSet.h"
#include "undo/UndoJournal.h"

#include <QFileInfo>
#include <QPainter>
#include <QScopedValueRollback>

#include <algorithm>
#include <new>

namespace tessaly {

namespace {

// A colour the picture does not use, for a transparent border.
RgbTriple unusedColour(const QImage& picture, RgbTriple wanted)
{
    // Collects the colours of all pixels and asks the set for a free one, starting from `wanted`.
    // The conversion to RGB32 lets each line be read as QRgb values whatever format the picture
    // came in.
    gif::ColourSet used;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            used.add(gif::Rgb{uint8_t(qRed(line[x])), uint8_t(qGreen(line[x])), uint8_t(qBlue(line[x]))});
    }
    const gif::Rgb c = used.unusedColour(gif::Rgb{wanted.red, wanted.green, wanted.blue});
    // The values go in blue first here, while gif::Rgb above is filled red first.
    return RgbTriple{c.b, c.g, c.r};
}

} // namespace

FrameLoader::FrameLoader(AnimationDocument& document, UndoJournal& journal)
    : m_document(document)
    , m_journal(journal)
{
}

// Treats every frame from ImageCountBeforeAddingNew to the end as added, so that index must be set
// before the first append. Calling it again after the frames are gone does nothing.
void FrameLoader::removeAddedFrames()
{
    QList<int> added;
    for (int i = ImageCountBeforeAddingNew; i < m_document.frameCount(); ++i)
        added.append(i);
    if (!added.isEmpty())
        m_document.deleteFrames(added);
}

// Runs a whole load: loadFiles appends and finishes the frames with undo recording suppressed, and
// an append is recorded as one step afterwards. An open records no step; loadFiles clears the
// journal instead.
FrameLoader::Outcome FrameLoader::load(Kind kind, const QStringList& files)
{
    Outcome outcome;
    CancelClicked = false;
    AbortClicked = false;
    ReplacedDocument = false;
    AnimationDocument::BulkOperation busy(m_document);
    {
        // Ends with the inner block, before AddUndoStep, which must not run suppressed.
        UndoJournal::Suppress quiet(m_journal);
        try {
            loadFiles(kind, files, outcome);
        } catch (const std::bad_alloc&) {
            // An open has put the animation back already; an append takes
            // back what it added.
            if (kind == Kind::AddImage)
                removeAddedFrames();
            // Starts from an empty outcome, so a count from the interrupted load cannot lead to an
            // undo step for frames that are gone.
            outcome = Outcome{};
            outcome.stopped = true;
            outcome.error = tr("There is not enough memory to load the files; the animation is left as it was.");
        }
    }
    trimWorkingSet();
    // One undo step for an append, counting the frames that really arrived.
    if (kind == Kind::AddImage && !outcome.cancelled && outcome.framesAdded > 0)
        m_journal.AddUndoStep(ImageCountBeforeAddingNew, UndoOp::Insert, outcome.framesAdded);
    return outcome;
}

FrameLoader::Outcome FrameLoader::loadSkippingUnreadable(Kind kind, const QStringList& files)
{
    // The rollback object restores the flag on return and on an exception, so a later plain load
    // again ends at the first unreadable file.
    const QScopedValueRollback skip(m_skipUnreadable, true);
    return load(kind, files);
}

// Open and append differ in how they undo a failure: an open stashes the former contents and puts
// them back, an append deletes everything after its base index. Both then go through finish, which
// relies on ImageCountBeforeAddingNew being the first new frame.
void FrameLoader::loadFiles(Kind kind, const QStringList& files, Outcome& outcome)
{
    bool anyGif = false;
    if (kind == Kind::OpenAnimation) {
        // The frames go straight into the edited document and show as they
        // arrive; what it held waits apart and comes back whole when no frame
        // arrived, the load was cancelled or memory ran out.
        DocumentStash previous(m_document);
        try {
            // When opening, each single picture that follows other frames takes their timing. With
            // a GIF of 5 frames and then a PNG, the PNG arrives at index 5 and takes its
            // parameters from its neighbour.
            appendFiles(m_document, files, true, outcome, [this](bool gif, int before, int added) {
                if (!gif && added == 1 && before > 0)
                    takeNeighbourTiming(m_document, before);
            });
        } catch (const std::bad_alloc&) {
            // The old contents return first; the exception then goes on to load, which reports the
            // error.
            previous.putBack();
            throw;
        }
        outcome.cancelled = CancelClicked;
        // Stop is no failure: the frames that arrived before it stay and are finished like a
        // complete load.
        outcome.stopped = outcome.stopped || AbortClicked;
        if (outcome.cancelled || m_document.isEmpty()) {
            previous.putBack();
            outcome.framesAdded = 0;
            return;
        }
        previous.drop();
        ReplacedDocument = true;
        // The recorded steps belong to the frames that were just replaced.
        m_journal.clear();
        ImageCountBeforeAddingNew = 0;
    } else {
        ImageCountBeforeAddingNew = m_document.frameCount();
        // The indexes of single pictures are only collected here. Whether one takes the timing of
        // its neighbour depends on how many there are, which is known after the last file.
        QList<int> pictures;
        appendFiles(m_document, files, !m_document.flags().DocumentOpen, outcome,
                    [&anyGif, &pictures](bool gif, int before, int added) {
                        anyGif = anyGif || (gif && added > 0);
                        if (!gif && added == 1)
                            pictures.append(before);
                    });
        outcome.cancelled = CancelClicked;
        outcome.stopped = outcome.stopped || AbortClicked;
        if (outcome.cancelled)
            removeAddedFrames();
        else
            takeNeighbourTimingForLonePicture(pictures);
    }
    // finish reads this count, so it is set before the call, and again after it because a Cancel
    // during the stretching removes frames.
    outcome.framesAdded = m_document.frameCount() - ImageCountBeforeAddingNew;
    if (kind == Kind::AddImage)
        reduceAddedColours(anyGif);
    finish(kind, outcome);
    // Stretching can itself be cancelled.
    outcome.cancelled = CancelClicked;
    outcome.framesAdded = m_document.frameCount() - ImageCountBeforeAddingNew;
}

// Appends the files in order to `target`, which may be the document or a preview. After each file
// `afterFile` learns whether it was a GIF, the frame count before it and the number of frames it
// gave, even when the file also reported an error.
void FrameLoader::appendFiles(AnimationDocument& target, const QStringList& files, bool takeDocumentValues,
                              Outcome& outcome, const std::function<void(bool gif, int before, int added)>& afterFile)
{
    OpenOptions options;
    // The callbacks are wrapped so that an unset one is skipped, and they are looked up at each
    // call, not once at the start.
    options.serveEvents = [this] {
        if (serveEvents)
            serveEvents();
    };
    options.cancelRequested = [this] { return CancelClicked || AbortClicked; };
    options.notice = [this](const QString& text) {
        if (notice)
            notice(text);
    };
    int done = 0;
    for (const QString& path : files) {
        if (CancelClicked || AbortClicked)
            break;
        // Missing files are counted but not reported. With three files and the second one missing,
        // progress receives 1 of 3 and then 3 of 3.
        ++done;
        const QString absolute = QFileInfo(path).absoluteFilePath();
        if (!QFileInfo(absolute).isFile())
            continue;
        const bool gif = looksLikeGif(absolute);
        const int before = target.frameCount();
        const OpenResult result =
            gif ? appendGifFile(target, absolute, options, takeDocumentValues) : appendPictureFile(target, absolute);
        // Only the first file may give the loop count and the trailing comment.
        takeDocumentValues = false;
        afterFile(gif, before, result.framesAdded);
        if (progress)
            progress(done, int(files.size()));
        if (serveEvents)
            serveEvents();
        // When unreadable files are skipped, their messages are gathered one per line and the
        // loading goes on; otherwise the first error ends it. Frames from earlier files stay in
        // both cases.
        if (!result.error.isEmpty() && m_skipUnreadable) {
            outcome.error += (outcome.error.isEmpty() ? QString() : QStringLiteral("\n")) + result.error;
            continue;
        }
        if (!result.error.isEmpty()) {
            outcome.error = result.error;
            outcome.stopped = true;
            break;
        }
    }
}

// Starts from the neighbour's parameters and puts back those that describe the picture itself:
// file name, size and sample format. Anything not restored here comes from the neighbour.
void FrameLoader::takeNeighbourTiming(AnimationDocument& target, int index)
{
    FrameParams p = target.paramsFromNeighbour(index);
    const FrameParams& own = target.params(index);
    // A picture with see-through pixels keeps showing transparency on.
    if (!p.GIF_FlagTranspColor && own.GIF_FlagTranspColor && hasSeeThroughPixels(target.picture(index))) {
        p.GIF_FlagTranspColor = true;
        p.GIF_TranspColor = own.GIF_TranspColor;
    }
    p.FileName = own.FileName;
    p.Width = p.GIF_WinWidth = own.Width;
    p.Height = p.GIF_WinHeight = own.Height;
    p.SamplesPerPixel = own.SamplesPerPixel;
    p.BitsPerSample = own.BitsPerSample;
    target.setParams(index, p);
}

// Index 0 has no frame before it and keeps its own values. With 5 frames and one added picture the
// list is {5} and the frame count 6, so frame 5 takes the timing.
void FrameLoader::takeNeighbourTimingForLonePicture(const QList<int>& pictures)
{
    // One picture added after frames continues their timing; several keep
    // the pictures' own, as an animation made only of them would have.
    if (pictures.size() == 1 && pictures.front() > 0 && pictures.front() < m_document.frameCount())
        takeNeighbourTiming(m_document, pictures.front());
}

// Several pictures without any GIF among the files are reduced in one call; in other cases each
// added frame is reduced on its own. When no frame was added, neither way changes anything.
void FrameLoader::reduceAddedColours(bool anyGif)
{
    if (!anyGif && m_document.frameCount() - ImageCountBeforeAddingNew > 1) {
        reduceFramesColours(m_document, ImageCountBeforeAddingNew, 256, gif::DitherMode::Nearest);
        return;
    }
    for (int i = ImageCountBeforeAddingNew; i < m_document.frameCount(); ++i) {
        // The layer is changed first and then flattened, so that the strip shows the reduced
        // picture.
        m_document.layer(i).setBitmapWithAlpha(reduceTo256Colours(m_document.picture(i)));
        m_document.flattenFrameToStrip(i);
    }
}

// Reads the files into `preview` and leaves the frames of the document alone. addPreviewFrames
// later relies on the list filled here, so it has to be given the same preview, unchanged.
FrameLoader::Outcome FrameLoader::loadPreview(const QStringList& files, AnimationDocument& preview)
{
    Outcome outcome;
    CancelClicked = false;
    AbortClicked = false;
    ImageCountBeforeAddingNew = m_document.frameCount();
    preview.clearDocument();
    preview.flags() = DocumentFlags{};
    preview.setAnimation(AnimationSettings{});
    m_previewFromGif.clear();

    // The loop count and the trailing comment matter only when the files
    // start the document.
    appendFiles(preview, files, !m_document.flags().DocumentOpen, outcome, [this, &preview](bool gif, int, int) {
        // Keeps one entry per preview frame: a GIF of 3 frames followed by a PNG gives true, true,
        // true, false. A file without frames adds no entry.
        while (m_previewFromGif.size() < preview.frameCount())
            m_previewFromGif.append(gif);
    });
    outcome.cancelled = CancelClicked;
    outcome.stopped = outcome.stopped || AbortClicked;
    // Cancel empties the preview and its list together, while Stop keeps the frames read so far.
    if (outcome.cancelled) {
        preview.clearDocument();
        m_previewFromGif.clear();
    }
    outcome.framesAdded = preview.frameCount();
    return outcome;
}

// Adds chosen preview frames with the same finishing steps as an append from files: lone-picture
// timing, colour reduction, then finish. Indexes outside the preview are skipped.
FrameLoader::Outcome FrameLoader::addPreviewFrames(const AnimationDocument& preview, const QList<int>& indexes)
{
    Outcome outcome;
    CancelClicked = false;
    AbortClicked = false;
    ImageCountBeforeAddingNew = m_document.frameCount();
    // Taken once before the loop, which changes the document and serves events.
    const bool startsDocument = !m_document.flags().DocumentOpen;
    {
        AnimationDocument::BulkOperation busy(m_document);
        UndoJournal::Suppress quiet(m_journal);
        QList<int> pictures;
        for (int index : indexes) {
            if (CancelClicked || AbortClicked)
                break;
            if (index < 0 || index >= preview.frameCount())
                continue;
            // The count before the append is the index the new frame will have.
            const int at = m_document.frameCount();
            FrameParams p = preview.params(index);
            m_document.setCurrentIndex(m_document.appendFrame(preview.picture(index), p));
            const bool fromGif = index < m_previewFromGif.size() && m_previewFromGif[index];
            if (!fromGif)
                pictures.append(at);
            else if (at > 0) {
                // A GIF frame keeps its own timing but takes the background of the frame before
                // it: added at index 4, it takes that of frame 3.
                p.GIF_Background = m_document.params(at - 1).GIF_Background;
                m_document.setParams(at, p);
            }
            if (serveEvents)
                serveEvents();
        }
        // Only frames that start the document bring the loop count and comment with them; an open
        // animation keeps its own.
        if (startsDocument && !m_document.isEmpty()) {
            m_document.flags().LoopCountFromFile = preview.flags().LoopCountFromFile;
            if (!preview.animation().comment.isEmpty())
                m_document.setAnimationComment(preview.animation().comment);
        }
        outcome.cancelled = CancelClicked;
        outcome.stopped = AbortClicked;
        if (outcome.cancelled)
            removeAddedFrames();
        else
            takeNeighbourTimingForLonePicture(pictures);
        bool anyGif = false;
        for (int index : indexes)
            anyGif = anyGif || (index >= 0 && index < m_previewFromGif.size() && m_previewFromGif[index]);
        // After a Cancel the added frames are already removed and this finds nothing to reduce.
        reduceAddedColours(anyGif);
        outcome.framesAdded = m_document.frameCount() - ImageCountBeforeAddingNew;
        finish(Kind::AddImage, outcome);
        outcome.cancelled = CancelClicked;
        outcome.framesAdded = m_document.frameCount() - ImageCountBeforeAddingNew;
    }
    trimWorkingSet();
    // Recorded after the block above, where undo recording is suppressed, and with the count that
    // remained after stretching.
    if (!outcome.cancelled && outcome.framesAdded > 0)
        m_journal.AddUndoStep(ImageCountBeforeAddingNew, UndoOp::Insert, outcome.framesAdded);
    return outcome;
}

// Sets the document values for a new animation, or fills in missing delays for an append, then
// fits the new frames to the canvas and selects the first of them.
void FrameLoader::finish(Kind kind, Outcome& outcome)
{
    if (m_document.isEmpty())
        return;
    if (!m_document.flags().DocumentOpen || kind == Kind::OpenAnimation) {
        ActionsAfterLoading(m_document, ImageCountBeforeAddingNew);
        // The repeat controls take the loop count of the first file.
        const int loops = m_document.flags().LoopCountFromFile;
        AnimationSettings animation = m_document.animation();
        animation.repeatForever = loops == 0;
        animation.repeatCount = loops > 0 ? loops : loops == kNoLoopExtension ? 0 : 1;
        // The animation's background follows the first frame.
        animation.background = m_document.params(0).GIF_Background;
        m_document.setAnimation(animation);
    } else {
        // In an animation that is already open only delays of 0 are replaced; the other delays
        // stay as they were read.
        for (int i = ImageCountBeforeAddingNew; i < m_document.frameCount(); ++i)
            if (m_document.params(i).GIF_DelayTime == 0) {
                FrameParams p = m_document.params(i);
                p.GIF_DelayTime = 30;
                m_document.setParams(i, p);
            }
    }
    if (kind == Kind::AddImage || outcome.framesAdded > 0)
        StretchFrameToDefaultSize();
    // This is the state from before the stretching. A Cancel during it sets CancelClicked, which
    // the callers copy to the outcome after this returns.
    if (outcome.cancelled)
        return;

    // If a Cancel during the stretching removed the new frames, the base index equals the frame
    // count and frame 0 is shown instead.
    const int shown = ImageCountBeforeAddingNew < m_document.frameCount() ? ImageCountBeforeAddingNew : 0;
    m_document.setCurrentIndex(shown);
    m_document.loadFrameLayer(shown);
}

// Fits the frames from ImageCountBeforeAddingNew up to, but not including, `endFrame`; a negative
// value means up to the last frame, and a value too large is cut to the frame count. Without a
// canvas size nothing is done.
void FrameLoader::StretchFrameToDefaultSize(int endFrame)
{
    const int width = m_document.animation().canvasWidth;
    const int height = m_document.animation().canvasHeight;
    if (width <= 0 || height <= 0)
        return;
    const int end = endFrame < 0 ? m_document.frameCount() : std::min(endFrame, m_document.frameCount());
    for (int i = ImageCountBeforeAddingNew; i < end; ++i) {
        const QImage& picture = m_document.picture(i);
        // Frames that already fit are left alone, with their layer and its objects.
        if (picture.width() == width && picture.height() == height)
            continue;
        FrameParams p = m_document.params(i);
        // Scales up as well as down. On a 400 x 300 canvas a 200 x 200 picture becomes 300 x 300
        // and is drawn at x = (400 - 300) / 2 = 50, y = 0, which leaves 50 columns free on each
        // side.
        const QImage scaled = picture.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // The colour the panel shows for the border; the border itself is
        // see-through by its alpha.
        const RgbTriple key = p.GIF_FlagTranspColor ? p.GIF_TranspColor : unusedColour(scaled, p.GIF_Background);
        QImage canvas(width, height, QImage::Format_ARGB32);
        // QImage reports a failed allocation by being null, not by throwing. Turning that into
        // bad_alloc gives the callers one kind of memory failure to handle.
        if (canvas.isNull())
            throw std::bad_alloc();
        // A new QImage has undefined pixels, so the border must be filled.
        canvas.fill(Qt::transparent);
        {
            // The block ends the painter before the pixels are written directly below. Source mode
            // copies the alpha of the picture instead of blending it.
            QPainter painter(&canvas);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage((width - scaled.width()) / 2, (height - scaled.height()) / 2, scaled);
        }
        // The painter may clear what its pixels hide; a reader that drops the
        // alpha shows the border in the key colour, as it always did.
        for (int y = 0; y < height; ++y) {
            // The mask sets only the colour bytes and leaves alpha at 0, so these pixels stay
            // see-through.
            auto* line = reinterpret_cast<QRgb*>(canvas.scanLine(y));
            for (int x = 0; x < width; ++x)
                if (qAlpha(line[x]) == 0)
                    line[x] = key.toQRgb() & 0x00FFFFFFu;
        }
        // A picture with the canvas's proportions, such as 200 x 150 on 400 x 300, fills it
        // completely and keeps its transparency settings.
        const bool bordered = scaled.width() < width || scaled.height() < height;
        p.Width = p.GIF_WinWidth = width;
        p.Height = p.GIF_WinHeight = height;
        if (bordered) {
            p.GIF_FlagTranspColor = true;
            p.GIF_TranspColor = key;
        }
        m_document.setParams(i, p);
        // The scaled bitmap is now the whole content of the layer, so its objects go. The strip is
        // flattened last, from the finished layer.
        m_document.layer(i).objects().clear();
        m_document.layer(i).setBitmapWithAlpha(canvas);
        m_document.flattenFrameToStrip(i);
        // Events are served only when the frame is complete, and the flags they may set are tested
        // right after.
        if (serveEvents)
            serveEvents();
        // Cancel removes all added frames, including those not yet fitted, so the loop must end
        // here: its indexes no longer exist.
        if (CancelClicked) {
            removeAddedFrames();
            return;
        }
        // Stop keeps every added frame; those not reached yet stay at their own size.
        if (AbortClicked)
            return;
    }
}

} // namespace tessaly
