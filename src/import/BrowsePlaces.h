// The places of the open dialog's tool bar: the folders of the recent
// documents, the desktop, the user's documents, the computer (the root of
// the file system) and the network mounts when the system offers them.
#pragma once

#include <QString>
#include <QStringList>

namespace tessaly {

enum class BrowsePlace { Recent = 1, Desktop = 2, Documents = 3, Computer = 4, Network = 5 };

// The folder of a place; empty when this system has no such place (no
// network mounts, no recent documents). Desktop and documents lead to the
// home folder when the system has no such folder. `recentFiles` is the recent
// documents, newest first; the recent place is the folder of the newest
// one that still exists.
QString placeFolder(BrowsePlace place, const QStringList& recentFiles = {});

// The folders of the recent documents that still exist, newest first, each once.
QStringList recentFolders(const QStringList& recentFiles);

} // namespace tessaly
