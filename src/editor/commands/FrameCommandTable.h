// The registry entries of the frame commands: insert, duplicate, cut, copy,
// paste, delete, select all, drop every n-th frame, and the clipboard's
// vector objects with merging them into the bitmap.
#pragma once

namespace tessaly {

class CommandRegistry;

void addFrameCommands(CommandRegistry& registry);

} // namespace tessaly
