// The registry entries of the picture effects. Every entry works on the
// current frame (every selected frame with CommandInput::selectedFrames) and
// is available while there is one; the values a command takes come in
// CommandInput::values, the rasterize answer in CommandInput::includeObjects.
#include "editor/commands/EffectsCommandTable.h"

#include "document/AnimationDocument.h"
#include "editor/EffectCommands.h"
#include "editor/commands/CommandIds.h"
#include "editor/commands/CommandRegistry.h"

#include <QCoreApplication>

namespace tessaly {

namespace {

// Registers the picture effects by fitting effect functions with different parameters to the one
// handler shape a registry entry takes. Effects without a free value get their handler from a
// small factory that fixes the function, direction or angle when the table is built; the others
// use a lambda that reads CommandInput when the command runs. Commands that read numbers check how
// many came before they index the list. Whatever text an effect function returns goes back
// unchanged as the handler's result, so an empty text means success. The rule here drops the
// journal argument, because availability depends on the document alone.
bool hasCurrentFrame(const AnimationDocument& document, const UndoJournal&) { return canApplyEffect(document); }

// The count goes in as Qt's plural number, which fills %n and lets a translation choose its plural
// form: valuesError(3) reads "This command needs 3 value(s)." when no translation is loaded.
QString valuesError(int expected)
{
    return QCoreApplication::translate("tessaly::Effects", "This command needs %n value(s).", nullptr, expected);
}

// Serves every effect whose only options are the two flags. Both are bool, so the compiler would
// not notice them swapped: an operation passed here must take includeObjects first and
// selectedFrames second.
CommandHandler withObjects(QString (*operation)(EditContext, bool, bool))
{
    return [operation](EditContext c, const CommandInput& in) {
        return operation(c, in.includeObjects, in.selectedFrames);
    };
}

// The direction is captured by value, since the handler outlives this call inside the registry.
CommandHandler flip(effects::FlipDirection direction)
{
    return [direction](EditContext c, const CommandInput& in) {
        return FlipFrame(c, direction, in.includeObjects, in.selectedFrames);
    };
}

// Negative degrees turn counter-clockwise, so the "left" entries pass -90 and -45. The angle is
// fixed here and CommandInput::values is not read.
CommandHandler rotateBy(double degrees)
{
    return [degrees](EditContext c, const CommandInput& in) {
        return RotateFrame(c, degrees, in.includeObjects, in.selectedFrames);
    };
}

} // namespace

// Needs a registry that does not hold these ids yet, as add() treats a repeated id as a
// ProgrammingError; a second call on the same registry would hit that.
void addEffectsCommands(CommandRegistry& registry)
{
    // The fields are positional: id, caption, help, shortcut, changesDocument, rule, handler.
    // QT_TRANSLATE_NOOP only marks the text for extraction and leaves the English literal in the
    // entry, so its context has to stay the one the registry translates with.
    registry.add({CommandId::Negative, QT_TRANSLATE_NOOP("tessaly::Commands", "Negative"),
                  QT_TRANSLATE_NOOP("tessaly::Commands", "Turn the current frame into its negative"), {}, true,
                  hasCurrentFrame, withObjects(&NegativeFrame)});
    registry.add({CommandId::Grayscale, QT_TRANSLATE_NOOP("tessaly::Commands", "Grayscale"),
                  QT_TRANSLATE_NOOP("tessaly::Commands", "Turn the current frame into shades of grey"), {}, true,
                  hasCurrentFrame, withObjects(&GrayscaleFrame)});
    registry.add({CommandId::Monochrome, QT_TRANSLATE_NOOP("tessaly::Commands", "Monochrome"),
                  QT_TRANSLATE_NOOP("tessaly::Commands",
                                    "Turn the current frame into black and white at its average grey level"),
                  {}, true, hasCurrentFrame, withObjects(&MonochromeFrame)});
    registry.add({CommandId::Shadow, QT_TRANSLATE_NOOP("tessaly::Commands", "Shadow"),
                  QT_TRANSLATE_NOOP("tessaly::Commands",
                                    "Cast a soft shadow under the current frame: intensity 0..100, blur 0..100, "
                                    "distance 0..100"),
                  {}, true, hasCurrentFrame, [](EditContext c, const CommandInput& in) {
                      // The list is empty by default, so a caller that runs the command without
                      // input gets this text and a Failed outcome instead of an out-of-range
                      // access.
                      if (in.values.size() != 3)
                          return valuesError(3);
                      // Intensity and distance become whole numbers while the blur radius keeps
                      // its fraction: values 60.4, 2.5, 7.5 arrive as 60, 2.5 and 8.
                      return ShadowFrame(c, qRound(in.values[0]), in.values[1], qRound(in.values[2]),
                                         in.includeObjects, in.selectedFrames);
                  }});
    registry.add({CommandId::Blur, QT_TRANSLATE_NOOP("tessaly::Commands", "Blur"),
                  QT_TRANSLATE_NOOP("tessaly::Commands", "Blur the current frame with a radius of 0..100"), {}, true,
                  hasCurrentFrame, [](EditContext c, const CommandInput& in) {
                      if (in.values.size() != 1)
                          return valuesError(1);
                      // The radius is passed on unrounded, so 1.5 is a different blur from 2.
                      return BlurFrame(c, in.values[0], in.includeObjects, in.selectedFrames);
                  }});
    registry.add({CommandId::FlipHorizontal, QT_TRANSLATE_NOOP("tessaly::Commands", "Flip horizontally"),
                  QT_TRANSLATE_NOOP("tessaly::Commands", "Mirror the current frame left to right"), {}, true,
                  hasCurrentFrame, flip(effects::FlipDirection::Horizontal)});
    registry.add({CommandId::FlipVertical, QT_TRANSLATE_NOOP("tessaly::Commands", "Flip vertically"),
                  QT_TRANSLATE_NOOP("tessaly::Commands", "Mirror the current frame top to bottom"), {}, true,
                  hasCurrentFrame, flip(effects::FlipDirection::Vertical)});
    registry.add({CommandId::RotateLeft90, QT_TRANSLATE_NOOP("tessaly::Commands", "Left at 90 degrees"),
                  QT_TRANSLATE_NOOP("tessaly::Commands", "Turn the current frame 90 degrees counter-clockwise"), {},
                  true, hasCurrentFrame, rotateBy(-90)});
    registry.add({CommandId::RotateRight90, QT_TRANSLATE_NOOP("tessaly::Commands", "Right at 90 degrees"),
                  QT_TRANSLATE_NOOP("tessaly::Commands", "Turn the current frame 90 degrees clockwise"), {}, true,
                  hasCurrentFrame, rotateBy(90)});
    registry.add({CommandId::RotateLeft45, QT_TRANSLATE_NOOP("tessaly::Commands", "Left at 45 degrees"),
                  QT_TRANSLATE_NOOP("tessaly::Commands", "Turn the current frame 45 degrees counter-clockwise"), {},
                  true, hasCurrentFrame, rotateBy(-45)});
    registry.add({CommandId::RotateRight45, QT_TRANSLATE_NOOP("tessaly::Commands", "Right at 45 degrees"),
                  QT_TRANSLATE_NOOP("tessaly::Commands", "Turn the current frame 45 degrees clockwise"), {}, true,
                  hasCurrentFrame, rotateBy(45)});
    registry.add({CommandId::Rotate, QT_TRANSLATE_NOOP("tessaly::Commands", "Custom value"),
                  QT_TRANSLATE_NOOP("tessaly::Commands",
                                    "Turn the current frame by -360..360 degrees (positive: clockwise)"),
                  {}, true, hasCurrentFrame, [](EditContext c, const CommandInput& in) {
                      if (in.values.size() != 1)
                          return valuesError(1);
                      // A free angle goes through RotateFrameCustom, while the fixed 45 and 90
                      // degree entries call RotateFrame.
                      return RotateFrameCustom(c, in.values[0], in.includeObjects, in.selectedFrames);
                  }});
    registry.add({CommandId::ColorEffects, QT_TRANSLATE_NOOP("tessaly::Commands", "Color effects"),
                  QT_TRANSLATE_NOOP("tessaly::Commands", "Make the adjusted picture the current frame's picture"), {},
                  true, hasCurrentFrame, [](EditContext c, const CommandInput& in) {
                      // The picture arrives finished in the input, so nothing is computed from
                      // values here. selectedFrames is not passed on: one picture replaces one
                      // frame's picture.
                      return ColorEffectsFrame(c, in.picture, in.includeObjects);
                  }});
}

} // namespace tessaly
