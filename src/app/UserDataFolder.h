// The per-user folder that holds the settings and the working folders.
#pragma once

#include <QString>

namespace tessaly {

// The user's data location + "Lumatrix/QV Tessaly/", with a trailing slash.
QString UserDataFolderPath();

// The same folder, created with its parents when missing. Returns an empty
// string when it cannot be created.
QString UserDataFolder();

} // namespace tessaly
