// Opening a project file: from the menu, named at start or sent by a later
// start.
#pragma once

#include <QString>

namespace tessaly {

class AnimationDocument;
class UndoJournal;

enum class ProjectOpenVariant {
    StartUp, // argument 1 of this process
    Command, // received over the command channel
    Menu,    // chosen with Open project
};

// Replaces the current document with the project at path. The file is read
// and checked completely first: a project that cannot be read (missing,
// damaged, of an unknown kind, or without frames) leaves the document and
// the journal as they were. On success the journal is emptied, the canvas
// size and default delay come from frame 0 and the document counts as open.
// Returns an empty string on success, otherwise the text to show the user.
// The variants differ only in what the window does around the call.
QString OpenProjectDocument(AnimationDocument& document, UndoJournal& journal, const QString& path,
                            ProjectOpenVariant variant);

} // namespace tessaly
