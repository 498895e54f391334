// Frames rebuilt from the pictures they show.
#include "output/gif/FrameRedraw.h"

#include "output/gif/GifCompositor.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <unordered_map>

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

uint32_t key(Rgb c) { return (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b; }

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

class Redraw {
public:
    explicit Redraw(const GifModel& model)
        : model_(model), width_(model.screenWidth), height_(model.screenHeight)
    {
    }

    bool run(std::vector<GifFrame>& out)
    {
        const size_t n = model_.frames.size();
        const size_t area = size_t(width_) * size_t(height_);
        std::vector<Pixel> shown(area), before(area, 0), under(area, 0), next(area);
        GifCompositor compositor(model_);
        Box changed;
        out.resize(n);
        for (size_t i = 0; i < n; ++i) {
            compositor.renderNext();
            std::memcpy(next.data(), compositor.canvas().pixels.data(), area * 4);
            if (i > 0) {
                // Pixels the next picture shows clear that are shown now can
                // only be cleared by this frame's disposal.
                Box mustClear;
                for (int y = 0; y < height_; ++y)
                    for (int x = 0; x < width_; ++x) {
                        const size_t p = size_t(y) * width_ + size_t(x);
                        if (next[p] == 0 && shown[p] != 0)
                            mustClear.add(x, y);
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
                    if (disposal == DisposalBackground)
                        clearBox(under, rectOf(out[i - 1]));
                }
            }
            shown.swap(next);
            changed = Box{};
            for (int y = 0; y < height_; ++y)
                for (int x = 0; x < width_; ++x) {
                    const size_t p = size_t(y) * width_ + size_t(x);
                    if (shown[p] != under[p])
                        changed.add(x, y);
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

        // The colours drawn, and whether any pixel stays as it was.
        bool keeps = false;
        std::unordered_map<uint32_t, uint8_t> indexOf;
        std::vector<Rgb> drawn;
        Pixel lastSeen = 0; // runs of one colour need one look-up
        for (int y = rect.top; y <= rect.bottom; ++y)
            for (int x = rect.left; x <= rect.right; ++x) {
                const size_t p = size_t(y) * width_ + size_t(x);
                if (shown[p] == under[p]) {
                    keeps = true;
                } else {
                    if (shown[p] == 0)
                        return false; // a clear pixel cannot be drawn; the disposals above prevent it
                    if (shown[p] == lastSeen)
                        continue;
                    lastSeen = shown[p];
                    const Rgb c = colourOf(shown[p]);
                    if (indexOf.emplace(key(c), 0).second)
                        drawn.push_back(c);
                }
            }

        // A table serves when it holds every colour drawn and, when needed,
        // an entry no drawn colour uses for transparency. The global table
        // is tried first (no table to write), then the frame's own.
        int t = -1;
        ColorTable local;
        bool useGlobal = false;
        auto tryTable = [&](const ColorTable& table, int oldT, bool global) {
            std::vector<bool> taken(256, false);
            for (const Rgb& c : drawn) {
                int found = -1;
                for (size_t k = 0; k < table.size() && found < 0; ++k)
                    if (table[k] == c && int(k) != oldT)
                        found = int(k);
                for (size_t k = 0; k < table.size() && found < 0; ++k)
                    if (table[k] == c)
                        found = int(k);
                if (found < 0)
                    return false;
                indexOf[key(c)] = uint8_t(found);
                taken[size_t(found)] = true;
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
            local = drawn;
            for (size_t k = 0; k < drawn.size(); ++k)
                indexOf[key(drawn[k])] = uint8_t(k);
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
        out.indices.resize(size_t(w) * size_t(h));
        uint8_t* dst = out.indices.data();
        uint32_t lastKey = UINT32_MAX;
        uint8_t lastIndex = 0;
        for (int y = rect.top; y <= rect.bottom; ++y)
            for (int x = rect.left; x <= rect.right; ++x, ++dst) {
                const size_t p = size_t(y) * width_ + size_t(x);
                if (shown[p] == under[p]) {
                    *dst = uint8_t(t);
                    continue;
                }
                const uint32_t k = key(colourOf(shown[p]));
                if (k != lastKey) {
                    lastKey = k;
                    lastIndex = indexOf[k];
                }
                *dst = lastIndex;
            }
        if (t >= 0)
            addAlternates(out, useGlobal ? model_.globalColorTable : out.localColorTable, t, under, rect);
        return true;
    }

    // An unchanged pixel may be written with its own colour as well as with
    // transparency when the table holds that colour; the encoder picks the
    // one that codes shorter.
    void addAlternates(GifFrame& out, const ColorTable& table, int t, const std::vector<Pixel>& under,
                       const Box& rect) const
    {
        std::unordered_map<uint32_t, uint8_t> entryOf;
        for (size_t k = table.size(); k-- > 0;)
            if (int(k) != t)
                entryOf[key(table[k])] = uint8_t(k);
        out.alternates = out.indices;
        bool any = false;
        uint8_t* alt = out.alternates.data();
        Pixel last = 0;
        int lastEntry = -1;
        for (int y = rect.top; y <= rect.bottom; ++y)
            for (int x = rect.left; x <= rect.right; ++x, ++alt) {
                const Pixel u = under[size_t(y) * width_ + size_t(x)];
                if (*alt != uint8_t(t) || u == 0)
                    continue;
                if (u != last) {
                    last = u;
                    const auto it = entryOf.find(key(colourOf(u)));
                    lastEntry = it == entryOf.end() ? -1 : it->second;
                }
                if (lastEntry >= 0) {
                    *alt = uint8_t(lastEntry);
                    any = true;
                }
            }
        if (!any)
            out.alternates.clear();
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
    int width_, height_;
};

} // namespace

bool redrawFromPictures(GifModel& model)
{
    if (model.frames.empty() || model.screenWidth == 0 || model.screenHeight == 0)
        return false;
    std::vector<GifFrame> frames;
    if (!Redraw(model).run(frames))
        return false;
    model.frames = std::move(frames);
    return true;
}

} // namespace tessaly::gif
