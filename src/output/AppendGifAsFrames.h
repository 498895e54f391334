// Turns a parsed GIF into document frames. The document's frames are
// full-canvas pictures with an optional transparent colour, which cannot carry
// every GIF as drawn (partial images, restore-to-background of a part of the
// screen); frames that would render differently are replaced by the picture a
// viewer shows, so the animation looks the same after it is saved again.
#pragma once

#include "document/Colour.h"
#include "output/gif/GifModel.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tessaly {

class AnimationDocument;

// LoopCountFromFile of an animation whose file has no looping extension: it
// plays once, and saving it must not make it loop.
inline constexpr int kNoLoopExtension = -1;

struct AppendGifOptions {
    QString fileName;
    // The first file of a load supplies the loop count and the trailing
    // comment (when the caller takes them) and the default fill colour rule.
    bool firstFile = true;
    bool takeLoopCount = true;
    bool takeTrailingComment = true;
    // The drag-and-drop import fills with the editor's background colour.
    std::optional<RgbTriple> fillColour;
    // Polled after each frame; true stops the load after that frame.
    std::function<bool()> cancelRequested;
    // Called after each frame so the event loop keeps being served.
    std::function<void()> serveEvents;
};

struct AppendGifResult {
    int firstIndex = 0;       // index of the first frame added
    int framesAdded = 0;
    int framesRecomposed = 0; // frames stored as the picture a viewer shows
    bool cancelled = false;
    QString error;            // why nothing was added (the memory budget), empty otherwise
};

// Refuses, adding nothing, when the frames at full canvas size would not fit
// the memory budget beside the document's own (see MemoryBudget.h). A
// picture that cannot be allocated throws std::bad_alloc.
AppendGifResult AppendGifAsFrames(AnimationDocument& document, const gif::GifModel& gif,
                                  const AppendGifOptions& options);

} // namespace tessaly
