// What a strip frame was read from. Saving a frame whose picture and
// transparency are still as read takes these colour indexes and this palette
// instead of converting and reducing the picture again; any edit of the
// picture gives it a new stored picture (and key), so the record no longer
// applies.
#pragma once

#include "document/Colour.h"
#include "output/gif/GifModel.h"

#include <QtGlobal>
#include <memory>

namespace tessaly {

// The file a load read, shared by the frames it gave the document: when
// every frame is still as read and in its place, a save may write the
// file's own frames again (a re-save that would otherwise grow the file).
struct ReadFileRecord {
    gif::GifModel header;   // screen, global table, background index, aspect ratio; no frames
    RgbTriple background;   // GIF_Background of the frames as read
    uint64_t fileBytes = 0; // size of the file
    int frameCount = 0;     // frames the load gave the document
};

struct ReadFrameSource {
    uint64_t pictureKey = 0;     // StoredPicture::key() of the strip picture as read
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
    // The load that read the frame, where it put it, and GIF_Action as read.
    std::shared_ptr<const ReadFileRecord> file;
    int frameNumber = -1;
    uint8_t disposal = 0;
};

} // namespace tessaly
