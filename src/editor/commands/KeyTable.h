// The main window's keyboard: one ordered table from key combinations to
// registry commands. The first row that matches a key decides; its commands
// run in order, each only when its availability rule says yes, so a key
// whose command cannot run does nothing, as the menus would.
#pragma once

#include <QKeyCombination>
#include <QStringList>

namespace tessaly {

class AnimationDocument;
class CommandRegistry;
class UndoJournal;

// Where the keyboard focus is and what runs, as far as the table cares.
struct KeyContext {
    bool stripFocused = false;
    bool canvasFocused = false;
    bool openDialogLoading = false;
    // A text field has the focus: the keys that edit text stay with it
    // (typing a capital C must not copy the image).
    bool textEditing = false;
};

struct KeyMatch {
    bool taken = false;  // a row matched; the key goes no further
    QStringList commands; // in order; may be empty for a row handled elsewhere
};

// The row for `key`. Modifiers a row does not name are ignored, except for
// the rows that want none; earlier rows win (Shift+Ctrl+S before Ctrl+S).
KeyMatch matchKey(QKeyCombination key, const KeyContext& context, const AnimationDocument& document,
                  const UndoJournal& journal);

// Runs the matched row's available commands through the registry. Returns
// whether the key was taken.
bool runKey(CommandRegistry& registry, QKeyCombination key, const KeyContext& context);

} // namespace tessaly
