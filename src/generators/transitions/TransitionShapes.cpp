// Shape outlines and the block font of the word effects.
#include "generators/transitions/TransitionShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessaly::transitions {

namespace {

// Measures how far a point lies from a shape's centre relative to its outline, and finds which
// letter of a word covers a point. For outlined shapes, ShapeMetric traces the outline once into a
// table of radii by direction, so that distance() needs just a lookup and a division. WordLayout
// picks the glyphs and fits the word to the picture in its constructor; its queries then map a
// pixel back into font units, undo the scaling and test one bit of the glyph. Both are fixed once
// constructed.
constexpr float kPi = std::numbers::pi_v<float>;

struct Point {
    float x, y;
};

// Alternates tips at radius 1 with notches at `inner`, starting straight up because y grows
// downwards. Five points give ten vertices 36 degrees apart: the first at (0, -1), the next at
// radius `inner`.
std::vector<Point> star(int points, float inner, float rotation = 0)
{
    std::vector<Point> outline;
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 ? inner : 1.0f;
        const float a = rotation - kPi / 2 + kPi * float(i) / float(points);
        outline.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return outline;
}

// Outlines are closed implicitly, the last point joining the first, and must surround the origin,
// from which rayRadius looks outwards. A shape that distance() doesn't measure by formula needs an
// outline here, because distance() reads the table built from it.
std::vector<Point> outlineOf(Shape shape)
{
    switch (shape) {
    case Shape::Triangle:
        return {{0, -1}, {0.95f, 0.75f}, {-0.95f, 0.75f}};
    case Shape::Star5:
        return star(5, 0.45f);
    case Shape::Star6:
        return star(6, 0.6f);
    case Shape::Explosion: {
        // A star with uneven spikes.
        static const float spikes[] = {1.0f, 0.75f, 0.95f, 0.7f, 1.0f, 0.8f, 0.9f, 0.72f, 1.0f, 0.78f, 0.92f, 0.7f};
        std::vector<Point> outline;
        // Each spike is followed by a notch at 0.5, so the angle step is half a spike's share: 12
        // spikes give 24 vertices 15 degrees apart.
        const int n = int(std::size(spikes));
        for (int i = 0; i < n * 2; ++i) {
            const float r = i % 2 ? 0.5f : spikes[i / 2];
            const float a = -kPi / 2 + kPi * float(i) / float(n);
            outline.push_back({r * std::cos(a), r * std::sin(a)});
        }
        return outline;
    }
    case Shape::Bolt:
        return {{0.1f, -1}, {0.55f, -1}, {0.15f, -0.15f}, {0.55f, -0.15f}, {-0.3f, 1}, {-0.05f, 0.15f}, {-0.45f, 0.15f}};
    case Shape::Cross:
        return {{-0.33f, -1}, {0.33f, -1}, {0.33f, -0.33f}, {1, -0.33f}, {1, 0.33f}, {0.33f, 0.33f},
                {0.33f, 1}, {-0.33f, 1}, {-0.33f, 0.33f}, {-1, 0.33f}, {-1, -0.33f}, {-0.33f, -0.33f}};
    case Shape::Heart: {
        std::vector<Point> outline;
        for (int i = 0; i < 96; ++i) {
            const float t = 2 * kPi * float(i) / 96;
            // The power is a whole number, so std::pow accepts negative sines and keeps their
            // sign, which draws the left half.
            const float x = 16 * std::pow(std::sin(t), 3.0f);
            const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
            // Shifts the curve to put the origin well inside, scales it to about unit size and
            // flips it for y growing downwards. At t = 0 the raw y of 5 becomes -0.41, the notch
            // at the top; at t = pi, -17 becomes 0.88, the tip.
            outline.push_back({x / 17, -(y + 2) / 17});
        }
        return outline;
    }
    default:
        return {};
    }
}

// The farthest crossing of the ray from the origin at angle `a` with the
// outline: the shape's radius in that direction.
float rayRadius(const std::vector<Point>& outline, float a)
{
    const float dx = std::cos(a), dy = std::sin(a);
    float best = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Point p = outline[i];
        const Point q = outline[(i + 1) % outline.size()];
        const float ex = q.x - p.x, ey = q.y - p.y;
        // Solves t * (dx, dy) = p + s * (ex, ey) by determinants. For the cross at angle 0, the
        // edge from (1, -0.33) to (1, 0.33) gives det -0.66, t 1 and s 0.5, so the radius is 1.
        const float det = dx * -ey - dy * -ex;
        // A ray parallel to the edge has no single crossing; the neighbouring edges supply the
        // radius.
        if (std::abs(det) < 1e-9f)
            continue;
        const float t = (p.x * -ey - p.y * -ex) / det; // along the ray
        const float s = (dx * p.y - dy * p.x) / det;   // along the edge
        // Crossings behind the origin or beyond the ends of the edge don't count. Keeping the
        // farthest one gives a single radius per direction, so a gap between two crossings counts
        // as inside.
        if (t > 0 && s >= 0 && s <= 1)
            best = std::max(best, t);
    }
    // The floor keeps distance() from dividing by zero when no crossing is found.
    return std::max(best, 0.05f);
}

// 5 x 7 capitals and digits, one row of five bits per byte.
struct Glyph {
    char c;
    std::array<uint8_t, 7> rows;
};
// The first entry also serves as the fallback letter in WordLayout, so reordering the table
// changes that fallback.
constexpr Glyph kFont[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
};

// Font units per letter, the gap included.
constexpr float kAdvance = 6;
// Equals the number of rows in a glyph; a word takes one line, so no line gap is included.
constexpr float kLineHeight = 7;

} // namespace

// Shapes without an outline leave the table empty and are measured by formula. The others get one
// radius per direction, starting along positive x and about 0.35 degrees apart.
ShapeMetric::ShapeMetric(Shape shape) : m_shape(shape)
{
    const std::vector<Point> outline = outlineOf(shape);
    if (outline.empty())
        return;
    m_radius.resize(kSamples);
    for (int i = 0; i < kSamples; ++i)
        m_radius[size_t(i)] = rayRadius(outline, 2 * kPi * float(i) / float(kSamples));
}

float ShapeMetric::distance(float x, float y) const
{
    switch (m_shape) {
    case Shape::Rect:
        return std::max(std::abs(x), std::abs(y));
    case Shape::Diamond:
        return std::abs(x) + std::abs(y);
    case Shape::Circle:
        return std::hypot(x, y);
    default:
        break;
    }
    // atan2 returns -pi to pi, while the table runs from 0 to 2 pi. Straight up is -pi/2, which
    // becomes 3 pi/2 and falls at about entry 768 of 1024.
    float a = std::atan2(y, x);
    if (a < 0)
        a += 2 * kPi;
    // Rounding can bring the shifted angle up to a full turn, which would index one past the end.
    const int i = std::min(kSamples - 1, int(a / (2 * kPi) * float(kSamples)));
    // Dividing by the radius puts the outline at 1: halfway to the triangle's top corner, at (0,
    // -0.5), the result is 0.5.
    return std::hypot(x, y) / m_radius[size_t(i)];
}

WordLayout::WordLayout(const QString& word, int width, int height)
{
    // Characters the font lacks, spaces included, are dropped without leaving a gap. Lower case is
    // accepted through toUpper().
    for (const QChar ch : word.toUpper()) {
        const char c = ch.toLatin1();
        for (const Glyph& glyph : kFont)
            if (glyph.c == c)
                m_letters.push_back(glyph.rows);
    }
    // At least one letter must remain, or the width computed below would be negative.
    if (m_letters.empty())
        m_letters.push_back(kFont[0].rows);
    // The last letter has no gap after it, so three letters take 17 units. In a picture of 170 x
    // 100, width allows 8.5 pixels per unit and height 10, so the cell is 8.5, the left edge 12.75
    // and the top 20.25. The lower bound keeps the cell usable as a divisor for tiny or empty
    // pictures.
    const float units = kAdvance * float(m_letters.size()) - 1;
    m_cell = std::max(0.01f, std::min(float(width) * 0.85f / units, float(height) * 0.7f / kLineHeight));
    m_centreX = float(width) / 2;
    m_centreY = float(height) / 2;
    m_left = m_centreX - units * m_cell / 2;
    m_top = m_centreY - kLineHeight * m_cell / 2;
}

bool WordLayout::glyphCovers(int letter, float gx, float gy) const
{
    // Also rejects the gap, since columns 5 up to 6 belong to no glyph. `letter` itself isn't
    // checked and must be a valid index.
    if (gx < 0 || gy < 0 || gx >= 5 || gy >= 7)
        return false;
    // The leftmost column is the highest of the five bits: gx 2.7 is column 2 and needs a shift by
    // 2.
    return (m_letters[size_t(letter)][size_t(gy)] >> (4 - int(gx))) & 1;
}

int WordLayout::letterAt(float x, float y, float scale) const
{
    // A word scaled to nothing covers no pixel, and the test also avoids dividing by zero.
    if (scale <= 0)
        return -1;
    // Scales the point back instead of scaling the word up: at scale 2, a point 10 pixels right of
    // the centre is looked up 5 pixels right of it.
    const float ux = (m_centreX + (x - m_centreX) / scale - m_left) / m_cell;
    const float uy = (m_centreY + (y - m_centreY) / scale - m_top) / m_cell;
    // Negative positions must stop here: ux -6 would give letter -1 with gx 0, which glyphCovers
    // would accept as an index.
    if (ux < 0 || uy < 0)
        return -1;
    const int letter = int(ux / kAdvance);
    if (letter >= letterCount())
        return -1;
    return glyphCovers(letter, ux - float(letter) * kAdvance, uy) ? letter : -1;
}

int WordLayout::letterAtEachScaled(float x, float y, float scale) const
{
    if (scale <= 0)
        return -1;
    // Letters grow about their own centres and may overlap their neighbours.
    const float uy = (y - m_top) / m_cell;
    // 3.5 is half the glyph height and the 2.5 below half its width, so each letter's centre stays
    // put while it grows.
    const float gy = 3.5f + (uy - 3.5f) / scale;
    // Where letters overlap, the leftmost wins. At scale 2 the first letter spans units -2.5 to
    // 7.5 and the second 3.5 to 13.5, so the second shows in the shared stretch just where the
    // first has no block.
    for (int letter = 0; letter < letterCount(); ++letter) {
        const float centre = float(letter) * kAdvance + 2.5f;
        const float gx = 2.5f + ((x - m_left) / m_cell - centre) / scale;
        if (glyphCovers(letter, gx, gy))
            return letter;
    }
    return -1;
}

} // namespace tessaly::transitions
