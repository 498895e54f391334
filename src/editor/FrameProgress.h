// Progress and Cancel for the commands that work through many frames (sizes,
// effects on the selected frames, palette changes, generated frames). The
// window fills FrameProgress with its progress window, tests with counters;
// a command given none runs straight through. A command that is cancelled
// leaves the document and the undo journal exactly as they were.
#pragma once

#include "document/AnimationDocument.h"

#include <functional>
#include <optional>

namespace tessaly {

struct FrameProgress {
    // `done` of `total` frames: 0 when the work starts, then after each frame.
    std::function<void(int done, int total)> progress;
    // Run after each report so the window paints and its Cancel is heard.
    std::function<void()> serveEvents;
    // Asked after serving events; true stops the command.
    std::function<bool()> cancelRequested;
    // The work has ended, however it ended.
    std::function<void()> finished;
};

// One command's course through its frames. While it lives the document is
// busy, so no other command starts from the events it serves.
class FrameProgressRun {
public:
    FrameProgressRun(AnimationDocument& document, const FrameProgress* progress, int total);
    ~FrameProgressRun();
    FrameProgressRun(const FrameProgressRun&) = delete;
    FrameProgressRun& operator=(const FrameProgressRun&) = delete;

    // One more frame is done: reports it and serves events. Returns true when
    // the command is to stop (and stays true from then on).
    [[nodiscard]] bool frameDone();
    bool cancelled() const { return m_cancelled; }

private:
    const FrameProgress* m_progress;
    std::optional<AnimationDocument::BulkOperation> m_busy;
    int m_total;
    int m_done = 0;
    bool m_cancelled = false;
};

} // namespace tessaly
