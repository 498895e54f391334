// Per-pixel effects (negative, grey, black and white), flips and the soft
// shadow. Blur, rotation and the colour adjustments have files of their own.
#include "editor/effects/ImageEffects.h"

#include "document/SeeThrough.h"
#include "editor/effects/ImageEffectsDetail.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tessaly::effects {

namespace detail {

// Gives the callers one 32-bit QRgb word per pixel, so they can walk a scan line as QRgb. Neither
// format is premultiplied, so a colour channel can be read or changed without regard to alpha, and
// opaque pictures read as alpha 255.
QImage working(const QImage& picture)
{
    return picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

} // namespace detail

namespace {

// Runs `map` on each pixel as an unpremultiplied QRgb and stores what it returns, so the map
// itself must carry the alpha over.
template <typename Map>
QImage mapPixels(const QImage& picture, Map map)
{
    if (picture.isNull())
        return {};
    // This may still share its data with `picture` when the format already fits; the non-const
    // scanLine() below detaches it, so the caller's image stays unchanged.
    QImage out = detail::working(picture);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            line[x] = map(line[x]);
    }
    return out;
}

} // namespace

int greyLevel(QRgb colour)
{
    // The weights add up to 100, so the result stays in 0..255 and a grey keeps its level. The
    // division truncates: pure red gives 5355 / 100 = 53.
    return (21 * qRed(colour) + 71 * qGreen(colour) + 8 * qBlue(colour)) / 100;
}

QImage negative(const QImage& picture)
{
    // Inverting all bits of a byte is 255 - c, and the masks keep the alpha byte out of it:
    // 0x80102030 becomes 0x80efdfcf.
    return mapPixels(picture, [](QRgb p) { return (p & 0xff000000u) | (~p & 0x00ffffffu); });
}

QImage grayscale(const QImage& picture)
{
    return mapPixels(picture, [](QRgb p) {
        const int g = greyLevel(p);
        return qRgba(g, g, g, qAlpha(p));
    });
}

int automaticThreshold(const QImage& picture)
{
    if (picture.isNull() || picture.width() == 0 || picture.height() == 0)
        return 0;
    const QImage in = detail::working(picture);
    // Only what is seen counts: see-through pixels hide colours nobody sees.
    std::uint64_t r = 0, g = 0, b = 0, n = 0;
    for (int y = 0; y < in.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(in.constScanLine(y));
        for (int x = 0; x < in.width(); ++x) {
            if (qAlpha(line[x]) < kSeeThroughAlpha)
                continue;
            r += qRed(line[x]);
            g += qGreen(line[x]);
            b += qBlue(line[x]);
            ++n;
        }
    }
    // Without a visible pixel there is nothing to average, and the division by n below would fail.
    if (n == 0)
        return 0;
    // Rounded averages: a picture of one colour averages to exactly that colour.
    const auto average = [n](std::uint64_t sum) { return int((sum + n / 2) / n); };
    // The channels are averaged first and turned to grey once, so the truncation in greyLevel()
    // happens a single time, not per pixel.
    return greyLevel(qRgb(average(r), average(g), average(b)));
}

QImage monochrome(const QImage& picture)
{
    // Taken from the whole picture before any pixel changes. A null picture gives 0 here and a
    // null result from mapPixels().
    const int threshold = automaticThreshold(picture);
    return mapPixels(picture, [threshold](QRgb p) {
        // The threshold itself counts as white, so a picture of one opaque colour turns white,
        // even if that colour is black.
        const int v = greyLevel(p) >= threshold ? 255 : 0;
        return qRgba(v, v, v, qAlpha(p));
    });
}

QImage flipped(const QImage& picture, FlipDirection direction)
{
    if (picture.isNull())
        return {};
    return detail::working(picture).mirrored(direction == FlipDirection::Horizontal,
                                             direction == FlipDirection::Vertical);
}

// --- soft shadow ----------------------------------------------------------------

ShadowMargins shadowMargins(const ShadowOptions& options)
{
    if (!options.enlarge || options.intensity <= 0)
        return {};
    // A positive distance shifts the shadow down-right, so the near sides need less room and the
    // far sides more. With a spread of 6 and a distance of 4 the margins are 2 and 10; with -4
    // they are 10 and 2. The clamp to 0 keeps a distance beyond the spread from cropping the
    // picture.
    const int spread = detail::blurExtent(std::clamp(options.radius, 0.0, 100.0));
    const int d = options.distance;
    const int before = std::max(0, spread - d);
    const int after = std::max(0, spread + d);
    return {before, before, after, after};
}

QImage softShadow(const QImage& picture, const ShadowOptions& options)
{
    if (picture.isNull())
        return {};
    const int intensity = std::clamp(options.intensity, 0, 100);
    const ShadowMargins m = shadowMargins(options);
    const bool grows = m.left + m.top + m.right + m.bottom > 0;
    // An opaque picture that does not grow covers the whole result, so the background cannot show.
    // Once it grows, the added area is opaque only over a fully opaque background.
    const bool opaqueResult =
        !picture.hasAlphaChannel()
        && (!grows || (options.background.isValid() && options.background.alpha() == 255));
    const QSize size(picture.width() + m.left + m.right, picture.height() + m.top + m.bottom);

    // Layers are painted from the bottom up: background, shadow, picture. The premultiplied format
    // suits QPainter's blending and is converted at the end.
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    out.fill(options.background.isValid() ? options.background : QColor(Qt::transparent));

    if (intensity > 0) {
        // The shape: the picture's alpha scaled by the intensity, placed at
        // its offset, then blurred.
        QImage mask(size, QImage::Format_Alpha8);
        mask.fill(0);
        const QImage in = detail::working(picture);
        // The margin and the distance together place the shape. With a margin of 2 and a distance
        // of 4 it starts at 6, which leaves a spread of 6 free on its left.
        const int ox = m.left + options.distance;
        const int oy = m.top + options.distance;
        for (int y = 0; y < in.height(); ++y) {
            const int my = y + oy;
            // Without enlarging, the offset can push rows or columns past the edge; they are
            // clipped here and below.
            if (my < 0 || my >= size.height())
                continue;
            const auto* src = reinterpret_cast<const QRgb*>(in.constScanLine(y));
            uchar* dst = mask.scanLine(my);
            for (int x = 0; x < in.width(); ++x) {
                const int mx = x + ox;
                // Adding 50 rounds to the nearest value: alpha 255 at intensity 50 gives 12800 /
                // 100 = 128.
                if (mx >= 0 && mx < size.width())
                    dst[mx] = uchar((qAlpha(src[x]) * intensity + 50) / 100);
            }
        }
        // The stride is passed apart from the width because QImage pads its rows to whole 32-bit
        // words.
        detail::blurChannels(mask.bits(), mask.width(), mask.height(), int(mask.bytesPerLine()), 1,
                             std::clamp(options.radius, 0.0, 100.0));
        QImage shadow(size, QImage::Format_ARGB32_Premultiplied);
        const QColor c = options.colour.isValid() ? options.colour : QColor(Qt::black);
        for (int y = 0; y < size.height(); ++y) {
            // The blurred mask supplies the alpha for a single colour; the alpha of the shadow
            // colour itself is not used.
            const uchar* a = mask.constScanLine(y);
            auto* line = reinterpret_cast<QRgb*>(shadow.scanLine(y));
            for (int x = 0; x < size.width(); ++x)
                line[x] = qPremultiply(qRgba(c.red(), c.green(), c.blue(), a[x]));
        }
        QPainter p(&out);
        p.drawImage(0, 0, shadow);
    }
    {
        // The block ends this painter before `out` is converted. The picture is placed by the
        // margins alone, since the distance moves only the shadow.
        QPainter p(&out);
        p.drawImage(m.left, m.top, picture);
    }
    return opaqueResult ? out.convertToFormat(QImage::Format_RGB32) : out.convertToFormat(QImage::Format_ARGB32);
}

} // namespace tessaly::effects
