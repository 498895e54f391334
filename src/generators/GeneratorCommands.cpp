// Registry entries of the generators. "Transition" reads its effect from
// CommandInput::number and smoothness and delay from CommandInput::values.
#include "generators/GeneratorCommands.h"

#include "document/AnimationDocument.h"
#include "editor/commands/CommandIds.h"
#include "editor/commands/CommandRegistry.h"
#include "generators/TransitionFrames.h"
#include "generators/transitions/TransitionEffects.h"

#include <QCoreApplication>

namespace tessaly {

int transitionEffectFromText(const QString& text)
{
    bool isNumber = false;
    const int number = text.trimmed().toInt(&isNumber);
    if (isNumber)
        return number >= 1 && number <= transitions::kEffectCount ? number : 0;
    return transitions::effectByName(text);
}

void addGeneratorCommands(CommandRegistry& registry)
{
    registry.add({CommandId::Transition, QT_TRANSLATE_NOOP("tessaly::Commands", "Transition effect"),
                  QT_TRANSLATE_NOOP("tessaly::Commands",
                                    "Insert transition frames from black to the current frame before it: effect "
                                    "1..249 or its name, smoothness 1..80 frames (20), delay in 1/100 s (4)"),
                  {}, true, [](const AnimationDocument& d, const UndoJournal&) { return !d.isEmpty(); },
                  [](EditContext c, const CommandInput& in) {
                      TransitionRequest request;
                      request.settings.effect = in.number;
                      if (in.values.size() > 0)
                          request.settings.smoothness = int(in.values[0]);
                      if (in.values.size() > 1)
                          request.settings.delay = int(in.values[1]);
                      request.mode = TransitionMode::OneFrame;
                      request.makeRaster = in.includeObjects;
                      return runTransition(c, request);
                  }});
}

} // namespace tessaly
