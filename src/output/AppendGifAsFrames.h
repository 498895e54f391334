// Turns a parsed GIF into document frames. The document's frames are
// full-canvas pictures with an optional transparent colour, which cannot carry
// every GIF as drawn (partial images, restore-to-background of a part of the
// screen); frames that would render differently are replaced by the picture a
// viewer shows, so the animation looks the same after it is saved again.
#pragma once

#include "document/Colour.h"
#include "document/FrameParams.h"
#include "document/MemoryBudget.h"
#include "output/gif/GifModel.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace tessaly {

class AnimationDocument;

// LoopCountFromFile of an animation whose file has no looping extension: it
// plays once, and saving it must not make it loop.
inline constexpr int kNoLoopExtension = -1;

struct AppendGifOptions {
    QString fileName;
    uint64_t fileBytes = 0; // size of the file read, for the frames' ReadFileRecord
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
    // What the document's frames may hold (tests lower it).
    uint64_t memoryBudget = kDocumentMemoryBudget;
};

struct AppendGifResult {
    int firstIndex = 0;       // index of the first frame added
    int framesAdded = 0;
    int framesRecomposed = 0; // frames stored as the picture a viewer shows
    bool cancelled = false;
    // Why nothing was added (the memory budget), empty otherwise; frames
    // added before the budget ran out are taken back.
    QString error;
};

// Refuses, adding nothing, when the frames at full canvas size would not fit
// the memory budget beside the document's own (see MemoryBudget.h). A
// picture that cannot be allocated throws std::bad_alloc.
AppendGifResult AppendGifAsFrames(AnimationDocument& document, const gif::GifModel& gif,
                                  const AppendGifOptions& options);

// The same one frame at a time, for a reader that hands over each frame as it
// decodes it: the first frame appears in the document while the rest of the
// file is still being read. Only the model's header and the frame given are
// read, so the frames before may already have dropped their indexes.
class GifFrameAppender {
public:
    GifFrameAppender(AnimationDocument& document, AppendGifOptions options);
    ~GifFrameAppender();
    GifFrameAppender(const GifFrameAppender&) = delete;
    GifFrameAppender& operator=(const GifFrameAppender&) = delete;

    // Called once the first frame is in `gif`: checks `expectedFrames` frames
    // against the memory budget (false, with `result().error`, when they do
    // not fit) and takes the file's loop count.
    bool begin(const gif::GifModel& gif, size_t expectedFrames);
    // Converts `frame` and appends it to the document.
    void append(const gif::GifModel& gif, const gif::GifFrame& frame);
    // The same for a reader that is done with the frame: its indexes move
    // into the document's record of what the frame was read from instead of
    // being copied (`frame.indices` may be left empty).
    void appendTaking(const gif::GifModel& gif, gif::GifFrame& frame);
    // After the last frame: the trailing comment of the file.
    void finish(const gif::GifModel& gif);

    const AppendGifResult& result() const { return m_result; }
    AppendGifResult& result() { return m_result; }

private:
    void addAppended(const gif::GifModel& gif, const gif::GifFrame& frame, const QImage& picture,
                     const FrameParams& params, bool direct, bool hasHoles, gif::Rgb key);

    struct State;
    AnimationDocument& m_document;
    AppendGifOptions m_options;
    AppendGifResult m_result;
    std::unique_ptr<State> m_state;
    gif::GifFrame* m_taking = nullptr; // the frame appendTaking may empty
};

} // namespace tessaly
