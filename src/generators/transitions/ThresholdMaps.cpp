// Threshold maps of the wipe-like effects. Each kind computes a raw value per
// pixel (smaller turns first); the values are then spread over 0..65535, so
// every kind starts with some pixel at 0 and ends with some at 65535.
#include "generators/transitions/TransitionRendering.h"
#include "generators/transitions/TransitionShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessaly::transitions {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A well-mixed hash of the seed and two integers, as a value in [0, 1).
float random01(uint32_t seed, uint32_t a, uint32_t b)
{
    // Nothing is remembered between calls: equal arguments give equal values. Pixels of one cell
    // or bar therefore agree without a table, and a seed always yields the same map. The two
    // multipliers differ, so swapping a and b gives another value.
    uint64_t z = (uint64_t(seed) << 32) ^ (uint64_t(a) * 0x9E3779B97F4A7C15ull) ^ (uint64_t(b) * 0xC2B2AE3D27D4EB4Full);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the top 24 bits, as many as a float holds exactly. The largest result is (2^24 - 1) /
    // 2^24; with more bits, rounding could produce 1.
    return float(z >> 40) / float(1u << 24);
}

// Rounding goes down for negative values too, so -0.25 becomes 0.75. The angle below depends on
// this.
float fraction(float v) { return v - std::floor(v); }

// Pixel-centre coordinates of one map: u, v in (0, 1); du, dv in (-1, 1)
// about the centre; the angle clockwise from twelve o'clock in [0, 1); the
// distance from the centre, 1 at the corners.
struct Coords {
    int width, height;
    float u(int x) const { return (float(x) + 0.5f) / float(width); }
    float v(int y) const { return (float(y) + 0.5f) / float(height); }
    float du(int x) const { return 2 * u(x) - 1; }
    float dv(int y) const { return 2 * v(y) - 1; }
    float angle(int x, int y) const
    {
        // The offset to the right comes first and the offset upwards second, which puts zero at
        // the top and makes the angle grow clockwise. The left half comes out negative and wraps:
        // nine o'clock is -0.25 of a turn and becomes 0.75.
        const float a = std::atan2(float(x) + 0.5f - float(width) / 2, float(height) / 2 - float(y) - 0.5f);
        return fraction(a / (2 * kPi));
    }
    // Measured in coordinates scaled to each side, so equal distances form ellipses on a banner
    // that is not square, while the angle above uses real pixels.
    float radius(int x, int y) const { return std::hypot(du(x), dv(y)) / std::numbers::sqrt2_v<float>; }
    // Along one of the four directions (0 left to right, 1 right to left, 2 down, 3 up).
    float along(int direction, int x, int y) const
    {
        switch (direction) {
        case 0: return u(x);
        case 1: return 1 - u(x);
        case 2: return v(y);
        default: return 1 - v(y);
        }
    }
    // The axis at right angles to along. It is not mirrored for directions 1 and 3, which is
    // enough for callers that measure from its middle.
    float across(int direction, int x, int y) const { return direction < 2 ? v(y) : u(x); }
};

template <class F>
void fill(std::vector<float>& raw, int width, int height, F value)
{
    // Rows lie one after another without padding, so raw must already hold width times height
    // values.
    for (int y = 0; y < height; ++y) {
        float* row = raw.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x)
            row[x] = value(x, y);
    }
}

float barValue(uint8_t code, const Coords& c, int x, int y, bool randomDelay, bool wide, uint32_t seed)
{
    const bool columns = code & kColumns;
    const int cross = columns ? c.width : c.height;
    // The bars divide the side they cross. A width of 468 gives wide bars of 39 pixels and narrow
    // ones of 11; the remainder forms one more, thinner bar. The lower limit of 1 keeps the next
    // division valid on tiny pictures.
    const int thickness = std::max(1, cross / (wide ? 12 : 40));
    const int bar = (columns ? x : y) / thickness;
    const float along = columns ? c.v(y) : c.u(x);
    const bool even = bar % 2 == 0;
    float a = along;
    // The low three bits choose where a bar starts.
    switch (BarOrigin(code & 7)) {
    case Low: a = along; break;
    case High: a = 1 - along; break;
    case Alternate: a = even ? along : 1 - along; break;
    // Even bars use the first half of the time and odd bars the second, so the odd ones start when
    // the even ones have finished.
    case LowThenHigh: a = even ? 0.5f * along : 0.5f + 0.5f * (1 - along); break;
    case HighThenLow: a = even ? 0.5f * (1 - along) : 0.5f + 0.5f * along; break;
    case FromCenter: a = std::abs(along - 0.5f) * 2; break;
    case ToCenter: a = 1 - std::abs(along - 0.5f) * 2; break;
    }
    if (!randomDelay)
        return a;
    // The delay depends on the bar alone, so a bar moves as one piece. The last argument keeps
    // column 3 and row 3 from sharing a delay when two sets of bars are combined.
    const float delay = random01(seed, uint32_t(bar), columns ? 1 : 2);
    // The weights add up to 1, so values stay within 0 to 1 and two sets of bars remain
    // comparable.
    return wide ? 0.65f * a + 0.35f * delay : 0.6f * a + 0.4f * delay;
}

// Strip boundaries along an axis of `length` pixels: even strips of `size`,
// or uneven ones between half and one and a half times it.
std::vector<int> stripStarts(int length, int size, bool uneven, uint32_t seed)
{
    std::vector<int> starts;
    for (int at = 0, i = 0; at < length; ++i) {
        starts.push_back(at);
        const float factor = uneven ? 0.5f + random01(seed, uint32_t(i), 3) : 1.0f;
        // A step of at least 1 guarantees that the loop ends and that no strip is empty; callers
        // divide by the strip's width.
        at += std::max(1, int(std::lround(float(size) * factor)));
    }
    // The closing entry makes strip s run from starts[s] to starts[s + 1] and cuts the last one at
    // the edge. Length 60 and even size 6 give 0, 6, up to 54, then 60: ten strips.
    starts.push_back(length);
    return starts;
}

// The piece of a jigsaw grid that owns a pixel: its cell, unless a knob of a
// neighbour reaches into it.
uint32_t puzzlePiece(float fx, float fy, int ix, int iy, uint32_t seed)
{
    // The knob's centre lies 0.14 inside the cell it enters and its radius is 0.17, so the circle
    // crosses the edge by 0.03 and stays joined to its own piece.
    constexpr float kOffset = 0.14f, kRadius = 0.17f;
    // Each shared edge is keyed by the cell to its left or above it, so both neighbours get the
    // same answer about whose knob crosses it. Edge 0 is the right side and 1 the bottom.
    const auto knobOut = [seed](int a, int b, uint32_t edge) { return random01(seed, uint32_t(a), uint32_t(b) * 2 + edge) < 0.5f; };
    const auto near = [](float x, float y, float cx, float cy) { return std::hypot(x - cx, y - cy) < kRadius; };
    // Right edge: the knob of the cell on the right reaching in, and so on.
    if (!knobOut(ix, iy, 0) && near(fx, fy, 1 - kOffset, 0.5f))
        ++ix;
    else if (knobOut(ix - 1, iy, 0) && near(fx, fy, kOffset, 0.5f))
        --ix;
    else if (!knobOut(ix, iy, 1) && near(fx, fy, 0.5f, 1 - kOffset))
        ++iy;
    else if (knobOut(ix, iy - 1, 1) && near(fx, fy, 0.5f, kOffset))
        --iy;
    // A knob from beyond the left or top border gives index -1. The offset keeps it positive, and
    // the number is unique while both indexes lie between -4096 and 4095.
    return uint32_t(ix + 4096) * 8192u + uint32_t(iy + 4096);
}

// Only the order and relative spacing of the raw values matter, since buildThresholdMap rescales
// them. A kind may therefore return negative values or values above 1.
void computeRaw(const EffectRecipe& recipe, const Coords& c, uint32_t seed, std::vector<float>& raw)
{
    const int w = c.width, h = c.height;
    const int shortSide = std::min(w, h);
    switch (ThresholdKind(recipe.kind)) {
    case ThresholdKind::Linear:
        fill(raw, w, h, [&](int x, int y) { return c.along(recipe.a, x, y); });
        break;
    case ThresholdKind::Diagonal:
        fill(raw, w, h, [&](int x, int y) {
            // Bit 0 mirrors left and right, bit 1 top and bottom, which selects the starting
            // corner: 0 is the top left, 3 the bottom right.
            return (recipe.a & 1 ? 1 - c.u(x) : c.u(x)) + (recipe.a & 2 ? 1 - c.v(y) : c.v(y));
        });
        break;
    case ThresholdKind::Curved:
        fill(raw, w, h, [&](int x, int y) {
            // Values 0 to 3 bend a straight wipe: its middle leads and its ends lag by 1.4 x 0.25
            // = 0.35. From 4 on, arcs spread from a corner chosen by the same two bits as in
            // Diagonal.
            if (recipe.a < 4) {
                const float across = c.across(recipe.a, x, y) - 0.5f;
                return c.along(recipe.a, x, y) + 1.4f * across * across;
            }
            const int corner = recipe.a - 4;
            return std::hypot(corner & 1 ? 1 - c.u(x) : c.u(x), corner & 2 ? 1 - c.v(y) : c.v(y));
        });
        break;
    case ThresholdKind::Crisscross:
        fill(raw, w, h, [&](int x, int y) {
            const float u = c.u(x), v = c.v(y);
            // Two blocks grow from the bottom left and top right corners; a pixel turns with
            // whichever reaches it first.
            if (recipe.a & 16)
                return std::min(std::max(u, 1 - v), std::max(1 - u, v));
            // The start values lie outside the range of the edge distances, so the first selected
            // edge replaces both. Bits 0 to 3 select left, right, top and bottom.
            float low = 2, high = 0;
            const float edges[] = {u, 1 - u, v, 1 - v};
            for (int i = 0; i < 4; ++i)
                if (recipe.a & (1 << i)) {
                    low = std::min(low, edges[i]);
                    high = std::max(high, edges[i]);
                }
            return recipe.b ? 0.5f * std::sqrt(low) + 0.5f * high : low;
        });
        break;
    case ThresholdKind::CenterShape: {
        const ShapeMetric metric{Shape(recipe.a)};
        fill(raw, w, h, [&](int x, int y) { return metric.distance(c.du(x), c.dv(y)); });
        // The maximum has to be taken before the values are rewritten. Mode 0 grows from the
        // centre, 1 shrinks towards it, and any other does both at once: with a top of 1.4,
        // distances 0.2 and 1.2 both become 0.2.
        const float top = *std::max_element(raw.begin(), raw.end());
        for (float& t : raw)
            t = recipe.b == 0 ? t : recipe.b == 1 ? top - t : std::min(t, top - t);
        break;
    }
    case ThresholdKind::ExpandShape:
    case ThresholdKind::RandomShape: {
        const ShapeMetric metric{Shape(recipe.a)};
        const bool random = ThresholdKind(recipe.kind) == ThresholdKind::RandomShape;
        const int cell = std::max(1, shortSide / (random ? 5 : 4));
        fill(raw, w, h, [&](int x, int y) {
            const int ix = x / cell, iy = y / cell;
            // Position within the cell, from -1 to 1 about its centre, so each cell repeats the
            // same shape.
            const float lx = (float(x - ix * cell) + 0.5f) / float(cell) * 2 - 1;
            const float ly = (float(y - iy * cell) + 0.5f) / float(cell) * 2 - 1;
            const float d = metric.distance(lx, ly);
            if (!random)
                return d;
            // The cell's random start outweighs the growth of the shape inside it. Distances are
            // capped at 2 and halved, which limits the second part to 0.3.
            return 0.7f * random01(seed, uint32_t(ix), uint32_t(iy)) + 0.3f * std::min(d, 2.0f) / 2;
        });
        break;
    }
    case ThresholdKind::Puzzle: {
        const int cell = std::max(2, shortSide / 4);
        fill(raw, w, h, [&](int x, int y) {
            const int ix = x / cell, iy = y / cell;
            const float fx = (float(x - ix * cell) + 0.5f) / float(cell);
            const float fy = (float(y - iy * cell) + 0.5f) / float(cell);
            // The value depends on the piece alone, so all its pixels turn together, knobs
            // included.
            return random01(seed, puzzlePiece(fx, fy, ix, iy, seed), 5);
        });
        break;
    }
    case ThresholdKind::Random: {
        // Single pixels for 0, otherwise square blocks: with a short side of 60, blocks of 3
        // pixels for 1 and of 12 for other values.
        const int cell = recipe.a == 0 ? 1 : std::max(1, shortSide / (recipe.a == 1 ? 16 : 5));
        fill(raw, w, h, [&](int x, int y) { return random01(seed, uint32_t(x / cell), uint32_t(y / cell)); });
        break;
    }
    case ThresholdKind::Speckled:
        fill(raw, w, h, [&](int x, int y) {
            // Noise up to 0.35 blurs the front of the wipe: a pixel at the start with high noise
            // can turn after one halfway across with none.
            return 0.65f * c.along(recipe.a, x, y) + 0.35f * random01(seed, uint32_t(x), uint32_t(y));
        });
        break;
    case ThresholdKind::Bars:
        fill(raw, w, h, [&](int x, int y) {
            float t = barValue(recipe.a, c, x, y, recipe.d, recipe.c, seed);
            // With two sets of bars, a pixel turns when the earlier one reaches it.
            if (recipe.b != kNoBars)
                t = std::min(t, barValue(recipe.b, c, x, y, recipe.d, recipe.c, seed));
            return t;
        });
        break;
    case ThresholdKind::Blinds: {
        const bool vertical = recipe.a == 1;
        const int length = vertical ? w : h;
        // A length of 468 gives strips of 46 pixels, and the remaining 8 pixels form an eleventh
        // strip when the strips are even.
        const int size = std::max(1, length / (recipe.c == 2 ? 5 : 10));
        const std::vector<int> starts = stripStarts(length, size, recipe.c == 1, seed);
        std::vector<float> line(static_cast<size_t>(length));
        for (size_t s = 0; s + 1 < starts.size(); ++s) {
            const int from = starts[s], to = starts[s + 1];
            // With mode 0 all strips run at once. Mode 1 starts them one after another from the
            // low end, mode 2 from the high end, where the direction inside each strip is reversed
            // too.
            const float stagger = recipe.b == 0 ? 0 : recipe.b == 1 ? float(from) / float(length) : 1 - float(to) / float(length);
            for (int i = from; i < to; ++i) {
                float local = (float(i - from) + 0.5f) / float(to - from);
                if (recipe.b == 2)
                    local = 1 - local;
                // Strips overlap in time: in mode 1 the first covers 0 to 0.55, while one
                // beginning halfway along covers 0.225 to 0.775.
                line[size_t(i)] = recipe.b == 0 ? local : 0.45f * stagger + 0.55f * local;
            }
        }
        // The value varies along one axis only, so it is computed once per column or row and
        // looked up here.
        fill(raw, w, h, [&](int x, int y) { return line[size_t(vertical ? x : y)]; });
        break;
    }
    case ThresholdKind::Sweep: {
        const ShapeMetric star{Shape::Star5}, triangle{Shape::Triangle};
        fill(raw, w, h, [&](int x, int y) {
            float a = c.angle(x, y);
            if (recipe.b)
                a = 1 - a;
            switch (SweepKind(recipe.a)) {
            case SweepKind::Full: return a;
            // Multiplying the angle before taking the fraction repeats the sweep: 2 gives two
            // hands, starting at twelve and six o'clock. The factors 3, 5 and 6 below work the
            // same way.
            case SweepKind::Half: return fraction(2 * a);
            case SweepKind::Diagonal: {
                // This angle turns about the top left corner, from 0 along the top edge to 1 down
                // the left edge. It does not use a, so it needs its own reversal.
                const float corner = std::atan2(float(y) + 0.5f, float(x) + 0.5f) / (kPi / 2);
                return recipe.b ? 1 - corner : corner;
            }
            case SweepKind::Starburst: return fraction(6 * a);
            case SweepKind::RotRect:
                return 0.5f * fraction(2 * a) + 0.5f * std::max(std::abs(c.du(x)), std::abs(c.dv(y)));
            case SweepKind::RotStar:
                // The distance is capped at 2, so the star contributes at most 0.5, as much as the
                // angle.
                return 0.5f * fraction(5 * a) + 0.25f * std::min(star.distance(c.du(x), c.dv(y)), 2.0f);
            case SweepKind::Expanding: return 0.5f * a + 0.5f * c.radius(x, y);
            case SweepKind::RotTriangle:
                return 0.5f * fraction(3 * a) + 0.25f * std::min(triangle.distance(c.du(x), c.dv(y)), 2.0f);
            }
            return a;
        });
        break;
    }
    case ThresholdKind::Twist:
        fill(raw, w, h, [&](int x, int y) {
            const float a = c.angle(x, y), r = c.radius(x, y);
            const float turn = recipe.a >= 2 ? fraction(3 * a) : a;
            // Odd values start at the centre, even ones at the corners. The factor 1.5 lets the
            // distance outweigh a full turn, which bends the sweep into a spiral.
            return turn + 1.5f * (recipe.a % 2 ? r : 1 - r);
        });
        break;
    case ThresholdKind::Spiral: {
        const int band = std::max(1, shortSide / 10);
        fill(raw, w, h, [&](int x, int y) {
            // Rings are counted from the border inwards. As the angle adds less than a full step,
            // a ring is nearly complete before the next begins.
            const int ring = std::min({x, y, w - 1 - x, h - 1 - y}) / band;
            // The shift of an eighth of a turn moves the start from twelve o'clock to the top left
            // diagonal.
            const float a = fraction(c.angle(x, y) + 0.125f);
            return float(ring) + (recipe.b ? 1 - a : a);
        });
        break;
    }
    case ThresholdKind::Zigzag:
        fill(raw, w, h, [&](int x, int y) {
            const bool horizon = recipe.a % 2 == 0;
            const float across = horizon ? c.v(y) : c.u(x);
            const float along = horizon ? c.u(x) : c.v(y);
            const float tooth = std::abs(fraction(along * 8) - 0.5f) * 2;
            const float distance = std::abs(across - 0.5f) * 2;
            // Below 2 the front opens from the middle line, otherwise it closes in from the edges.
            // Eight teeth delay it by up to 0.15.
            return (recipe.a < 2 ? distance : 1 - distance) + 0.15f * tooth;
        });
        break;
    case ThresholdKind::Arrow:
        fill(raw, w, h, [&](int x, int y) {
            // The middle leads and the sides lag by up to 0.25, which gives the front its point.
            return c.along(recipe.a, x, y) + 0.5f * std::abs(c.across(recipe.a, x, y) - 0.5f);
        });
        break;
    case ThresholdKind::BowTie:
        fill(raw, w, h, [&](int x, int y) {
            const float du = std::abs(c.du(x)), dv = std::abs(c.dv(y));
            // For 0, the values run from 0 at the middle of the left and right edges, through 1 at
            // the centre, to 2 at the middle of the top and bottom. Other values swap the axes.
            return recipe.a == 0 ? 1 - du + dv : 1 - dv + du;
        });
        break;
    case ThresholdKind::DiagonalCross:
        fill(raw, w, h, [&](int x, int y) {
            const float du = c.du(x), dv = c.dv(y);
            const float d = std::min(std::abs(du - dv), std::abs(du + dv));
            // The negative distance reverses the order, so the areas farthest from the diagonals
            // turn first; the rescaling accepts values below zero.
            return recipe.a == 0 ? d : -d;
        });
        break;
    case ThresholdKind::Pacman: {
        static const int kRowsOf[] = {1, 1, 3, 4, 2, 4, 6};
        // Choices above 6 use the last entry, so the table is not read past its end.
        const int n = kRowsOf[std::min<int>(recipe.a, 6)];
        const bool sequential = recipe.a <= 3;
        const float bandHeight = float(h) / float(n);
        const float radius = bandHeight / 2;
        fill(raw, w, h, [&](int x, int y) {
            // The limit catches a rounding result of n at the bottom edge.
            const int row = std::min(n - 1, int((float(y) + 0.5f) / bandHeight));
            // Neighbouring rows run in opposite directions, and choice 1 turns its single row
            // around.
            const bool rightwards = (row % 2 == 0) != (recipe.a == 1);
            const float along = rightwards ? float(x) + 0.5f : float(w - x) - 0.5f;
            const float dy = float(y) + 0.5f - (float(row) + 0.5f) * bandHeight;
            // A disc as high as the row rolls along it. This is where its centre stands when its
            // round front first touches the pixel: earlier for the middle of the row than for its
            // edges.
            const float reach = along - std::sqrt(std::max(0.0f, radius * radius - dy * dy));
            const float local = (reach + radius) / (float(w) + 2 * radius);
            // Local values stay below 1, so adding the row number makes the rows run one after
            // another. Otherwise all rows move together.
            return sequential ? float(row) + local : local;
        });
        break;
    }
    case ThresholdKind::WordMap: {
        const WordLayout layout(kDefaultWord, w, h);
        const int cell = std::max(1, shortSide / 16);
        fill(raw, w, h, [&](int x, int y) {
            const int letter = layout.letterAt(float(x) + 0.5f, float(y) + 0.5f);
            float s = 0;
            switch (recipe.a) {
            case 0: s = random01(seed, uint32_t(x / cell), uint32_t(y / cell)); break;
            // Each letter gets one random moment and appears whole; the surroundings follow from
            // left to right.
            case 1: s = letter >= 0 ? random01(seed, uint32_t(letter), 7) : c.u(x); break;
            case 2: s = fraction(2 * c.angle(x, y)); break;
            case 3: s = c.angle(x, y); break;
            default: s = 0.5f * c.angle(x, y) + 0.5f * c.radius(x, y); break;
            }
            // A negative letter means the pixel lies outside the word. As s stays within 0 to 1,
            // letters fill the first half of the time and the surroundings the second.
            return letter >= 0 ? 0.5f * s : 0.5f + 0.5f * s;
        });
        break;
    }
    }
}

} // namespace

std::shared_ptr<const ThresholdMap> buildThresholdMap(const EffectRecipe& recipe, int width, int height, uint32_t seed)
{
    auto map = std::make_shared<ThresholdMap>();
    map->width = width;
    map->height = height;
    // Only straight wipes choose their softness here; the other kinds keep the map's initial
    // value.
    if (ThresholdKind(recipe.kind) == ThresholdKind::Linear)
        map->softness = recipe.b == 0 ? 0.0f : recipe.b == 1 ? 0.15f : 0.4f;
    const size_t count = size_t(width) * size_t(height);
    std::vector<float> raw(count);
    computeRaw(recipe, Coords{width, height}, seed, raw);
    map->values.resize(count);
    const auto [low, high] = std::minmax_element(raw.begin(), raw.end());
    // For an empty map both iterators point to the end, so the count is tested before they are
    // read.
    const float lowest = count ? *low : 0;
    const float range = count ? *high - *low : 0;
    // With raw values from 0.5 to 2, a pixel at 1.25 lands on 32768. When all pixels are equal
    // there is no range to divide by, and the whole map becomes 0.
    for (size_t i = 0; i < count; ++i)
        map->values[i] = range > 0 ? uint16_t(std::lround((raw[i] - lowest) / range * 65535.0f)) : 0;
    return map;
}

} // namespace tessaly::transitions
