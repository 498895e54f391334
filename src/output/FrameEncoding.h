// Strip frames into the GIF writer's encoded form (palette indexes), the
// step of every GIF save that costs the most: a frame still as it was read
// takes its indexes from the file, any other is converted and reduced. Frames
// are independent, so a second thread encodes ahead of the caller.
#pragma once

#include "document/FrameParams.h"
#include "document/ReadFrameSource.h"
#include "document/StoredPicture.h"
#include "output/FramePixels.h"
#include "output/gif/GifWriter.h"

#include <QImage>
#include <functional>
#include <optional>

namespace tessaly {

class AnimationDocument;

struct EncodedFrame {
    gif::GifEncodedFrame encoded;
    std::optional<gif::Rgb> transparentColour; // pixels of this colour are transparent
    // A picture the writer cannot take, kept so that the writer reports why.
    gif::GifError error;
    gif::RgbImage rejected;
    bool asRead = false; // the indexes came from the file the frame was read from
    // Where `encoded` lies on the canvas: a frame may be encoded as the box
    // of its drawn pixels alone (see encodeFrame).
    uint16_t left = 0, top = 0;
};

// Whether the picture (by its key) and the transparency are as `source`
// read them.
bool stillAsRead(const StoredPicture& picture, const FrameParams& params, const ReadFrameSource& source);

// The frame's indexes as read, when its picture (by its key) and its
// transparency are unchanged since; false otherwise, or when the record does
// not fit the picture. A transparent frame comes as the box of its sub-image
// alone (the rest would be its transparent entry), placed at `left`, `top`;
// any other covers the canvas.
bool indexesAsRead(const StoredPicture& picture, const FrameParams& params, const ReadFrameSource& source,
                   gif::GifEncodedFrame& out, uint16_t& left, uint16_t& top);

// Encodes one frame (see the file comment) with the caller's reducer and
// conversion buffer (one of each per thread); `fullColour` reduces pictures
// of more than 256 colours. A picture of 256 colours besides erased pixels
// around them (a sub-image of a full table over nothing, as read) does not
// fit a palette with a transparent entry, but the box of its drawn pixels
// does when it holds no erased pixel: then that box alone is encoded, with
// its place, and the frame keeps every colour.
// A frame still as read is never decoded.
void encodeFrame(const StoredPicture& picture, const FrameParams& params, const ReadFrameSource* source,
                 gif::HistogramReducer& reducer, FramePixels& scratch, EncodedFrame& out,
                 gif::FullColourMethod fullColour = gif::FullColourMethod::MedianCut);

// Hands every frame of `document`, encoded, to `take` in order on the calling
// thread. With `threads` above 1 and enough pixels, a helper thread encodes
// frames ahead from a snapshot of the pictures, so `take` may serve events.
// `take` returning false stops the run (returns false). The frames handed
// over are the same whatever `threads` is.
bool forEachEncodedFrame(const AnimationDocument& document, int threads,
                         const std::function<bool(int index, EncodedFrame& frame)>& take,
                         gif::FullColourMethod fullColour = gif::FullColourMethod::MedianCut);

// Threads forEachEncodedFrame uses by default: two when the machine has them.
int defaultEncodeThreads();

} // namespace tessaly
