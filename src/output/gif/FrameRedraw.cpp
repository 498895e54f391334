// Frames rebuilt from the pictures they show.
#include "output/gif/FrameRedraw.h"

#include "output/gif/GifCompositor.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
#include <vector>

namespace tessaly::gif {

namespace {

// A screen pixel as the compositor stores it (r, g, b, a in memory order);
// 0 is a clear pixel, every shown pixel has alpha 255.
using Pixel = uint32_t;

Rgb colourOf(Pixel p)
{
    uint8_t b[4];
    std::memcpy(b, &p, 4);
    return {b[0], b[1], b[2]};
}

// A table colour as the compositor shows it.
Pixel screenPixel(Rgb c)
{
    const uint8_t b[4] = {c.r, c.g, c.b, 255};
    Pixel p;
    std::memcpy(&p, b, 4);
    return p;
}

// Shown pixels (never 0) to table entries, for the at most 257 colours a
// frame collects before it gives up: open addressing in 1024 slots keeps
// probes short, and clearing touches only the slots that were filled.
class PixelIndex {
public:
    PixelIndex() { std::fill(std::begin(keys_), std::end(keys_), Pixel(0)); }

    void clear()
    {
        for (uint16_t s : used_)
            keys_[s] = 0;
        used_.clear();
    }
    // False when `p` was there already (its value stays).
    bool insert(Pixel p, uint8_t value)
    {
        bool added;
        emplace(p, value, added);
        return added;
    }
    // The value of `p`, which gets `value` when it was not there.
    uint8_t& emplace(Pixel p, uint8_t value, bool& added)
    {
        const uint32_t s = slotOf(p);
        added = keys_[s] != p;
        if (added) {
            keys_[s] = p;
            values_[s] = value;
            used_.push_back(uint16_t(s));
        }
        return values_[s];
    }
    const uint8_t* find(Pixel p) const
    {
        const uint32_t s = slotOf(p);
        return keys_[s] == p ? &values_[s] : nullptr;
    }
    void set(Pixel p, uint8_t value) { values_[slotOf(p)] = value; }

private:
    static constexpr uint32_t kBits = 10, kMask = (1u << kBits) - 1;
    // The slot holding `p`, or the empty one where it would go.
    uint32_t slotOf(Pixel p) const
    {
        uint32_t s = (p * 2654435761u) >> (32 - kBits);
        while (keys_[s] != p && keys_[s] != 0)
            s = (s + 1) & kMask;
        return s;
    }

    Pixel keys_[1u << kBits];
    uint8_t values_[1u << kBits];
    std::vector<uint16_t> used_;
};

struct Box {
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1; // inclusive ends
    bool empty() const { return right < left; }
    void add(int x, int y)
    {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
    void add(const Box& b)
    {
        if (b.empty())
            return;
        add(b.left, b.top);
        add(b.right, b.bottom);
    }
};

// The first and last pixel of a row where `a` and `b` differ; false when
// the row is the same in both.
bool rowDifference(const Pixel* a, const Pixel* b, int width, int& first, int& last)
{
    first = 0;
    while (first < width && a[first] == b[first])
        ++first;
    if (first == width)
        return false;
    last = width - 1;
    while (a[last] == b[last])
        --last;
    return true;
}

class Redraw {
public:
    // `releasing`, the same model or null: frames whose indexes go once drawn.
    explicit Redraw(const GifModel& model, GifModel* releasing = nullptr)
        : model_(model), releasing_(releasing), width_(model.screenWidth), height_(model.screenHeight)
    {
    }

    bool run(std::vector<GifFrame>& out)
    {
        const size_t n = model_.frames.size();
        const size_t area = size_t(width_) * size_t(height_);
        std::vector<Pixel> shown(area), under(area, 0), next(area);
        GifCompositor compositor(model_);
        Box changed;
        out.resize(n);
        for (size_t i = 0; i < n; ++i) {
            compositor.renderNext();
            // The compositor keeps what a disposal needs (the frame's box, the
            // screen before it); encoding takes the frame's table and
            // extensions, never its indexes.
            if (releasing_) {
                std::vector<uint8_t>().swap(releasing_->frames[i].indices);
                std::vector<uint8_t>().swap(releasing_->frames[i].alternates);
            }
            std::memcpy(next.data(), compositor.canvas().pixels.data(), area * 4);
            bool changedKnown = false;
            if (i > 0) {
                // Pixels the next picture shows clear that are shown now can
                // only be cleared by this frame's disposal. The same pass
                // finds what the next picture changes on the current one,
                // which is the screen under it unless a disposal intervenes.
                Box mustClear, differs;
                for (int y = 0; y < height_; ++y) {
                    const Pixel* a = &next[size_t(y) * width_];
                    const Pixel* s = &shown[size_t(y) * width_];
                    int first, last;
                    if (!rowDifference(a, s, width_, first, last))
                        continue;
                    differs.add(first, y);
                    differs.add(last, y);
                    int clearFirst = first;
                    while (clearFirst <= last && !(a[clearFirst] == 0 && s[clearFirst] != 0))
                        ++clearFirst;
                    if (clearFirst > last)
                        continue;
                    int clearLast = last;
                    while (!(a[clearLast] == 0 && s[clearLast] != 0))
                        --clearLast;
                    mustClear.add(clearFirst, y);
                    mustClear.add(clearLast, y);
                }
                uint8_t disposal = disposalOf(model_.frames[i - 1]);
                if (!mustClear.empty() && !disposalClears(disposal, mustClear, under))
                    disposal = DisposalBackground;
                Box rect = changed;
                if (disposal == DisposalBackground)
                    rect.add(mustClear);
                if (!encode(i - 1, under, shown, rect, disposal, out[i - 1]))
                    return false;
                // The screen under frame i.
                if (disposal == DisposalPrevious) {
                    // `under` already holds the screen before frame i - 1.
                } else {
                    under.swap(shown); // no copy: `shown` is replaced by the next picture below
                    if (disposal == DisposalBackground) {
                        clearBox(under, rectOf(out[i - 1]));
                    } else {
                        changed = differs;
                        changedKnown = true;
                    }
                }
            }
            shown.swap(next);
            if (changedKnown)
                continue;
            changed = Box{};
            for (int y = 0; y < height_; ++y) {
                int first, last;
                if (rowDifference(&shown[size_t(y) * width_], &under[size_t(y) * width_], width_, first, last)) {
                    changed.add(first, y);
                    changed.add(last, y);
                }
            }
        }
        return encode(n - 1, under, shown, changed, disposalOf(model_.frames[n - 1]), out[n - 1]);
    }

private:
    static uint8_t disposalOf(const GifFrame& f)
    {
        const uint8_t d = f.control ? f.control->disposal : uint8_t(DisposalUnspecified);
        return d <= DisposalPrevious ? d : uint8_t(DisposalUnspecified);
    }

    static Box rectOf(const GifFrame& f)
    {
        Box b;
        b.add(f.left, f.top);
        b.add(f.left + f.width - 1, f.top + f.height - 1);
        return b;
    }

    // Whether `disposal` leaves every pixel of `box` that must be clear
    // clear: restore-previous does when the screen before the frame had them
    // clear; restore-to-background always can (its box grows).
    bool disposalClears(uint8_t disposal, const Box& box, const std::vector<Pixel>& underFrame) const
    {
        if (disposal == DisposalBackground)
            return true;
        if (disposal != DisposalPrevious)
            return false;
        for (int y = box.top; y <= box.bottom; ++y)
            for (int x = box.left; x <= box.right; ++x)
                if (underFrame[size_t(y) * width_ + size_t(x)] != 0)
                    return false;
        return true;
    }

    void clearBox(std::vector<Pixel>& screen, const Box& b) const
    {
        for (int y = b.top; y <= b.bottom; ++y)
            std::fill_n(&screen[size_t(y) * width_ + size_t(b.left)], b.right - b.left + 1, Pixel(0));
    }

    // Frame `i` drawing `shown` over `under` inside `rect`.
    bool encode(size_t i, const std::vector<Pixel>& under, const std::vector<Pixel>& shown, Box rect,
                uint8_t disposal, GifFrame& out)
    {
        const GifFrame& in = model_.frames[i];
        if (rect.empty())
            rect.add(0, 0); // a frame draws at least one pixel; it stays transparent
        const int w = rect.right - rect.left + 1, h = rect.bottom - rect.top + 1;

        // The colours drawn, and whether any pixel stays as it was. Past 256
        // colours no table can hold them all, so the frame cannot be drawn.
        // Each drawn pixel first gets the number of its colour in `drawn`,
        // which becomes its entry once the table is chosen; kKept marks the
        // pixels that stay.
        constexpr uint16_t kKept = 256;
        bool keeps = false;
        PixelIndex& indexOf = indexOf_;
        indexOf.clear();
        std::vector<Pixel>& drawn = drawn_;
        drawn.clear();
        std::vector<uint16_t>& ids = ids_;
        ids.resize(size_t(w) * size_t(h));
        uint16_t* id = ids.data();
        Pixel lastSeen = 0; // runs of one colour need one look-up
        uint16_t lastId = 0;
        for (int y = rect.top; y <= rect.bottom; ++y) {
            const Pixel* s = &shown[size_t(y) * width_];
            const Pixel* u = &under[size_t(y) * width_];
            for (int x = rect.left; x <= rect.right; ++x, ++id) {
                const Pixel p = s[x];
                if (p == u[x]) {
                    keeps = true;
                    *id = kKept;
                    continue;
                }
                if (p == 0)
                    return false; // a clear pixel cannot be drawn; the disposals above prevent it
                if (p != lastSeen) {
                    if (drawn.size() == 256 && !indexOf.find(p))
                        return false;
                    lastSeen = p;
                    bool added;
                    lastId = indexOf.emplace(p, uint8_t(drawn.size()), added);
                    if (added)
                        drawn.push_back(p);
                }
                *id = lastId;
            }
        }

        // A table serves when it holds every colour drawn and, when needed,
        // an entry no drawn colour uses for transparency. The global table
        // is tried first (no table to write), then the frame's own.
        int t = -1;
        ColorTable local;
        bool useGlobal = false;
        auto tryTable = [&](const ColorTable& table, int oldT, bool global) {
            // Where a colour has several entries, the first that is not the
            // old transparent one.
            PixelIndex& entryOf = entryOf_;
            entryOf.clear();
            for (size_t k = 0; k < table.size(); ++k) {
                const Pixel p = screenPixel(table[k]);
                if (!entryOf.insert(p, uint8_t(k)) && int(*entryOf.find(p)) == oldT)
                    entryOf.set(p, uint8_t(k));
            }
            bool taken[256] = {};
            for (const Pixel p : drawn) {
                const uint8_t* found = entryOf.find(p);
                if (!found)
                    return false;
                indexOf.set(p, *found);
                taken[*found] = true;
            }
            t = -1;
            local.clear();
            useGlobal = global;
            if (keeps) {
                if (oldT >= 0 && !taken[size_t(oldT)])
                    t = oldT;
                for (size_t k = 0; k < table.size() && t < 0; ++k)
                    if (!taken[k])
                        t = int(k);
                if (t < 0) {
                    if (table.size() >= 256 || global)
                        return false;
                    local = table; // room for one more entry
                    t = int(local.size());
                    local.push_back(unusedColour(local));
                    return true;
                }
            }
            if (!global)
                local = table;
            return true;
        };
        const int oldT = in.hasTransparency() ? in.control->transparentIndex : -1;
        const ColorTable& global = model_.globalColorTable;
        bool fits = !global.empty() && tryTable(global, in.localColorTable.empty() ? oldT : -1, true);
        if (!fits && !in.localColorTable.empty())
            fits = tryTable(in.localColorTable, oldT, false);
        if (!fits && in.localColorTable.empty() && !global.empty())
            fits = tryTable(global, oldT, false); // a copy with a transparent entry added
        if (!fits) {
            if (drawn.size() + (keeps ? 1 : 0) > 256)
                return false;
            local.resize(drawn.size());
            for (size_t k = 0; k < drawn.size(); ++k) {
                local[k] = colourOf(drawn[k]);
                indexOf.set(drawn[k], uint8_t(k));
            }
            if (keeps) {
                t = int(local.size());
                local.push_back(unusedColour(local));
            }
            useGlobal = false;
        }

        out = GifFrame{};
        out.left = uint16_t(rect.left);
        out.top = uint16_t(rect.top);
        out.width = uint16_t(w);
        out.height = uint16_t(h);
        out.localColorTable = useGlobal ? ColorTable{} : std::move(local);
        out.interlaced = in.interlaced;
        out.comments = in.comments;
        out.extensions = in.extensions;
        if (in.control || disposal != DisposalUnspecified || t >= 0) {
            GifGraphicControl c = in.control.value_or(GifGraphicControl{});
            c.disposal = disposal;
            c.transparent = t >= 0;
            c.transparentIndex = t >= 0 ? uint8_t(t) : 0;
            out.control = c;
        }
        // The pixels, and with transparency the alternatives: an unchanged
        // pixel may be written with its own colour as well as with
        // transparency when the table holds that colour (the first entry of
        // it); the encoder picks the one that codes shorter.
        uint8_t entry[kKept + 1];
        for (size_t k = 0; k < drawn.size(); ++k)
            entry[k] = *indexOf.find(drawn[k]);
        entry[kKept] = uint8_t(t);
        out.indices.resize(ids.size());
        uint8_t* dst = out.indices.data();
        id = ids.data();
        if (t < 0) {
            for (size_t k = 0; k < ids.size(); ++k)
                dst[k] = entry[id[k]];
            return true;
        }
        const ColorTable& table = useGlobal ? model_.globalColorTable : out.localColorTable;
        PixelIndex& entryOf = entryOf_;
        entryOf.clear();
        for (size_t k = 0; k < table.size(); ++k)
            if (int(k) != t)
                entryOf.insert(screenPixel(table[k]), uint8_t(k));
        out.alternates.resize(ids.size());
        uint8_t* alt = out.alternates.data();
        bool any = false;
        Pixel last = 0;
        const uint8_t* lastEntry = nullptr;
        for (int y = rect.top; y <= rect.bottom; ++y) {
            const Pixel* u = &under[size_t(y) * width_];
            for (int x = rect.left; x <= rect.right; ++x, ++id, ++dst, ++alt) {
                // Read before the byte stores, which the compiler must assume
                // may change them.
                const uint16_t number = *id;
                const Pixel colour = u[x];
                const uint8_t index = entry[number];
                *dst = index;
                *alt = index;
                if (number != kKept || colour == 0)
                    continue;
                if (colour != last) {
                    last = colour;
                    lastEntry = entryOf.find(last);
                }
                if (lastEntry) {
                    *alt = *lastEntry;
                    any = true;
                }
            }
        }
        if (!any)
            out.alternates.clear();
        return true;
    }

    static Rgb unusedColour(const ColorTable& table)
    {
        for (uint32_t c = 0;; ++c) {
            const Rgb rgb{uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)};
            if (std::find(table.begin(), table.end(), rgb) == table.end())
                return rgb;
        }
    }

    const GifModel& model_;
    GifModel* releasing_;
    int width_, height_;
    // Kept from frame to frame so that no frame allocates them again.
    PixelIndex indexOf_, entryOf_;
    std::vector<Pixel> drawn_;
    std::vector<uint16_t> ids_;
};

} // namespace

bool redrawFromPictures(GifModel& model, bool releaseAsDrawn)
{
    if (model.frames.empty() || model.screenWidth == 0 || model.screenHeight == 0)
        return false;
    std::vector<GifFrame> frames;
    if (!Redraw(model, releaseAsDrawn ? &model : nullptr).run(frames))
        return false;
    model.frames = std::move(frames);
    return true;
}

} // namespace tessaly::gif
