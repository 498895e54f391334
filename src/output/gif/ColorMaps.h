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

// Replaces all maps by one global map: the colours that pixels show, counted
// over all maps with equal colours merged and sorted by use, of which the 256
// most used (255 when any frame is transparent) are kept; every other colour
// maps to the kept colour with the smallest sum of absolute channel
// differences (the most used one on a tie). Transparent pixels map to one
// extra entry after the kept ones, black unless a kept entry is black, and
// that entry is every transparent frame's transparent index. The background
// index follows its colour. Local maps are removed. The model must pass
// validateForOptimizing.
void buildGlobalColorMap(GifModel& model);

} // namespace tessaly::gif
