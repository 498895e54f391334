// Main window: the progress window for the commands that work through many
// frames. It shows once a command has two frames or more to go, serves the
// events that paint it and carry its Escape, and hides when the command ends.
#include "app/ui/MainForm.h"

#include "app/ui/AniProgressForm.h"

#include <QCoreApplication>

namespace tessaly {

void MainForm::connectFrameProgress()
{
    m_frameProgress.progress = [this](int done, int total) {
        if (done == 0) {
            m_frameCancelRequested = false;
            if (!m_progress || total < 2)
                return;
            stopPlayback();
            m_progress->start(AniProgressForm::Text::ProcessingFrames, false);
        }
        if (m_progress && m_progress->isVisible() && total > 0)
            m_progress->setProgress(int(qint64(done) * 100 / total));
    };
    // Only while the window is up: it blocks input to every other window, so
    // the events served cannot start anything else.
    m_frameProgress.serveEvents = [this] {
        if (m_progress && m_progress->isVisible())
            QCoreApplication::processEvents();
    };
    m_frameProgress.cancelRequested = [this] { return m_frameCancelRequested; };
    m_frameProgress.finished = [this] {
        m_frameCancelRequested = false;
        if (m_progress && m_progress->isVisible())
            m_progress->finish();
    };
}

} // namespace tessaly
