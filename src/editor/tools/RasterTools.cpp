// Eraser, spray and flood fill.
#include "editor/tools/RasterTools.h"

#include "document/LayerView.h"
#include "document/SeeThrough.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <random>
#include <vector>

namespace tessaly {

// Paints eraser stamps, spray dabs and fills straight into a layer's bitmap and alpha plane. A
// stroke segment repeats a single stamp or dab along the points of segmentSteps, and each write
// goes through putPixel once inside() has accepted the point. A fill has two stages: floodRegion
// builds a mask and its bounds without touching the layer, then floodFill writes the colour
// through that mask. The painting functions return how many writes they made, so a caller can tell
// from zero that nothing was painted.
RandomSource defaultRandomSource()
{
    // The lambda shares ownership of the engine, so copies of the returned function advance one
    // sequence rather than each replaying the same numbers.
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    return [engine] { return std::uniform_real_distribution<float>(0.0f, 1.0f)(*engine); };
}

int eraserHalfSize(int radius)
{
    // Integer halving: radius 2 and 3 both give 1, radius 5 gives 2 and so a square 4 pixels wide.
    return radius <= 1 ? 1 : radius / 2;
}

QPoint sprayOffset(int radius, const RandomSource& random)
{
    // Single precision as the tool always drew; a source returning exactly 1
    // is kept below it so the distance stays under the radius.
    const float a = std::min(random(), 0.99999994f) * 2.0f * std::numbers::pi_v<float>;
    // Drawn after the angle, so a replayed source must supply its numbers in that order.
    const float d = std::min(random(), 0.99999994f) * float(radius);
    // Cutting towards zero makes radius 1 always yield (0, 0), as the distance stays below 1.
    return QPoint(int(std::trunc(d * std::cos(a))), int(std::trunc(d * std::sin(a))));
}

QList<QPoint> sprayOffsets(int radius, const RandomSource& random)
{
    QList<QPoint> points;
    if (radius < 1)
        return points;
    points.reserve(2 * radius + 1);
    // Points may repeat: radius 1 gives three times the centre.
    for (int i = 0; i < 2 * radius + 1; ++i)
        points.append(sprayOffset(radius, random));
    return points;
}

namespace {

// Does no bounds check of its own, so callers test inside() first. The bitmap holds three bytes
// per pixel: red, green, blue.
void putPixel(LayerView& layer, int x, int y, ColourValue colour, uint8_t alpha)
{
    QImage& bitmap = layer.bitmapForWriting();
    uchar* px = bitmap.scanLine(y) + 3 * x;
    px[0] = redOf(colour);
    px[1] = greenOf(colour);
    px[2] = blueOf(colour);
    layer.alphaForWriting().scanLine(y)[x] = alpha;
}

bool inside(const LayerView& layer, int x, int y)
{
    // Tests the bitmap only; the alpha plane is written at the same coordinates and has to match
    // its size.
    return x >= 0 && y >= 0 && x < layer.bitmap().width() && y < layer.bitmap().height();
}

} // namespace

int paintSprayPoints(LayerView& layer, QPoint at, const QList<QPoint>& offsets, ColourValue colour)
{
    int written = 0;
    for (const QPoint& o : offsets) {
        const int x = at.x() + o.x();
        const int y = at.y() + o.y();
        if (!inside(layer, x, y))
            continue;
        putPixel(layer, x, y, colour, 255);
        // Counts writes, not distinct pixels: an offset that occurs twice counts twice.
        ++written;
    }
    return written;
}

int eraseStamp(LayerView& layer, QPoint at, int radius, EraserShape shape, ColourValue background,
               const RandomSource& random)
{
    const int h = eraserHalfSize(radius);
    int written = 0;
    if (shape == EraserShape::Scatter) {
        // The dab's radius is the halved value: radius 5 scatters five points less than 2 pixels
        // from the centre. `background` plays no part here.
        for (const QPoint& o : sprayOffsets(h, random)) {
            const int x = at.x() + o.x();
            const int y = at.y() + o.y();
            if (inside(layer, x, y)) {
                putPixel(layer, x, y, colourValue(0, 0, 0), 0);
                ++written;
            }
        }
        return written;
    }
    // Needs its own case: the half size is 1 here too, and the loop below would erase 2 x 2
    // pixels.
    if (radius <= 1) {
        if (inside(layer, at.x(), at.y())) {
            putPixel(layer, at.x(), at.y(), background, 0);
            ++written;
        }
        return written;
    }
    // The upper ends are excluded, so the side is 2h and the stamp reaches one pixel further left
    // and up: at 10 with h = 2 it covers 8 to 11.
    for (int y = at.y() - h; y < at.y() + h; ++y) {
        for (int x = at.x() - h; x < at.x() + h; ++x) {
            if (!inside(layer, x, y))
                continue;
            if (shape == EraserShape::Circle) {
                // The circle inscribed in the square, tested at pixel centres.
                const double dx = x + 0.5 - at.x();
                const double dy = y + 0.5 - at.y();
                // With h = 2 a corner pixel gives 1.5² + 1.5² = 4.5 > 4 and is dropped, leaving 12
                // of the 16 pixels; with h = 1 all four stay.
                if (dx * dx + dy * dy > double(h) * h)
                    continue;
            }
            putPixel(layer, x, y, background, 0);
            ++written;
        }
    }
    return written;
}

QList<QPoint> segmentSteps(QPoint from, QPoint to)
{
    const QPoint d = to - from;
    // One point per step of the longer side leaves no gaps: (0,0) to (4,2) gives (1,1), (2,1),
    // (3,2), (4,2). Equal ends give 0 steps, so the division by `steps` is never reached.
    const int steps = std::max(std::abs(d.x()), std::abs(d.y()));
    QList<QPoint> points;
    points.reserve(steps);
    for (int i = 1; i <= steps; ++i)
        points.append(QPoint(from.x() + int(std::lround(double(d.x()) * i / steps)),
                             from.y() + int(std::lround(double(d.y()) * i / steps))));
    return points;
}

int eraseSegment(LayerView& layer, QPoint from, QPoint to, int radius, EraserShape shape, ColourValue background,
                 const RandomSource& random)
{
    const int h = eraserHalfSize(radius);
    // Grown by the half size, so a stamp centred just outside the picture still erases the part
    // that overlaps it.
    const QRect reach = QRect(QPoint(0, 0), layer.bitmap().size()).adjusted(-h, -h, h, h);
    int written = 0;
    for (const QPoint& at : segmentSteps(from, to))
        if (reach.contains(at))
            written += eraseStamp(layer, at, radius, shape, background, random);
    return written;
}

int spraySegment(LayerView& layer, QPoint from, QPoint to, int radius, ColourValue colour,
                 const RandomSource& random)
{
    const QRect reach = QRect(QPoint(0, 0), layer.bitmap().size()).adjusted(-radius, -radius, radius, radius);
    int written = 0;
    // Each point gets a fresh dab; skipped points draw no random numbers.
    for (const QPoint& at : segmentSteps(from, to))
        if (reach.contains(at))
            written += paintSprayPoints(layer, at, sprayOffsets(radius, random), colour);
    return written;
}

QImage floodRegion(const QImage& source, QPoint seed, int tolerance, QRect* bounds)
{
    if (!source.rect().contains(seed))
        return QImage();
    // Straight ARGB even for an opaque picture: one pixel layout to read.
    const QImage picture = source.format() == QImage::Format_ARGB32 ? source
                                                                     : source.convertToFormat(QImage::Format_ARGB32);
    const int w = picture.width();
    const int h = picture.height();
    // The mask is also the record of visited pixels.
    QImage mask(w, h, QImage::Format_Grayscale8);
    mask.fill(0);
    auto at = [&](int x, int y) { return reinterpret_cast<const QRgb*>(picture.constScanLine(y))[x]; };
    auto seeThrough = [](QRgb p) { return qAlpha(p) < kSeeThroughAlpha; };
    const QRgb seedPx = at(seed.x(), seed.y());
    const bool seedSeeThrough = seeThrough(seedPx);
    const int r0 = qRed(seedPx), g0 = qGreen(seedPx), b0 = qBlue(seedPx);
    // The comparison is strictly less, so 0 would reject even the seed. Tolerance 3 on a channel
    // value of 100 accepts 98 to 102.
    const int tol = std::max(1, tolerance);
    // See-through pixels all look alike, whatever colour they hide: from a
    // see-through seed the region is the see-through pixels around it, from
    // a visible one the visible pixels close to its colour.
    auto matches = [&](int x, int y) {
        // A filled pixel never matches again, which is what makes the loop end.
        if (mask.constScanLine(y)[x])
            return false;
        const QRgb p = at(x, y);
        if (seeThrough(p) || seedSeeThrough)
            return seeThrough(p) && seedSeeThrough;
        return std::abs(qRed(p) - r0) < tol && std::abs(qGreen(p) - g0) < tol && std::abs(qBlue(p) - b0) < tol;
    };
    int minX = seed.x(), maxX = seed.x(), minY = seed.y(), maxY = seed.y();
    // Seeds of spans still to fill; each span is filled once and then looks
    // for runs in the rows above and below it.
    std::vector<QPoint> stack{seed};
    while (!stack.empty()) {
        const QPoint s = stack.back();
        stack.pop_back();
        // An earlier span may have filled this seed since it was pushed.
        if (!matches(s.x(), s.y()))
            continue;
        int left = s.x();
        while (left > 0 && matches(left - 1, s.y()))
            --left;
        int right = s.x();
        while (right + 1 < w && matches(right + 1, s.y()))
            ++right;
        uchar* row = mask.scanLine(s.y());
        std::fill(row + left, row + right + 1, uchar(255));
        minX = std::min(minX, left);
        maxX = std::max(maxX, right);
        minY = std::min(minY, s.y());
        maxY = std::max(maxY, s.y());
        // Looking only straight above and below the span, not past its ends, keeps the region
        // 4-connected.
        for (int ny : {s.y() - 1, s.y() + 1}) {
            if (ny < 0 || ny >= h)
                continue;
            bool inRun = false;
            for (int x = left; x <= right; ++x) {
                const bool m = matches(x, ny);
                // One seed per run is enough, since its span grows both ways when popped: match,
                // match, gap, match pushes two seeds.
                if (m && !inRun)
                    stack.push_back(QPoint(x, ny));
                inRun = m;
            }
        }
    }
    if (bounds)
        *bounds = QRect(QPoint(minX, minY), QPoint(maxX, maxY));
    return mask;
}

int floodFill(LayerView& layer, QPoint seed, ColourValue colour, int tolerance)
{
    QRect bounds;
    const QImage picture = layer.hasAlpha() ? layer.bitmapWithAlpha() : layer.bitmap();
    const QImage mask = floodRegion(picture, seed, tolerance, &bounds);
    // Leaves before asking for the writable planes, so a seed outside the picture does not touch
    // the layer.
    if (mask.isNull())
        return 0;
    int filled = 0;
    QImage& bitmap = layer.bitmapForWriting();
    QImage& alpha = layer.alphaForWriting();
    for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
        const uchar* m = mask.constScanLine(y);
        uchar* px = bitmap.scanLine(y);
        uchar* a = alpha.scanLine(y);
        for (int x = bounds.left(); x <= bounds.right(); ++x) {
            if (m[x]) {
                px[3 * x] = redOf(colour);
                px[3 * x + 1] = greenOf(colour);
                px[3 * x + 2] = blueOf(colour);
                a[x] = 255;
                // Counts each masked pixel once, including those that already had the colour.
                ++filled;
            }
        }
    }
    return filled;
}

} // namespace tessaly
