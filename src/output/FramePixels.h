// A strip picture as a GIF frame holds it. Strip pictures keep an alpha
// channel where a frame was erased; a GIF frame has one transparent colour
// instead, so the see-through pixels take the frame's transparent colour or,
// when the frame has transparency off, a colour none of its visible pixels
// has. Saving and playback both go through here, so what plays is what is
// written.
#pragma once

#include "document/FrameParams.h"
#include "output/gif/PixelBuffers.h"

#include <QImage>
#include <optional>

namespace tessaly {

struct FramePixels {
    gif::RgbImage picture;
    std::optional<gif::Rgb> transparentColour; // pixels of exactly this colour are transparent
};

// Pixels with alpha below this are written transparent (GIF has no partial
// transparency); the rest are written opaque.
inline constexpr int kSeeThroughAlpha = 128;

// A picture without alpha channel (or without see-through pixels) is copied
// as it is, with the frame's transparent colour when transparency is on.
FramePixels framePixelsForGif(const QImage& picture, const FrameParams& params);
// The same into `out`, whose buffer is reused: a save converting many frames
// then allocates (and touches fresh pages) once.
void framePixelsForGif(const QImage& picture, const FrameParams& params, FramePixels& out);

// The first colour from `start` on (wrapping round) that no pixel of
// `picture` with alpha at or above kSeeThroughAlpha has; `start` when every
// colour is taken.
gif::Rgb unusedOpaqueColour(const QImage& picture, gif::Rgb start);

} // namespace tessaly
