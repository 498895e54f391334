// A strip picture as a GIF frame holds it. Strip pictures keep their
// see-through pixels in an alpha channel; a GIF frame has one transparent
// colour instead, chosen here: the frame's recorded transparent colour when
// none of its visible pixels has it, else a colour none of them has. So a
// visible pixel never turns see-through because it shares the key colour.
// Saving and playback both go through here, so what plays is what is written.
#pragma once

#include "document/FrameParams.h"
#include "document/SeeThrough.h"
#include "output/gif/PixelBuffers.h"

#include <QImage>
#include <optional>

namespace tessaly {

struct FramePixels {
    gif::RgbImage picture;
    std::optional<gif::Rgb> transparentColour; // pixels of exactly this colour are transparent
};

// Pixels with alpha below kSeeThroughAlpha are written transparent; the rest
// are written opaque. A picture without see-through pixels is copied as it
// is; with transparency on it still names a transparent colour (one no pixel
// has), so the flag survives a save and a reload.
FramePixels framePixelsForGif(const QImage& picture, const FrameParams& params);
// The same into `out`, whose buffer is reused: a save converting many frames
// then allocates (and touches fresh pages) once.
void framePixelsForGif(const QImage& picture, const FrameParams& params, FramePixels& out);

// The first colour from `start` on (wrapping round) that no pixel of
// `picture` with alpha at or above kSeeThroughAlpha has; `start` when every
// colour is taken.
gif::Rgb unusedOpaqueColour(const QImage& picture, gif::Rgb start);

} // namespace tessaly
