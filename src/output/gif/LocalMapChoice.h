// After one global colour map is built: a frame that uses few of its entries
// may code shorter with a map of just those (its pixels take fewer bits)
// than with the global map, even with the map's own bytes counted.
#pragma once

#include "output/gif/GifModel.h"

namespace tessaly::gif {

// Gives each frame that uses the global map a packed map of its own where
// that map plus the frame's image data is smaller than the image data with
// the global map. Large frames are judged by every eighth row. No pixel
// changes colour. The model must pass validateForOptimizing.
void restoreShorterLocalMaps(GifModel& model);

} // namespace tessaly::gif
