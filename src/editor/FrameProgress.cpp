// The course of a command through its frames (see the header).
#include "editor/FrameProgress.h"

#include <algorithm>

namespace tessaly {

// Guides a command through its frames: construction marks the document busy and reports 0,
// frameDone reports, serves events and asks for Cancel, and destruction reports the end; without a
// FrameProgress none of this happens.
FrameProgressRun::FrameProgressRun(AnimationDocument& document, const FrameProgress* progress, int total)
    : m_progress(progress)
    , m_total(std::max(total, 0))
{
    if (!m_progress)
        return;
    m_busy.emplace(document);
    if (m_progress->progress)
        m_progress->progress(0, m_total);
}

FrameProgressRun::~FrameProgressRun()
{
    // Called while m_busy is still held, since members are destroyed after this body.
    if (m_progress && m_progress->finished)
        m_progress->finished();
}

bool FrameProgressRun::frameDone()
{
    if (!m_progress || m_cancelled)
        return m_cancelled;
    m_done = std::min(m_done + 1, m_total);
    if (m_progress->progress)
        m_progress->progress(m_done, m_total);
    if (m_progress->serveEvents)
        m_progress->serveEvents();
    m_cancelled = m_progress->cancelRequested && m_progress->cancelRequested();
    return m_cancelled;
}

} // namespace tessaly
