// The background colour of a GIF lives in its global colour table: the
// header names an entry. These keep a chosen colour there through the steps
// that rebuild or cut colour tables.
#pragma once

#include "output/gif/GifModel.h"

#include <optional>

namespace tessaly::gif {

// The colour the background index names, when the global table has it.
std::optional<Rgb> backgroundColourOf(const GifModel& model);

// Makes the background index name `colour`: its entry when the global table
// has one, else a new entry at the end (no pixel changes). A full table
// hands itself to the one frame that uses it, as that frame's local table,
// and the global table holds only the background. With a full table shared
// by several frames the nearest entry stands in (moving it to every frame
// would cost a table per frame for a colour few players show).
void placeBackgroundColour(GifModel& model, Rgb colour);

} // namespace tessaly::gif
