// What a strip frame was read from. Saving a frame whose picture and
// transparency are still as read takes these colour indexes and this palette
// instead of converting and reducing the picture again; any edit of the
// picture gives it a new QImage cache key, so the record no longer applies.
#pragma once

#include "document/Colour.h"
#include "output/gif/GifModel.h"

#include <QtGlobal>
#include <memory>

namespace tessaly {

struct ReadFrameSource {
    qint64 pictureKey = 0;       // QImage::cacheKey() of the strip picture as read
    bool transparent = false;    // GIF_FlagTranspColor as read
    RgbTriple transparentColour; // GIF_TranspColor as read
    int canvasWidth = 0;         // size of the strip picture
    int canvasHeight = 0;
    // The sub-image as read (shared, never changed) and the palette its
    // indexes refer to: the table in force, with the key entry appended when
    // the table had none.
    std::shared_ptr<const gif::GifFrame> frame;
    std::shared_ptr<const gif::ColorTable> palette;
    // Entry for the canvas pixels the sub-image does not draw (outside it,
    // transparent, or never delivered by a truncated image).
    uint8_t keyIndex = 0;
};

} // namespace tessaly
