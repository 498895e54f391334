// Picture effects on the current frame. Each works on a copy of the frame's
// layer, so a picture that cannot be made (too large, out of memory) leaves
// the document and the journal untouched; only then is the step recorded and
// the copy put in place.
#include "editor/EffectCommands.h"

#include "document/AnimationDocument.h"
#include "editor/tools/AreaSelection.h"
#include "output/FramePixels.h"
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
// not cover keep their colour, the transparent colour included, and their
// alpha, so a transparent frame stays transparent around what was drawn in.
void rasterizeObjects(LayerView& layer)
{
    if (!layer.objects().isEmpty())
        mergeObjectsIntoBitmap(layer, false);
}

// What an effect does with the frame's picture.
struct Effect {
    std::function<QImage(const QImage&)> apply;
    // The size of the result, checked before the effect runs; empty: the same.
    std::function<QSize(QSize)> size = {};
    // Where the picture lies in the result (alpha), for a transparent frame
    // whose result also holds uncovered background; empty: everywhere.
    std::function<QImage(const QImage&)> coverage = {};
};

enum class Objects {
    Keep,   // the picture changes under them
    DrawIn, // drawn into the picture and deleted before the effect
    Drop,   // deleted (the effect's picture holds them already)
};

Objects objectsFor(bool includeObjects) { return includeObjects ? Objects::DrawIn : Objects::Keep; }

std::optional<QRgb> transparentKey(const AnimationDocument& doc)
{
    const FrameParams& p = doc.params(doc.currentIndex());
    if (!p.GIF_FlagTranspColor)
        return std::nullopt;
    return p.GIF_TranspColor.toQRgb() & 0x00ffffffu;
}

// The picture an effect works on. A transparent frame's pixels of its
// transparent colour become see-through, so that no effect turns the
// backdrop into a visible colour or spreads it into the picture.
QImage sourcePicture(const LayerView& layer, std::optional<QRgb> key)
{
    if (!key)
        return layerPicture(layer);
    QImage picture = layer.bitmapWithAlpha();
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if ((line[x] & 0x00ffffffu) == *key)
                line[x] = *key; // alpha 0
    }
    return picture;
}

// Back to a transparent frame's form: what the effect left see-through (as a
// GIF frame would show it) takes the transparent colour again; what lies
// outside `coverage` takes `uncovered`.
QImage keyedPicture(const QImage& result, QRgb key, const QImage& coverage, QRgb uncovered)
{
    QImage out = result.convertToFormat(QImage::Format_ARGB32);
    const QImage mask = coverage.isNull() ? QImage() : coverage.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const auto* covered = mask.isNull() ? nullptr : reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            if (covered && qAlpha(covered[x]) < kSeeThroughAlpha)
                line[x] = uncovered | 0xff000000u;
            else if (qAlpha(line[x]) < kSeeThroughAlpha)
                line[x] = key | 0xff000000u;
            else
                line[x] |= 0xff000000u;
        }
    }
    return out.convertToFormat(QImage::Format_RGB32);
}

// The shared course of every effect: a copy of the current layer (objects
// drawn in or dropped on request), the effect on its picture, then the step
// and the change.
QString applyToCurrentFrame(EditContext context, Objects objects, const Effect& effect)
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
        const std::optional<QRgb> key = transparentKey(doc);
        const QImage source = sourcePicture(changed, key);
        if (effect.size) {
            const QSize size = effect.size(source.size());
            if (!fits(size))
                return tooLarge(size);
        }
        QImage picture = effect.apply(source);
        if (picture.isNull())
            return tr("There is not enough memory for this effect.");
        if (!fits(picture.size()))
            return tooLarge(picture.size());
        if (key) {
            const QImage coverage = effect.coverage ? effect.coverage(source) : QImage();
            picture = keyedPicture(picture, *key, coverage, rotationBackground(doc).rgb() & 0x00ffffffu);
        }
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
// transparent frame (which the shadow darkens like any backdrop, and which
// stays transparent where no shadow falls),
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
        return sourcePicture(current, transparentKey(document));
    LayerView copy = current;
    rasterizeObjects(copy);
    return sourcePicture(copy, transparentKey(document));
}

QColor rotationBackground(const AnimationDocument& document)
{
    if (!canApplyEffect(document))
        return QColor(Qt::white);
    return document.params(document.currentIndex()).GIF_Background.toQColor();
}

QString NegativeFrame(EditContext context, bool includeObjects)
{
    return applyToCurrentFrame(context, objectsFor(includeObjects), {[](const QImage& p) { return effects::negative(p); }});
}

QString GrayscaleFrame(EditContext context, bool includeObjects)
{
    return applyToCurrentFrame(context, objectsFor(includeObjects),
                               {[](const QImage& p) { return effects::grayscale(p); }});
}

QString MonochromeFrame(EditContext context, bool includeObjects)
{
    return applyToCurrentFrame(context, objectsFor(includeObjects),
                               {[](const QImage& p) { return effects::monochrome(p); }});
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
        {[options](const QImage& p) { return effects::softShadow(p, options); },
         [m](QSize s) { return QSize(s.width() + m.left + m.right, s.height() + m.top + m.bottom); }});
}

QString BlurFrame(EditContext context, double radius, bool includeObjects)
{
    if (!std::isfinite(radius))
        return tr("The blur radius must be a number.");
    const double r = std::clamp(radius, 0.0, 100.0);
    return applyToCurrentFrame(context, objectsFor(includeObjects),
                               {[r](const QImage& p) { return effects::gaussianBlur(p, r); }});
}

QString FlipFrame(EditContext context, effects::FlipDirection direction, bool includeObjects)
{
    return applyToCurrentFrame(context, objectsFor(includeObjects),
                               {[direction](const QImage& p) { return effects::flipped(p, direction); }});
}

QString RotateFrame(EditContext context, double degrees, bool includeObjects)
{
    if (!std::isfinite(degrees))
        return tr("The angle must be a number.");
    const AnimationDocument& doc = context.document;
    // A transparent frame turns with see-through corners first; the keyed
    // form then gives the uncovered corners the background colour.
    const bool keyed = canApplyEffect(doc) && transparentKey(doc).has_value();
    const QColor background = keyed ? QColor(Qt::transparent) : rotationBackground(doc);
    Effect turn{[degrees, background](const QImage& p) { return effects::rotated(p, degrees, background); },
                [degrees](QSize s) { return effects::rotatedSize(s, degrees); }};
    turn.coverage = [degrees](const QImage& p) {
        QImage area(p.size(), QImage::Format_Alpha8);
        area.fill(255);
        return effects::rotated(area, degrees, Qt::transparent);
    };
    return applyToCurrentFrame(context, objectsFor(includeObjects), turn);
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
                               {[adjusted](const QImage&) { return adjusted; }});
}

} // namespace tessaly
