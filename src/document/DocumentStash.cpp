// Moving a document's contents aside during a load and back.
#include "document/DocumentStash.h"

namespace tessaly {

DocumentStash::DocumentStash(AnimationDocument& document)
    : m_document(document)
    , m_canvas(document.canvas())
    , m_commitPending(document.canvasCommitPending())
{
    m_held.canvas().setDisplaySettings(document.canvas().displaySettings());
    // Moving stops the commit timer without committing: the edit stays on
    // the kept canvas and is scheduled again when it comes back.
    m_held.takeContentsOf(document);
    document.flags() = DocumentFlags{};
    document.setAnimation(AnimationSettings{});
}

DocumentStash::~DocumentStash()
{
    try {
        putBack();
    } catch (...) {
        // Nothing more can be done while unwinding; the frames go with m_held.
    }
}

void DocumentStash::putBack()
{
    if (!m_holds)
        return;
    m_holds = false;
    m_document.takeContentsOf(m_held);
    m_document.canvas() = m_canvas;
    m_document.canvasEdited();
    if (m_commitPending)
        m_document.scheduleCanvasCommit();
    m_canvas = LayerView();
}

void DocumentStash::drop()
{
    if (!m_holds)
        return;
    m_holds = false;
    m_held.clearDocument();
    m_canvas = LayerView();
}

} // namespace tessaly
