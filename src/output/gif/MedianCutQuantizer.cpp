// Variance-based median cut with k-means refinement.
#include "output/gif/MedianCutQuantizer.h"

#include "output/gif/PaletteLookup.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tessaly::gif {

namespace {

// Counts every colour twice, in a hash table of exact colours that is given up at the 257th, and
// in a coarse grid of cells holding channel sums. A palette request returns the exact colours if
// they fit. Otherwise the cell means become weighted points in one array, which boxes split as
// index ranges; the box means then seed refinement passes whose rounded result is the palette.
// Counting must come first, since both results read only the tables filled so far, though more
// colours may be added between requests.
constexpr int kRefinePasses = 6;
constexpr size_t kExactLimit = 256;
constexpr uint32_t kExactTableSize = 1024; // a power of two, over twice kExactLimit + 1
// Marks a free hash slot and also "no run yet" in addColours; packed colours use only 24 bits, so
// none can equal it.
constexpr uint32_t kEmpty = 0xFFFFFFFFu;

struct Point {
    double c[3]; // the cell's mean colour
    double w;    // its pixel count
};

struct Box {
    size_t begin, end;
    double error; // weighted squared distance of the points from their mean
};

// Running totals from which the error follows without a second pass over the points. Two points of
// weight 1 at 10 and 14 in one channel give sq = 296 and c = 24, so the error is 296 - 576 / 2 =
// 8, the same as 2² + 2² around the mean 12.
struct Sums {
    double w = 0, c[3] = {0, 0, 0}, sq = 0;
    void add(const Point& p)
    {
        w += p.w;
        for (int k = 0; k < 3; ++k) {
            c[k] += p.w * p.c[k];
            sq += p.w * p.c[k] * p.c[k];
        }
    }
    double error() const
    {
        if (w <= 0)
            return 0;
        const double e = sq - (c[0] * c[0] + c[1] * c[1] + c[2] * c[2]) / w;
        // Subtracting two large, nearly equal numbers can round to just below zero, which would
        // upset the comparisons between boxes and splits.
        return e > 0 ? e : 0;
    }
};

Box makeBox(const std::vector<Point>& points, size_t begin, size_t end)
{
    Sums s;
    for (size_t i = begin; i < end; ++i)
        s.add(points[i]);
    return {begin, end, s.error()};
}

// Width here is weighted variance, not the distance between extremes, so a few far pixels count
// less than a broad mass. The box must hold at least one point, or the division by w fails; on a
// tie the lower channel wins.
int widestChannel(const std::vector<Point>& points, const Box& box)
{
    double w = 0, sum[3] = {0, 0, 0}, sq[3] = {0, 0, 0};
    for (size_t i = box.begin; i < box.end; ++i) {
        const Point& p = points[i];
        w += p.w;
        for (int k = 0; k < 3; ++k) {
            sum[k] += p.w * p.c[k];
            sq[k] += p.w * p.c[k] * p.c[k];
        }
    }
    int best = 0;
    double bestVariance = -1;
    for (int k = 0; k < 3; ++k) {
        const double v = sq[k] - sum[k] * sum[k] / w;
        if (v > bestVariance) {
            bestVariance = v;
            best = k;
        }
    }
    return best;
}

// Sorts the box along `channel` and returns the first index of the upper
// half: the split with the least error left in both halves.
size_t bestSplit(std::vector<Point>& points, const Box& box, int channel)
{
    const int a = channel, b = (channel + 1) % 3, c = (channel + 2) % 3;
    // Cell means are distinct, so this order is total and the result does
    // not depend on the sort's handling of equal keys.
    std::sort(points.begin() + std::ptrdiff_t(box.begin), points.begin() + std::ptrdiff_t(box.end),
        [a, b, c](const Point& p, const Point& q) {
            if (p.c[a] != q.c[a])
                return p.c[a] < q.c[a];
            if (p.c[b] != q.c[b])
                return p.c[b] < q.c[b];
            return p.c[c] < q.c[c];
        });
    Sums total;
    for (size_t i = box.begin; i < box.end; ++i)
        total.add(points[i]);
    Sums left;
    size_t split = box.begin + 1;
    double best = -1;
    // The loop stops one point short so that both halves keep at least one. With equal weights at
    // 0, 10 and 100, cutting after the first leaves an error of 4050 and after the second 50, so
    // the result is begin + 2.
    for (size_t i = box.begin; i + 1 < box.end; ++i) {
        left.add(points[i]);
        Sums right;
        // The upper half comes from subtraction, which keeps the scan linear after the sort.
        right.w = total.w - left.w;
        right.sq = total.sq - left.sq;
        for (int k = 0; k < 3; ++k)
            right.c[k] = total.c[k] - left.c[k];
        const double e = left.error() + right.error();
        if (best < 0 || e < best) {
            best = e;
            split = i + 1;
        }
    }
    return split;
}

uint8_t toByte(double v)
{
    return uint8_t(std::clamp(std::lround(v), 0L, 255L));
}

Rgb unpack(uint32_t c)
{
    return {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)};
}

} // namespace

MedianCutQuantizer::MedianCutQuantizer()
    : cellOf_(size_t(1) << (3 * kCellBits), kNoCell), exactTable_(kExactTableSize, kEmpty)
{
}

void MedianCutQuantizer::countExact(uint32_t colour, uint64_t count)
{
    if (exactOverflow_)
        return;
    // The shift by 22 leaves the top 10 bits of the product, a slot in 0..1023 that matches
    // kExactTableSize. Probing always ends, because at most 256 of the 1024 slots are ever filled.
    for (uint32_t slot = (colour * 2654435761u) >> 22;; slot = (slot + 1) & (kExactTableSize - 1)) {
        if (exactTable_[slot] == kEmpty) {
            if (exact_.size() == kExactLimit) {
                // The flag must be set along with the clearing: later calls return on it before
                // they would index the emptied table.
                exactOverflow_ = true;
                exact_.clear();
                exactCount_.clear();
                exactTable_.clear();
                return;
            }
            exactTable_[slot] = uint32_t(exact_.size());
            exact_.push_back(colour);
            exactCount_.push_back(count);
            return;
        }
        if (exact_[exactTable_[slot]] == colour) {
            exactCount_[exactTable_[slot]] += count;
            return;
        }
    }
}

// Finds or creates the colour's cell and adds to its sums. With 6 bits per channel, (255, 128, 64)
// drops to (63, 32, 16) and gets the key 63 * 4096 + 32 * 64 + 16 = 260112, within the 262144
// entries of cellOf_.
void MedianCutQuantizer::countCell(uint32_t colour, uint64_t count)
{
    constexpr int drop = 8 - kCellBits;
    const uint32_t r = colour >> 16 & 0xFF, g = colour >> 8 & 0xFF, b = colour & 0xFF;
    const uint32_t key = (r >> drop) << (2 * kCellBits) | (g >> drop) << kCellBits | (b >> drop);
    uint32_t& index = cellOf_[key];
    if (index == kNoCell) {
        index = uint32_t(cells_.size());
        cells_.push_back({0, 0, 0, 0});
    }
    Cell& cell = cells_[index];
    cell.count += count;
    cell.r += r * count;
    cell.g += g * count;
    cell.b += b * count;
}

void MedianCutQuantizer::addColour(Rgb colour, uint64_t count)
{
    // A cell created with no pixels would later divide by zero when its mean is taken.
    if (count == 0)
        return;
    const uint32_t c = uint32_t(colour.r) << 16 | uint32_t(colour.g) << 8 | colour.b;
    countExact(c, count);
    countCell(c, count);
    pixels_ += count;
}

void MedianCutQuantizer::addColours(const RgbImage& image, const uint8_t* mask)
{
    if (image.width < 0 || image.height < 0
        || image.pixels.size() != size_t(image.width) * size_t(image.height) * 3)
        throw std::invalid_argument("colour count: picture size does not match its pixel data");
    const size_t count = size_t(image.width) * size_t(image.height);
    const uint8_t* p = image.pixels.data();
    // Runs of one colour are counted once.
    uint32_t run = kEmpty;
    uint64_t length = 0;
    for (size_t i = 0; i < count; ++i, p += 3) {
        // Masked pixels do not end a run, so equal colours on both sides of a masked stretch still
        // go in as one count.
        if (mask && mask[i])
            continue;
        const uint32_t c = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        if (c == run) {
            ++length;
            continue;
        }
        if (length)
            addColour(unpack(run), length);
        run = c;
        length = 1;
    }
    // The last run has no following colour to flush it; length is still 0 if all pixels were
    // masked or the picture is empty.
    if (length)
        addColour(unpack(run), length);
}

std::vector<Rgb> MedianCutQuantizer::palette(int maxColours) const
{
    if (maxColours < 1 || maxColours > 256)
        throw std::invalid_argument("colour count: a palette holds 1..256 entries");
    std::vector<Rgb> out;
    if (!exactOverflow_ && exact_.size() <= size_t(maxColours)) {
        for (uint32_t c : exact_)
            out.push_back(unpack(c));
        if (out.empty())
            out.push_back({0, 0, 0});
        return out;
    }

    // At least one cell exists from here on, since an empty count has already returned black.
    // Fewer cells than maxColours are possible, as close colours share a cell.
    std::vector<Point> points;
    points.reserve(cells_.size());
    for (const Cell& cell : cells_) {
        const double w = double(cell.count);
        points.push_back({{double(cell.r) / w, double(cell.g) / w, double(cell.b) / w}, w});
    }

    std::vector<Box> boxes{makeBox(points, 0, points.size())};
    while (boxes.size() < size_t(maxColours)) {
        size_t pick = boxes.size();
        // Boxes with a single point or no error cannot gain from a split. If none qualifies, pick
        // stays at boxes.size() and the cut ends with fewer entries than allowed.
        for (size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i].end - boxes[i].begin >= 2 && boxes[i].error > 0
                && (pick == boxes.size() || boxes[i].error > boxes[pick].error))
                pick = i;
        if (pick == boxes.size())
            break;
        // A copy is needed: boxes[pick] is overwritten before box.end is read for the second half.
        // The sort in bestSplit moves points only within this range, so the other boxes stay
        // valid.
        const Box box = boxes[pick];
        const size_t split = bestSplit(points, box, widestChannel(points, box));
        boxes[pick] = makeBox(points, box.begin, split);
        boxes.push_back(makeBox(points, split, box.end));
    }

    // Lloyd passes over the cells, starting from the boxes' means.
    std::vector<Sums> centre(boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t k = boxes[i].begin; k < boxes[i].end; ++k)
            centre[i].add(points[k]);
    std::vector<double> mean(3 * boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i)
        for (int k = 0; k < 3; ++k)
            mean[3 * i + size_t(k)] = centre[i].c[k] / centre[i].w;
    auto rounded = [&] {
        std::vector<Rgb> pal(boxes.size());
        for (size_t i = 0; i < pal.size(); ++i)
            pal[i] = {toByte(mean[3 * i]), toByte(mean[3 * i + 1]), toByte(mean[3 * i + 2])};
        return pal;
    };
    for (int pass = 0; pass < kRefinePasses; ++pass) {
        // Built anew in each pass because the lookup caches answers for one fixed palette. Points
        // are matched by rounded colours, but the means below are kept unrounded so that small
        // shifts add up across passes.
        PaletteLookup lookup(rounded(), points.size());
        std::vector<Sums> sums(boxes.size());
        for (const Point& p : points)
            sums[lookup.nearest(toByte(p.c[0]), toByte(p.c[1]), toByte(p.c[2]))].add(p);
        double moved = 0;
        for (size_t i = 0; i < sums.size(); ++i) {
            if (sums[i].w <= 0)
                continue; // an entry nothing is nearest to keeps its place
            for (int k = 0; k < 3; ++k) {
                const double m = sums[i].c[k] / sums[i].w;
                moved = std::max(moved, std::abs(m - mean[3 * i + size_t(k)]));
                mean[3 * i + size_t(k)] = m;
            }
        }
        // Stops early once no channel of any entry moved by half a level.
        if (moved < 0.5)
            break;
    }

    // Different means can round to the same bytes, so repeats are dropped and the palette may end
    // up shorter than the number of boxes.
    for (const Rgb& c : rounded())
        if (std::find(out.begin(), out.end(), c) == out.end())
            out.push_back(c);
    return out;
}

double MedianCutQuantizer::squaredError(const std::vector<Rgb>& palette) const
{
    double error = 0;
    // An empty palette throws in the PaletteLookup constructor in both branches, before any entry
    // is indexed.
    if (!exactOverflow_) {
        // Few colours: measured exactly rather than by cell means.
        PaletteLookup lookup(palette, exact_.size());
        for (size_t i = 0; i < exact_.size(); ++i) {
            const Rgb c = unpack(exact_[i]);
            const Rgb& e = palette[lookup.nearest(c.r, c.g, c.b)];
            const double dr = c.r - e.r, dg = c.g - e.g, db = c.b - e.b;
            error += double(exactCount_[i]) * (dr * dr + dg * dg + db * db);
        }
        return error;
    }
    PaletteLookup lookup(palette, cells_.size());
    for (const Cell& cell : cells_) {
        const double w = double(cell.count);
        const double m[3] = {double(cell.r) / w, double(cell.g) / w, double(cell.b) / w};
        // The entry is looked up by the rounded mean but the distance is taken from the unrounded
        // one. The spread of pixels inside a cell is not included.
        const Rgb& e = palette[lookup.nearest(toByte(m[0]), toByte(m[1]), toByte(m[2]))];
        const double dr = m[0] - e.r, dg = m[1] - e.g, db = m[2] - e.b;
        error += w * (dr * dr + dg * dg + db * db);
    }
    return error;
}

} // namespace tessaly::gif
