// Frame commands of the editor's menus (see the header).
#include "editor/FrameCommands.h"

#include "document/AnimationDocument.h"
#include "document/MemoryBudget.h"
#include "editor/tools/AreaSelection.h"
#include "undo/UndoJournal.h"
#include "undo/UndoOperations.h"

#include <QCoreApplication>
#include <algorithm>

namespace tessaly {

namespace {

// Carries out the frame and object commands on the document held by an EditContext. A command that
// edits first checks that it has something to work on, lets pending canvas work reach the
// document, adds its undo step, and then changes frames or objects. Commands that change objects
// finish by loading the current frame's layer again. insertEmptyFrame and duplicateFrame return an
// empty string both on success and when there is no frame to start from, so a caller can treat any
// text as a refusal.
QString tr(const char* text)
{
    return QCoreApplication::translate("tessaly::FrameCommands", text);
}

constexpr int kMaxDelay = 65535;

bool hasCurrentFrame(const AnimationDocument& doc)
{
    // Callers hand currentIndex() straight on to params(), layer() or picture(), so a negative
    // index has to be stopped here.
    return !doc.isEmpty() && doc.currentIndex() >= 0;
}

} // namespace

bool canInsertFrame(const AnimationDocument& document)
{
    return hasCurrentFrame(document) && document.flags().DocumentOpen;
}

QString insertEmptyFrame(EditContext context, RgbTriple colour)
{
    AnimationDocument& doc = context.document;
    if (!canInsertFrame(doc))
        return {};
    doc.flushCanvasCommit();
    const int source = doc.currentIndex();
    const QSize size = doc.pictureSize(source);
    // The budget and the allocation below are both tested before AddUndoStep, so a refused
    // insertion leaves neither a step nor a new frame.
    if (!fitsMemoryBudget(doc, 1, uint64_t(size.width()), uint64_t(size.height())))
        return tr("The new frame does not fit into memory.");
    QImage picture(size, QImage::Format_RGB888);
    if (picture.isNull())
        return tr("The new frame does not fit into memory.");
    picture.fill(colour.toQColor());

    FrameParams params;
    params.copyNeighbourValues(doc.params(source));
    const int index = source + 1;
    context.journal.AddUndoStep(index, UndoOp::Insert, 1);
    doc.insertFrame(index, picture, params);
    return {};
}

QString duplicateFrame(EditContext context)
{
    AnimationDocument& doc = context.document;
    if (!hasCurrentFrame(doc))
        return {};
    doc.flushCanvasCommit();
    const int source = doc.currentIndex();
    const QSize size = doc.pictureSize(source);
    if (!fitsMemoryBudget(doc, 1, uint64_t(size.width()), uint64_t(size.height())))
        return tr("The copy of the frame does not fit into memory.");
    // Copies first: the insertion moves the frames after the source.
    const LayerView layer = doc.layer(source);
    FrameParams params;
    params.copyNeighbourValues(doc.params(source));
    // The comment is taken from the source frame, but the window size from the animation's canvas,
    // whatever the source had.
    params.GIF_Comments = doc.params(source).GIF_Comments;
    params.GIF_WinWidth = doc.animation().canvasWidth;
    params.GIF_WinHeight = doc.animation().canvasHeight;

    const int index = source + 1;
    context.journal.AddUndoStep(index, UndoOp::Insert, 1);
    doc.insertFrame(index, layer.bitmap(), params);
    // insertFrame receives the bitmap alone, so the alpha and the objects are put into the new
    // layer afterwards. That is why the frame is flattened and loaded once more below.
    LayerView& copy = doc.layer(index);
    copy.setBitmap(layer.bitmap(), layer.alpha());
    copy.objects() = layer.objects();
    copy.objects().selectAll(false);
    doc.flattenFrameToStrip(index);
    doc.loadFrameLayer(index);
    return {};
}

QImage currentFramePicture(const AnimationDocument& document)
{
    if (!hasCurrentFrame(document))
        return {};
    return document.picture(document.currentIndex());
}

QImage entireImage(const AnimationDocument& document)
{
    if (!hasCurrentFrame(document))
        return {};
    return document.canvas().flattened();
}

QImage cutCurrentFrame(EditContext context)
{
    AnimationDocument& doc = context.document;
    if (!hasCurrentFrame(doc))
        return {};
    doc.flushCanvasCommit();
    const int current = doc.currentIndex();
    const LayerView& layer = doc.layer(current);
    // The result is held in a QImage of its own because `layer` refers to the frame about to be
    // deleted.
    const QImage bitmap = layer.hasSeeThroughPixels() ? layer.bitmapWithAlpha() : layer.bitmap();
    // Recorded before the selection narrows, so Undo brings it back whole.
    context.journal.AddUndoStep(current, UndoOp::Delete, 1);
    doc.setCurrentIndex(current);
    doc.deleteFrames({current});
    return bitmap;
}

void deleteSelectedFrames(EditContext context)
{
    AnimationDocument& doc = context.document;
    if (!hasCurrentFrame(doc))
        return;
    doc.flushCanvasCommit();
    QList<int> selection = doc.selectedIndexes();
    // The step starts at the lowest index, so the list is sorted before first() is read: a
    // selection of 4, 1, 2 gives a step at 1 for 3 frames.
    std::sort(selection.begin(), selection.end());
    if (selection.isEmpty())
        return;
    context.journal.AddUndoStep(selection.first(), UndoOp::Delete, int(selection.size()));
    doc.deleteFrames(selection);
}

void deleteAllFrames(EditContext context)
{
    AnimationDocument& doc = context.document;
    if (doc.isEmpty())
        return;
    doc.flushCanvasCommit();
    context.journal.AddUndoStep(0, UndoOp::DeleteAll, doc.frameCount());
    doc.deleteFrames(allFrames(doc));
}

void selectAllFrames(AnimationDocument& document)
{
    if (hasCurrentFrame(document))
        document.setSelection(allFrames(document), document.currentIndex());
}

bool canDropEveryNthFrame(const AnimationDocument& document, int n)
{
    // Index n - 1 is the first to go, so it has to exist: with 4 frames, n = 4 drops the last one,
    // while n = 5 would drop none.
    return n >= 2 && n <= document.frameCount();
}

QString dropEveryNthFrame(EditContext context, int n)
{
    AnimationDocument& doc = context.document;
    if (n < 2)
        return tr("Every n-th frame: n must be 2 or more.");
    if (!canDropEveryNthFrame(doc, n))
        return tr("The animation has fewer than %1 frames; no frame would be deleted.").arg(n);
    doc.flushCanvasCommit();
    // Recorded before the loop, because setParams there already changes the delays of the frames
    // that stay.
    context.journal.AddUndoStep(doc.currentIndex(), UndoOp::DeleteEveryNth, doc.frameCount());

    QList<int> dropped;
    for (int index = n - 1; index < doc.frameCount(); index += n) {
        // With n = 3 and 7 frames, indexes 2 and 5 are dropped and their delays go to 1 and 4. As
        // n is at least 2, index - 1 is never negative and never a dropped frame itself. Delays of
        // 65000 and 1000 give 65535, so there the animation gets shorter.
        FrameParams kept = doc.params(index - 1);
        kept.GIF_DelayTime = std::min(kMaxDelay, kept.GIF_DelayTime + doc.params(index).GIF_DelayTime);
        doc.setParams(index - 1, kept);
        dropped.append(index);
    }
    // Deletion waits for the end of the loop, so that the indexes and frameCount() hold still
    // while the delays are added up.
    doc.deleteFrames(dropped);
    return {};
}

VectorObjectList pasteVectorObjects(EditContext context, const VectorObjectList& objects)
{
    AnimationDocument& doc = context.document;
    if (!hasCurrentFrame(doc) || objects.isEmpty())
        return {};
    doc.commitCanvas();
    context.journal.AddUndoStep(doc.currentIndex(), UndoOp::FramePicture, 1);
    // The copies are gathered in a list of their own, so `objects` is read to its end before the
    // canvas list is touched.
    VectorObjectList pasted;
    for (int i = 0; i < objects.count(); ++i) {
        auto copy = objects.at(i).clone();
        copy->rect = copy->rect.translated(kPasteOffset, kPasteOffset);
        copy->selected = true;
        copy->handle = -1;
        pasted.append(std::move(copy));
    }
    VectorObjectList& target = doc.canvas().objects();
    target.selectAll(false);
    target.appendCopies(pasted);
    doc.commitCanvas();
    doc.loadFrameLayer(doc.currentIndex());
    return pasted;
}

void pastePictureIntoFrame(EditContext context, const QImage& picture)
{
    AnimationDocument& doc = context.document;
    if (!hasCurrentFrame(doc) || picture.isNull())
        return;
    doc.commitCanvas();
    context.journal.AddUndoStep(doc.currentIndex(), UndoOp::FramePicture, 1);
    auto object = std::make_unique<VectorObject>(ObjectKind::Bitmap);
    object->rect = ObjectRect::fromQRect(QRect(QPoint(0, 0), picture.size()));
    object->picture = picture;
    object->selected = true;
    VectorObjectList& objects = doc.canvas().objects();
    objects.selectAll(false);
    // The object is filled in before this line, since std::move gives it to the list and leaves
    // the pointer null.
    objects.append(std::move(object));
    doc.commitCanvas();
    doc.loadFrameLayer(doc.currentIndex());
}

VectorObjectList copyVectorObjects(const AnimationDocument& document, bool all)
{
    VectorObjectList copies;
    const VectorObjectList& objects = document.canvas().objects();
    for (int i = 0; i < objects.count(); ++i) {
        // The copies keep the order of the canvas list; with `all` false and nothing selected the
        // result is empty.
        if (all || objects.at(i).selected) {
            auto copy = objects.at(i).clone();
            copy->handle = -1;
            copies.append(std::move(copy));
        }
    }
    return copies;
}

void deleteVectorObjects(EditContext context, bool all)
{
    AnimationDocument& doc = context.document;
    if (!hasCurrentFrame(doc))
        return;
    VectorObjectList& objects = doc.canvas().objects();
    // Tested before the commit and the step, so that a command with nothing to remove does not
    // leave an undo step behind.
    if (all ? objects.isEmpty() : objects.selectedCount() == 0)
        return;
    doc.commitCanvas();
    context.journal.AddUndoStep(doc.currentIndex(), UndoOp::FramePicture, 1);
    if (all)
        objects.clear();
    else
        objects.removeSelected();
    doc.commitCanvas();
    doc.loadFrameLayer(doc.currentIndex());
}

void mergeVectorObjects(EditContext context, bool all)
{
    AnimationDocument& doc = context.document;
    if (!hasCurrentFrame(doc))
        return;
    const VectorObjectList& objects = doc.canvas().objects();
    if (all ? objects.isEmpty() : objects.selectedCount() == 0)
        return;
    // The merge works on the frame's layer, not on the canvas list, so the canvas is committed
    // first to bring the layer up to date.
    doc.commitCanvas();
    const int current = doc.currentIndex();
    context.journal.AddUndoStep(current, UndoOp::FramePicture, 1);
    // The second argument limits the merge to selected objects, hence the negated `all`.
    mergeObjectsIntoBitmap(doc.layer(current), !all);
    doc.flattenFrameToStrip(current);
    doc.loadFrameLayer(current);
}

} // namespace tessaly
