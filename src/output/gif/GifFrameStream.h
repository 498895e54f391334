// Reading a GIF frame by frame: the caller is told of each image as soon as
// it is decoded, so that it can show the first frames while the rest of the
// file is still being read. Same checks and results as GifReader.
#pragma once

#include "output/gif/GifReader.h"

#include <functional>

namespace tessaly::gif {

// Told of each image as soon as it is read (it is `soFar.model.frames.back()`).
// It may release that frame's `indices` once it has used them. Returning
// false ends the read after that image, as if the stream ended there (the
// trailing comments are then not taken).
using GifFrameSink = std::function<bool(GifReadResult& soFar)>;

GifReadResult readGifFrames(std::span<const uint8_t> bytes, const GifFrameSink& sink, const GifReadLimits& limits = {});

} // namespace tessaly::gif
