// Shown pictures, dropped frames and scaled pictures for the size-limit search.
#include "output/fit/FitVariants.h"

#include "document/FrameParams.h"
#include "editor/effects/Resampler.h"
#include "output/DocumentGifExport.h"
#include "output/FramePixels.h"
#include "output/gif/GifCompositor.h"

#include <QImage>
#include <algorithm>
#include <cmath>

namespace tessaly {

namespace {

// Builds variants of an animation from the pictures a viewer would see. shownAnimation composites
// the model frame by frame into full-screen pictures; the other two functions take such an
// animation and return a changed copy, leaving their input as it was. Pictures pass through QImage
// with alpha and come back through setPicture, which replaces a frame's picture and transparent
// colour together. Dropping relies on the full-screen form, since a partial frame would need the
// ones before it.
constexpr uint8_t kDisposalNone = 1;
constexpr uint8_t kDisposalBackground = 2;

QImage toArgb(const gif::RgbaImage& canvas)
{
    QImage out(canvas.width, canvas.height, QImage::Format_ARGB32);
    for (int y = 0; y < canvas.height; ++y) {
        const uint8_t* p = &canvas.pixels[size_t(y) * size_t(canvas.width) * 4];
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < canvas.width; ++x, p += 4)
            line[x] = qRgba(p[0], p[1], p[2], p[3]);
    }
    return out;
}

QImage toArgb(const EncodableFrame& frame)
{
    const gif::RgbImage& rgb = frame.picture;
    QImage out(rgb.width, rgb.height, QImage::Format_ARGB32);
    for (int y = 0; y < rgb.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < rgb.width; ++x) {
            const gif::Rgb c = rgb.at(x, y);
            // Transparency is a colour here, not an index, so a visible pixel of that same colour
            // would vanish too.
            line[x] = frame.transparent && c == *frame.transparent ? qRgba(0, 0, 0, 0) : qRgb(c.r, c.g, c.b);
        }
    }
    return out;
}

bool seeThrough(const gif::RgbaImage& canvas)
{
    for (size_t i = 3; i < canvas.pixels.size(); i += 4)
        if (canvas.pixels[i] < kSeeThroughAlpha)
            return true;
    return false;
}

// The frame for a picture with alpha: see-through pixels take a colour the
// picture does not show.
void setPicture(EncodableFrame& frame, const QImage& argb)
{
    FramePixels pixels = framePixelsForGif(argb, FrameParams{});
    frame.picture = std::move(pixels.picture);
    frame.transparent = pixels.transparentColour;
}

} // namespace

EncodableAnimation shownAnimation(const gif::GifModel& model, const std::vector<bool>& interlaced)
{
    // The loop, the comments and the delays come from the frames as stored.
    EncodableAnimation out = animationOfModel(model, interlaced);
    gif::GifCompositor screen(model);
    bool anySeeThrough = false;
    for (EncodableFrame& frame : out.frames) {
        // Each call moves the compositor on by one frame, so the loop must run in frame order. If
        // it stops early, the remaining frames keep the pictures animationOfModel gave them.
        if (!screen.renderNext())
            break;
        const gif::RgbaImage& canvas = screen.canvas();
        anySeeThrough = anySeeThrough || seeThrough(canvas);
        setPicture(frame, toArgb(canvas));
    }
    // Set only once all pictures are known: a see-through pixel in the last frame still needs the
    // frame before it cleared.
    for (EncodableFrame& frame : out.frames)
        frame.disposal = anySeeThrough ? kDisposalBackground : kDisposalNone;
    return out;
}

EncodableAnimation withEveryNthDropped(const EncodableAnimation& shown, int every)
{
    // Below, an `every` of 1 would drop all but the first frame, and 0 would divide by zero.
    if (every < 2)
        return shown;
    EncodableAnimation out;
    out.loop = shown.loop;
    out.comment = shown.comment;
    out.background = shown.background;
    for (size_t k = 0; k < shown.frames.size(); ++k) {
        const EncodableFrame& frame = shown.frames[k];
        if ((k + 1) % size_t(every) != 0 || out.frames.empty()) {
            out.frames.push_back(frame);
            continue;
        }
        EncodableFrame& before = out.frames.back();
        // Six frames of delay 10 with `every` 3 come out as 10, 20, 10, 20. The sum is capped at
        // 65535 so that it cannot wrap in 16 bits.
        before.delay = uint16_t(std::min(65535, int(before.delay) + int(frame.delay)));
        before.comment.insert(before.comment.end(), frame.comment.begin(), frame.comment.end());
    }
    return out;
}

EncodableAnimation scaledAnimation(const EncodableAnimation& shown, int percent)
{
    if (percent >= 100)
        return shown;
    EncodableAnimation out;
    out.loop = shown.loop;
    out.comment = shown.comment;
    out.background = shown.background;
    out.frames.reserve(shown.frames.size());
    for (const EncodableFrame& frame : shown.frames) {
        // 50 pixels at 33 percent give 16.5, rounded to 17; 20 pixels at 1 percent give 0.2,
        // raised to 1.
        const QSize size(std::max(1, int(std::lround(frame.picture.width * percent / 100.0))),
                         std::max(1, int(std::lround(frame.picture.height * percent / 100.0))));
        // The copy carries delay, comment and disposal over. Resampling can blend new colours, so
        // setPicture chooses the transparent colour again.
        EncodableFrame scaled = frame;
        setPicture(scaled, resample(toArgb(frame), size, ResampleFilter::Mitchell));
        out.frames.push_back(std::move(scaled));
    }
    return out;
}

} // namespace tessaly
