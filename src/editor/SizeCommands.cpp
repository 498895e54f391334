// Frame size and canvas size (see the header).
#include "editor/SizeCommands.h"

#include "document/AnimationDocument.h"
#include "document/MemoryBudget.h"
#include "editor/FrameProgress.h"
#include "editor/FramesAsSeen.h"
#include "editor/dialogs/SizeFields.h"
#include "platform/WorkingSet.h"
#include "undo/UndoJournal.h"

#include <QCoreApplication>
#include <QPainter>
#include <functional>
#include <new>
#include <vector>

namespace tessaly {

namespace {

// Brings every frame to one common size, by resampling its picture or by placing it unscaled on a
// canvas of that size. resizeFrames() and resizeCanvas() check the size, commit the pending canvas
// edit, return early when nothing would change, and hand resizeEveryFrame() a function that alters
// one layer copy and its parameters. The finished copies then replace the document's layers under
// a single undo step, and finish() sets the canvas size and reloads the current frame. A returned
// text means the size was refused; success, cancelling and no change all return an empty string.
QString tr(const char* text)
{
    return QCoreApplication::translate("tessaly::SizeCommands", text);
}

QString checkSize(const AnimationDocument& document, QSize size)
{
    if (size.width() < SizeFields::kMinPixels || size.height() < SizeFields::kMinPixels
        || size.width() > SizeFields::kMaxPixels || size.height() > SizeFields::kMaxPixels)
        return tr("The width and height must be between %1 and %2 pixels.")
            .arg(SizeFields::kMinPixels)
            .arg(SizeFields::kMaxPixels);
    // Widened before multiplying: 50000 x 50000 is 2,500,000,000, more than a 32-bit int holds.
    if (qint64(size.width()) * size.height() > kMaxResamplePixels
        || framesMemoryCost(uint64_t(document.frameCount()), uint64_t(size.width()), uint64_t(size.height()))
            > kDocumentMemoryBudget)
        return tr("The frames would not fit into memory at %1 x %2 pixels.").arg(size.width()).arg(size.height());
    return {};
}

QImage layerPicture(const LayerView& layer)
{
    // Only layers with see-through pixels yield an alpha channel; paintClearPixels() and
    // placedOnCanvas() choose their path by it.
    return layer.hasAlpha() ? layer.bitmapWithAlpha() : layer.bitmap();
}

// Fully see-through pixels carry the background colour, as the tools that
// erase leave them; resampling premultiplied leaves them black.
void paintClearPixels(QImage& picture, RgbTriple background)
{
    if (!picture.hasAlphaChannel())
        return;
    // Premultiplied formats cannot hold a colour under alpha 0, so the picture has to be in plain
    // ARGB32 before the colour is written.
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    // Only the colour bits are kept: 0xFF336699 becomes 0x00336699, still fully see-through.
    const QRgb clear = background.toQRgb() & 0x00FFFFFF;
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(line[x]) == 0)
                line[x] = clear;
    }
}

void drawObjectsIn(LayerView& layer)
{
    if (layer.objects().isEmpty())
        return;
    // The objects become part of the bitmap and are resized with it; clearing the list keeps them
    // from being drawn a second time.
    layer.setBitmapWithAlpha(layer.flattened());
    layer.objects().clear();
}

bool mixesNeighbours(ResampleFilter filter)
{
    return filter != ResampleFilter::None && filter != ResampleFilter::Nearest;
}

// A filter that mixes neighbouring pixels resamples the frame as it is seen
// (over the frames before it), so see-through pixels do not fray its edges.
void resampleLayer(LayerView& layer, int index, FramesAsSeen& asSeen, QSize size, ResampleFilter filter,
                   RgbTriple background)
{
    // seen() has to be asked in ascending order, which the loop in resizeEveryFrame() ensures.
    // Frames that are not resampled may be passed over.
    const QImage source = mixesNeighbours(filter) ? asSeen.seen(index, layerPicture(layer)) : layerPicture(layer);
    QImage picture = resample(source, size, filter);
    // Thrown while only copies have been altered, so the document is still whole.
    if (picture.isNull())
        throw std::bad_alloc();
    paintClearPixels(picture, background);
    layer.setBitmapWithAlpha(picture);
}

void placeLayer(LayerView& layer, QSize size, QPoint at, RgbTriple fill)
{
    layer.setBitmapWithAlpha(placedOnCanvas(layerPicture(layer), size, at, fill));
}

QPoint centred(QSize canvas, QSize picture)
{
    // Negative when the picture is larger than the canvas: 160 pixels on 100 give -30, which cuts
    // 30 from each side. An odd remainder is rounded towards zero.
    return {(canvas.width() - picture.width()) / 2, (canvas.height() - picture.height()) / 2};
}

void takeSize(FrameParams& p, QSize size)
{
    p.Width = p.GIF_WinWidth = size.width();
    p.Height = p.GIF_WinHeight = size.height();
}

bool anyObjects(const AnimationDocument& document)
{
    for (int i = 0; i < document.frameCount(); ++i)
        if (!document.layer(i).objects().isEmpty())
            return true;
    return false;
}

// Whether the resize would leave every frame as it is.
bool changesNothing(const AnimationDocument& document, QSize size, QPoint position, bool includeObjects)
{
    // Drawing the objects into the bitmap alters a frame even when its size stays the same.
    if (!position.isNull() || (includeObjects && anyObjects(document)))
        return false;
    for (int i = 0; i < document.frameCount(); ++i) {
        const FrameParams& p = document.params(i);
        if (document.layer(i).size() != size || p.GIF_WinWidth != size.width()
            || p.GIF_WinHeight != size.height() || p.GIF_XPos != 0 || p.GIF_YPos != 0)
            return false;
    }
    // The document's canvas size is stored apart from the frames, so it can differ even when they
    // all match.
    return document.animation().canvasWidth == size.width() && document.animation().canvasHeight == size.height();
}

// How one frame's layer copy and parameters change (`asSeen` for the
// resampling filters that take the frame as it is seen).
using FrameChange = std::function<void(int index, LayerView& layer, FrameParams& params, FramesAsSeen& asSeen)>;

// Every frame is made before the first one changes, so Cancel (or running
// out of memory) leaves the document and the journal as they were; then one
// "Size" step and every frame in place. False when cancelled.
bool resizeEveryFrame(EditContext context, QSize size, bool includeObjects, const FrameChange& change)
{
    AnimationDocument& doc = context.document;
    std::vector<LayerView> layers;
    std::vector<FrameParams> params;
    {
        FrameProgressRun run(doc, context.progress, doc.frameCount());
        FramesAsSeen asSeen(doc);
        for (int i = 0; i < doc.frameCount(); ++i) {
            LayerView layer = doc.layer(i);
            FrameParams p = doc.params(i);
            if (includeObjects)
                drawObjectsIn(layer);
            change(i, layer, p, asSeen);
            // Comes after the change, so that every frame gets the new size whichever way its
            // picture was made.
            takeSize(p, size);
            layers.push_back(std::move(layer));
            params.push_back(p);
            // Runs after frames 15, 31, 47 and so on, as the copies pile up.
            if (i % 16 == 15)
                trimWorkingSet();
            if (run.frameDone())
                return false;
        }
    }
    // Recorded before the first layer is replaced, because the step has to hold the old frames.
    context.journal.AddUndoStep(0, UndoOp::Size, doc.frameCount());
    for (int i = 0; i < int(layers.size()); ++i) {
        doc.layer(i) = std::move(layers[size_t(i)]);
        doc.setParams(i, params[size_t(i)]);
        // Needs the new layer and parameters in place, since the strip picture is made from them.
        doc.flattenFrameToStrip(i);
    }
    return true;
}

void finish(AnimationDocument& document, QSize size)
{
    document.setCanvasSize(size.width(), size.height());
    // Without a current frame, the first one is loaded.
    document.loadFrameLayer(document.currentIndex() >= 0 ? document.currentIndex() : 0);
}

} // namespace

QImage placedOnCanvas(const QImage& picture, QSize size, QPoint at, RgbTriple fill)
{
    const bool alpha = picture.hasAlphaChannel();
    QImage out(size, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // A null image here means that its pixels could not be allocated.
    if (out.isNull())
        throw std::bad_alloc();
    out.fill(fill.toQColor());
    {
        // The inner block ends the painter before the image is converted or returned.
        QPainter painter(&out);
        // Source mode copies alpha as it is; the default mode would blend see-through pixels with
        // the fill and lose their transparency.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(at, alpha ? picture.convertToFormat(QImage::Format_ARGB32) : picture);
    }
    return alpha ? out : out.convertToFormat(LayerView::kPixelFormat);
}

QString resizeFrames(EditContext context, const FrameResize& resize)
{
    AnimationDocument& doc = context.document;
    if (doc.isEmpty())
        return {};
    if (QString error = checkSize(doc, resize.size); !error.isEmpty())
        return error;
    // Done before the comparison and the copying, so that a canvas edit still waiting is part of
    // what gets resized.
    doc.flushCanvasCommit();
    // A resampled picture already fills the whole size, so centring it means no offset.
    const QPoint position = resize.centre ? QPoint() : resize.position;
    if (changesNothing(doc, resize.size, position, resize.includeObjects))
        return {};
    const QList<int> selected = doc.selectedIndexes();
    const bool changed = resizeEveryFrame(
        context, resize.size, resize.includeObjects,
        [&](int i, LayerView& layer, FrameParams& p, FramesAsSeen& asSeen) {
            if (!resize.allFrames && !selected.contains(i)) {
                // Frames outside the selection still get the common size, but keep their pixels at
                // the top left, cut off or padded with their own background.
                placeLayer(layer, resize.size, QPoint(0, 0), p.GIF_Background);
                return;
            }
            resampleLayer(layer, i, asSeen, resize.size, resize.filter, p.GIF_Background);
            // Shifts the full-size picture: at 100 x 100 and position (10, 0), ten columns on the
            // left show the background and the last ten are lost.
            if (!position.isNull())
                placeLayer(layer, resize.size, position, p.GIF_Background);
            p.GIF_XPos = position.x();
            p.GIF_YPos = position.y();
        });
    if (changed)
        finish(doc, resize.size);
    return {};
}

QString resizeCanvas(EditContext context, const CanvasResize& resize)
{
    AnimationDocument& doc = context.document;
    if (doc.isEmpty() || resize.size.width() <= 0 || resize.size.height() <= 0)
        return {};
    if (QString error = checkSize(doc, resize.size); !error.isEmpty())
        return error;
    doc.flushCanvasCommit();
    if (changesNothing(doc, resize.size, QPoint(), resize.includeObjects))
        return {};
    const QList<int> selection = doc.selectedIndexes();
    const int current = doc.currentIndex();
    const bool changed = resizeEveryFrame(
        context, resize.size, resize.includeObjects,
        [&](int i, LayerView& layer, FrameParams& p, FramesAsSeen& asSeen) {
            if (resize.canvasOnly) {
                // Uses the layer's old size, so it has to be worked out before placeLayer()
                // replaces the bitmap.
                const QPoint at = resize.centre ? centred(resize.size, layer.size()) : QPoint();
                placeLayer(layer, resize.size, at, p.GIF_Background);
            } else {
                resampleLayer(layer, i, asSeen, resize.size, resize.filter, p.GIF_Background);
            }
        });
    if (!changed)
        return {};
    // The selection taken before the resize is put back before finish() asks which frame is
    // current.
    if (current >= 0)
        doc.setSelection(selection, current);
    finish(doc, resize.size);
    return {};
}

} // namespace tessaly
