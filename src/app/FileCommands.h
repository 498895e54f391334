// The file commands as registry entries: caption, shortcut and when they can
// be used. Their handlers belong to the main window, which gives them with
// CommandRegistry::setHandler; a program without a window lists them only.
#pragma once

namespace tessaly {

class CommandRegistry;

void addFileCommands(CommandRegistry& registry);

} // namespace tessaly
