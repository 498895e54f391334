// Packing colour maps by use and merging all maps into one global map.
#include "output/gif/ColorMaps.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <optional>
#include <unordered_map>

namespace tessaly::gif {

namespace {

uint32_t pack(Rgb c)
{
    return (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
}

Rgb unpack(uint32_t c)
{
    return {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)};
}

// A colour that no entry of `table` has, black when possible; used for new
// transparent entries so that a lookup by colour cannot confuse them with a
// visible one.
Rgb unusedColour(const ColorTable& table)
{
    for (uint32_t c = 0;; ++c) {
        const Rgb rgb = unpack(c);
        if (std::find(table.begin(), table.end(), rgb) == table.end())
            return rgb;
    }
}

// Adds each index's count to `uses`. Four tallies side by side keep a run
// of one index from waiting on its own previous increment.
void countUses(const std::vector<uint8_t>& indices, std::array<uint64_t, 256>& uses)
{
    uint32_t tally[4][256] = {};
    const uint8_t* p = indices.data();
    size_t left = indices.size();
    while (left > 0) {
        // Each tally stays below 2^32 within one chunk.
        const size_t chunk = std::min<size_t>(left, size_t(1) << 30);
        size_t k = 0;
        for (; k + 4 <= chunk; k += 4) {
            ++tally[0][p[k]];
            ++tally[1][p[k + 1]];
            ++tally[2][p[k + 2]];
            ++tally[3][p[k + 3]];
        }
        for (; k < chunk; ++k)
            ++tally[0][p[k]];
        for (size_t i = 0; i < 256; ++i) {
            uses[i] += uint64_t(tally[0][i]) + tally[1][i] + tally[2][i] + tally[3][i];
            tally[0][i] = tally[1][i] = tally[2][i] = tally[3][i] = 0;
        }
        p += chunk;
        left -= chunk;
    }
}

// indices[i] = to[indices[i]], eight at a time in a register: the
// compiler's own vector form of this loop goes through memory and stalls.
void remapIndices(std::vector<uint8_t>& indices, const std::array<uint8_t, 256>& to)
{
    uint8_t* p = indices.data();
    const size_t n = indices.size();
    size_t k = 0;
    for (; k + 8 <= n; k += 8) {
        uint64_t v;
        std::memcpy(&v, p + k, 8);
        uint64_t r = 0;
        for (int b = 0; b < 64; b += 8)
            r |= uint64_t(to[(v >> b) & 0xFF]) << b;
        std::memcpy(p + k, &r, 8);
    }
    for (; k < n; ++k)
        p[k] = to[p[k]];
}

bool usesMap(const GifModel& model, const GifFrame& frame, int map)
{
    if (map == kGlobalColorMap)
        return frame.localColorTable.empty();
    return &frame == &model.frames[size_t(map)];
}

} // namespace

GifError validateForOptimizing(const GifModel& model)
{
    if (model.globalColorTable.size() > 256)
        return {GifErrorCode::BadColorTable, "the global colour table holds more than 256 entries"};
    for (size_t i = 0; i < model.frames.size(); ++i) {
        const GifFrame& f = model.frames[i];
        const std::string which = "image " + std::to_string(i + 1);
        if (f.indices.size() != size_t(f.width) * size_t(f.height))
            return {GifErrorCode::BadParameter, which + ": pixel count does not match its size"};
        if (f.localColorTable.size() > 256)
            return {GifErrorCode::BadColorTable, which + ": colour table holds more than 256 entries"};
        const ColorTable& table = model.colorTableFor(f);
        if (table.empty()) {
            if (f.indices.empty() && !f.hasTransparency())
                continue;
            return {GifErrorCode::NoColorTable, which + " has no colour table"};
        }
        const size_t n = table.size();
        if (f.hasTransparency() && f.control->transparentIndex >= n)
            return {GifErrorCode::IndexOutOfRange, which + ": transparent index beyond its colour table"};
        if (n < 256) {
            const uint8_t highest = f.indices.empty() ? 0 : *std::max_element(f.indices.begin(), f.indices.end());
            if (highest >= n)
                return {GifErrorCode::IndexOutOfRange, which + ": pixel index beyond its colour table"};
        }
    }
    return {};
}

void packColorMap(GifModel& model, int map)
{
    if (map != kGlobalColorMap && (map < 0 || size_t(map) >= model.frames.size()))
        return;
    ColorTable& table = map == kGlobalColorMap ? model.globalColorTable : model.frames[size_t(map)].localColorTable;
    const size_t size = table.size();
    if (size < 2 || size > 256)
        return;

    std::array<uint64_t, 256> uses{};
    std::array<bool, 256> referenced{};
    for (const GifFrame& f : model.frames) {
        if (!usesMap(model, f, map))
            continue;
        countUses(f.indices, uses);
        if (f.hasTransparency()) {
            if (f.control->transparentIndex >= size)
                return;
            referenced[f.control->transparentIndex] = true;
        }
    }
    for (size_t i = size; i < 256; ++i)
        if (uses[i] != 0)
            return; // an index beyond the map: leave it for the writer to report

    std::array<uint8_t, 256> order{};
    std::iota(order.begin(), order.begin() + ptrdiff_t(size), uint8_t(0));
    std::stable_sort(order.begin(), order.begin() + ptrdiff_t(size), [&](uint8_t a, uint8_t b) {
        if (uses[a] != uses[b])
            return uses[a] > uses[b];
        return referenced[a] && !referenced[b];
    });
    size_t kept = 0;
    while (kept < size && (uses[order[kept]] != 0 || referenced[order[kept]]))
        ++kept;
    if (kept == 0)
        kept = 1; // a map nobody uses still names one colour

    bool identity = kept == size;
    for (size_t i = 0; identity && i < size; ++i)
        identity = order[i] == i;
    if (identity)
        return;

    std::array<uint8_t, 256> remap{};
    std::array<bool, 256> stays{};
    for (size_t i = 0; i < 256; ++i)
        stays[i] = uses[i] != 0 || referenced[i];
    ColorTable packed(kept);
    for (size_t i = 0; i < kept; ++i) {
        packed[i] = table[order[i]];
        remap[order[i]] = uint8_t(i);
    }
    for (GifFrame& f : model.frames) {
        if (!usesMap(model, f, map))
            continue;
        if (f.hasAlternates()) {
            // An alternative whose entry goes is no alternative any more.
            // (Plain pointers: a byte store through the vector would make
            // the compiler reload the vectors' bounds every pixel.)
            uint8_t* alternates = f.alternates.data();
            const uint8_t* indices = f.indices.data();
            for (size_t p = 0, n = f.indices.size(); p < n; ++p) {
                const uint8_t a = alternates[p];
                alternates[p] = remap[stays[a] ? a : indices[p]];
            }
        } else {
            f.alternates.clear();
        }
        remapIndices(f.indices, remap);
        if (f.hasTransparency())
            f.control->transparentIndex = remap[f.control->transparentIndex];
    }
    if (map == kGlobalColorMap) {
        // The background follows its entry while the entry stays; viewers
        // that show it then show the same colour.
        const uint8_t bg = model.backgroundIndex;
        if (bg < size && (uses[bg] != 0 || referenced[bg])) {
            model.backgroundIndex = remap[bg];
        } else if (bg < size) {
            // The entry goes; the nearest remaining colour stands in for it.
            int best = INT_MAX;
            for (size_t i = 0; i < kept; ++i) {
                const int dr = packed[i].r - table[bg].r, dg = packed[i].g - table[bg].g, db = packed[i].b - table[bg].b;
                if (dr * dr + dg * dg + db * db < best) {
                    best = dr * dr + dg * dg + db * db;
                    model.backgroundIndex = uint8_t(i);
                }
            }
        } else {
            model.backgroundIndex = 0;
        }
    }
    table = std::move(packed);
}

void buildGlobalColorMap(GifModel& model)
{
    const size_t n = model.frames.size();
    // Every distinct visible colour gets an id; each frame lists the ids it
    // shows with their use.
    std::unordered_map<uint32_t, uint32_t> idOf;
    std::vector<uint32_t> colourOfId;
    std::vector<std::vector<std::pair<uint32_t, uint64_t>>> shown(n);
    for (size_t k = 0; k < n; ++k) {
        const GifFrame& f = model.frames[k];
        std::array<uint64_t, 256> uses{};
        countUses(f.indices, uses);
        if (f.hasTransparency())
            uses[f.control->transparentIndex] = 0; // transparent pixels show no colour
        const ColorTable& table = model.colorTableFor(f);
        std::unordered_map<uint32_t, uint64_t> mine;
        for (size_t i = 0; i < table.size(); ++i)
            if (uses[i] != 0)
                mine[pack(table[i])] += uses[i];
        for (const auto& [c, u] : mine) {
            auto [it, added] = idOf.emplace(c, uint32_t(colourOfId.size()));
            if (added)
                colourOfId.push_back(c);
            shown[k].push_back({it->second, u});
        }
    }

    // Frames join the global map one by one, the one adding the fewest new
    // colours first, while the map has room; the others keep a map of their
    // own, so that no pixel changes colour.
    std::vector<bool> joined(n, false), inMap(colourOfId.size(), false);
    size_t mapSize = 0;
    bool needsTransparent = false;
    for (;;) {
        size_t best = n, bestNew = SIZE_MAX;
        for (size_t k = 0; k < n; ++k) {
            if (joined[k])
                continue;
            size_t added = 0;
            for (const auto& [id, u] : shown[k])
                added += inMap[id] ? 0 : 1;
            const bool transparent = needsTransparent || model.frames[k].hasTransparency();
            if (mapSize + added + (transparent ? 1 : 0) > 256 || added >= bestNew)
                continue;
            best = k;
            bestNew = added;
            if (added == 0)
                break;
        }
        if (best == n)
            break;
        joined[best] = true;
        needsTransparent |= model.frames[best].hasTransparency();
        for (const auto& [id, u] : shown[best]) {
            if (!inMap[id]) {
                inMap[id] = true;
                ++mapSize;
            }
        }
    }

    // The map's colours in the order the frames that share it first show
    // them, each frame's new ones by their use there and after: early
    // frames then use only the first entries and code in fewer bits.
    std::vector<uint64_t> use(colourOfId.size(), 0);
    std::vector<size_t> firstFrame(colourOfId.size(), n);
    for (size_t k = 0; k < n; ++k)
        if (joined[k])
            for (const auto& [id, u] : shown[k]) {
                use[id] += u;
                firstFrame[id] = std::min(firstFrame[id], k);
            }
    std::vector<uint32_t> ids;
    for (uint32_t id = 0; id < colourOfId.size(); ++id)
        if (inMap[id])
            ids.push_back(id);
    std::stable_sort(ids.begin(), ids.end(), [&](uint32_t a, uint32_t b) {
        return firstFrame[a] != firstFrame[b] ? firstFrame[a] < firstFrame[b] : use[a] > use[b];
    });
    ColorTable global;
    std::unordered_map<uint32_t, uint8_t> newIndex;
    for (uint32_t id : ids) {
        newIndex.emplace(colourOfId[id], uint8_t(global.size()));
        global.push_back(unpack(colourOfId[id]));
    }

    // The background colour keeps an entry when there is room; otherwise the
    // nearest colour stands in for it (only players that show the background
    // see it).
    std::optional<Rgb> background;
    if (model.backgroundIndex < model.globalColorTable.size())
        background = model.globalColorTable[model.backgroundIndex];
    const size_t room = 256 - (needsTransparent ? 1 : 0);
    if (background && !newIndex.count(pack(*background)) && global.size() < room) {
        newIndex.emplace(pack(*background), uint8_t(global.size()));
        global.push_back(*background);
    }

    int transparentIndex = -1;
    if (needsTransparent) {
        transparentIndex = int(global.size());
        global.push_back(unusedColour(global));
    }
    if (global.empty())
        global.push_back({0, 0, 0}); // no frame shows any colour

    for (size_t k = 0; k < n; ++k) {
        GifFrame& f = model.frames[k];
        if (!joined[k]) {
            if (f.localColorTable.empty())
                f.localColorTable = model.globalColorTable;
            continue;
        }
        const ColorTable& table = model.colorTableFor(f);
        std::array<uint8_t, 256> remap{};
        for (size_t i = 0; i < table.size(); ++i) {
            const auto it = newIndex.find(pack(table[i]));
            remap[i] = it == newIndex.end() ? 0 : it->second; // entries no pixel shows
        }
        const int oldT = f.hasTransparency() ? f.control->transparentIndex : -1;
        if (f.hasTransparency()) {
            remap[f.control->transparentIndex] = uint8_t(transparentIndex);
            f.control->transparentIndex = uint8_t(transparentIndex);
        }
        if (f.hasAlternates()) {
            // Alternatives keep their colour where the global map has it.
            std::array<int, 256> altRemap;
            altRemap.fill(-1);
            for (size_t i = 0; i < table.size(); ++i)
                if (const auto it = newIndex.find(pack(table[i])); it != newIndex.end())
                    altRemap[i] = it->second;
            if (oldT >= 0)
                altRemap[size_t(oldT)] = transparentIndex;
            uint8_t* alternates = f.alternates.data();
            const uint8_t* indices = f.indices.data();
            for (size_t p = 0, n = f.indices.size(); p < n; ++p) {
                const int a = altRemap[alternates[p]];
                alternates[p] = a >= 0 && alternates[p] != indices[p] ? uint8_t(a) : remap[indices[p]];
            }
        } else {
            f.alternates.clear();
        }
        remapIndices(f.indices, remap);
        f.localColorTable.clear();
    }

    uint8_t backgroundIndex = 0;
    if (background) {
        const auto it = newIndex.find(pack(*background));
        if (it != newIndex.end()) {
            backgroundIndex = it->second;
        } else {
            int best = INT_MAX;
            for (size_t i = 0; i < global.size(); ++i) {
                if (int(i) == transparentIndex)
                    continue;
                const Rgb& c = global[i];
                const int d = std::abs(int(c.r) - int(background->r)) + std::abs(int(c.g) - int(background->g))
                    + std::abs(int(c.b) - int(background->b));
                if (d < best) {
                    best = d;
                    backgroundIndex = uint8_t(i);
                }
            }
        }
    }
    model.backgroundIndex = backgroundIndex;
    model.globalColorTable = std::move(global);
    // Frames that kept a copy of the old global map drop the entries they
    // do not use.
    for (size_t k = 0; k < n; ++k)
        if (!joined[k])
            packColorMap(model, int(k));
}

} // namespace tessaly::gif
