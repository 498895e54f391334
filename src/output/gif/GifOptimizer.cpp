// The optimizer's model operations and its option pipeline.
#include "output/gif/GifOptimizer.h"

#include "output/gif/ColorMaps.h"
#include "output/gif/LocalMapChoice.h"
#include "output/gif/FrameRedraw.h"
#include "output/gif/GifCompositor.h"
#include "output/gif/GifModelWriter.h"
#include "output/gif/GifReader.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <stdexcept>
#include <unordered_map>

namespace tessaly::gif {

namespace {

// Frames without a control block count as unspecified, which keepsPicture() treats like "leave".
uint8_t disposalOf(const GifFrame& f)
{
    return f.control ? f.control->disposal : uint8_t(DisposalUnspecified);
}

// Restore-to-background and restore-previous change the canvas after the
// frame; none and leave keep the frame's picture on it.
bool keepsPicture(uint8_t disposal)
{
    // Tested by exclusion, so unspecified and leave both count as keeping the picture.
    return disposal != DisposalBackground && disposal != DisposalPrevious;
}

// Used both in screen coordinates (rectOf) and in a frame's own coordinates (cropFrame); the two
// must not be mixed. A default Rect is empty.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0; // right and bottom exclusive
    // Less-or-equal rather than equality, because intersect() gives inverted edges for rectangles
    // that don't touch: x ranges 0..10 and 20..30 give left 20, right 10.
    bool empty() const { return right <= left || bottom <= top; }
};

// The 16-bit fields are added as int, so a frame at 65535 with width 65535 ends at 131070 instead
// of wrapping. The result is not clipped to the screen.
Rect rectOf(const GifFrame& f)
{
    return {f.left, f.top, f.left + f.width, f.top + f.height};
}

Rect intersect(const Rect& a, const Rect& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// Compares unclipped rectangles, so an inner frame reaching further off screen than the outer one
// is not contained, even when the visible parts are covered.
bool contains(const Rect& outer, const Rect& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right
        && inner.bottom <= outer.bottom;
}

// A colour no entry of `table` has, black when possible.
Rgb unusedColour(const ColorTable& table)
{
    // Counts through 0xRRGGBB values, so after black come the darkest blues: a table holding
    // 000000 and 000001 gets 000002. A table is far smaller than the 2^24 colours, so the search
    // ends.
    for (uint32_t c = 0;; ++c) {
        const Rgb rgb{uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)};
        if (std::find(table.begin(), table.end(), rgb) == table.end())
            return rgb;
    }
}

// Which on-screen pixels are clear (show the background) at each point of
// playback, following the disposals as a viewer applies them.
class ClearMask {
public:
    // Every pixel starts as clear, since nothing has been drawn before the first frame.
    ClearMask(int width, int height) : width_(width), height_(height), clear_(size_t(width) * size_t(height), 1) {}

    // Answers false off screen as well, so a false result means "covered" only for a pixel that
    // onScreen() accepts.
    bool clearAt(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width_ && y < height_ && clear_[size_t(y) * size_t(width_) + size_t(x)];
    }
    bool onScreen(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Takes the mask from the state before frame `f` to the state after its disposal, which is
    // what the next frame is drawn over. Frames must be applied in playback order, each exactly
    // once.
    void apply(const GifFrame& f)
    {
        const Rect r = intersect(rectOf(f), {0, 0, width_, height_});
        const uint8_t disposal = disposalOf(f);
        if (r.empty())
            return;
        // The copy has to be taken before the frame's pixels are marked below, as it is the state
        // that restore-previous returns to.
        if (disposal == DisposalPrevious)
            saved_.assign(clear_.begin(), clear_.end());
        // In an opaque frame every pixel covers the screen, so `t` is then only a filler that is
        // not compared.
        const bool transparent = f.hasTransparency();
        const uint8_t t = transparent ? f.control->transparentIndex : 0;
        for (int y = r.top; y < r.bottom; ++y) {
            const uint8_t* src = &f.indices[size_t(y - f.top) * f.width];
            uint8_t* dst = &clear_[size_t(y) * size_t(width_)];
            for (int x = r.left; x < r.right; ++x)
                if (!transparent || src[x - f.left] != t)
                    dst[x] = 0;
        }
        // Background disposal clears the whole rectangle, including pixels the frame left
        // transparent and that showed earlier frames.
        if (disposal == DisposalBackground) {
            for (int y = r.top; y < r.bottom; ++y)
                std::fill_n(&clear_[size_t(y) * size_t(width_) + size_t(r.left)], r.right - r.left, uint8_t(1));
        } else if (disposal == DisposalPrevious) {
            // A swap is enough to restore: the drawn state left in saved_ is overwritten before it
            // is next used.
            clear_.swap(saved_);
        }
    }

private:
    int width_, height_;
    // One byte per screen pixel, row by row: 1 where the background shows, 0 where a frame has
    // painted.
    std::vector<uint8_t> clear_;
    // Holds meaningful data only within one apply() call of a restore-previous frame; kept as a
    // member to reuse its memory.
    std::vector<uint8_t> saved_;
};

// First x in [from, to) whose index is not t, or `to`; whole runs of t are
// skipped eight at a time.
int firstOther(const uint8_t* row, int from, int to, uint8_t t)
{
    // The multiplication repeats t in all eight bytes, so t = 5 gives 0x0505050505050505. As the
    // bytes are equal, byte order does not matter.
    const uint64_t pattern = 0x0101010101010101ull * t;
    int x = from;
    for (uint64_t word; x + 8 <= to; x += 8) {
        // memcpy because row + x need not be aligned for a 64-bit read.
        std::memcpy(&word, row + x, 8);
        if (word != pattern)
            break;
    }
    // Finds the exact pixel inside the word that differed, and also handles the fewer than eight
    // pixels left at the end of the range.
    while (x < to && row[x] == t)
        ++x;
    return x;
}

// Last x in [from, to) whose index is not t, or from - 1.
int lastOther(const uint8_t* row, int from, int to, uint8_t t)
{
    const uint64_t pattern = 0x0101010101010101ull * t;
    int x = to;
    // Mirror of firstOther(): x is the exclusive end of what is still unchecked, so each word
    // covers x - 8 to x - 1.
    for (uint64_t word; x - 8 >= from; x -= 8) {
        std::memcpy(&word, row + x - 8, 8);
        if (word != pattern)
            break;
    }
    while (x > from && row[x - 1] == t)
        --x;
    // When the whole range is t, x has come down to `from` and the result is from - 1.
    return x - 1;
}

// Cuts the frame's picture to the box (frame coordinates, exclusive ends).
void cropFrame(GifFrame& f, const Rect& box)
{
    // The box must be non-empty and lie inside the frame, as the copies below do no clipping.
    const int w = box.right - box.left, h = box.bottom - box.top;
    // Reads with the frame's old width as the row stride, so width and height may change only
    // after both pixel arrays are cut.
    auto crop = [&](std::vector<uint8_t>& pixels) {
        std::vector<uint8_t> cropped(size_t(w) * size_t(h));
        for (int y = 0; y < h; ++y)
            std::copy_n(&pixels[size_t(box.top + y) * f.width + size_t(box.left)], w, &cropped[size_t(y) * size_t(w)]);
        pixels = std::move(cropped);
    };
    if (f.hasAlternates())
        crop(f.alternates);
    else
        f.alternates.clear();
    crop(f.indices);
    // The box is relative to the frame, so its corner is added to the position: a frame at left 10
    // cut to a box starting at 3 moves to 13 and its pixels stay in place on screen.
    f.left = uint16_t(f.left + box.left);
    f.top = uint16_t(f.top + box.top);
    f.width = uint16_t(w);
    f.height = uint16_t(h);
}

// The entry closest to `colour` by squared distance, skipping `skip`.
uint8_t nearestEntry(const ColorTable& table, Rgb colour, int skip)
{
    // The largest possible distance is 3 * 255 * 255 = 195075, well within an int. Ties go to the
    // lowest index, and a table with no usable entry gives 0.
    int best = INT_MAX;
    uint8_t bestIndex = 0;
    for (size_t i = 0; i < table.size(); ++i) {
        if (int(i) == skip)
            continue;
        const int dr = table[i].r - colour.r, dg = table[i].g - colour.g, db = table[i].b - colour.b;
        const int d = dr * dr + dg * dg + db * db;
        if (d < best) {
            best = d;
            bestIndex = uint8_t(i);
        }
    }
    return bestIndex;
}

} // namespace

namespace optimizer_steps {

// Works in two passes over the frames: the first feeds the colours of all of them to one reducer,
// the second maps each frame onto the palette chosen from them. Every frame with pixels then uses
// the new global map and loses its local one.
void reduceFrameColours(GifModel& model, const ReductionSettings& settings)
{
    if (settings.method == ColourReduction::None)
        return;
    bool anyTransparent = false;
    // Frames without pixels are left out here because both passes skip them.
    for (const GifFrame& f : model.frames)
        anyTransparent |= f.hasTransparency() && !f.indices.empty();
    ColourReducer reducer(settings, anyTransparent);

    // Count every frame's visible colours through its own map.
    for (const GifFrame& f : model.frames) {
        if (f.indices.empty())
            continue;
        uint64_t uses[256] = {};
        for (uint8_t index : f.indices)
            ++uses[index];
        // Transparent pixels show no colour, so their count must not pull the palette towards
        // whatever colour sits at that entry.
        if (f.hasTransparency())
            uses[f.control->transparentIndex] = 0;
        const ColorTable& table = model.colorTableFor(f);
        for (size_t i = 0; i < table.size(); ++i)
            reducer.addColour(table[i], uses[i]);
    }
    reducer.choosePalette();

    const ColorTable oldGlobal = model.globalColorTable;
    RgbImage picture;
    std::vector<uint8_t> mask;
    for (GifFrame& f : model.frames) {
        if (f.indices.empty())
            continue;
        // Frames without a local table are still indexed by the global map as it was before the
        // reduction.
        const ColorTable& table = f.localColorTable.empty() ? oldGlobal : f.localColorTable;
        picture.width = f.width;
        picture.height = f.height;
        picture.pixels.resize(f.indices.size() * 3);
        for (size_t i = 0; i < f.indices.size(); ++i) {
            const Rgb c = table[f.indices[i]];
            picture.pixels[3 * i] = c.r;
            picture.pixels[3 * i + 1] = c.g;
            picture.pixels[3 * i + 2] = c.b;
        }
        const uint8_t* maskData = nullptr;
        if (f.hasTransparency()) {
            const uint8_t t = f.control->transparentIndex;
            mask.resize(f.indices.size());
            // The mask is filled from the old indexes, before the frame's transparent index is
            // replaced just below and map() rewrites f.indices.
            for (size_t i = 0; i < f.indices.size(); ++i)
                mask[i] = f.indices[i] == t;
            maskData = mask.data();
            f.control->transparentIndex = uint8_t(reducer.transparentIndex());
        }
        reducer.map(picture, maskData, f.indices);
        // Alternatives are indexes into the old table and would mean other colours in the new one.
        f.alternates.clear();
        f.localColorTable.clear();
    }
    // The background takes the nearest colour of the new map.
    Rgb background{0, 0, 0};
    // A background index beyond the old map leaves the search colour at black.
    if (model.backgroundIndex < oldGlobal.size())
        background = oldGlobal[model.backgroundIndex];
    model.globalColorTable = reducer.palette();
    // The transparent entry is skipped, so that the background lands on an entry meant to be seen.
    model.backgroundIndex = nearestEntry(model.globalColorTable, background, reducer.transparentIndex());
}

// The first loop must finish before the second: a frame that claims transparency without using it
// counts as opaque once its flag is off, and can then cover the frame before it.
void cleanUpTransparencyAndDisposal(GifModel& model)
{
    for (GifFrame& f : model.frames) {
        if (!f.hasTransparency())
            continue;
        const uint8_t t = f.control->transparentIndex;
        if (std::find(f.indices.begin(), f.indices.end(), t) == f.indices.end()) {
            f.control->transparent = false;
            f.alternates.clear();
        }
    }
    // Clearing a frame's area is invisible when the next frame paints over
    // all of it with opaque pixels. The next frame must not restore the
    // previous picture itself, since that picture is the one after this
    // frame's disposal.
    for (size_t i = 0; i + 1 < model.frames.size(); ++i) {
        GifFrame& f = model.frames[i];
        const GifFrame& next = model.frames[i + 1];
        // Only restore-to-background and restore-previous are worth replacing; the other two
        // already leave the picture alone.
        if (!f.control || keepsPicture(f.control->disposal))
            continue;
        if (next.hasTransparency() || next.indices.empty() || disposalOf(next) == DisposalPrevious)
            continue;
        // For example, a 20x20 frame at (10, 10) spans 10..30 each way; a next frame spanning
        // 0..40 hides whatever the disposal would have done there.
        if (contains(rectOf(next), rectOf(f)))
            f.control->disposal = DisposalUnspecified;
    }
}

namespace {

// A table colour as the compositor stores a shown pixel.
uint32_t screenPixel(Rgb c)
{
    // Built byte by byte and copied, so the value matches the canvas memory on any byte order. The
    // alpha of 255 means a shown pixel, even a black one, is never 0, the value of a clear pixel.
    const uint8_t b[4] = {c.r, c.g, c.b, 255};
    uint32_t p;
    std::memcpy(&p, b, 4);
    return p;
}

// Frame `i` over `under` (the screen before it): pixels that repeat the
// screen become transparent, keeping their colour as the alternative, and
// transparent pixels get the screen's colour as their alternative where
// the frame's table holds it.
void mergeFrame(GifModel& model, size_t i, const std::vector<uint32_t>& under)
{
    GifFrame& f = model.frames[i];
    const ColorTable& table = model.colorTableFor(f);
    if (f.indices.empty() || table.empty())
        return;
    const int width = model.screenWidth;
    // Only the part on screen is looked at, as `under` has no pixels beyond it. Pixels outside
    // keep their index.
    const int right = std::min<int>(f.left + f.width, model.screenWidth);
    const int bottom = std::min<int>(f.top + f.height, model.screenHeight);
    if (right <= f.left || bottom <= f.top)
        return;
    // Entries beyond the table get a value no screen pixel has.
    uint32_t colour[256];
    // The table is expanded once to canvas values, so each pixel comparison below is a single
    // integer compare.
    std::fill(std::begin(colour), std::end(colour), 1u);
    for (size_t k = 0; k < table.size() && k < 256; ++k)
        colour[k] = screenPixel(table[k]);
    // -1 equals no pixel index, so one comparison serves opaque and transparent frames alike.
    const int t = f.hasTransparency() ? f.control->transparentIndex : -1;

    // A trial run that stops at the first repeated pixel. Without it a frame with nothing to merge
    // could still add a transparent entry to its map.
    bool repeats = false;
    for (int y = f.top; y < bottom && !repeats; ++y) {
        const uint8_t* row = &f.indices[size_t(y - f.top) * f.width];
        const uint32_t* screen = &under[size_t(y) * size_t(width)];
        for (int x = f.left; x < right && !repeats; ++x)
            repeats = int(row[x - f.left]) != t && colour[row[x - f.left]] == screen[x];
    }
    // From here newT is the index that merged pixels get: the frame's own if it has one, else a
    // shared one, else a new entry, else -1.
    int newT = t;
    if (repeats && t < 0) {
        // Another frame's transparent index in the shared global map can
        // serve, provided this frame shows no pixel with it.
        auto& frames = model.frames;
        if (f.localColorTable.empty()) {
            bool used[256] = {};
            for (uint8_t index : f.indices)
                used[index] = true;
            for (size_t k = 0; k < frames.size() && newT < 0; ++k) {
                const GifFrame& other = frames[k];
                if (k != i && other.localColorTable.empty() && other.hasTransparency()
                    && !used[other.control->transparentIndex])
                    newT = other.control->transparentIndex;
            }
        }
        if (newT < 0) {
            ColorTable& map = f.localColorTable.empty() ? model.globalColorTable : f.localColorTable;
            // Index 255 is the last one a pixel can hold, so a full map of 256 takes no further
            // entry. A new entry gets a colour not yet in the map, so that it duplicates no
            // visible one.
            if (map.size() < 256) {
                newT = int(map.size());
                map.push_back(unusedColour(map));
            }
        }
    }
    if (newT < 0)
        return; // opaque, and no room for a transparent entry

    std::unordered_map<uint32_t, uint8_t> entryOf;
    // Runs downwards so that the lowest of several equal entries is stored last and wins. With the
    // same colour at 3 and 7, the alternative is 3. The transparent index is left out, as an
    // alternative must show its colour.
    for (size_t k = std::min<size_t>(table.size(), 256); k-- > 0;)
        if (int(k) != newT)
            entryOf[colour[k]] = uint8_t(k);
    // Starting as a copy, an alternative equal to its index means the pixel has only one way to be
    // written.
    if (!f.hasAlternates())
        f.alternates = f.indices;
    bool choice = false;
    // 0 is a usable start for the cache, since clear pixels are skipped before it is consulted;
    // the first real colour thus always causes a lookup.
    uint32_t last = 0;
    int lastEntry = -1;
    for (int y = f.top; y < bottom; ++y) {
        uint8_t* row = &f.indices[size_t(y - f.top) * f.width];
        uint8_t* alt = &f.alternates[size_t(y - f.top) * f.width];
        const uint32_t* screen = &under[size_t(y) * size_t(width)];
        for (int x = f.left; x < right; ++x) {
            uint8_t& index = row[x - f.left];
            uint8_t& other = alt[x - f.left];
            const uint32_t u = screen[x];
            if (int(index) != newT) {
                // The pixel would paint what is already there: it becomes transparent and its old
                // index moves to the alternatives, leaving the encoder to pick whichever is
                // shorter.
                if (colour[index] == u) {
                    other = index;
                    index = uint8_t(newT);
                    choice = true;
                }
                continue;
            }
            // Over a clear pixel no colour would look the same, and a pixel that already has an
            // alternative keeps it.
            if (u == 0 || other != index)
                continue;
            // Neighbouring pixels often share a colour, so the last lookup, found or not, is
            // reused along a run.
            if (u != last) {
                last = u;
                const auto it = entryOf.find(u);
                lastEntry = it == entryOf.end() ? -1 : it->second;
            }
            if (lastEntry >= 0) {
                other = uint8_t(lastEntry);
                choice = true;
            }
        }
    }
    // Identical arrays carry no choice, so the second one is dropped.
    if (!choice && f.alternates == f.indices)
        f.alternates.clear();
    // Without repeats the frame kept its own transparent index, so its control block needs no
    // change.
    if (repeats) {
        if (!f.control)
            f.control = GifGraphicControl{};
        f.control->transparent = true;
        f.control->transparentIndex = uint8_t(newT);
    }
}

} // namespace

// Plays the animation once, keeping in `under` the screen each frame is drawn on, with the
// previous frame's disposal already applied, and passes it to mergeFrame().
void mergeIdenticalPixels(GifModel& model)
{
    const size_t area = size_t(model.screenWidth) * size_t(model.screenHeight);
    if (model.frames.size() < 2 || area == 0)
        return;
    // The screens come from the frames as they stand; a merged frame shows
    // the same picture, so the screens under later frames stay valid.
    GifCompositor compositor(model);
    // Starts at 0, the clear screen. The first frame is never merged, as there is no earlier
    // picture to repeat.
    std::vector<uint32_t> under(area, 0), shown(area);
    for (size_t i = 0; i < model.frames.size(); ++i) {
        // The frame must be rendered before mergeFrame() changes its indexes.
        compositor.renderNext();
        std::memcpy(shown.data(), compositor.canvas().pixels.data(), area * 4);
        if (i > 0)
            mergeFrame(model, i, under);
        // The screen under the next frame.
        const GifFrame& f = model.frames[i];
        const uint8_t disposal = disposalOf(f);
        // The next frame is drawn on the same screen as this one, so `under` stays as it is.
        if (disposal == DisposalPrevious)
            continue;
        // The screen with this frame becomes the base for the next; the old one left in `shown` is
        // overwritten on the next round.
        under.swap(shown);
        if (disposal == DisposalBackground) {
            const Rect r = intersect(rectOf(f), {0, 0, model.screenWidth, model.screenHeight});
            for (int y = r.top; y < r.bottom; ++y)
                std::fill_n(&under[size_t(y) * model.screenWidth + size_t(r.left)], r.right - r.left, 0u);
        }
    }
}

// Works in two passes. The first only measures, in playback order, because the clear mask depends
// on what earlier frames drew; the second cuts or removes frames using the boxes found.
void cropTransparentBorders(GifModel& model)
{
    auto& frames = model.frames;
    const size_t n = frames.size();
    bool needClearMask = false;
    // The mask costs a screen-sized array and a replay of every frame, so it is built only when a
    // transparent frame also clears its area.
    for (const GifFrame& f : frames)
        needClearMask |= f.hasTransparency() && disposalOf(f) == DisposalBackground && !f.indices.empty();

    // The box each transparent frame must keep: its visible pixels, and with
    // restore-to-background also the on-screen pixels it would clear that
    // are not clear already.
    std::vector<std::optional<Rect>> keep(n);
    // Before frame i is measured this holds the screen it is drawn on, as each frame is applied
    // only after its own box is known.
    std::optional<ClearMask> clear;
    if (needClearMask)
        clear.emplace(model.screenWidth, model.screenHeight);
    for (size_t i = 0; i < n; ++i) {
        const GifFrame& f = frames[i];
        if (!f.indices.empty() && f.hasTransparency()) {
            const uint8_t t = f.control->transparentIndex;
            const bool clears = disposalOf(f) == DisposalBackground;
            // Starts inverted, so a frame in which no pixel counts ends with an empty box. For a
            // 10x5 frame that is left 10, top 5, right 0, bottom 0.
            Rect box{f.width, f.height, 0, 0};
            for (int y = 0; y < f.height; ++y) {
                const uint8_t* row = &f.indices[size_t(y) * f.width];
                int first, last;
                if (!clears) {
                    first = firstOther(row, 0, f.width, t);
                    if (first == f.width)
                        continue;
                    // Starting at `first`, which is known to differ from t, guarantees a result no
                    // smaller than `first`.
                    last = lastOther(row, first, f.width, t);
                } else {
                    first = f.width;
                    last = -1;
                    for (int x = 0; x < f.width; ++x) {
                        const int sx = f.left + x, sy = f.top + y;
                        // A transparent pixel still matters here if disposal would wipe something
                        // visible under it; cutting it off would leave that on screen. The
                        // onScreen() test is needed because clearAt() is also false outside the
                        // screen.
                        if (row[x] != t || (clear->onScreen(sx, sy) && !clear->clearAt(sx, sy))) {
                            first = std::min(first, x);
                            last = x;
                        }
                    }
                    if (last < 0)
                        continue;
                }
                box.left = std::min(box.left, first);
                box.right = std::max(box.right, last + 1);
                box.top = std::min(box.top, y);
                // Rows are visited downwards, so the last row that counts sets the bottom.
                box.bottom = y + 1;
            }
            keep[i] = box;
        }
        if (clear)
            clear->apply(f);
    }

    // Goes backwards so that erasing a frame does not shift those still to be visited, which keeps
    // keep[i] matched to frames[i]. Delays of several empty frames in a row add up the same way,
    // each passing its total to the one before.
    for (size_t i = n; i-- > 0;) {
        if (!keep[i])
            continue;
        GifFrame& f = frames[i];
        const Rect box = *keep[i];
        if (!box.empty()) {
            if (box.left != 0 || box.top != 0 || box.right != f.width || box.bottom != f.height)
                cropFrame(f, box);
            continue;
        }
        // Nothing to draw and nothing to clear. The frame can go when the
        // picture shown during its delay is the previous frame's, which then
        // takes over the delay.
        const bool last = i + 1 == frames.size();
        // The last frame stays if it has extensions: there is no next frame to carry them, whereas
        // its comments can move to the trailing ones.
        bool removable = i > 0 && keepsPicture(disposalOf(frames[i - 1])) && !(last && !f.extensions.empty());
        const uint32_t delay = f.control ? f.control->delay : 0;
        // The delay field has 16 bits: 65000 + 600 = 65600 exceeds 65535, so such a frame is kept
        // rather than its time cut short.
        if (removable && frames[i - 1].control)
            removable = frames[i - 1].control->delay + delay <= 0xFFFF;
        if (!removable) {
            // An empty box means every pixel is transparent, so the one left in the corner draws
            // nothing.
            cropFrame(f, {0, 0, 1, 1}); // keeps its delay and its place
            continue;
        }
        GifFrame& prev = frames[i - 1];
        if (!prev.control)
            prev.control = GifGraphicControl{};
        prev.control->delay = uint16_t(prev.control->delay + delay);
        // Comments and extensions stay in stream order: before the next image.
        if (!last) {
            GifFrame& next = frames[i + 1];
            // Put in front, since the removed frame came first in the stream.
            next.comments.insert(next.comments.begin(), f.comments.begin(), f.comments.end());
            next.extensions.insert(next.extensions.begin(), f.extensions.begin(), f.extensions.end());
        } else {
            model.trailingComments.insert(model.trailingComments.begin(), f.comments.begin(), f.comments.end());
        }
        frames.erase(frames.begin() + std::ptrdiff_t(i));
    }
}

// Removes what does not affect the picture or its timing. Comments and extensions go from every
// frame, so optimize() runs this last, after the steps that still move them or read the control
// blocks.
void removePassiveElements(GifModel& model)
{
    auto& frames = model.frames;
    // Taken before any frame is erased. With a single frame no other follows, so its delay and
    // disposal do not matter.
    const bool single = frames.size() == 1;
    for (size_t i = frames.size(); i-- > 0;) {
        GifFrame& f = frames[i];
        f.comments.clear();
        f.extensions.clear();
        if (f.control) {
            const GifGraphicControl& c = *f.control;
            // A control block that marks transparency or waits for user input stays, even on a
            // single frame.
            if ((c.delay == 0 || single) && !c.transparent && !c.userInput && (keepsPicture(c.disposal) || single))
                f.control.reset();
        }
        if (f.indices.empty() && !f.control)
            frames.erase(frames.begin() + std::ptrdiff_t(i));
    }
    model.trailingComments.clear();
    // Checked after the erasing above, so an animation reduced to one frame loses its loop as
    // well.
    if (frames.size() == 1)
        model.loop.reset();
}

} // namespace optimizer_steps

void GifOptimizer::clear()
{
    model_ = GifModel{};
    // These settings are the ones add() uses for new pictures; optimize() takes its own as
    // arguments.
    reduction_ = ReductionSettings{ColourReduction::None, 8, DitherMode::Nearest};
    lossy_ = 0;
    reserved_.clear();
}

void GifOptimizer::set_model(GifModel model)
{
    model_ = std::move(model);
    // reserved_ runs parallel to the frames. A model from outside has no colours reserved by
    // add(), so every slot is empty.
    reserved_.assign(model_.frames.size(), std::nullopt);
}

GifError GifOptimizer::load_from_buffer(std::span<const uint8_t> bytes)
{
    GifReader reader;
    GifReadResult result = reader.loadFromBuffer(bytes);
    // The model is taken over before the error is returned, so a failed load replaces the previous
    // model too.
    set_model(std::move(result.model));
    return result.error;
}

GifError GifOptimizer::load_from_stream(std::istream& in)
{
    GifReader reader;
    GifReadResult result = reader.loadFromStream(in);
    set_model(std::move(result.model));
    return result.error;
}

GifError GifOptimizer::load_from_file(const std::string& path)
{
    GifReader reader;
    GifReadResult result = reader.loadFromFile(path);
    set_model(std::move(result.model));
    return result.error;
}

// The common guard of the methods that take a frame number; it throws before anything is changed.
void GifOptimizer::checkFrame(size_t frame) const
{
    if (frame >= model_.frames.size())
        throw std::out_of_range("GifOptimizer: no frame " + std::to_string(frame));
}

// Reduces the picture to a palette and appends it as a frame. The first palette becomes the global
// map, later ones become local maps. Returns the new frame's number for the attach_ methods.
size_t GifOptimizer::add(const RgbImage& bitmap, std::optional<Rgb> transparent)
{
    // Checked before the sizes are narrowed to 16 bits below, where 65536 would turn into 0.
    if (bitmap.width <= 0 || bitmap.height <= 0 || bitmap.width > 0xFFFF || bitmap.height > 0xFFFF)
        throw std::invalid_argument("GifOptimizer::add: picture size must be 1..65535 each way");
    ReducedImage reduced = reduceColours(bitmap, reduction_, transparent);
    GifFrame f;
    f.width = uint16_t(bitmap.width);
    f.height = uint16_t(bitmap.height);
    f.indices = std::move(reduced.image.indices);
    if (model_.globalColorTable.empty())
        model_.globalColorTable = std::move(reduced.image.palette);
    else
        f.localColorTable = std::move(reduced.image.palette);
    std::optional<Reserved> reserved;
    if (transparent) {
        f.control = GifGraphicControl{};
        f.control->transparent = true;
        f.control->transparentIndex = uint8_t(reduced.transparentIndex);
        // Remembers which entry stands for the transparent colour, so that
        // attach_graphic_control() can be given the same colour later and find it without
        // searching the palette.
        reserved = Reserved{*transparent, uint8_t(reduced.transparentIndex)};
    }
    model_.screenWidth = std::max(model_.screenWidth, f.width);
    model_.screenHeight = std::max(model_.screenHeight, f.height);
    model_.frames.push_back(std::move(f));
    // Fills up or trims the list to the frames that existed before, so that the new slot lands at
    // the new frame's number.
    reserved_.resize(model_.frames.size() - 1);
    reserved_.push_back(reserved);
    return model_.frames.size() - 1;
}

void GifOptimizer::attach_loop(size_t frame, uint16_t loopCount)
{
    checkFrame(frame);
    if (frame != 0)
        throw std::invalid_argument("GifOptimizer::attach_loop: the looping extension belongs to the first frame");
    model_.loop = GifLoop{loopCount, std::nullopt};
}

// Replaces the whole control block. Transparency set by add() is therefore lost unless the colour
// is passed again here.
void GifOptimizer::attach_graphic_control(size_t frame, uint16_t delay, std::optional<Rgb> transparent, uint8_t disposal)
{
    checkFrame(frame);
    if (disposal > DisposalPrevious)
        throw std::invalid_argument("GifOptimizer::attach_graphic_control: disposal must be 0..3");
    GifFrame& f = model_.frames[frame];
    GifGraphicControl c;
    c.delay = delay;
    c.disposal = disposal;
    if (transparent) {
        reserved_.resize(model_.frames.size());
        // The entry reserved by add() goes first, before a search of the table for an equal
        // colour.
        const auto& reserved = reserved_[frame];
        if (reserved && reserved->colour == *transparent) {
            c.transparent = true;
            c.transparentIndex = reserved->index;
        } else {
            const ColorTable& table = model_.colorTableFor(f);
            const auto it = std::find(table.begin(), table.end(), *transparent);
            // A colour the table does not hold leaves the frame opaque, without an error.
            if (it != table.end()) {
                c.transparent = true;
                c.transparentIndex = uint8_t(it - table.begin());
            }
        }
    }
    f.control = c;
}

void GifOptimizer::attach_comment(size_t frame, std::vector<std::string> lines)
{
    checkFrame(frame);
    model_.frames[frame].comments.push_back(GifComment{std::move(lines)});
}

void GifOptimizer::set_interlaced(size_t frame, bool interlaced)
{
    checkFrame(frame);
    // Only the flag changes: the indexes stay in top-to-bottom order and the writer rearranges the
    // rows.
    model_.frames[frame].interlaced = interlaced;
}

// `map` is a frame number for that frame's local map, or kGlobalColorMap.
void GifOptimizer::optimize_color_map(int map)
{
    packColorMap(model_, map);
}

// Runs the chosen steps in a fixed order, each working on the result of the one before. Invalid
// models and reduction bits are turned down before the model is touched.
GifError GifOptimizer::optimize(unsigned options, ColourReduction colourReduction, DitherMode ditherMode, int reductionBits)
{
    if (GifError e = validateForOptimizing(model_))
        return e;
    const ReductionSettings settings{colourReduction, reductionBits, ditherMode};
    if ((options & OptimizeReduceColors) && colourReduction == ColourReduction::Quantize
        && (reductionBits < 1 || reductionBits > 8))
        return {GifErrorCode::BadParameter, "reduction bits must be 1..8"};

    redrawLostFrames_ = false;
    if (options & OptimizeRedraw) {
        // A frame needing more than 256 colours keeps the frames as they are,
        // unless they were released on the way.
        if (!redrawFromPictures(model_, releaseWhileRedrawing_) && releaseWhileRedrawing_) {
            redrawLostFrames_ = true;
            return {GifErrorCode::BadParameter, "the redrawn frames need the model again"};
        }
    }
    if (options & OptimizeReduceColors)
        optimizer_steps::reduceFrameColours(model_, settings);
    // Comes after the colour reduction, which replaces the maps, so the packing is done on the
    // final ones.
    if (options & OptimizeColorMap) {
        if (!model_.globalColorTable.empty() && !model_.frames.empty())
            packColorMap(model_, kGlobalColorMap);
        for (size_t i = 0; i < model_.frames.size(); ++i)
            if (!model_.frames[i].localColorTable.empty())
                packColorMap(model_, int(i));
    }
    // Before the merge, so that merging and cropping see the simplified disposals and no unused
    // transparency flags.
    if (options & OptimizeCleanUp)
        optimizer_steps::cleanUpTransparencyAndDisposal(model_);
    if (options & OptimizeMerge)
        optimizer_steps::mergeIdenticalPixels(model_);
    // After the merge, as pixels made transparent there widen the borders that can be cut.
    if (options & OptimizeCrop)
        optimizer_steps::cropTransparentBorders(model_);
    if (options & OptimizeCleanUp)
        optimizer_steps::removePassiveElements(model_);
    // The steps may have renumbered map entries or removed frames, so the reserved indexes no
    // longer apply.
    reserved_.assign(model_.frames.size(), std::nullopt);
    return {};
}

GifError GifOptimizer::optimize_for_plain_save()
{
    // With ColourReduction::None the dither mode and the 8 bits have no effect.
    return optimize(kPlainSaveOptions, ColourReduction::None, DitherMode::Nearest, 8);
}

GifError GifOptimizer::optimize_global_color_map()
{
    if (GifError e = validateForOptimizing(model_))
        return e;
    buildGlobalColorMap(model_);
    restoreShorterLocalMaps(model_);
    // Frame indexes may refer to different maps now, so entries remembered by add() are dropped.
    reserved_.assign(model_.frames.size(), std::nullopt);
    return {};
}

GifError GifOptimizer::save_to_buffer(std::vector<uint8_t>& out)
{
    // Sets the lowest version that fits, overriding the one read: an 89a file left without
    // extensions is saved as GIF87a. The writer by itself would have kept 89a.
    model_.version = modelNeeds89a(model_) ? GifVersion::Gif89a : GifVersion::Gif87a;
    GifModelWriter writer;
    writer.setLossy(lossy_);
    writer.setThorough(thorough_);
    return writer.write(model_, out);
}

} // namespace tessaly::gif
