// Local colour maps given back where they code shorter than the global map.
#include "output/gif/LocalMapChoice.h"

#include "output/gif/ColorMaps.h"
#include "output/gif/GifModelWriter.h"
#include "output/gif/Lzw.h"
#include "output/gif/RowSample.h"

#include <algorithm>
#include <array>

namespace tessaly::gif {

namespace {

// Estimated bytes of the frame's image data: the whole frame when small,
// else every eighth row (RowSample.h) scaled up.
size_t estimatedDataBytes(const GifFrame& f, int bits, LzwEncoder& lzw, std::vector<uint8_t>& rows,
                          std::vector<uint8_t>& alternates, std::vector<uint8_t>& out)
{
    // GIF image data starts at a code size of 2 even for two colours, so one-bit indexes are still
    // coded as two.
    const int minCodeSize = std::max(2, bits);
    const bool alt = f.hasAlternates();
    const size_t count = f.indices.size();
    out.clear();
    // Catching a zero width here also keeps the row division below from dividing by zero.
    if (count <= kWholeFrameJudged || f.width == 0) {
        lzw.encode(f.indices.data(), count, minCodeSize, out, nullptr, -1, alt ? f.alternates.data() : nullptr);
        return out.size();
    }
    const size_t w = f.width, height = count / w;
    takeEveryEighthRow(f.indices.data(), w, height, rows);
    if (alt)
        takeEveryEighthRow(f.alternates.data(), w, height, alternates);
    lzw.encode(rows.data(), rows.size(), minCodeSize, out, nullptr, -1, alt ? alternates.data() : nullptr);
    // Scales by rows: 13 sampled rows out of 100 that code to 2600 bytes give 2600 * 100 / 13 =
    // 20000. Multiplying first keeps the precision.
    return out.size() * height / std::max<size_t>(rows.size() / w, 1);
}

} // namespace

// Each candidate frame is packed in a one-frame trial model and coded both ways; the real frame
// stays untouched unless the trial wins.
void restoreShorterLocalMaps(GifModel& model)
{
    const size_t globalEntries = model.globalColorTable.size();
    const int globalBits = colorTableBits(globalEntries);
    if (globalBits <= 1)
        return;
    // The encoder and buffers are shared by all frames to save allocations; each encode starts
    // from a reset string table.
    LzwEncoder lzw;
    std::vector<uint8_t> rows, alternates, out;
    GifModel trial;
    trial.screenWidth = model.screenWidth;
    trial.screenHeight = model.screenHeight;
    for (GifFrame& f : model.frames) {
        if (!f.localColorTable.empty() || f.indices.empty())
            continue;
        // Entries the frame refers to: its pixels, alternatives and
        // transparent index.
        std::array<bool, 256> used{};
        for (uint8_t index : f.indices)
            used[index] = true;
        for (uint8_t index : f.alternates)
            used[index] = true;
        // Counted even when no pixel uses it, since the frame's control data still refers to it.
        if (f.hasTransparency())
            used[f.control->transparentIndex] = true;
        const size_t entries = size_t(std::count(used.begin(), used.end(), true));
        const int ownBits = colorTableBits(std::max<size_t>(entries, 2));
        // Low indexes may already need fewer bits than the global map's size suggests.
        const int sharedBits = std::min(globalBits, indexBits(f));
        // Without narrower indexes the two trial encodings are skipped.
        if (ownBits >= sharedBits)
            continue;
        trial.globalColorTable = model.globalColorTable;
        trial.frames.assign(1, f);
        // Starting from a copy of the global map keeps the frame's indexes valid until packing.
        trial.frames[0].localColorTable = model.globalColorTable;
        packColorMap(trial, 0);
        const GifFrame& own = trial.frames[0];
        // Tables are stored at a power of two, three bytes an entry: 5 colours take 8 entries, 24
        // bytes.
        const size_t ownTable = 3 * (size_t(1) << colorTableBits(own.localColorTable.size()));
        const size_t withOwn = ownTable + estimatedDataBytes(own, colorTableBits(own.localColorTable.size()), lzw,
                                                             rows, alternates, out);
        // The global map's bytes are left out because it stays in the model either way.
        const size_t withGlobal = estimatedDataBytes(f, sharedBits, lzw, rows, alternates, out);
        // A tie keeps the global map.
        if (withOwn < withGlobal)
            f = std::move(trial.frames[0]);
    }
}

} // namespace tessaly::gif
