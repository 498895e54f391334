// Rotation by any angle into the rotated bounding box. Positive angles turn
// clockwise on screen (y grows downwards). Quarter turns move pixels exactly;
// other angles resample bicubically, and samples outside the picture count as
// transparent, which antialiases the edges against the background.
#include "editor/effects/ImageEffects.h"
#include "editor/effects/ImageEffectsDetail.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tessaly::effects {

namespace {

// Turns pictures by walking the result and looking up where each pixel came from, so the result
// has no holes. Whole quarter turns take a separate path that moves pixels unchanged. Other angles
// share one geometry, centre mapped to centre, and differ in the sampler passed to the walk: a 4 x
// 4 cubic blend over the background, or the nearest pixel. Both samplers work on 32-bit images and
// choose the final format from whether the picture or the background can be see-through.
constexpr double kPi = 3.14159265358979323846;

// 0..3 quarter turns clockwise when the angle is a multiple of 90 degrees.
std::optional<int> quarterTurns(double degrees)
{
    const double turns = degrees / 90.0;
    const double nearest = std::round(turns);
    // The tolerance accepts angles that arithmetic has left a hair off a multiple of 90.
    if (std::abs(turns - nearest) > 1e-9)
        return std::nullopt;
    // C++ remainders keep the sign, so 4 is added before the second modulo: -90 gives -1 and then
    // 3, and 450 gives 5 and then 1.
    return int(((long long)(nearest) % 4 + 4) % 4);
}

// Expects turns in 0..3 and 32-bit pixels. Width and height swap for 1 and 3; in a 100 x 50
// picture a clockwise turn sends pixel (0, 0) to (49, 0).
QImage rotateQuarters(const QImage& in, int turns)
{
    if (turns == 0)
        return in;
    if (turns == 2)
        return in.mirrored(true, true);
    const int w = in.width(), h = in.height();
    QImage out(h, w, in.format());
    for (int y = 0; y < h; ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(in.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            // Clockwise: (x, y) goes to (h - 1 - y, x); counter-clockwise to (y, w - 1 - x).
            if (turns == 1)
                reinterpret_cast<QRgb*>(out.scanLine(x))[h - 1 - y] = src[x];
            else
                reinterpret_cast<QRgb*>(out.scanLine(w - 1 - x))[y] = src[x];
        }
    }
    return out;
}

// Catmull-Rom weights for the four samples around a fraction t.
void cubicWeights(double t, double w[4])
{
    // The four weights add up to 1. At t = 0 they are 0, 1, 0, 0, which reproduces the source
    // pixel; at t = 0.5 they are -0.0625, 0.5625, 0.5625, -0.0625.
    const double t2 = t * t, t3 = t2 * t;
    w[0] = -0.5 * t3 + t2 - 0.5 * t;
    w[1] = 1.5 * t3 - 2.5 * t2 + 1.0;
    w[2] = -1.5 * t3 + 2.0 * t2 + 0.5 * t;
    w[3] = 0.5 * t3 - 0.5 * t2;
}

// Result size, the angle's cosine and sine, and the centres of source and result, which the
// rotation maps onto each other.
struct Geometry {
    QSize size;
    double cosA, sinA;
    double srcCx, srcCy, dstCx, dstCy;
};

Geometry geometryFor(QSize source, double degrees)
{
    // Removing whole turns first keeps the sine and cosine accurate for large angles.
    const double a = std::fmod(degrees, 360.0) * kPi / 180.0;
    Geometry g{rotatedSize(source, degrees), std::cos(a), std::sin(a), source.width() / 2.0,
               source.height() / 2.0, 0, 0};
    // The result's centre depends on the size computed just above, so it is filled in afterwards.
    g.dstCx = g.size.width() / 2.0;
    g.dstCy = g.size.height() / 2.0;
    return g;
}

// Walks the destination pixels and hands each one's source position (in
// pixel-centre coordinates) to `pixel`.
template <typename Pixel>
void forEachSource(const Geometry& g, QImage& out, Pixel pixel)
{
    for (int y = 0; y < g.size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        // Half a pixel is added to measure from pixel centres and taken off again below, so a
        // whole number in sx or sy means exactly on a source pixel.
        const double dy = y + 0.5 - g.dstCy;
        for (int x = 0; x < g.size.width(); ++x) {
            const double dx = x + 0.5 - g.dstCx;
            // This is the inverse rotation, from result to source. At 90 degrees sx follows dy and
            // sy follows -dx, so the result's top right comes from the source's top left:
            // clockwise on screen.
            const double sx = dx * g.cosA + dy * g.sinA + g.srcCx - 0.5;
            const double sy = -dx * g.sinA + dy * g.cosA + g.srcCy - 0.5;
            line[x] = pixel(sx, sy);
        }
    }
}

QImage prepared(const QImage& picture, const QColor& background, bool& withAlpha)
{
    // An invalid background counts as transparent, so it too calls for an alpha channel.
    withAlpha = picture.hasAlphaChannel() || !background.isValid() || background.alpha() < 255;
    return detail::working(picture);
}

QImage finished(QImage out, bool withAlpha)
{
    if (withAlpha)
        return out.convertToFormat(QImage::Format_ARGB32);
    return out.convertToFormat(QImage::Format_RGB32);
}

} // namespace

QSize rotatedSize(QSize size, double degrees)
{
    if (size.isEmpty())
        return size;
    if (const auto turns = quarterTurns(degrees))
        return *turns % 2 ? size.transposed() : size;
    const double a = degrees * kPi / 180.0;
    const double c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
    // The small allowance stops rounding noise from adding a pixel: 100.0000001 stays 100, while a
    // 100 x 100 picture at 45 degrees needs 141.42 and gets 142. Very thin results keep at least
    // one pixel.
    const auto extent = [](double v) { return std::max(1, int(std::ceil(v - 1e-6))); };
    return {extent(size.width() * c + size.height() * s), extent(size.width() * s + size.height() * c)};
}

QImage rotated(const QImage& picture, double degrees, const QColor& background)
{
    // An infinite or NaN angle has no geometry; the picture comes back unturned in the working
    // format.
    if (picture.isNull() || !std::isfinite(degrees))
        return picture.isNull() ? QImage() : detail::working(picture);
    if (const auto turns = quarterTurns(degrees))
        return rotateQuarters(detail::working(picture), *turns);

    bool withAlpha = false;
    // Blending premultiplied values keeps the colour of see-through pixels from bleeding into
    // their neighbours.
    const QImage in = prepared(picture, background, withAlpha)
                          .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const Geometry g = geometryFor(in.size(), degrees);
    QImage out(g.size, QImage::Format_ARGB32_Premultiplied);
    const QRgb bg = qPremultiply(background.isValid() ? background.rgba() : 0u);
    const int w = in.width(), h = in.height();

    forEachSource(g, out, [&](double sx, double sy) -> QRgb {
        // Beyond these limits none of the 16 taps, ix - 1 to ix + 2 and likewise in y, can touch
        // the picture.
        if (sx < -2 || sy < -2 || sx > w + 1 || sy > h + 1)
            return bg;
        const int ix = int(std::floor(sx)), iy = int(std::floor(sy));
        double wx[4], wy[4];
        cubicWeights(sx - ix, wx);
        cubicWeights(sy - iy, wy);
        double acc[4] = {0, 0, 0, 0};
        for (int j = 0; j < 4; ++j) {
            const int yy = iy - 1 + j;
            if (yy < 0 || yy >= h)
                continue; // outside: transparent
            const auto* line = reinterpret_cast<const QRgb*>(in.constScanLine(yy));
            for (int i = 0; i < 4; ++i) {
                const int xx = ix - 1 + i;
                if (xx < 0 || xx >= w)
                    continue;
                // Skipped taps are not made up for by rescaling, so alpha falls towards the edge.
                // Half a pixel outside an opaque side the remaining weights are 0.5625 - 0.0625 =
                // 0.5, giving alpha 128.
                const double k = wx[i] * wy[j];
                const QRgb p = line[xx];
                acc[0] += k * qAlpha(p);
                acc[1] += k * qRed(p);
                acc[2] += k * qGreen(p);
                acc[3] += k * qBlue(p);
            }
        }
        // Catmull-Rom overshoots; keep a valid premultiplied pixel.
        const int a = std::clamp(int(std::lround(acc[0])), 0, 255);
        // Colour is limited to the alpha just found, not to 255; otherwise the sum in over could
        // pass 255.
        const auto channel = [a](double v) { return std::clamp(int(std::lround(v)), 0, a); };
        const QRgb sample = qRgba(channel(acc[1]), channel(acc[2]), channel(acc[3]), a);
        // The sample over the background.
        const int rest = 255 - a;
        // Both sides are premultiplied, so the background is scaled by what the sample leaves
        // uncovered, rounded. Alpha 128 over an opaque background gives 128 + 127 = 255.
        const auto over = [rest](int s, int b) { return s + (b * rest + 127) / 255; };
        return qRgba(over(qRed(sample), qRed(bg)), over(qGreen(sample), qGreen(bg)),
                     over(qBlue(sample), qBlue(bg)), over(a, qAlpha(bg)));
    });
    return finished(out.convertToFormat(QImage::Format_ARGB32), withAlpha);
}

QImage rotatedFast(const QImage& picture, double degrees, const QColor& background)
{
    if (picture.isNull() || !std::isfinite(degrees))
        return picture.isNull() ? QImage() : detail::working(picture);
    if (const auto turns = quarterTurns(degrees))
        return rotateQuarters(detail::working(picture), *turns);

    bool withAlpha = false;
    // Pixels are copied whole and never blended here, so premultiplying would gain nothing.
    const QImage in = prepared(picture, background, withAlpha).convertToFormat(QImage::Format_ARGB32);
    const Geometry g = geometryFor(in.size(), degrees);
    QImage out(g.size, QImage::Format_ARGB32);
    const QRgb bg = background.isValid() ? background.rgba() : 0u;
    const int w = in.width(), h = in.height();
    forEachSource(g, out, [&](double sx, double sy) -> QRgb {
        // Adding 0.5 before the floor picks the nearest pixel centre, also for negative positions:
        // -0.3 gives 0 and -0.6 gives -1, which is outside.
        const int ix = int(std::floor(sx + 0.5)), iy = int(std::floor(sy + 0.5));
        if (ix < 0 || iy < 0 || ix >= w || iy >= h)
            return bg;
        return reinterpret_cast<const QRgb*>(in.constScanLine(iy))[ix];
    });
    return finished(out, withAlpha);
}

} // namespace tessaly::effects
