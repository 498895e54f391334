// Text curves and the walk of characters along them.
#include "document/TextCurveLayout.h"

#include <QFontMetricsF>
#include <cmath>
#include <numbers>

namespace tessaly {

namespace {

// Turns a curve shape into a polyline in box units and sets characters along a polyline. The
// placing code measures curve and glyphs in the same units, so a unit curve must be scaled to its
// box before it is passed in. Each character is located by the arc length of its middle, and the
// segment found there gives its position and direction.
constexpr int kCurveSteps = 72;

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

} // namespace

QList<QPointF> textCurvePoints(TextCurve shape, int phaseDegrees)
{
    QList<QPointF> pts;
    const double phase = radians(phaseDegrees);
    switch (shape) {
    case TextCurve::Normal:
        pts = {QPointF(0, 0.5), QPointF(1, 0.5)};
        break;
    case TextCurve::Vertical:
        pts = {QPointF(0.5, 0), QPointF(0.5, 1)};
        break;
    case TextCurve::Circular:
        // Clockwise from the top, so text at the top reads upright outside.
        for (int i = 0; i <= kCurveSteps; ++i) {
            // With phase 0, step 0 is (0.5, 0) and step 18 is (1, 0.5). The last step repeats the
            // first point, which closes the ring.
            const double a = phase + 2 * std::numbers::pi * i / kCurveSteps;
            pts.append(QPointF(0.5 + 0.5 * std::sin(a), 0.5 - 0.5 * std::cos(a)));
        }
        break;
    case TextCurve::Angular:
        for (int i = 0; i <= kCurveSteps; ++i) {
            // One full cosine period: with phase 0 the line starts at the top, reaches the bottom
            // at t = 0.5 and returns.
            const double t = double(i) / kCurveSteps;
            pts.append(QPointF(t, 0.5 - 0.5 * std::cos(2 * std::numbers::pi * t + phase)));
        }
        break;
    case TextCurve::Arc:
        // The upper half of an ellipse standing on the bottom edge.
        for (int i = 0; i <= kCurveSteps; ++i) {
            // Runs from -90 to 90 degrees: (0, 1), then (0.5, 0) at step 36, then (1, 1).
            const double a = -std::numbers::pi / 2 + std::numbers::pi * i / kCurveSteps;
            pts.append(QPointF(0.5 + 0.5 * std::sin(a), 1.0 - std::cos(a)));
        }
        break;
    }
    return pts;
}

double polylineLength(const QList<QPointF>& points)
{
    double total = 0;
    for (int i = 1; i < points.size(); ++i)
        total += std::hypot(points[i].x() - points[i - 1].x(), points[i].y() - points[i - 1].y());
    return total;
}

namespace {

// Point and direction at arc length s along the polyline.
bool pointAt(const QList<QPointF>& pts, double s, QPointF& at, double& angle)
{
    // s shrinks by each segment passed. With segments of 10 and 20, s = 14 lands 4 into the
    // second, at 4 / 20 = 0.2 of it.
    for (int i = 1; i < pts.size(); ++i) {
        const QPointF d = pts[i] - pts[i - 1];
        const double len = std::hypot(d.x(), d.y());
        // A repeated point has no direction, and its length would be a zero divisor below.
        if (len <= 0)
            continue;
        if (s <= len || i == pts.size() - 1) {
            // Repeated subtraction can leave s a rounding error past the end, which the last
            // segment tolerates.
            if (s > len + 1e-6)
                return false;
            at = pts[i - 1] + d * (std::max(0.0, s) / len);
            angle = std::atan2(d.y(), d.x()) * 180.0 / std::numbers::pi;
            return true;
        }
        s -= len;
    }
    return false;
}

} // namespace

QList<GlyphPlacement> placeTextAlongCurve(const QString& text, const QFont& font, const QList<QPointF>& curve,
                                          const CurveTextOptions& options)
{
    QList<GlyphPlacement> out;
    if (curve.size() < 2 || text.isEmpty())
        return out;
    const QFontMetricsF metrics(font);
    const double length = polylineLength(curve);
    if (length <= 0)
        return out;

    QList<double> advances;
    double total = 0;
    for (const QChar c : text) {
        const double adv = options.upright ? metrics.height() : metrics.horizontalAdvance(c);
        advances.append(adv);
        total += adv;
    }
    double s = 0;
    // Only an open curve with room to spare is aligned. With length 200 and text 120 the start is
    // 40 for centre and 80 for right; otherwise text starts at 0.
    if (!options.closed && total < length) {
        if (options.alignment == TextAlignment::Centre)
            s = (length - total) / 2;
        else if (options.alignment == TextAlignment::Right)
            s = length - total;
    }
    // Half the cell height moves the centre off the curve to the chosen side.
    const double lift = options.upright ? 0.0 : (options.frontPosition ? -1.0 : 1.0) * metrics.ascent() / 2;
    for (int i = 0; i < text.size(); ++i) {
        // The middle decides whether a character fits: on a curve of 100 with advances of 30 the
        // middles are 15, 45, 75 and 105, so the fourth is dropped.
        const double mid = s + advances[i] / 2;
        s += advances[i];
        if (mid > length)
            break;
        QPointF at;
        double angle = 0;
        if (!pointAt(curve, mid, at, angle))
            break;
        // A space has already used up its advance, so it leaves a gap without a placement.
        if (text[i].isSpace())
            continue;
        GlyphPlacement g;
        g.glyph = text[i];
        if (options.upright) {
            g.angle = options.characterRotation;
            g.centre = at;
        } else {
            // Walking right, a is 0 and the normal is (0, -1), up on screen; the front side then
            // moves the centre up by half the ascent.
            const double a = radians(angle);
            // The left-hand normal of the walking direction points outwards.
            g.centre = at + QPointF(std::sin(a), -std::cos(a)) * -lift;
            g.angle = angle + options.characterRotation;
        }
        out.append(g);
    }
    return out;
}

} // namespace tessaly
