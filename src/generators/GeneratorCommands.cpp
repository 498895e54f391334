// Registry entries of the generators. "Transition" reads its effect from
// CommandInput::number and smoothness and delay from CommandInput::values.
// "Animated text" reads its text from the first of CommandInput::lines (rich
// text when CommandInput::flag is set, plain text in the default format
// otherwise), the showing effect from CommandInput::number (0: none), and
// from CommandInput::values the hiding effect, the showing and the hiding
// smoothness, the duration in milliseconds and the shadow (non-zero: on);
// the text box's origin is CommandInput::position.
#include "generators/GeneratorCommands.h"

#include "document/AnimationDocument.h"
#include "editor/commands/CommandIds.h"
#include "editor/commands/CommandRegistry.h"
#include "generators/TransitionFrames.h"
#include "generators/animtext/AnimTextCommand.h"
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
    registry.add({CommandId::AnimText, QT_TRANSLATE_NOOP("tessaly::Commands", "Animated text"),
                  QT_TRANSLATE_NOOP("tessaly::Commands",
                                    "Insert frames before the current frame in which a text comes in with a showing "
                                    "effect, stays for a while and goes with a hiding effect"),
                  {}, true, [](const AnimationDocument& d, const UndoJournal&) { return !d.isEmpty(); },
                  [](EditContext c, const CommandInput& in) {
                      const QString text = in.lines.value(0);
                      animtext::AnimTextOptions options;
                      options.html = in.flag ? text : animtext::styledTextHtml(text, animtext::TextFormat{});
                      options.showEffect = in.number;
                      const auto value = [&in](int i, int fallback) {
                          return i < in.values.size() ? int(in.values[i]) : fallback;
                      };
                      options.hideEffect = value(0, 0);
                      options.showSmoothness = value(1, animtext::kDefaultSmoothness);
                      options.hideSmoothness = value(2, animtext::kDefaultSmoothness);
                      options.durationMs = value(3, options.durationMs);
                      options.shadow = value(4, 0) != 0;
                      options.origin = in.position;
                      return animtext::runAnimText(c, options, in.includeObjects);
                  }});
}

} // namespace tessaly
