// Packing colour maps by use and merging all maps into one global map.
#include "output/gif/ColorMaps.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <numeric>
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
        for (uint8_t index : f.indices)
            ++uses[index];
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
    ColorTable packed(kept);
    for (size_t i = 0; i < kept; ++i) {
        packed[i] = table[order[i]];
        remap[order[i]] = uint8_t(i);
    }
    for (GifFrame& f : model.frames) {
        if (!usesMap(model, f, map))
            continue;
        for (uint8_t& index : f.indices)
            index = remap[index];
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
    // Colours in order of first appearance with their total use.
    std::unordered_map<uint32_t, size_t> slotOf;
    std::vector<std::pair<uint32_t, uint64_t>> colours;
    auto countMap = [&](const ColorTable& table, const std::array<uint64_t, 256>& uses) {
        for (size_t i = 0; i < table.size(); ++i) {
            if (uses[i] == 0)
                continue;
            const uint32_t c = pack(table[i]);
            auto [it, added] = slotOf.emplace(c, colours.size());
            if (added)
                colours.push_back({c, 0});
            colours[it->second].second += uses[i];
        }
    };
    auto usesOf = [](const GifFrame& f, std::array<uint64_t, 256>& uses) {
        for (uint8_t index : f.indices)
            ++uses[index];
        if (f.hasTransparency())
            uses[f.control->transparentIndex] = 0; // transparent pixels show no colour
    };
    bool anyTransparent = false;
    {
        std::array<uint64_t, 256> globalUses{};
        for (const GifFrame& f : model.frames) {
            anyTransparent |= f.hasTransparency();
            if (!f.localColorTable.empty())
                continue;
            std::array<uint64_t, 256> uses{};
            usesOf(f, uses);
            for (size_t i = 0; i < 256; ++i)
                globalUses[i] += uses[i];
        }
        countMap(model.globalColorTable, globalUses);
        for (const GifFrame& f : model.frames) {
            if (f.localColorTable.empty())
                continue;
            std::array<uint64_t, 256> uses{};
            usesOf(f, uses);
            countMap(f.localColorTable, uses);
        }
    }

    std::vector<size_t> byUse(colours.size());
    std::iota(byUse.begin(), byUse.end(), size_t(0));
    std::stable_sort(byUse.begin(), byUse.end(),
        [&](size_t a, size_t b) { return colours[a].second > colours[b].second; });
    const size_t limit = anyTransparent ? 255 : 256;
    ColorTable global;
    for (size_t i = 0; i < byUse.size() && i < limit; ++i)
        global.push_back(unpack(colours[byUse[i]].first));

    // Nearest kept colour by the sum of absolute channel differences; the
    // first (most used) entry wins a tie.
    const size_t keptCount = global.size();
    auto nearestKept = [&global, keptCount](Rgb c) -> uint8_t {
        int best = INT_MAX;
        uint8_t bestIndex = 0;
        for (size_t i = 0; i < keptCount; ++i) {
            const Rgb& k = global[i];
            const int d = std::abs(int(k.r) - int(c.r)) + std::abs(int(k.g) - int(c.g)) + std::abs(int(k.b) - int(c.b));
            if (d < best) {
                best = d;
                bestIndex = uint8_t(i);
                if (d == 0)
                    break;
            }
        }
        return bestIndex;
    };
    std::unordered_map<uint32_t, uint8_t> newIndex;
    for (size_t i = 0; i < global.size(); ++i)
        newIndex.emplace(pack(global[i]), uint8_t(i));
    auto indexOf = [&](Rgb c) -> uint8_t {
        auto [it, added] = newIndex.emplace(pack(c), 0);
        if (added)
            it->second = nearestKept(c);
        return it->second;
    };

    int transparentIndex = -1;
    if (anyTransparent) {
        transparentIndex = int(global.size());
        global.push_back(unusedColour(global));
    }
    if (global.empty())
        global.push_back({0, 0, 0}); // no frame shows any colour

    for (GifFrame& f : model.frames) {
        const ColorTable& table = model.colorTableFor(f);
        std::array<uint8_t, 256> remap{};
        for (size_t i = 0; i < table.size(); ++i)
            remap[i] = indexOf(table[i]);
        if (f.hasTransparency()) {
            remap[f.control->transparentIndex] = uint8_t(transparentIndex);
            f.control->transparentIndex = uint8_t(transparentIndex);
        }
        for (uint8_t& index : f.indices)
            index = remap[index];
    }
    if (model.backgroundIndex < model.globalColorTable.size())
        model.backgroundIndex = indexOf(model.globalColorTable[model.backgroundIndex]);
    else
        model.backgroundIndex = 0;
    for (GifFrame& f : model.frames)
        f.localColorTable.clear();
    model.globalColorTable = std::move(global);
}

} // namespace tessaly::gif
