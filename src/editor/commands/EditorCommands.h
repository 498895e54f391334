// The editor's own commands as registry entries: frame order, frame
// information, loop, comments, background, vector objects, undo and redo,
// and the picture effects (EffectsCommandTable).
#pragma once

namespace tessaly {

class CommandRegistry;

void addEditorCommands(CommandRegistry& registry);
// The vector-object commands (ObjectCommandEntries.cpp); addEditorCommands adds them.
void addObjectCommands(CommandRegistry& registry);

} // namespace tessaly
