// Registry commands of the import: adding the frames of a file (all of
// them, or the chosen ones in the order given) at the end of the animation
// as one "Insert" step, the way a dropped file's frames are added.
#pragma once

#include "editor/EditContext.h"

#include <QList>
#include <QString>

namespace tessaly {

class CommandRegistry;

// Reads the file as a dropped file is read and appends the frames at
// `frames` (0-based, in that order; empty: every frame). Returns an error
// text; on error the animation is as it was.
QString addFileFrames(EditContext context, const QString& path, const QList<int>& frames);

void addImportCommands(CommandRegistry& registry);

} // namespace tessaly
