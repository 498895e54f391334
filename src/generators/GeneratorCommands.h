// The generators' commands as registry entries (transition frames, animated text). The
// editor's command table adds them, so every registry the editor, the main
// window and tessaly-cli build has them.
#pragma once

#include <QString>

namespace tessaly {

class CommandRegistry;

void addGeneratorCommands(CommandRegistry& registry);

// An effect given as its number (1..249) or its English name; 0 when neither.
int transitionEffectFromText(const QString& text);

} // namespace tessaly
