// The animated-text command: building the run over the current frame and
// inserting it as frames.
#include "generators/animtext/AnimTextCommand.h"

#include "document/AnimationDocument.h"
#include "document/MemoryBudget.h"
#include "document/ProgrammingError.h"
#include "editor/FrameProgress.h"
#include "generators/TransitionFrames.h"
#include "generators/transitions/TransitionEffects.h"
#include "undo/UndoJournal.h"

#include <QCoreApplication>
#include <algorithm>

namespace tessaly::animtext {

namespace {

// Builds the animated-text pictures over the current frame and puts them into the animation.
// runAnimText chains the steps: it checks the text and the frame, takes the frame's picture as
// background, has the run built, and hands it to insertAnimTextFrames, which alone changes the
// frames and the undo journal. Messages meant for the user come back as text, with an empty string
// for success, while a call that breaks a precondition throws ProgrammingError. Both budget checks
// come before the journal step, so a refusal leaves no step behind.
QString message(const char* text)
{
    return QCoreApplication::translate("tessaly::AnimText", text);
}

QString insertRun(EditContext context, const std::vector<AnimTextPicture>& run, bool rasterized,
                  FrameProgressRun& progress);

QString noMemoryMessage()
{
    return message(QT_TRANSLATE_NOOP("tessaly::AnimText",
                                     "The animated text frames do not fit in the memory left for the animation."));
}

} // namespace

AnimTextBackground animTextBackground(const AnimationDocument& document, bool makeRaster)
{
    const TransitionSource source = transitionFramePicture(document, document.currentIndex(), makeRaster);
    return {source.picture, source.rasterized};
}

QString emptyTextMessage()
{
    return message(QT_TRANSLATE_NOOP("tessaly::AnimText", "Enter text for animation!"));
}

QString insertAnimTextFrames(EditContext context, const std::vector<AnimTextPicture>& run, bool rasterized)
{
    FrameProgressRun progress(context.document, context.progress, std::max(int(run.size()) - 1, 0));
    return insertRun(context, run, rasterized, progress);
}

namespace {

QString insertRun(EditContext context, const std::vector<AnimTextPicture>& run, bool rasterized,
                  FrameProgressRun& progress)
{
    AnimationDocument& doc = context.document;
    if (doc.isEmpty() || doc.currentIndex() < 0)
        throw ProgrammingError("insertAnimTextFrames: no current frame");
    // The last picture is the background the current frame already shows.
    if (run.size() < 2)
        throw ProgrammingError("insertAnimTextFrames: a run ends with its background");
    const int inserted = int(run.size()) - 1;
    const QSize size = run.front().picture.size();
    if (!fitsMemoryBudget(doc, uint64_t(inserted), uint64_t(size.width()), uint64_t(size.height())))
        return noMemoryMessage();
    doc.flushCanvasCommit();

    int base = doc.currentIndex();
    const FrameParams fileValues = doc.params(0);
    const bool copyObjects = !rasterized && !doc.canvas().objects().isEmpty();
    // The pixels of every frame first, so a cancel leaves the document and
    // the journal as they were.
    std::vector<LayerView> pixels(static_cast<size_t>(inserted));
    for (int j = 0; j < inserted; ++j) {
        pixels[size_t(j)].setBitmapWithAlpha(run[size_t(j)].picture);
        if (progress.frameDone())
            return {};
    }
    // The frames go in at the index the step names, so undo takes back
    // exactly these frames whichever frames were selected. The journal keeps
    // no step of count 0, so a lone text frame is a plain insertion.
    if (inserted == 1)
        context.journal.AddUndoStep(base, UndoOp::Insert, 1);
    else
        context.journal.AddUndoStep(base, UndoOp::InsertTransition, inserted - 1);

    for (int j = 0; j < inserted; ++j) {
        const AnimTextPicture& item = run[size_t(j)];
        FrameParams params;
        params.copyNeighbourValues(doc.params(base)); // the current frame, pushed along
        params.GIF_DelayTime = std::clamp(item.delayMs / 10, 0, kMaxTransitionDelay);
        if (base == 0) {
            // The first frame carries the animation's own values.
            params.FileName = fileValues.FileName;
            params.GIF_Ratio = fileValues.GIF_Ratio;
            params.SamplesPerPixel = fileValues.SamplesPerPixel;
            params.BitsPerSample = fileValues.BitsPerSample;
        }
        doc.insertStripEntry(base, item.picture, params);
        doc.ensureFrameLayer(base);
        LayerView& layer = doc.layer(base);
        layer.setPixelsOf(pixels[size_t(j)]);
        layer.objects().clear();
        if (copyObjects)
            layer.objects().appendCopies(doc.canvas().objects());
        doc.flattenFrameToStrip(base);
        ++base;
    }
    doc.setCurrentIndex(base - 1);
    doc.loadFrameLayer(base - 1);
    return {};
}

} // namespace

QString runAnimText(EditContext context, const AnimTextOptions& options, bool makeRaster)
{
    AnimationDocument& doc = context.document;
    if (!hasVisibleText(options.html))
        return emptyTextMessage();
    if (doc.isEmpty() || doc.currentIndex() < 0)
        return message(QT_TRANSLATE_NOOP("tessaly::AnimText", "There is no frame to lay the text over."));
    for (const int effect : {options.showEffect, options.hideEffect})
        if (effect < 0 || effect > transitions::kEffectCount)
            return message(QT_TRANSLATE_NOOP("tessaly::AnimText", "There is no transition effect with that number."));
    doc.flushCanvasCommit();
    const AnimTextBackground background = animTextBackground(doc, makeRaster);
    const QSize size = background.picture.size();
    if (!fitsMemoryBudget(doc, uint64_t(animTextPictureCount(options)), uint64_t(size.width()),
                          uint64_t(size.height())))
        return noMemoryMessage();
    return buildAndInsertAnimText(context, background.picture, options, background.rasterized);
}

QString buildAndInsertAnimText(EditContext context, const QImage& background, const AnimTextOptions& options,
                               bool rasterized)
{
    // Making the effects' pictures and preparing the frames count as one run.
    FrameProgressRun progress(context.document, context.progress,
                              animTextEffectPictureCount(options) + animTextPictureCount(options) - 1);
    const std::vector<AnimTextPicture> run = buildAnimText(background, options, &progress);
    if (progress.cancelled())
        return {};
    return insertRun(context, run, rasterized, progress);
}

} // namespace tessaly::animtext
