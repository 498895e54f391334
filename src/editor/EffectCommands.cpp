// Picture effects on the current frame. Each works on a copy of the frame's
// layer, so a picture that cannot be made (too large, out of memory) leaves
// the document and the journal untouched; only then is the step recorded and
// the copy put in place.
#include "editor/EffectCommands.h"

#include "document/AnimationDocument.h"
#include "editor/tools/AreaSelection.h"
#include "undo/UndoJournal.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <functional>
#include <new>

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
// not cover keep their colour, the transparent colour included, and their
// alpha, so a transparent frame stays transparent around what was drawn in.
void rasterizeObjects(LayerView& layer)
{
    if (!layer.objects().isEmpty())
        mergeObjectsIntoBitmap(layer, false);
}

using Effect = std::function<QImage(const QImage&)>;

enum class Objects {
    Keep,   // the picture changes under them
    DrawIn, // drawn into the picture and deleted before the effect
    Drop,   // deleted (the effect's picture holds them already)
};

Objects objectsFor(bool includeObjects) { return includeObjects ? Objects::DrawIn : Objects::Keep; }

// The shared course of every effect: a copy of the current layer (objects
// drawn in on request), the effect on its picture, then the step and the
// change. `expectedSize` is checked before the effect runs.
QString applyToCurrentFrame(EditContext context, Objects objects, const Effect& effect,
                            const std::function<QSize(QSize)>& expectedSize = {})
{
    AnimationDocument& doc = context.document;
    if (!canApplyEffect(doc))
        return tr("There is no frame to change.");
    doc.flushCanvasCommit();
    const int index = doc.currentIndex();
    try {
        LayerView changed = doc.layer(index);
        if (objects == Objects::DrawIn)
            rasterizeObjects(changed);
        else if (objects == Objects::Drop)
            changed.objects().clear();
        const QImage source = layerPicture(changed);
        if (expectedSize) {
            const QSize size = expectedSize(source.size());
            if (!fits(size))
                return tooLarge(size);
        }
        const QImage picture = effect(source);
        if (picture.isNull())
            return tr("There is not enough memory for this effect.");
        if (!fits(picture.size()))
            return tooLarge(picture.size());
        context.journal.AddUndoStep(index, UndoOp::FramePicture, 1);
        if (picture.hasAlphaChannel())
            changed.setBitmapWithAlpha(picture);
        else
            changed.setBitmap(picture);
        doc.layer(index) = std::move(changed);
    } catch (const std::bad_alloc&) {
        return tr("There is not enough memory for this effect.");
    }
    doc.loadFrameLayer(index);
    doc.flattenFrameToStrip(index);
    return {};
}

// Where the shadow grows the picture: the transparent colour of a
// transparent frame (which the shadow then darkens like any backdrop),
// see-through for a frame with erased pixels, the frame's background
// otherwise.
QColor shadowBackdrop(const AnimationDocument& doc, const LayerView& layer)
{
    const FrameParams& p = doc.params(doc.currentIndex());
    if (p.GIF_FlagTranspColor)
        return p.GIF_TranspColor.toQColor();
    if (layer.hasSeeThroughPixels())
        return {};
    return p.GIF_Background.toQColor();
}

// The picture's shape for the shadow: pixels of the transparent colour of a
// transparent frame count as see-through, so the shadow follows what shows.
QImage shadowShape(const AnimationDocument& doc, const QImage& picture)
{
    const FrameParams& p = doc.params(doc.currentIndex());
    if (!p.GIF_FlagTranspColor)
        return picture;
    QImage shape = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = p.GIF_TranspColor.toQRgb() & 0x00ffffffu;
    for (int y = 0; y < shape.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shape.scanLine(y));
        for (int x = 0; x < shape.width(); ++x)
            if ((line[x] & 0x00ffffffu) == key)
                line[x] = key; // alpha 0
    }
    return shape;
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

QImage effectSourcePicture(const AnimationDocument& document, bool includeObjects)
{
    if (!canApplyEffect(document))
        return {};
    const LayerView& current = document.layer(document.currentIndex());
    if (!includeObjects || current.objects().isEmpty())
        return layerPicture(current);
    LayerView copy = current;
    rasterizeObjects(copy);
    return layerPicture(copy);
}

QColor rotationBackground(const AnimationDocument& document)
{
    if (!canApplyEffect(document))
        return QColor(Qt::white);
    return document.params(document.currentIndex()).GIF_Background.toQColor();
}

QString NegativeFrame(EditContext context, bool includeObjects)
{
    return applyToCurrentFrame(context, objectsFor(includeObjects), [](const QImage& p) { return effects::negative(p); });
}

QString GrayscaleFrame(EditContext context, bool includeObjects)
{
    return applyToCurrentFrame(context, objectsFor(includeObjects), [](const QImage& p) { return effects::grayscale(p); });
}

QString MonochromeFrame(EditContext context, bool includeObjects)
{
    return applyToCurrentFrame(context, objectsFor(includeObjects), [](const QImage& p) { return effects::monochrome(p); });
}

QString ShadowFrame(EditContext context, int intensity, double radius, int distance, bool includeObjects)
{
    if (!std::isfinite(radius))
        return tr("The blur value must be a number.");
    effects::ShadowOptions options;
    options.intensity = std::clamp(intensity, 0, 100);
    options.radius = std::clamp(radius, 0.0, 100.0);
    options.distance = std::clamp(distance, 0, 100);
    options.enlarge = true;
    const AnimationDocument& doc = context.document;
    if (canApplyEffect(doc))
        options.background = shadowBackdrop(doc, doc.layer(doc.currentIndex()));
    const effects::ShadowMargins m = effects::shadowMargins(options);
    return applyToCurrentFrame(
        context, objectsFor(includeObjects),
        [&doc, options](const QImage& p) { return effects::softShadow(shadowShape(doc, p), options); },
        [m](QSize s) { return QSize(s.width() + m.left + m.right, s.height() + m.top + m.bottom); });
}

QString BlurFrame(EditContext context, double radius, bool includeObjects)
{
    if (!std::isfinite(radius))
        return tr("The blur radius must be a number.");
    const double r = std::clamp(radius, 0.0, 100.0);
    return applyToCurrentFrame(context, objectsFor(includeObjects), [r](const QImage& p) { return effects::gaussianBlur(p, r); });
}

QString FlipFrame(EditContext context, effects::FlipDirection direction, bool includeObjects)
{
    return applyToCurrentFrame(context, objectsFor(includeObjects),
                               [direction](const QImage& p) { return effects::flipped(p, direction); });
}

QString RotateFrame(EditContext context, double degrees, bool includeObjects)
{
    if (!std::isfinite(degrees))
        return tr("The angle must be a number.");
    const QColor background = rotationBackground(context.document);
    return applyToCurrentFrame(
        context, objectsFor(includeObjects),
        [degrees, background](const QImage& p) { return effects::rotated(p, degrees, background); },
        [degrees](QSize s) { return effects::rotatedSize(s, degrees); });
}

QString RotateFrameCustom(EditContext context, double degrees, bool includeObjects)
{
    if (!std::isfinite(degrees) || degrees < -360 || degrees > 360)
        return tr("The angle must lie between -360 and 360 degrees.");
    return RotateFrame(context, degrees, includeObjects);
}

QString ColorEffectsFrame(EditContext context, const QImage& adjusted, bool includeObjects)
{
    if (adjusted.isNull())
        return tr("There is no adjusted picture.");
    // The dialog drew the objects into its copy already; here they only go.
    return applyToCurrentFrame(context, includeObjects ? Objects::Drop : Objects::Keep,
                               [adjusted](const QImage&) { return adjusted; });
}

} // namespace tessaly
