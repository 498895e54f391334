// The editor's own commands as registry entries: frame order, frame
// information, loop, comments, background, undo and redo, and the picture
// effects (EffectsCommandTable).
#pragma once

namespace tessaly {

class CommandRegistry;

void addEditorCommands(CommandRegistry& registry);

} // namespace tessaly
