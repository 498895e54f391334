// Opening a file named on the command line or sent by a later start. A file
// manager passes any file: a project goes to the project reader, anything
// else (a GIF or a picture) opens as a new animation.
#pragma once

#include "app/ProjectOpening.h"
#include "import/OpenAnimation.h"

#include <QString>

namespace tessaly {

class AnimationDocument;
class UndoJournal;

bool isProjectPath(const QString& path);
// Whether OpenDocumentFile reads the file as a project (by its suffix or its
// first bytes).
bool opensAsProject(const QString& path);

// Replaces the document by the file. Returns an empty string on success,
// otherwise the text to show; `replaced` (when given) tells whether the
// document now holds the file, which a cancelled load does not. A file that
// cannot be read, a cancelled load or one that runs out of memory leaves the
// document and the journal as they were (an animation shows its frames while
// it loads and then puts the old ones back). On success the journal is
// emptied with the old document and nothing opened is recorded.
QString OpenDocumentFile(AnimationDocument& document, UndoJournal& journal, const QString& path,
                         ProjectOpenVariant variant, const OpenOptions& options = {}, bool* replaced = nullptr);

} // namespace tessaly
