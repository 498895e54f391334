// Palette changes (see the header).
#include "editor/PaletteCommands.h"

#include "document/AnimationDocument.h"
#include "editor/FrameProgress.h"
#include "editor/dialogs/PaletteSwatches.h"
#include "undo/UndoJournal.h"

#include <vector>

namespace tessaly {

namespace {

// The colours of `picture` (24-bit) with the layer's alpha plane kept.
void setLayerPicture(LayerView& layer, const QImage& picture)
{
    // Fetched before setBitmap replaces the layer's picture, then handed back with the new
    // colours.
    const QImage alpha = layer.alpha();
    layer.setBitmap(picture.convertToFormat(LayerView::kPixelFormat), alpha);
}

} // namespace

bool applyPalettePicture(EditContext context, const QImage& picture)
{
    AnimationDocument& doc = context.document;
    const int current = doc.currentIndex();
    if (current < 0 || current >= doc.frameCount() || picture.isNull())
        return false;
    doc.flushCanvasCommit();
    if (picture.size() != doc.layer(current).size())
        return false;
    const QImage rgb = picture.convertToFormat(LayerView::kPixelFormat);
    if (rgb == doc.layer(current).bitmap())
        return true;
    context.journal.AddUndoStep(current, UndoOp::Palette, 1);
    setLayerPicture(doc.layer(current), rgb);
    doc.flattenFrameToStrip(current);
    doc.loadFrameLayer(current);
    return true;
}

void applyPaletteReplace(EditContext context, ApplyTo target, RgbTriple from, RgbTriple to)
{
    AnimationDocument& doc = context.document;
    if (doc.isEmpty() || from == to)
        return;
    doc.flushCanvasCommit();
    // The new pictures first, so that a step is recorded only for the
    // frames that change.
    QList<int> changed;
    // Read without taking the layers apart and kept compressed: the command
    // may reach every frame.
    std::vector<StoredPicture> pictures;
    {
        const QList<int> frames = framesFor(doc, target);
        FrameProgressRun run(doc, context.progress, int(frames.size()));
        for (int i : frames) {
            QImage paletted = toPaletteForm(doc.layer(i).bitmapCopy());
            if (replacePaletteEntry(paletted, from.value(), to.value()) >= 0) {
                changed.append(i);
                pictures.emplace_back(paletted.convertToFormat(LayerView::kPixelFormat));
            }
            if (run.frameDone())
                return;
        }
    }
    if (changed.isEmpty())
        return;
    context.journal.AddUndoStep(UndoOp::Palette, StepFrames{changed, target != ApplyTo::All});
    for (int k = 0; k < int(changed.size()); ++k) {
        setLayerPicture(doc.layer(changed[k]), pictures[size_t(k)].image());
        doc.flattenFrameToStrip(changed[k]);
    }
    if (changed.contains(doc.currentIndex()))
        doc.loadFrameLayer(doc.currentIndex());
}

} // namespace tessaly
