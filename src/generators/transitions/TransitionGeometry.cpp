// The geometric families: rectangles that grow or shrink with their content
// revealed, stretched or slid (Rect), and line mappings along one axis for
// pushes, squeezes, cubes, page flips and rolls (Strip). Both precompute a
// source index per column or row and then copy row by row.
#include "generators/transitions/TransitionRendering.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace tessaly::transitions {

namespace {

// Fills the caller's buffer with an in-between picture by copying pixels of the start and end
// pictures, keeping no state between calls. renderRect first copies one whole picture as the base,
// then lays rectangles of the other over it; placeOnAxis sizes them and mapAxis tells which source
// pixel each position shows. renderStrip has stripLines describe each column or row as if the new
// picture came from the low side, mirrors that list for the opposite direction, and then fills the
// buffer from it.
struct Span {
    int pos, size;
};

// The rectangle's extent on one axis of part `part` for size factor s.
Span placeOnAxis(Span part, int anchor, double s)
{
    // Anchor 3 pins the axis at full extent, so the size factor has no effect on it.
    if (anchor == 3)
        return part;
    const int size = int(std::lround(double(part.size) * s));
    // Anchor 0 holds the low edge, 2 the high edge and other values the middle. A part at 50 of
    // size 50 with s 0.3 gets size 15; anchor 2 then gives offset 35, so the rectangle covers 85
    // to 99.
    const int offset = anchor == 0 ? 0 : anchor == 2 ? part.size - size : (part.size - size) / 2;
    return {part.pos + offset, size};
}

// Source index in the moving picture for every index of `inner`.
void mapAxis(std::vector<int>& out, RectContent content, Span part, Span inner)
{
    out.resize(size_t(inner.size));
    for (int i = 0; i < inner.size; ++i) {
        const int at = inner.pos + i;
        int source = at;
        // Stretch samples at pixel centres: 100 pixels shown in 25 read 2 at index 0 and 98 at
        // index 24. Slide carries the content along with the growing edge: for a part of 100 at 0
        // and a rectangle of 30, anchor 0 reads 70 to 99, while anchor 2 reads 0 to 29. Other
        // contents keep the position itself, a plain reveal.
        if (content == RectContent::Stretch)
            source = part.pos + int((int64_t(i) * 2 + 1) * part.size / (int64_t(inner.size) * 2));
        else if (content == RectContent::Slide)
            source = at + (part.size - inner.size) - 2 * (inner.pos - part.pos);
        // Keeps a piece from reading beyond its own part, which also keeps the index inside the
        // picture.
        out[size_t(i)] = std::clamp(source, part.pos, part.pos + part.size - 1);
    }
}

struct Part {
    Span x, y;
    int ax, ay;
};

} // namespace

// A leaving effect puts the end picture underneath and shrinks the start picture away; otherwise
// the end picture grows over the start picture. One factor serves both: at p 0.3 it is 0.7 when
// leaving and 0.3 when entering. Rectangles overwrite the base without blending.
void renderRect(const EffectRecipe& recipe, double p, const RenderTarget& t)
{
    const auto content = RectContent(recipe.kind);
    const bool leave = recipe.c != 0;
    const uint32_t* base = leave ? t.end : t.start;
    const uint32_t* mover = leave ? t.start : t.end;
    const double s = leave ? 1 - p : p;
    std::memcpy(t.out, base, size_t(t.width) * size_t(t.height) * 4);

    // The second half takes the odd pixel: a width of 101 splits into 50 and 51, so the parts
    // always cover the picture.
    const int w = t.width, h = t.height, hw = w / 2, hh = h / 2;
    std::vector<Part> parts;
    switch (RectSplit(recipe.d)) {
    case RectSplit::None:
        parts = {{{0, w}, {0, h}, recipe.a, recipe.b}};
        break;
    // Each half is anchored to its outer edge, so entering halves meet in the middle and leaving
    // halves part like doors.
    case RectSplit::Halves:
        parts = {{{0, hw}, {0, h}, 0, recipe.b}, {{hw, w - hw}, {0, h}, 2, recipe.b}};
        break;
    case RectSplit::Stacked:
        parts = {{{0, w}, {0, hh}, recipe.a, 0}, {{0, w}, {hh, h - hh}, recipe.a, 2}};
        break;
    case RectSplit::Quarters:
    case RectSplit::QuartersInward: {
        // Swapping the anchors moves each quarter's fixed corner from the picture's corner to the
        // picture's centre.
        const bool inward = RectSplit(recipe.d) == RectSplit::QuartersInward;
        const int lo = inward ? 2 : 0, hi = inward ? 0 : 2;
        parts = {{{0, hw}, {0, hh}, lo, lo}, {{hw, w - hw}, {0, hh}, hi, lo},
                 {{0, hw}, {hh, h - hh}, lo, hi}, {{hw, w - hw}, {hh, h - hh}, hi, hi}};
        break;
    }
    }

    std::vector<int> columns, rows;
    for (const Part& part : parts) {
        // A picture one pixel wide or high has an empty first half.
        if (part.x.size <= 0 || part.y.size <= 0)
            continue;
        const Span rx = placeOnAxis(part.x, part.ax, s);
        const Span ry = placeOnAxis(part.y, part.ay, s);
        // Rounding can leave nothing to draw: a size of 3 at s 0.1 rounds to 0.
        if (rx.size <= 0 || ry.size <= 0)
            continue;
        mapAxis(columns, content, part.x, rx);
        mapAxis(rows, content, part.y, ry);
        for (int j = 0; j < ry.size; ++j) {
            uint32_t* out = t.out + size_t(ry.pos + j) * size_t(w) + size_t(rx.pos);
            const uint32_t* source = mover + size_t(rows[size_t(j)]) * size_t(w);
            for (int i = 0; i < rx.size; ++i)
                out[i] = source[columns[size_t(i)]];
        }
    }
}

namespace {

// Where one column (or row) of the result comes from.
struct Line {
    uint8_t picture = 0;  // 0 start, 1 end, 2 black
    int source = 0;       // column (or row) in that picture
    float scale = 1;      // height (or width) of the line's content, 1 = full
    uint32_t shade = 256; // brightness, 256 = unchanged
};

int stretched(int i, int from, int size, int length)
{
    if (size <= 0)
        return 0;
    return std::clamp(int((int64_t(i - from) * 2 + 1) * length / (int64_t(size) * 2)), 0, length - 1);
}

// Lines for content entering from the low side (left or top) over `length`.
std::vector<Line> stripLines(const EffectRecipe& recipe, double p, int length)
{
    std::vector<Line> lines(static_cast<size_t>(length));
    // e is the seam: lines below it belong to the incoming side. Rounding can make it 0 or
    // `length`, and then one of the branches below never runs, so their divisions by e and by
    // length - e never meet a zero.
    const int e = std::clamp(int(std::lround(p * length)), 0, length);
    const int band = std::max(1, length / 6);
    const bool deep = recipe.b != 0; // the 3D variants
    for (int i = 0; i < length; ++i) {
        Line& line = lines[size_t(i)];
        switch (StripKind(recipe.kind)) {
        case StripKind::Push:
            line = i < e ? Line{1, length - e + i} : Line{0, i - e};
            break;
        case StripKind::PushSlide:
            line = i < e ? Line{1, length - e + i} : Line{0, i - e / 2};
            break;
        case StripKind::Squeeze:
            line = i < e ? Line{1, length - e + i} : Line{0, stretched(i, e, length - e, length)};
            break;
        case StripKind::Cube: {
            const float k = deep ? 0.35f : 0.0f;
            if (i < e)
                line = {1, stretched(i, 0, e, length), 1 - k * float(1 - p) * (1 - float(i) / float(e))};
            else
                line = {0, stretched(i, e, length - e, length), 1 - k * float(p) * float(i - e) / float(length - e)};
            break;
        }
        case StripKind::PageFlip: {
            // The cosine runs from 1 to -1, its size giving the page width and its sign the
            // picture. At p 0.25 and length 100 the page takes 71 lines of the start picture and
            // the rest is black; at 0.5 it vanishes, and then the end picture widens again.
            const double turn = std::cos(std::numbers::pi * p);
            const int page = int(std::lround(std::abs(turn) * length));
            const float k = deep ? 0.25f * float(std::sin(std::numbers::pi * p)) : 0.0f;
            if (i < page)
                line = {uint8_t(turn > 0 ? 0 : 1), stretched(i, 0, page, length), 1 - k * float(i) / float(page)};
            else
                line = {2, 0};
            break;
        }
        case StripKind::BuildUp:
            // The band ahead of the seam repeats a single line of the end picture, slightly
            // darkened.
            if (i < e)
                line = {1, i};
            else if (i < e + band)
                line = {1, std::min(e, length - 1), 1, 220};
            else
                line = {0, i};
            break;
        case StripKind::Unroll:
            if (i < e)
                line = {1, i};
            else if (i < e + band)
                line = {1, std::clamp(2 * e - i - 1, 0, length - 1), 1, 180};
            else
                line = {0, i};
            break;
        }
        line.source = std::clamp(line.source, 0, length - 1);
    }
    return lines;
}

uint32_t shaded(uint32_t pixel, uint32_t shade)
{
    // Blends from black of the same alpha, so opacity is untouched: a channel of 200 at shade 220
    // becomes 171.
    return shade >= 256 ? pixel : blendPixel(pixel & 0xFF000000u, pixel, shade);
}

} // namespace

void renderStrip(const EffectRecipe& recipe, double p, const RenderTarget& t)
{
    const int direction = recipe.a;
    const bool alongX = direction < 2;
    const bool mirrored = direction == 1 || direction == 3;
    const int length = alongX ? t.width : t.height;
    std::vector<Line> lines = stripLines(recipe, p, length);
    if (mirrored) {
        std::reverse(lines.begin(), lines.end());
        for (Line& line : lines)
            line.source = length - 1 - line.source;
    }
    const uint32_t* pictures[2] = {t.start, t.end};
    const int w = t.width, h = t.height;
    const float cx = float(w) / 2, cy = float(h) / 2;
    for (int y = 0; y < h; ++y) {
        uint32_t* out = t.out + size_t(y) * size_t(w);
        if (alongX) {
            for (int x = 0; x < w; ++x) {
                const Line& line = lines[size_t(x)];
                int sy = y;
                // Undoes the scaling about the middle row. For height 100 and scale 0.8, row 10
                // reads 0, while row 0 gives -12 and turns black; floor matters, since a cast
                // would pull -0.5 up to row 0.
                if (line.scale != 1)
                    sy = line.scale > 0 ? int(std::floor(cy + (float(y) + 0.5f - cy) / line.scale)) : -1;
                // Black is tested first because `pictures` has no entry for it.
                out[x] = line.picture == 2 || sy < 0 || sy >= h
                    ? kOpaqueBlack
                    : shaded(pictures[line.picture][size_t(sy) * size_t(w) + size_t(line.source)], line.shade);
            }
        } else {
            const Line& line = lines[size_t(y)];
            if (line.picture == 2) {
                std::fill(out, out + w, kOpaqueBlack);
                continue;
            }
            const uint32_t* source = pictures[line.picture] + size_t(line.source) * size_t(w);
            for (int x = 0; x < w; ++x) {
                int sx = x;
                if (line.scale != 1)
                    sx = line.scale > 0 ? int(std::floor(cx + (float(x) + 0.5f - cx) / line.scale)) : -1;
                out[x] = sx < 0 || sx >= w ? kOpaqueBlack : shaded(source[sx], line.shade);
            }
        }
    }
}

} // namespace tessaly::transitions
