// Removal of the working folders and temporary files that the editor keeps in
// the per-user folder while it runs.
#pragma once

#include <QString>
#include <QStringList>

namespace tessaly {

// Deletes path and everything below it without following symbolic links: a
// link (to a file or a folder) is removed as a link, so nothing outside the
// tree is ever touched. Folders without write or search permission for the
// owner are given it first so that their contents can go. Returns the
// entries that could not be removed (empty on success or when path does not
// exist).
QStringList RemoveTree(const QString& path);

// The close-time clean-up: the folders "UndoRedo", "Temp" (also spelled
// "temp"), "web_preview" and the file "temp.gif" inside userDataFolder.
// Settings and other files stay. Returns what could not be removed.
QStringList CleanUpWorkingFiles(const QString& userDataFolder);

} // namespace tessaly
