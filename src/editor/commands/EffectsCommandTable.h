// The picture effects as registry entries (negative, grayscale, monochrome,
// shadow, blur, flips, rotations, colour effects).
#pragma once

namespace tessaly {

class CommandRegistry;

void addEffectsCommands(CommandRegistry& registry);

} // namespace tessaly
