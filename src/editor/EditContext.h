// What an editor command works on: the document and the undo journal, and
// for the commands over many frames the window's progress and Cancel.
#pragma once

namespace tessaly {

class AnimationDocument;
class UndoJournal;
struct FrameProgress;

struct EditContext {
    EditContext(AnimationDocument& document, UndoJournal& journal, const FrameProgress* progress = nullptr)
        : document(document)
        , journal(journal)
        , progress(progress)
    {
    }

    AnimationDocument& document;
    UndoJournal& journal;
    const FrameProgress* progress;
};

} // namespace tessaly
