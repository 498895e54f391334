// Holds what an animation document held while a load fills the document
// itself, so that frames show as they arrive, and puts it back exactly when
// the load does not take: frames and layers, the canvas with an edit not yet
// committed, current frame, selection, animation values and flags.
#pragma once

#include "document/AnimationDocument.h"

namespace tessaly {

class DocumentStash {
public:
    // Moves everything out of `document`, which is then empty with default
    // values and flags (as a new document is) and announces that as cleared.
    explicit DocumentStash(AnimationDocument& document);
    // Puts back what is still held: a load that ends by an exception has not
    // taken.
    ~DocumentStash();
    DocumentStash(const DocumentStash&) = delete;
    DocumentStash& operator=(const DocumentStash&) = delete;

    // Replaces whatever the load added by what was moved out. Once only.
    void putBack();
    // The load took: what was held is freed now.
    void drop();
    bool holds() const { return m_holds; }

private:
    AnimationDocument& m_document;
    AnimationDocument m_held;
    LayerView m_canvas;
    bool m_commitPending = false;
    bool m_holds = true;
};

} // namespace tessaly
