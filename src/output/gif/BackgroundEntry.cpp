// Keeping the chosen background colour in the global table.
#include "output/gif/BackgroundEntry.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace tessaly::gif {

// Reads and sets the colour that a model's background index names. A caller can take the colour
// out before the tables are rebuilt and put it back afterwards, which may extend, replace or keep
// the global table; pixel indices are not rewritten.
std::optional<Rgb> backgroundColourOf(const GifModel& model)
{
    if (model.backgroundIndex < model.globalColorTable.size())
        return model.globalColorTable[model.backgroundIndex];
    return std::nullopt;
}

void placeBackgroundColour(GifModel& model, Rgb colour)
{
    ColorTable& global = model.globalColorTable;
    const auto found = std::find(global.begin(), global.end(), colour);
    if (found != global.end()) {
        model.backgroundIndex = uint8_t(found - global.begin());
        return;
    }
    if (global.size() < 256) {
        global.push_back(colour);
        model.backgroundIndex = uint8_t(global.size() - 1);
        return;
    }
    GifFrame* user = nullptr;
    int users = 0;
    for (GifFrame& frame : model.frames)
        if (frame.localColorTable.empty()) {
            user = &frame;
            ++users;
        }
    // With at most one user the global table can be given up. The frame takes its copy first, so
    // its indices keep their colours.
    if (users <= 1) {
        if (user)
            user->localColorTable = global;
        global = {colour};
        model.backgroundIndex = 0;
        return;
    }
    // Distance is the sum of the channel differences; on a tie the lower index stays.
    int best = INT_MAX;
    for (size_t i = 0; i < global.size(); ++i) {
        const int d = std::abs(int(global[i].r) - int(colour.r)) + std::abs(int(global[i].g) - int(colour.g))
            + std::abs(int(global[i].b) - int(colour.b));
        if (d < best) {
            best = d;
            model.backgroundIndex = uint8_t(i);
        }
    }
}

} // namespace tessaly::gif
