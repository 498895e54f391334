// Frame pictures over the frames before them (see the header).
#include "editor/FramesAsSeen.h"

#include "document/AnimationDocument.h"
#include "document/FrameComposer.h"
#include "document/ProgrammingError.h"
#include "document/SeeThrough.h"

namespace tessaly {

FramesAsSeen::FramesAsSeen(const AnimationDocument& document)
{
    QSize screen(0, 0);
    for (int i = 0; i < document.frameCount(); ++i) {
        m_pictures.push_back(document.storedPicture(i));
        m_disposals.push_back(document.params(i).GIF_Action);
        screen = screen.expandedTo(document.pictureSize(i));
    }
    if (!screen.isEmpty())
        m_screen.emplace(screen.width(), screen.height());
}

QImage FramesAsSeen::seen(int index, const QImage& picture)
{
    if (index < m_next || index >= int(m_pictures.size()))
        throw ProgrammingError("FramesAsSeen::seen: frames must be asked in ascending order");
    if (!m_screen || !hasSeeThroughPixels(picture)) {
        return picture;
    }
    while (m_next < index) {
        gif::RgbFrame frame;
        toCompositorFrame(m_pictures[size_t(m_next)].imageOnce(), m_disposals[size_t(m_next)], m_work, m_mask, frame);
        m_screen->advance(frame);
        m_pictures[size_t(m_next)] = StoredPicture(); // drawn: no longer needed here
        ++m_next;
    }
    // The previous frame's disposal happens when the next frame is drawn, so
    // drawing nothing on a copy leaves the screen frame `index` meets.
    gif::RgbFrameCompositor copy = *m_screen;
    return drawnOver(picture, screenPicture(copy.advance(gif::RgbFrame{})));
}

} // namespace tessaly
