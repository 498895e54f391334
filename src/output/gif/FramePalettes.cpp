// Shared or per-frame median-cut palettes for a set of frames.
#include "output/gif/FramePalettes.h"

#include "output/gif/MedianCutQuantizer.h"

#include <algorithm>
#include <stdexcept>

namespace tessaly::gif {

namespace {

// Builds one byte per pixel, 1 where all three channels equal the transparent colour. Without such
// a colour the vector stays empty, so callers pass null instead of its data.
std::vector<uint8_t> maskOf(const RgbImage& image, std::optional<Rgb> transparent)
{
    std::vector<uint8_t> mask;
    if (!transparent)
        return mask;
    const size_t count = size_t(image.width) * size_t(image.height);
    mask.resize(count);
    const uint8_t* p = image.pixels.data();
    for (size_t i = 0; i < count; ++i, p += 3)
        mask[i] = p[0] == transparent->r && p[1] == transparent->g && p[2] == transparent->b;
    return mask;
}

ReducedImage mapFrame(const RgbImage& image, std::optional<Rgb> transparent, std::vector<Rgb> visible,
    DitherMode dither)
{
    const std::vector<uint8_t> mask = maskOf(image, transparent);
    ReducedImage out;
    out.image.width = image.width;
    out.image.height = image.height;
    PaletteLookup lookup(visible, size_t(image.width) * size_t(image.height));
    // The transparent index is one past the visible entries, and that entry is appended only after
    // dithering, so no visible pixel can be matched to it. With 255 visible entries it is 255, the
    // highest a byte holds.
    const uint8_t t = uint8_t(visible.size());
    ditherRgb(image, transparent ? mask.data() : nullptr, t, visible, lookup, dither, out.image.indices,
        kDampedDiffusion);
    if (transparent) {
        // The transparent entry keeps the frame's colour, so a visible entry
        // must not have it.
        for (Rgb& e : visible)
            if (e == *transparent)
                e.b = e.b < 255 ? uint8_t(e.b + 1) : uint8_t(e.b - 1);
        // Appended after the loop above, which would otherwise shift this entry too. The indices
        // are already written, so moving a visible entry changes its colour but not which pixels
        // use it.
        visible.push_back(*transparent);
        out.transparentIndex = t;
    }
    out.image.palette = std::move(visible);
    return out;
}

} // namespace

FramePalettesResult reduceFramesTogether(const std::vector<RgbImage>& frames,
    const std::vector<std::optional<Rgb>>& transparent, int colours, DitherMode dither, double margin)
{
    if (colours < 1 || colours > 256)
        throw std::invalid_argument("frame palettes: 1..256 colours");
    if (frames.size() != transparent.size())
        throw std::invalid_argument("frame palettes: one transparent colour (or none) per frame");
    const bool anyTransparent = std::any_of(transparent.begin(), transparent.end(),
        [](const std::optional<Rgb>& t) { return t.has_value(); });
    // One transparent frame lowers the limit for all frames, since the shared palette must leave
    // room for its extra entry: 256 colours become 255, while 16 stay 16 visible plus one
    // transparent.
    const int visible = std::min(colours, anyTransparent ? 255 : 256);

    // One count over every frame, then one per frame (kept one at a time).
    std::vector<Rgb> sharedPalette;
    {
        MedianCutQuantizer all;
        // The temporary mask lives until the end of the full expression, so its pointer stays
        // valid throughout the call.
        for (size_t i = 0; i < frames.size(); ++i)
            all.addColours(frames[i], transparent[i] ? maskOf(frames[i], transparent[i]).data() : nullptr);
        sharedPalette = all.palette(visible);
    }
    FramePalettesResult result;
    std::vector<std::vector<Rgb>> own(frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        MedianCutQuantizer one;
        one.addColours(frames[i], transparent[i] ? maskOf(frames[i], transparent[i]).data() : nullptr);
        own[i] = one.palette(visible);
        result.ownError += one.squaredError(own[i]);
        // Both palettes are scored against the same frame's counts, which keeps the two sums
        // comparable.
        result.sharedError += one.squaredError(sharedPalette);
    }
    // With a margin of 1.06 and an own error of 1000, sharing wins up to 1060. If the own error is
    // 0, the shared palette must be exact too.
    result.shared = result.sharedError <= result.ownError * margin;
    result.frames.reserve(frames.size());
    for (size_t i = 0; i < frames.size(); ++i)
        result.frames.push_back(mapFrame(frames[i], transparent[i], result.shared ? sharedPalette : own[i], dither));
    return result;
}

} // namespace tessaly::gif
