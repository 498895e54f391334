// Colour-map rewrites of a GifModel: packing one map by use, building one
// global map for all frames, and the checks both rely on.
#pragma once

#include "output/gif/GifModel.h"

#include <cstdint>

namespace tessaly::gif {

// Names the global colour table in packColorMap.
inline constexpr int kGlobalColorMap = -1;

// Checks what the colour-map and frame rewrites rely on: every frame's index
// count matches its size, it has a colour table of at most 256 entries, and
// every pixel and transparent index is below that table's size.
GifError validateForOptimizing(const GifModel& model);

// Packs one map (kGlobalColorMap or a frame index whose frame has a local
// table) of two or more entries: entries are sorted by how many pixels of
// the frames using the map refer to them, most used first (ties keep their
// order), and the map is cut after the last used entry. An entry that only a
// transparent index refers to counts as used and sorts after the ones pixels
// use. Pixels, transparent indexes and the background index are remapped;
// a background entry that no pixel uses is cut like any other and the
// background index moves to the nearest remaining colour. A map whose frames hold an index beyond it is
// left alone.
void packColorMap(GifModel& model, int map);

// Gives as many frames as fit one global map: frames join it, the one that
// adds the fewest new colours first, while their visible colours (plus one
// entry for transparency when a joining frame is transparent) fit 256
// entries. No pixel changes colour: a frame whose colours do not all fit
// keeps a map of its own (packed). The global map's colours are sorted by
// use; the background colour keeps an entry when there is room, else the
// nearest colour stands in for it; the transparent entry comes last, black
// unless a visible entry is black, and is every joining transparent frame's
// transparent index. The model must pass validateForOptimizing.
void buildGlobalColorMap(GifModel& model);

} // namespace tessaly::gif
