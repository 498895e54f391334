// Picture effects on the current frame or the selected frames. Each works on
// a copy of every frame's layer, so a picture that cannot be made (too large, out of memory) leaves
// the document and the journal untouched; only then is the step recorded and
// the copy put in place.
#include "editor/EffectCommands.h"

#include "document/AnimationDocument.h"
#include "document/SeeThrough.h"
#include "editor/FrameProgress.h"
#include "editor/FramesAsSeen.h"
#include "editor/tools/AreaSelection.h"
#include "platform/WorkingSet.h"
#include "undo/UndoJournal.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <functional>
#include <new>
#include <optional>

namespace tessaly {

namespace {

// GIF stores sizes in 16 bits; the pixel total keeps one frame's buffers
// (picture, layer, alpha, working copies) within a few hundred megabytes.
constexpr int kMaxSide = 65535;
constexpr qint64 kMaxPixels = qint64(64) << 20;

QString tr(const char* text) { return QCoreApplication::translate("tessaly::Effects", text); }

QString tooLarge(QSize size)
{
    return tr("The picture would be too large (%1 x %2 pixels).").arg(size.width()).arg(size.height());
}

bool fits(QSize size)
{
    return size.width() <= kMaxSide && size.height() <= kMaxSide
           && qint64(size.width()) * size.height() <= kMaxPixels;
}

QImage layerPicture(const LayerView& layer)
{
    return layer.hasSeeThroughPixels() ? layer.bitmapWithAlpha() : layer.bitmap();
}

// Draws every object into the bitmap and deletes it. Pixels the objects do
// not cover keep their colour and their alpha.
void rasterizeObjects(LayerView& layer)
{
    if (!layer.objects().isEmpty())
        mergeObjectsIntoBitmap(layer, false);
}

// What an effect does with a frame's picture.
struct Effect {
    std::function<QImage(const QImage&)> apply;
    // The size of the result, checked before the effect runs; empty: the same.
    std::function<QSize(QSize)> size = {};
    // It mixes neighbouring pixels or reads the whole picture (the
    // monochrome threshold): it works on the frame as it is seen, so that
    // see-through pixels neither spread into what is drawn nor count as
    // colours.
    bool asSeen = false;
};

enum class Objects {
    Keep,   // the picture changes under them
    DrawIn, // drawn into the picture and deleted before the effect
    Drop,   // deleted (the effect's picture holds them already)
};

Objects objectsFor(bool includeObjects) { return includeObjects ? Objects::DrawIn : Objects::Keep; }

QList<int> effectFrames(const AnimationDocument& doc, bool selectedFrames)
{
    if (!selectedFrames)
        return {doc.currentIndex()};
    QList<int> frames = doc.selectedIndexes();
    if (frames.isEmpty())
        frames.append(doc.currentIndex());
    return frames;
}

// The shared course of every effect: a copy of each frame's layer (objects
// drawn in or dropped on request), the effect on its picture; only when every
// frame worked, the step and the change.
QString applyToFrames(EditContext context, bool selectedFrames, Objects objects, const Effect& effect)
{
    AnimationDocument& doc = context.document;
    if (!canApplyEffect(doc))
        return tr("There is no frame to change.");
    doc.flushCanvasCommit();
    const QList<int> frames = effectFrames(doc, selectedFrames);
    std::vector<LayerView> changed;
    changed.reserve(size_t(frames.size()));
    try {
        FrameProgressRun run(doc, context.progress, int(frames.size()));
        std::optional<FramesAsSeen> asSeen;
        if (effect.asSeen)
            asSeen.emplace(doc);
        for (int index : frames) {
            LayerView layer = doc.layer(index);
            if (objects == Objects::DrawIn)
                rasterizeObjects(layer);
            else if (objects == Objects::Drop)
                layer.objects().clear();
            QImage source = layerPicture(layer);
            if (asSeen)
                source = asSeen->seen(index, source);
            if (effect.size) {
                const QSize size = effect.size(source.size());
                if (!fits(size))
                    return tooLarge(size);
            }
            const QImage picture = effect.apply(source);
            if (picture.isNull())
                return tr("There is not enough memory for this effect.");
            if (!fits(picture.size()))
                return tooLarge(picture.size());
            layer.setBitmapWithAlpha(picture);
            changed.push_back(std::move(layer));
            if (frames.size() > 1 && changed.size() % 16 == 0)
                trimWorkingSet();
            if (run.frameDone())
                return {};
        }
        if (frames.size() == 1)
            context.journal.AddUndoStep(frames.front(), UndoOp::FramePicture, 1);
        else
            context.journal.AddUndoStep(UndoOp::FramePicture, StepFrames{frames, true});
    } catch (const std::bad_alloc&) {
        return tr("There is not enough memory for this effect.");
    }
    for (qsizetype k = 0; k < frames.size(); ++k) {
        doc.layer(frames[k]) = std::move(changed[size_t(k)]);
        doc.flattenFrameToStrip(frames[k]);
    }
    doc.loadFrameLayer(doc.currentIndex());
    return {};
}

QColor frameBackground(const AnimationDocument& doc)
{
    return doc.params(doc.currentIndex()).GIF_Background.toQColor();
}

} // namespace

bool canApplyEffect(const AnimationDocument& document)
{
    return !document.isEmpty() && document.currentIndex() >= 0 && document.currentIndex() < document.layerCount();
}

bool currentFrameHasObjects(const AnimationDocument& document)
{
    return canApplyEffect(document) && !document.layer(document.currentIndex()).objects().isEmpty();
}

bool effectFramesHaveObjects(const AnimationDocument& document, bool selectedFrames)
{
    if (!canApplyEffect(document))
        return false;
    const QList<int> frames = effectFrames(document, selectedFrames);
    return std::any_of(frames.begin(), frames.end(), [&](int i) {
        return i < document.layerCount() && !document.layer(i).objects().isEmpty();
    });
}

QImage effectSourcePicture(const AnimationDocument& document, bool includeObjects, bool asSeen)
{
    if (!canApplyEffect(document))
        return {};
    const int index = document.currentIndex();
    LayerView current = document.layer(index);
    if (includeObjects)
        rasterizeObjects(current);
    const QImage picture = layerPicture(current);
    return asSeen ? FramesAsSeen(document).seen(index, picture) : picture;
}

QColor rotationBackground(const AnimationDocument& document)
{
    if (!canApplyEffect(document))
        return QColor(Qt::white);
    return frameBackground(document);
}

QString NegativeFrame(EditContext context, bool includeObjects, bool selectedFrames)
{
    return applyToFrames(context, selectedFrames, objectsFor(includeObjects),
                         {[](const QImage& p) { return effects::negative(p); }});
}

QString GrayscaleFrame(EditContext context, bool includeObjects, bool selectedFrames)
{
    return applyToFrames(context, selectedFrames, objectsFor(includeObjects),
                         {[](const QImage& p) { return effects::grayscale(p); }});
}

QString MonochromeFrame(EditContext context, bool includeObjects, bool selectedFrames)
{
    return applyToFrames(context, selectedFrames, objectsFor(includeObjects),
                         {[](const QImage& p) { return effects::monochrome(p); }, {}, true});
}

QString ShadowFrame(EditContext context, int intensity, double radius, int distance, bool includeObjects,
                    bool selectedFrames)
{
    if (!std::isfinite(radius))
        return tr("The blur value must be a number.");
    effects::ShadowOptions options;
    options.intensity = std::clamp(intensity, 0, 100);
    options.radius = std::clamp(radius, 0.0, 100.0);
    options.distance = std::clamp(distance, 0, 100);
    options.enlarge = true;
    const AnimationDocument& doc = context.document;
    const QColor background = canApplyEffect(doc) ? frameBackground(doc) : QColor(Qt::white);
    const effects::ShadowMargins m = effects::shadowMargins(options);
    // The shadow falls under what is seen; a frame that stays see-through
    // somewhere keeps the grown area see-through too, else it takes the
    // frame's background.
    Effect shadow{[options, background](const QImage& p) {
                      effects::ShadowOptions o = options;
                      o.background = hasSeeThroughPixels(p) ? QColor() : background;
                      return effects::softShadow(p, o);
                  },
                  [m](QSize s) { return QSize(s.width() + m.left + m.right, s.height() + m.top + m.bottom); }, true};
    return applyToFrames(context, selectedFrames, objectsFor(includeObjects), shadow);
}

QString BlurFrame(EditContext context, double radius, bool includeObjects, bool selectedFrames)
{
    if (!std::isfinite(radius))
        return tr("The blur radius must be a number.");
    const double r = std::clamp(radius, 0.0, 100.0);
    return applyToFrames(context, selectedFrames, objectsFor(includeObjects),
                         {[r](const QImage& p) { return effects::gaussianBlur(p, r); }, {}, true});
}

QString FlipFrame(EditContext context, effects::FlipDirection direction, bool includeObjects, bool selectedFrames)
{
    return applyToFrames(context, selectedFrames, objectsFor(includeObjects),
                         {[direction](const QImage& p) { return effects::flipped(p, direction); }});
}

QString RotateFrame(EditContext context, double degrees, bool includeObjects, bool selectedFrames)
{
    if (!std::isfinite(degrees))
        return tr("The angle must be a number.");
    const QColor background = rotationBackground(context.document);
    // Quarter turns move pixels; other angles resample them.
    const bool quarterTurn = std::fmod(std::abs(degrees), 90.0) == 0.0;
    Effect turn{[degrees, background](const QImage& p) { return effects::rotated(p, degrees, background); },
                [degrees](QSize s) { return effects::rotatedSize(s, degrees); }, !quarterTurn};
    return applyToFrames(context, selectedFrames, objectsFor(includeObjects), turn);
}

QString RotateFrameCustom(EditContext context, double degrees, bool includeObjects, bool selectedFrames)
{
    if (!std::isfinite(degrees) || degrees < -360 || degrees > 360)
        return tr("The angle must lie between -360 and 360 degrees.");
    return RotateFrame(context, degrees, includeObjects, selectedFrames);
}

QString ColorEffectsFrame(EditContext context, const QImage& adjusted, bool includeObjects)
{
    if (adjusted.isNull())
        return tr("There is no adjusted picture.");
    // The dialog drew the objects into its copy already; here they only go.
    return applyToFrames(context, false, includeObjects ? Objects::Drop : Objects::Keep,
                         {[adjusted](const QImage&) { return adjusted; }});
}

} // namespace tessaly
