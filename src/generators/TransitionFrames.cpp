// Transition frames: the pictures, the preview run and its insertion.
#include "generators/TransitionFrames.h"

#include "document/AnimationDocument.h"
#include "document/MemoryBudget.h"
#include "document/ProgrammingError.h"
#include "document/SeeThrough.h"
#include "editor/FrameProgress.h"
#include "generators/transitions/TransitionEffects.h"
#include "generators/transitions/TransitionEngine.h"
#include "output/gif/ColourReduction.h"
#include "output/gif/PaletteLookup.h"
#include "undo/UndoJournal.h"

#include <QCoreApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace tessaly {

namespace {

// Makes the pictures of a transition and puts them into the animation as frames. runTransition()
// picks the start and end pictures, buildTransitionPreview() renders the pictures between them,
// and insertPreview() reduces their colours and inserts them; insertTransitionFrames() does that
// last part for a preview built earlier. One FrameProgressRun is handed through the steps, and a
// cancel takes effect before the first frame goes in. The returned string is a message for the
// user, empty on success and also after a cancel.
QString message(const char* text)
{
    return QCoreApplication::translate("tessaly::TransitionFrames", text);
}

// Whether the picture has at most `limit` colours among the pixels `mask` leaves.
bool fewColours(const QImage& argb, const std::vector<uint8_t>& mask, int limit)
{
    std::unordered_set<QRgb> seen;
    const auto* pixels = reinterpret_cast<const QRgb*>(argb.constBits());
    // Alpha is cut off before counting, so two pixels that differ in alpha alone are one colour.
    // The scan stops at the first colour past the limit. The flat index needs rows without padding
    // between them.
    for (size_t i = 0; i < mask.size(); ++i)
        if (!mask[i] && seen.insert(pixels[i] & 0xFFFFFFu).second && int(seen.size()) > limit)
            return false;
    return true;
}

// Reduces the colours of the pixels `mask` leaves to at most `colours`, the
// rounding spread by a 4 x 4 ordered dither when `ordered` is set.
void reduceColours(QImage& argb, const std::vector<uint8_t>& mask, int colours, bool ordered)
{
    // Zero or a negative number means 256, and 1 is raised to 2.
    colours = std::clamp(colours > 0 ? colours : 256, 2, 256);
    // A picture already within the limit keeps its exact colours and gets no dither.
    if (fewColours(argb, mask, colours))
        return;
    const int w = argb.width(), h = argb.height();
    auto* pixels = reinterpret_cast<QRgb*>(argb.bits());
    gif::RgbImage rgb(w, h);
    for (size_t i = 0; i < mask.size(); ++i) {
        rgb.pixels[3 * i] = uint8_t(qRed(pixels[i]));
        rgb.pixels[3 * i + 1] = uint8_t(qGreen(pixels[i]));
        rgb.pixels[3 * i + 2] = uint8_t(qBlue(pixels[i]));
    }
    // Rounding down keeps the palette within the limit: 256 colours give 8 bits, 100 give 6 bits,
    // which number 64 entries.
    const int bits = std::clamp(int(std::floor(std::log2(double(colours)))), 1, 8);
    gif::ColourReducer reducer(gif::ReductionSettings{gif::ColourReduction::Quantize, bits, gif::DitherMode::Nearest});
    reducer.addColours(rgb, mask.data());
    reducer.choosePalette();
    const std::vector<gif::Rgb>& palette = reducer.palette();
    if (palette.empty())
        return;
    gif::PaletteLookup lookup(palette, size_t(w) * size_t(h));
    static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // The cube root estimates how many levels each channel has in the palette, so smaller palettes
    // get a stronger dither. With 256 entries the spread is about 30; without dither it is 0 and
    // so is each offset below.
    const double spread = ordered ? 0.75 * 255.0 / std::cbrt(double(palette.size())) : 0.0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = size_t(y) * size_t(w) + size_t(x);
            if (mask[i])
                continue;
            // Centres the offsets around zero: with a spread of 30.1 they run from -14 to 14. They
            // depend on the pixel's position alone, so an area that stays the same from frame to
            // frame gets the same pattern and does not flicker.
            const int offset = int(std::lround((double(kBayer[y & 3][x & 3]) + 0.5) / 16.0 * spread - spread / 2));
            const QRgb p = pixels[i];
            const gif::Rgb c = palette[lookup.nearest(std::clamp(qRed(p) + offset, 0, 255),
                                                      std::clamp(qGreen(p) + offset, 0, 255),
                                                      std::clamp(qBlue(p) + offset, 0, 255))];
            pixels[i] = qRgba(c.r, c.g, c.b, qAlpha(p));
        }
}

bool hasEndPicture(const QImage& end)
{
    // A picture of a single pixel counts as no end picture, like a null one.
    return !end.isNull() && end.width() * end.height() > 1;
}

// The pictures an effect makes between the start and the end.
int madePictures(const TransitionSettings& settings)
{
    // Used both for rendering and for the progress total in runTransition(), so the two counts
    // agree.
    return std::clamp(settings.smoothness, kMinTransitionSmoothness, kMaxTransitionSmoothness);
}

QString insertPreview(EditContext context, const std::vector<TransitionPicture>& preview, TransitionMode mode,
                      bool rasterized, FrameProgressRun& run);

// A picture as a frame holds it: ARGB32, pixels below kSeeThroughAlpha fully
// see-through with their own colour, the others opaque and reduced to
// `colours`.
QImage framePicture(const QImage& picture, int colours, bool ordered)
{
    QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    const size_t count = size_t(argb.width()) * size_t(argb.height());
    auto* pixels = reinterpret_cast<QRgb*>(argb.bits());
    std::vector<uint8_t> mask(count);
    // The mask is taken from the original alpha and used twice: to keep see-through pixels out of
    // the palette, and afterwards to set each pixel's alpha to 0 or 255.
    for (size_t i = 0; i < count; ++i)
        mask[i] = qAlpha(pixels[i]) < kSeeThroughAlpha;
    reduceColours(argb, mask, colours, ordered);
    for (size_t i = 0; i < count; ++i)
        pixels[i] = mask[i] ? (pixels[i] & 0xFFFFFFu) : (pixels[i] | 0xFF000000u);
    return argb;
}

} // namespace

// The flag in the result tells whether vector objects are already drawn into the picture.
// insertPreview() copies the canvas objects onto the new frames when it is false; copying them
// onto a composite would show them twice.
TransitionSource transitionFramePicture(const AnimationDocument& document, int frame, bool makeRaster)
{
    const LayerView& layer = document.layer(frame);
    if (layer.objects().isEmpty() || !makeRaster)
        return {layer.hasAlpha() ? layer.bitmapWithAlpha() : layer.bitmap(), false};
    // The composite picture as a saved frame shows it: one GIF palette.
    return {framePicture(document.picture(frame), 256, false), true};
}

QImage reduceColoursOrdered(const QImage& picture, int colours)
{
    return framePicture(picture, colours, true);
}

// Keeps the aspect ratio and leaves the rest transparent: a 100 x 50 picture for a 60 x 60 size
// becomes 60 x 30, drawn at (0, 15). Source mode copies the alpha values as they are instead of
// blending them.
QImage fitTransitionPicture(const QImage& picture, QSize size)
{
    QImage canvas(size, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    if (picture.isNull() || size.isEmpty())
        return canvas;
    const QImage scaled = picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&canvas);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2, scaled);
    return canvas;
}

// Renders `count` pictures to stand before list[index]. At index 0 they lead from the background
// to the first picture, at the list's end from the last picture to the background, and elsewhere
// from one neighbour to the other. False means a bad index or an empty list. A cancel returns true
// with the list unchanged, so the caller has to ask the run itself.
bool insertTransitionPictures(std::vector<QImage>& list, int index, int count, int effect, QRgb background,
                              uint32_t seed, FrameProgressRun* run)
{
    const int size = int(list.size());
    if (index < 0 || index > size || size == 0)
        return false;
    if (count <= 0)
        return true;
    const QImage& model = list[size_t(index == size ? size - 1 : index)];
    QImage canvas(model.size(), QImage::Format_ARGB32);
    canvas.fill(background);
    const QImage& from = index == 0 ? canvas : list[size_t(index - 1)];
    const QImage& to = index == size ? canvas : list[size_t(index)];
    // Collected apart from the list, because `from` and `to` refer to its elements and an
    // insertion could move them.
    std::vector<QImage> made;
    made.reserve(size_t(count));
    for (int n = 1; n <= count; ++n) {
        // The steps leave out the end that a picture in the list already shows. With 4 pictures,
        // index 0 gives 0, 25, 50, 75, the list's end gives 25, 50, 75, 100, and a place between
        // two pictures gives 20, 40, 60, 80.
        const double progress = index == 0      ? 100.0 / count * (n - 1)
                                : index == size ? 100.0 / count * n
                                                : 100.0 / (count + 1) * n;
        made.push_back(transitions::render(effect, progress, from, to, seed));
        if (run && run->frameDone())
            return true;
    }
    list.insert(list.begin() + index, made.begin(), made.end());
    return true;
}

// The result holds the made pictures and the pictures they join. Smoothness 20 gives 21 pictures
// without an end, leading from black to the start, and 22 with one, leading from start to end. It
// is empty after a cancel.
std::vector<TransitionPicture> buildTransitionPreview(const QImage& start, const QImage& end,
                                                      const TransitionSettings& settings, FrameProgressRun* run)
{
    std::vector<QImage> list{start.convertToFormat(QImage::Format_ARGB32)};
    const bool withEnd = hasEndPicture(end);
    if (withEnd)
        list.push_back(end.convertToFormat(QImage::Format_ARGB32));
    const int count = madePictures(settings);
    if (!insertTransitionPictures(list, withEnd ? 1 : 0, count, settings.effect, qRgb(0, 0, 0), settings.seed, run))
        throw ProgrammingError("buildTransitionPreview: no start picture");
    if (run && run->cancelled())
        return {};
    // The setting is in 1/100 s, the preview in milliseconds: 4 becomes 40, and insertPreview()
    // divides by 10 again.
    const int delayMs = std::clamp(settings.delay, 0, kMaxTransitionDelay) * 10;
    std::vector<TransitionPicture> preview;
    for (QImage& picture : list)
        preview.push_back({std::move(picture), delayMs});
    return preview;
}

bool transitionFitsMemory(const AnimationDocument& document, int smoothness, QSize size)
{
    // The 2 stands for the start and end pictures, so a run without an end is counted one too
    // high. Negative values are raised to 0 first, since the unsigned conversion would make them
    // huge.
    return fitsMemoryBudget(document, uint64_t(std::max(0, smoothness)) + 2, uint64_t(std::max(0, size.width())),
                            uint64_t(std::max(0, size.height())));
}

QString insertTransitionFrames(EditContext context, const std::vector<TransitionPicture>& preview, TransitionMode mode,
                               bool rasterized)
{
    // Counts the preview's pictures alone, as they are rendered already.
    FrameProgressRun run(context.document, context.progress, int(preview.size()));
    return insertPreview(context, preview, mode, rasterized, run);
}

namespace {

// An empty preview or a lack of memory comes back as a message, while a missing current frame or a
// run of one picture is a caller's error and throws. The first picture's size stands for the whole
// run in the memory check.
QString insertPreview(EditContext context, const std::vector<TransitionPicture>& preview, TransitionMode mode,
                      bool rasterized, FrameProgressRun& run)
{
    AnimationDocument& doc = context.document;
    if (preview.empty())
        return message(QT_TRANSLATE_NOOP("tessaly::TransitionFrames", "First click Create animation!"));
    if (doc.isEmpty() || doc.currentIndex() < 0)
        throw ProgrammingError("insertTransitionFrames: no current frame");
    // The step takes back count + 1 frames, so a run is at least two pictures.
    if (preview.size() < 2)
        throw ProgrammingError("insertTransitionFrames: a transition run holds at least two pictures");
    const QSize size = preview.front().picture.size();
    if (!fitsMemoryBudget(doc, preview.size(), uint64_t(size.width()), uint64_t(size.height())))
        return message(QT_TRANSLATE_NOOP("tessaly::TransitionFrames",
                                          "The transition frames do not fit in the memory left for the animation."));
    doc.flushCanvasCommit();

    const bool oneFrame = mode == TransitionMode::OneFrame;
    const int current = doc.currentIndex();
    // With current frame 3, OneFrame inserts from index 3 and pushes that frame back, while the
    // other mode starts at 4, behind it.
    int base = oneFrame ? current : current + 1;
    // A copy, taken before the loop, because an insertion at index 0 puts another frame in first
    // place.
    const FrameParams fileValues = doc.params(0);
    const int colours = fileValues.SamplesPerPixel;
    const bool copyObjects = !rasterized && !doc.canvas().objects().isEmpty();

    // Every picture is reduced before the first frame goes in, so a cancel
    // leaves the document and the journal as they were.
    std::vector<QImage> pictures;
    pictures.reserve(preview.size());
    for (const TransitionPicture& item : preview) {
        pictures.push_back(framePicture(item.picture, colours, true));
        if (run.frameDone())
            return {};
    }

    // The pictures go in at the index the step names, so undo takes back
    // exactly these frames whichever frames were selected.
    context.journal.AddUndoStep(base, UndoOp::InsertTransition, int(preview.size()) - 1);

    for (size_t k = 0; k < preview.size(); ++k) {
        const TransitionPicture& item = preview[k];
        const QImage& picture = pictures[k];
        FrameParams params;
        // In OneFrame mode the entry at `base` is still the old current frame, since each
        // insertion moves it on by one along with `base`. Otherwise the values come from the frame
        // before, which is the current frame at first and then the one just inserted.
        params.copyNeighbourValues(doc.params(oneFrame ? base : base - 1));
        params.GIF_DelayTime = std::clamp(item.delayMs / 10, 0, kMaxTransitionDelay);
        if (base == 0) {
            // The first frame carries the animation's own values.
            params.FileName = fileValues.FileName;
            params.GIF_Ratio = fileValues.GIF_Ratio;
            params.SamplesPerPixel = fileValues.SamplesPerPixel;
            params.BitsPerSample = fileValues.BitsPerSample;
        }
        doc.insertStripEntry(base, picture, params);
        doc.ensureFrameLayer(base);
        LayerView& layer = doc.layer(base);
        layer.setBitmapWithAlpha(picture);
        layer.objects().clear();
        if (copyObjects)
            layer.objects().appendCopies(doc.canvas().objects());
        // Comes after the bitmap and the objects are set, so that the strip shows both.
        doc.flattenFrameToStrip(base);
        ++base;
    }
    // `base` now stands one past the run, so the last inserted frame becomes current: 21 pictures
    // from index 3 fill 3 to 23.
    doc.setCurrentIndex(base - 1);
    doc.loadFrameLayer(base - 1);
    return {};
}

} // namespace

// Checks the request, chooses the pictures, renders and inserts. The end picture stays null in
// OneFrame mode, which makes buildTransitionPreview() start from black. The refusals in this
// function come before any rendering.
QString runTransition(EditContext context, const TransitionRequest& request)
{
    AnimationDocument& doc = context.document;
    if (request.settings.effect < 1 || request.settings.effect > transitions::kEffectCount)
        return message(QT_TRANSLATE_NOOP("tessaly::TransitionFrames", "There is no transition effect with that number."));
    if (doc.isEmpty() || doc.currentIndex() < 0)
        return message(QT_TRANSLATE_NOOP("tessaly::TransitionFrames", "There is no frame to start the transition from."));
    doc.flushCanvasCommit();
    const int current = doc.currentIndex();
    const TransitionSource start = transitionFramePicture(doc, current, request.makeRaster);

    QImage end;
    bool rasterized = start.rasterized;
    if (request.mode == TransitionMode::MultiFrames) {
        switch (request.end) {
        case TransitionEnd::AdjacentFrame: {
            if (current + 1 >= doc.frameCount())
                return message(QT_TRANSLATE_NOOP("tessaly::TransitionFrames", "Missing the next frame from initial one!"));
            // Follows what was done to the start frame, not the request: if the start had no
            // objects to draw in, the next frame's bitmap is taken without its objects too.
            const TransitionSource next = transitionFramePicture(doc, current + 1, start.rasterized);
            end = next.picture;
            rasterized = rasterized || next.rasterized;
            break;
        }
        case TransitionEnd::OtherFrame:
            if (request.endFrame < 0 || request.endFrame >= doc.frameCount())
                return message(QT_TRANSLATE_NOOP("tessaly::TransitionFrames", "There is no frame with that number."));
            end = doc.picture(request.endFrame);
            break;
        case TransitionEnd::Picture:
            // Brought to the start picture's size, so both sides of the transition match.
            end = fitTransitionPicture(request.endPicture, start.picture.size());
            break;
        }
    }
    if (!transitionFitsMemory(doc, request.settings.smoothness, start.picture.size()))
        return message(QT_TRANSLATE_NOOP("tessaly::TransitionFrames",
                                          "The transition frames do not fit in the memory left for the animation."));
    // Making the pictures and reducing every frame of the run count as one
    // course of frames.
    const int made = madePictures(request.settings);
    // Counts the made pictures plus the start, and the end if there is one. Smoothness 20 with an
    // end gives 20 renderings and 22 reductions, 42 steps in all.
    const int inserted = made + (hasEndPicture(end) ? 2 : 1);
    FrameProgressRun run(doc, context.progress, made + inserted);
    const std::vector<TransitionPicture> preview =
        buildTransitionPreview(start.picture, end, request.settings, &run);
    // A cancelled preview is empty, and insertPreview() would answer that with its "First click"
    // message.
    if (run.cancelled())
        return {};
    return insertPreview(context, preview, request.mode, rasterized, run);
}

} // namespace tessaly
