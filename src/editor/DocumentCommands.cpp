// New document, and pictures or frames pasted as new frames (see the header).
#include "editor/DocumentCommands.h"

#include "document/AnimationDocument.h"
#include "document/MemoryBudget.h"
#include "document/SeeThrough.h"
#include "import/FrameLoader.h"
#include "import/PictureColours.h"
#include "project/ProjectFile.h"
#include "undo/UndoJournal.h"

#include <QCoreApplication>
#include <algorithm>

namespace tessaly {

namespace {

// Creates or extends an animation document and reports failure as translated text, an empty string
// meaning success. Both operations validate the size and memory need before touching the document,
// then build the frame's parameters, add the frame, make it current and load its layer. The
// document and the journal are reached through the edit context, so changes land directly in the
// caller's objects.
QString tr(const char* text)
{
    return QCoreApplication::translate("tessaly::DocumentCommands", text);
}

// Where a pasted frame goes: after the current one (at the end without one).
int afterCurrentFrame(const AnimationDocument& doc)
{
    const int current = doc.currentIndex();
    return current >= 0 && current < doc.frameCount() ? current + 1 : doc.frameCount();
}

} // namespace

QString newDocument(EditContext context, QSize size, RgbTriple colour)
{
    AnimationDocument& doc = context.document;
    if (size.width() < 1 || size.height() < 1 || size.width() > kMaxNewDocumentSide
        || size.height() > kMaxNewDocumentSide)
        return tr("The width and height must be between 1 and %1 pixels.").arg(kMaxNewDocumentSide);
    if (framesMemoryCost(1, uint64_t(size.width()), uint64_t(size.height())) > kDocumentMemoryBudget)
        return tr("A picture of %1 x %2 pixels does not fit into memory.").arg(size.width()).arg(size.height());
    QImage picture(size, QImage::Format_RGB888);
    if (picture.isNull())
        return tr("A picture of %1 x %2 pixels does not fit into memory.").arg(size.width()).arg(size.height());
    picture.fill(colour.toQColor());

    UndoJournal::Suppress quiet(context.journal);
    context.journal.clear();
    const int defaultDelay = doc.flags().DefaultDelay;
    doc.clearDocument();
    doc.flags() = DocumentFlags{};
    doc.flags().DefaultDelay = defaultDelay;
    AnimationSettings values;
    values.canvasWidth = size.width();
    values.canvasHeight = size.height();
    values.background = colour;
    doc.setAnimation(values);

    FrameParams p;
    p.Width = p.GIF_WinWidth = size.width();
    p.Height = p.GIF_WinHeight = size.height();
    p.GIF_DelayTime = defaultDelay;
    p.GIF_Background = colour;
    p.GIF_Action = DisposalBackground;
    doc.appendFrame(picture, p);
    doc.setCurrentIndex(0);
    doc.loadFrameLayer(0);
    doc.flags().DocumentOpen = true;
    doc.flags().NewAnimation = true;
    return {};
}

QString pasteAsNewFrame(EditContext context, const QImage& picture)
{
    AnimationDocument& doc = context.document;
    if (picture.isNull())
        return tr("The clipboard holds no picture.");
    if (!fitsMemoryBudget(doc, 1, uint64_t(picture.width()), uint64_t(picture.height())))
        return tr("The picture does not fit into memory.");
    doc.flushCanvasCommit();
    // Its see-through pixels stay see-through (alpha); the colours of the
    // others come down to what one GIF frame holds.
    const QImage reduced = reduceTo256Colours(addedFramePicture(picture));
    const bool seeThrough = hasSeeThroughPixels(reduced);
    const bool first = doc.isEmpty();
    const int index = afterCurrentFrame(doc);
    context.journal.AddUndoStep(index, UndoOp::Insert, 1);

    FrameParams p;
    if (first) {
        p.Width = p.GIF_WinWidth = reduced.width();
        p.Height = p.GIF_WinHeight = reduced.height();
        p.GIF_DelayTime = doc.flags().DefaultDelay;
        p.GIF_Background = doc.animation().background;
        doc.setCanvasSize(reduced.width(), reduced.height());
        doc.flags().DocumentOpen = true;
    } else {
        p = doc.paramsFromNeighbour(index);
    }
    doc.insertFrame(index, reduced, p);

    // Fitted to the canvas like an added picture; a border that the fit
    // leaves is see-through (alpha). The frame's panel shows transparency on
    // for it, and for the picture's own see-through pixels, over the values
    // taken from the frame before.
    FrameLoader loader(doc, context.journal);
    loader.ImageCountBeforeAddingNew = index;
    loader.StretchFrameToDefaultSize(index + 1);
    if (seeThrough && !doc.params(index).GIF_FlagTranspColor) {
        FrameParams own = doc.params(index);
        own.GIF_FlagTranspColor = true;
        doc.setParams(index, own);
    }
    if (!first) {
        FrameParams fitted = doc.params(index);
        const FrameParams& before = doc.params(index - 1);
        const bool border = fitted.GIF_FlagTranspColor;
        const RgbTriple key = fitted.GIF_TranspColor;
        fitted.copyNeighbourValues(before);
        if (border && !fitted.GIF_FlagTranspColor) {
            fitted.GIF_FlagTranspColor = true;
            fitted.GIF_TranspColor = key;
        }
        doc.setParams(index, fitted);
    }
    doc.setCurrentIndex(index);
    doc.loadFrameLayer(index);
    return {};
}

QString pasteFrames(EditContext context, const std::vector<ProjectFrame>& frames)
{
    AnimationDocument& doc = context.document;
    if (frames.empty())
        return tr("The clipboard holds no frames.");
    int width = 0, height = 0;
    for (const ProjectFrame& frame : frames) {
        width = std::max(width, frame.layer.size().width());
        height = std::max(height, frame.layer.size().height());
    }
    if (!fitsMemoryBudget(doc, frames.size(), uint64_t(width), uint64_t(height)))
        return tr("The frames do not fit into memory.");
    doc.flushCanvasCommit();
    const bool first = doc.isEmpty();
    const int index = afterCurrentFrame(doc);
    context.journal.AddUndoStep(index, UndoOp::Insert, int(frames.size()));
    if (first) {
        const QSize size = frames.front().layer.size();
        doc.setCanvasSize(size.width(), size.height());
        doc.flags().DocumentOpen = true;
    }
    const QSize canvas(doc.animation().canvasWidth, doc.animation().canvasHeight);
    QList<int> fitted;
    for (int k = 0; k < int(frames.size()); ++k) {
        const ProjectFrame& frame = frames[size_t(k)];
        const int at = index + k;
        FrameParams params = frame.params;
        // A frame copied from an animation of this canvas keeps its size and
        // place; one from another canvas is fitted as a pasted picture is.
        const bool sameCanvas = frame.layer.size() == canvas
            || (params.GIF_WinWidth == canvas.width() && params.GIF_WinHeight == canvas.height());
        if (!sameCanvas)
            fitted.append(at);
        doc.insertFrame(at, frame.layer.bitmap(), params);
        LayerView& layer = doc.layer(at);
        const LayerDisplaySettings display = layer.displaySettings();
        layer = frame.layer;
        layer.setDisplaySettings(display);
        layer.setBackground(params.GIF_Background);
        layer.objects().selectAll(false);
        doc.flattenFrameToStrip(at);
    }
    FrameLoader loader(doc, context.journal);
    for (int at : fitted) {
        loader.ImageCountBeforeAddingNew = at;
        loader.StretchFrameToDefaultSize(at + 1);
    }
    // Each insertion made its frame the current one; the canvas shows the
    // last as it is now.
    doc.loadFrameLayer(index + int(frames.size()) - 1);
    return {};
}

} // namespace tessaly
