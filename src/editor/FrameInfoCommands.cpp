// Frame-parameter commands.
#include "editor/FrameInfoCommands.h"

#include "document/AnimationDocument.h"
#include "document/SeeThrough.h"
#include "undo/UndoJournal.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace tessaly {

// Changes frame parameters and animation values, with one undo step for each command that has an
// effect. framesFor turns the target into indexes; changeFrames tries a change on copies, records
// the step and then stores the result, so the plain setters only pass it a small function.
// applyTransparency leaves that path when pixels change as well, and the animation comment and the
// loop are written without it. In the commands the step goes before the first write, as it has to
// meet the old values.
QList<int> framesFor(const AnimationDocument& document, ApplyTo target)
{
    QList<int> frames;
    if (document.isEmpty())
        return frames;
    switch (target) {
    case ApplyTo::Current:
        if (document.currentIndex() >= 0)
            frames.append(document.currentIndex());
        break;
    case ApplyTo::Selected:
        frames = document.selectedIndexes();
        break;
    case ApplyTo::All:
        for (int i = 0; i < document.frameCount(); ++i)
            frames.append(i);
        break;
    }
    return frames;
}

namespace {

// Records the "FrameInfo" step and changes each frame's parameters. A command
// that would change nothing records nothing, so that it does not empty the
// redo list; `changesMore` says it changes something besides the frames.
bool changeFrames(EditContext context, ApplyTo target, const std::function<void(FrameParams&)>& change,
                  bool changesMore = false)
{
    AnimationDocument& doc = context.document;
    doc.flushCanvasCommit();
    const QList<int> frames = framesFor(doc, target);
    // Without frames nothing is done, even when `changesMore` is true.
    if (frames.isEmpty())
        return false;
    const bool changesFrames = std::any_of(frames.begin(), frames.end(), [&](int i) {
        // A dry run on a copy: `change` runs here and again when the values are stored, so it must
        // give the same result each time and touch nothing but the parameters it is given. If a
        // single frame differs, the whole list goes into the step.
        FrameParams p = doc.params(i);
        change(p);
        return !(p == doc.params(i));
    });
    if (!changesFrames && !changesMore)
        return false;
    context.journal.AddUndoStep(UndoOp::FrameInfo, StepFrames{frames, target != ApplyTo::All});
    for (int i : frames) {
        FrameParams p = doc.params(i);
        change(p);
        doc.setParams(i, p);
    }
    return true;
}

} // namespace

void applyDelay(EditContext context, ApplyTo target, int delayHundredths)
{
    // -5 becomes 0 and 70000 becomes 65535.
    const int delay = std::clamp(delayHundredths, 0, 65535);
    changeFrames(context, target, [delay](FrameParams& p) { p.GIF_DelayTime = delay; });
}

void applyDisposal(EditContext context, ApplyTo target, int disposal)
{
    // The range also keeps the cast below exact: uint8_t(-1) would be 255.
    if (disposal < 0 || disposal > 3)
        return;
    changeFrames(context, target, [disposal](FrameParams& p) { p.GIF_Action = uint8_t(disposal); });
}

void applyInterlaced(EditContext context, ApplyTo target, bool interlaced)
{
    changeFrames(context, target, [interlaced](FrameParams& p) { p.GIF_Interlaced = interlaced; });
}

namespace {

// A frame's bitmap after the transparency command: switched on, its pixels
// of the colour become see-through; switched off, its see-through pixels
// take the colour. Null when the bitmap stays as it is.
QImage bitmapAfterTransparency(const LayerView& layer, const FrameParams& before, bool transparent, RgbTriple colour)
{
    if (layer.isNull())
        return {};
    if (transparent) {
        QImage picture = layer.bitmapWithAlpha();
        // The copy is edited in place and the returned count tells whether any pixel matched; 0
        // gives the null picture that means no change.
        return makeColourSeeThrough(picture, colour.toQRgb()) > 0 ? picture : QImage();
    }
    // `before` must still hold the old flag: a frame that was not transparent keeps its bitmap.
    if (!before.GIF_FlagTranspColor || !layer.hasSeeThroughPixels())
        return {};
    // QRgb holds alpha in its top byte; the mask clears it, so 0xFF102030 becomes 0x00102030.
    return filledSeeThrough(layer.bitmapWithAlpha(), colour.toQRgb() & 0x00FFFFFFu);
}

} // namespace

void applyTransparency(EditContext context, ApplyTo target, bool transparent, RgbTriple colour)
{
    AnimationDocument& doc = context.document;
    doc.flushCanvasCommit();
    const QList<int> frames = framesFor(doc, target);
    // Kept compressed until applied: the command may reach every frame.
    std::vector<StoredPicture> bitmaps;
    bool picturesChange = false;
    // The new bitmaps are worked out before anything is stored, since they decide which kind of
    // step is recorded. bitmaps[k] belongs to frames[k], with a null entry for a frame whose
    // pixels stay.
    for (int i : frames) {
        bitmaps.emplace_back(bitmapAfterTransparency(doc.layer(i), doc.params(i), transparent, colour));
        picturesChange = picturesChange || !bitmaps.back().isNull();
    }
    auto change = [&](FrameParams& p) {
        p.GIF_FlagTranspColor = transparent;
        p.GIF_TranspColor = colour;
    };
    if (!picturesChange) {
        // Only values can change here, so changeFrames records the smaller step, or none when they
        // are already equal.
        changeFrames(context, target, change);
        return;
    }
    // The pictures change too: the step keeps the frames whole.
    context.journal.AddUndoStep(UndoOp::FramePicture, StepFrames{frames, target != ApplyTo::All});
    for (qsizetype k = 0; k < frames.size(); ++k) {
        const int i = frames[k];
        FrameParams p = doc.params(i);
        change(p);
        doc.setParams(i, p);
        if (!bitmaps[size_t(k)].isNull())
            doc.layer(i).setStoredPixels(bitmaps[size_t(k)]);
        doc.flattenFrameToStrip(i);
    }
    doc.loadFrameLayer(doc.currentIndex());
}

void applyFrameComment(EditContext context, const QStringList& lines)
{
    // Leaving the comment box without an edit records nothing.
    const AnimationDocument& doc = context.document;
    // changeFrames would skip an equal comment too, but only after flushing the canvas. The index
    // is tested first because params() is called with it.
    if (doc.currentIndex() < 0 || doc.params(doc.currentIndex()).GIF_Comments == lines)
        return;
    changeFrames(context, ApplyTo::Current, [&lines](FrameParams& p) { p.GIF_Comments = lines; });
}

void applyAnimationComment(EditContext context, const QStringList& lines)
{
    AnimationDocument& doc = context.document;
    if (doc.animation().comment == lines)
        return;
    context.journal.AddUndoStep(0, UndoOp::FrameInfo, 1);
    doc.setAnimationComment(lines);
}

void applyLoop(EditContext context, bool repeatForever, int repeatCount)
{
    AnimationDocument& doc = context.document;
    AnimationSettings animation = doc.animation();
    repeatCount = std::clamp(repeatCount, 0, kMaxLoopCount);
    // When the animation already repeats forever, repeatCount is not compared: a call with true
    // and 7 records nothing. Switching to forever leaves the stored count as it was.
    if (doc.isEmpty()
        || (repeatForever ? animation.repeatForever
                          : !animation.repeatForever && animation.repeatCount == repeatCount))
        return;
    context.journal.AddUndoStep(std::max(0, doc.currentIndex()), UndoOp::FrameInfo, 1);
    animation.repeatForever = repeatForever;
    if (!repeatForever)
        animation.repeatCount = repeatCount;
    doc.setAnimation(animation);
}

void applyBackground(EditContext context, RgbTriple colour)
{
    AnimationDocument& doc = context.document;
    // The step is recorded inside changeFrames, before anything changes.
    const bool changed = changeFrames(
        context, ApplyTo::All, [colour](FrameParams& p) { p.GIF_Background = colour; },
        !(doc.animation().background == colour));
    if (!changed)
        return;
    doc.setBackground(colour);
    for (int i = 0; i < doc.layerCount(); ++i)
        doc.layer(i).setBackground(colour);
    doc.loadFrameLayer(doc.currentIndex());
}

int delayForPanel(AnimationDocument& document, int index)
{
    FrameParams p = document.params(index);
    if (p.GIF_DelayTime == 0) {
        // Written without an undo step, so showing a frame leaves the journal alone. With a
        // DefaultDelay of 10, a delay of 0 is stored and returned as 10, while 25 is returned
        // untouched.
        p.GIF_DelayTime = document.flags().DefaultDelay;
        document.setParams(index, p);
    }
    return p.GIF_DelayTime;
}

} // namespace tessaly
