// The document leaves for a GIF here: its frames and animation values are fed
// to the GifWriter, and the plain save runs writer → optimizer → file.
#pragma once

#include "output/gif/FullColourReduction.h"
#include "output/gif/GifModel.h"
#include "output/gif/PixelBuffers.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace tessaly {

class AnimationDocument;
namespace gif {
class GifWriter;
}

// Copies a picture into the GIF engine's buffer (any QImage format).
gif::RgbImage toRgbImage(const QImage& picture);
QImage toQImage(const gif::RgbImage& picture);

// Loop setting of the animation as the writer takes it: looping on with a
// repeat count (0 = forever), or off.
struct LoopSetting {
    bool looping = false;
    uint16_t repeatCount = 0;
};
LoopSetting loopSettingOf(const AnimationDocument& document);

// Fills `writer` with every frame and the animation values. `afterFrame`,
// when given, runs after each frame; its false stops the filling, which then
// returns false (the writer holds the frames added so far).
bool fillGifWriter(const AnimationDocument& document, gif::GifWriter& writer,
                   const std::function<bool()>& afterFrame = {});
// The same on `threads` threads (see forEachEncodedFrame); the writer ends
// up the same whatever the count.
bool fillGifWriter(const AnimationDocument& document, gif::GifWriter& writer, int threads,
                   const std::function<bool()>& afterFrame = {});

// The plain-save pipeline into bytes: writer, optimizer with the
// fixed plain-save options and every frame's interlace flag, serialiser.
// `threads` 0 takes defaultEncodeThreads(); the bytes do not depend on it.
gif::GifError encodePlainSave(const AnimationDocument& document, std::vector<uint8_t>& out, int threads = 0);

// What a caller may choose beside the fixed plain-save options.
struct PlainSaveChoices {
    gif::FullColourMethod fullColour = gif::FullColourMethod::MedianCut; // frames of more than 256 colours
    bool globalMap = false; // one global colour map where the frames' colours fit it
    int threads = 0;        // as above
    // A writer's model of more indexes than this is freed frame by frame
    // while plain save redraws it.
    size_t freeModelAbove = size_t(32) << 20;
};
gif::GifError encodePlainSave(const AnimationDocument& document, std::vector<uint8_t>& out,
                              const PlainSaveChoices& choices);

// The plain-save steps after the writer: `model` as the writer builds it
// (full-screen frames, or boxes of transparent ones), each frame's interlace
// flag, the optimizer with the fixed plain-save options (and one global map
// when asked), the serialiser. With `framesLost`, the optimizer frees the
// model's frames as it redraws them; when that redraw fails, *framesLost is
// set (with an error) and the caller must build the model again.
gif::GifError encodePlainSaveOfModel(gif::GifModel model, const std::vector<bool>& interlaced, bool globalMap,
                                     std::vector<uint8_t>& out, bool* framesLost = nullptr);

// The file an unedited document was read from, written again: when every
// frame is still as read (picture, transparency, disposal), in its place,
// and the canvas and background are as read, the file's own frames with
// the document's delays, comments, interlacing, loop setting and trailing
// comment, each image with the file's own data where the reader kept it.
// False, with `out` untouched, otherwise. Plain save takes these bytes when
// they are smaller than its own and its own exceed the file.
bool writeFramesAsRead(const AnimationDocument& document, std::vector<uint8_t>& out);

// Plain save to a file through writeFileAtomically; an existing file stays
// whole when anything fails. Returns the system's reason or empty.
QString savePlainGif(const AnimationDocument& document, const QString& path,
                     gif::FullColourMethod fullColour = gif::FullColourMethod::MedianCut);

} // namespace tessaly
