// Opening a file as a new document: a GIF through AppendGifAsFrames, any
// other picture Qt reads as one frame; then the finishing steps that take the
// document values from frame 0. Used by the command line, tessaly-cli and the
// open flows.
#pragma once

#include "document/Colour.h"
#include "document/FrameParams.h"
#include "document/MemoryBudget.h"


#include <QSize>
#include <QString>
#include <functional>
#include <optional>

namespace tessaly {

class AnimationDocument;
namespace gif {
struct GifModel;
}

// Pictures above this many pixels are refused before they are decoded.
inline constexpr qint64 kMaxPicturePixels = qint64(1) << 26; // 64 megapixels

struct OpenResult {
    QString error;        // empty on success
    QString notice;       // a damaged GIF: what could be read ("The file ends early; ...")
    int framesAdded = 0;
    bool cancelled = false;
    bool ok() const { return error.isEmpty() && !cancelled; }
};

struct OpenOptions {
    std::function<bool()> cancelRequested;
    std::function<void()> serveEvents;
    // Told the notice of each damaged GIF as soon as its frames are in.
    std::function<void(const QString&)> notice;
    // Dropped files: blocks without a graphic control extension are filled
    // with the editor's background colour, and the trailing comment of the
    // file is not taken.
    std::optional<RgbTriple> fillColour;
    bool takeTrailingComment = true;
    // What the frames may hold (tests lower it).
    uint64_t memoryBudget = kDocumentMemoryBudget;
};

// Whether the file starts with a GIF signature.
bool looksLikeGif(const QString& path);

// The values of a frame made from a still picture (a file or dropped image
// data): its size, restore to background, the default delay, white
// background and transparent colour, 8-bit palette form.
FrameParams stillPictureParams(const QString& fileName, QSize size);

// Replaces the document by the file's frames. The file is read into a
// document of its own first: on failure, on cancel and when memory runs out
// the edited document stays exactly as it was and the error names the file.
OpenResult openAnimationFile(AnimationDocument& document, const QString& path, const OpenOptions& options = {});

// The same for a GIF already parsed (Save As reloads what it has just
// written without reading the file again); `path` becomes the frames' file.
OpenResult openGifModel(AnimationDocument& document, const gif::GifModel& model, const QString& path,
                        const OpenOptions& options = {});

// Appends every frame of one file at the end of the document. A GIF keeps
// the frames read before any damage and says so in `notice`; `firstFile` lets
// it supply the loop count and the trailing comment. Frames that would not
// fit the memory budget are refused before any is added; a failed
// allocation removes the file's frames again. Errors name the file.
OpenResult appendGifFile(AnimationDocument& document, const QString& path, const OpenOptions& options,
                         bool firstFile);
OpenResult appendPictureFile(AnimationDocument& document, const QString& path);

// Takes canvas size and default delay from frame 0 and gives frames without a
// delay 30 hundredths; marks the document open.
void ActionsAfterLoading(AnimationDocument& document, int firstNewFrame);

} // namespace tessaly
