// What an editor command works on: the document and the undo journal.
#pragma once

namespace tessaly {

class AnimationDocument;
class UndoJournal;

struct EditContext {
    AnimationDocument& document;
    UndoJournal& journal;
};

} // namespace tessaly
