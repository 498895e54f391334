// The editor's command table. Each entry names the operation that does the
// work (FrameOrderCommands, FrameInfoCommands, the journal) and the rule that
// says when it can be used; the operations record their own undo steps.
#include "editor/commands/EditorCommands.h"

#include "document/AnimationDocument.h"
#include "editor/FrameOrderCommands.h"
#include "editor/PaletteCommands.h"
#include "editor/SizeCommands.h"
#include "editor/commands/CommandIds.h"
#include "editor/commands/CommandRegistry.h"
#include "editor/commands/EffectsCommandTable.h"
#include "editor/commands/FrameCommandTable.h"
#include "import/ImportCommands.h"
#include "generators/GeneratorCommands.h"
#include "undo/UndoJournal.h"

#include <QCoreApplication>
#include <optional>

namespace tessaly {

namespace {

// Fills a registry with the editor's commands, each entry pairing a rule with a small lambda that
// unpacks CommandInput and calls the operation. Operations without a result are wrapped to return
// an empty string, which the registry reads as success, while those that can refuse hand back
// their own text. Filter names are resolved before the operation starts, so a wrong name ends the
// command early. The object, frame, effect, import and generator tables are added by their own
// functions into the same registry, so an id may occur only once across all of them.
bool hasFrames(const AnimationDocument& document, const UndoJournal&)
{
    return !document.isEmpty();
}

// A command without a value, as the frame-order operations are.
CommandHandler plain(void (*operation)(EditContext))
{
    // The function pointer is captured by value, so the handler stays usable after plain has
    // returned and through the copy that CommandRegistry::run makes of it.
    return [operation](EditContext context, const CommandInput&) {
        operation(context);
        return QString();
    };
}

// The filter named by the input; empty means the default one.
std::optional<ResampleFilter> filterOf(const CommandInput& input)
{
    if (input.choice.isEmpty())
        return kDefaultResampleFilter;
    // An empty optional means that no filter has this name. The callers test for it and answer
    // with unknownFilter, so a mistyped name is not quietly replaced by the default filter.
    return resampleFilterByName(input.choice);
}

QString unknownFilter(const QString& name)
{
    // Both values go into one arg call, which fills %1 and %2 in a single pass. With two chained
    // calls, a name that itself contains "%2" would have the filter list put inside it.
    return QCoreApplication::translate("tessaly::Commands", "Unknown filter \"%1\"; the filters are: %2")
        .arg(name, resampleFilterNames().join(QStringLiteral(", ")));
}

} // namespace

// Call this once per registry: a second call would repeat the first id and make
// CommandRegistry::add throw. The order of the calls is the order in which commands() lists the
// entries. The captions and help texts are only marked for translation here and stay English
// literals in the entry; CommandRegistry::caption and help translate them each time they are
// asked, so the context string has to be "tessaly::Commands" in both places.
void addEditorCommands(CommandRegistry& registry)
{
    // The values are positional and follow the members of Command: id, caption, help, shortcut,
    // changesDocument, rule, handler. Here {} means no shortcut, and true makes the registry run
    // the handler inside runCommand. A member inserted in the middle of Command would shift every
    // entry of the tables.
    registry.add({CommandId::MoveLeft, QT_TRANSLATE_NOOP("tessaly::Commands", "Move left"),
                  QT_TRANSLATE_NOOP("tessaly::Commands",
                                    "Move the selected frames one place to the left (the first wraps to the end)"),
                  {}, true, [](const AnimationDocument& d, const UndoJournal&) { return canMoveSelectedFrames(d); },
                  plain(&moveSelectedFramesLeft)});
    registry.add({CommandId::MoveRight, QT_TRANSLATE_NOOP("tessaly::Commands", "Move right"),
                  QT_TRANSLATE_NOOP("tessaly::Commands",
                                    "Move the selected frames one place to the right (the last wraps to the front)"),
                  {}, true, [](const AnimationDocument& d, const UndoJournal&) { return canMoveSelectedFrames(d); },
                  plain(&moveSelectedFramesRight)});
    registry.add({CommandId::Reverse, QT_TRANSLATE_NOOP("tessaly::Commands", "Invert animation"),
                  QT_TRANSLATE_NOOP("tessaly::Commands", "Reverse the order of all frames"), {}, true,
                  [](const AnimationDocument& d, const UndoJournal&) { return canReverseAnimation(d); },
                  plain(&invertAnimation)});
    // This entry has its own rule, separate from that of Reverse, because it depends on the
    // selected frames and not on the animation as a whole.
    registry.add({CommandId::ReverseSelected, QT_TRANSLATE_NOOP("tessaly::Commands", "Invert selected"),
                  QT_TRANSLATE_NOOP("tessaly::Commands", "Reverse the order of the selected frames"), {}, true,
                  [](const AnimationDocument& d, const UndoJournal&) { return canReverseSelectedFrames(d); },
                  plain(&invertSelectedFrames)});

    registry.add({CommandId::Delay, QT_TRANSLATE_NOOP("tessaly::Commands", "Delay"),
                  QT_TRANSLATE_NOOP("tessaly::Commands", "Set the delay of the frames in 1/100 s (0..65535)"), {},
                  true, hasFrames, [](EditContext c, const CommandInput& in) {
                      // The target in the input chooses the frames, and it is ApplyTo::Selected
                      // unless the caller sets it. A caller that fills in only number = 10
                      // therefore asks for a delay of 0.1 s on the selected frames.
                      applyDelay(c, in.target, in.number);
                      // The apply functions used this way report nothing back, so the command ends
                      // as Ran even when no frame had to change.
                      return QString();
                  }});
    registry.add({CommandId::Disposal, QT_TRANSLATE_NOOP("tessaly::Commands", "Disposal"),
                  QT_TRANSLATE_NOOP("tessaly::Commands",
                                    "Set the disposal of the frames: 0 undefined, 1 leave, 2 restore background, "
                                    "3 restore previous"),
                  {}, true, hasFrames, [](EditContext c, const CommandInput& in) {
                      // The number is the code listed in the help text, not a position in some
                      // menu: 2 asks for restore background. An input left at its default sends 0,
                      // undefined.
                      applyDisposal(c, in.target, in.number);
                      return QString();
                  }});
    registry.add({CommandId::Interlace, QT_TRANSLATE_NOOP("tessaly::Commands", "Interlace"),
                  QT_TRANSLATE_NOOP("tessaly::Commands", "Switch interlacing of the frames on or off"), {}, true,
                  hasFrames, [](EditContext c, const CommandInput& in) {
                      applyInterlaced(c, in.target, in.flag);
                      return QString();
                  }});
    registry.add({CommandId::Transparency, QT_TRANSLATE_NOOP("tessaly::Commands", "Transparency"),
                  QT_TRANSLATE_NOOP("tessaly::Commands",
                                    "Switch the transparent colour of the frames on or off and set it"),
                  {}, true, hasFrames, [](EditContext c, const CommandInput& in) {
                      // The switch and the colour travel together in one call, so a caller that
                      // turns transparency on has to fill in colour as well; otherwise the default
                      // RgbTriple is passed.
                      applyTransparency(c, in.target, in.flag, in.colour);
                      return QString();
                  }});
    registry.add({CommandId::FrameComment, QT_TRANSLATE_NOOP("tessaly::Commands", "Frame comment"),
                  QT_TRANSLATE_NOOP("tessaly::Commands", "Set the comment of the current frame"), {}, true,
                  hasFrames, [](EditContext c, const CommandInput& in) {
                      // No target is passed on, as the comment belongs to the current frame alone;
                      // a target set by the caller has no effect here.
                      applyFrameComment(c, in.lines);
                      return QString();
                  }});

    registry.add({CommandId::Loop, QT_TRANSLATE_NOOP("tessaly::Commands", "Loop"),
                  QT_TRANSLATE_NOOP("tessaly::Commands", "Repeat the animation forever or a number of times"), {},
                  true, hasFrames, [](EditContext c, const CommandInput& in) {
                      // The flag stands for "forever" and comes before the count. To repeat three
                      // times a caller sets flag = false and number = 3; leaving both at their
                      // defaults passes false and 0.
                      applyLoop(c, in.flag, in.number);
                      return QString();
                  }});
    registry.add({CommandId::AnimationComment, QT_TRANSLATE_NOOP("tessaly::Commands", "Comment"),
                  QT_TRANSLATE_NOOP("tessaly::Commands", "Set the comment of the animation"), {}, true, hasFrames,
                  [](EditContext c, const CommandInput& in) {
                      applyAnimationComment(c, in.lines);
                      return QString();
                  }});
    registry.add({CommandId::Background, QT_TRANSLATE_NOOP("tessaly::Commands", "Background color"),
                  QT_TRANSLATE_NOOP("tessaly::Commands", "Set the background colour of the animation"), {}, true,
                  hasFrames, [](EditContext c, const CommandInput& in) {
                      applyBackground(c, in.colour);
                      return QString();
                  }});

    registry.add({CommandId::FrameSize, QT_TRANSLATE_NOOP("tessaly::Commands", "Frame size"),
                  QT_TRANSLATE_NOOP("tessaly::Commands",
                                    "Resample the selected frames (all frames with the flag) to a size with a filter; "
                                    "the other frames' canvases are cut or extended"),
                  {}, true, hasFrames, [](EditContext c, const CommandInput& in) {
                      // The name is resolved before anything else happens, so an unknown filter
                      // leaves the frames as they are. An empty choice gives
                      // kDefaultResampleFilter and goes on, while a name that is not in the list
                      // returns the error text and the command ends as Failed.
                      const std::optional<ResampleFilter> filter = filterOf(in);
                      if (!filter)
                          return unknownFilter(in.choice);
                      // The flag means "all frames" in this command. The braces fill the parameter
                      // struct by position, so their order has to follow its members.
                      return resizeFrames(c, {in.size, in.position, in.centre, *filter, in.flag, in.includeObjects});
                  }});
    registry.add({CommandId::CanvasSize, QT_TRANSLATE_NOOP("tessaly::Commands", "Canvas size"),
                  QT_TRANSLATE_NOOP("tessaly::Commands",
                                    "Resample every frame to a size with a filter, or with the flag only cut or "
                                    "extend the canvas"),
                  {}, true, hasFrames, [](EditContext c, const CommandInput& in) {
                      const std::optional<ResampleFilter> filter = filterOf(in);
                      if (!filter)
                          return unknownFilter(in.choice);
                      // The same flag has another meaning here than in FrameSize: it asks to cut
                      // or extend the canvas without resampling. There is also no position to
                      // pass, only the choice of centring. The filter is looked up even when the
                      // flag is set, so a wrong name is refused in that case too.
                      return resizeCanvas(c, {in.size, in.centre, *filter, in.flag, in.includeObjects});
                  }});
    registry.add({CommandId::Palette, QT_TRANSLATE_NOOP("tessaly::Commands", "Change palette"),
                  QT_TRANSLATE_NOOP("tessaly::Commands", "Give the current frame the picture made on the palette page"),
                  {}, true, hasFrames, [](EditContext c, const CommandInput& in) {
                      // The operation answers only yes or no, so the text for the user is made
                      // here. Returning it turns the outcome into Failed; an empty string in its
                      // place would be reported as Ran.
                      if (!applyPalettePicture(c, in.picture))
                          return QCoreApplication::translate("tessaly::Commands",
                                                             "The picture does not fit the current frame.");
                      return QString();
                  }});
    registry.add({CommandId::PaletteApply, QT_TRANSLATE_NOOP("tessaly::Commands", "Apply palette color"),
                  QT_TRANSLATE_NOOP("tessaly::Commands",
                                    "Replace a palette color of the frames by another (the first palette entry of "
                                    "that color)"),
                  {}, true, hasFrames, [](EditContext c, const CommandInput& in) {
                      // The old colour comes first and the new one second. To turn red into blue,
                      // replacedColour is red and colour is blue; swapped, the call would look for
                      // blue.
                      applyPaletteReplace(c, in.target, in.replacedColour, in.colour);
                      return QString();
                  }});
    // Called at this point so that the vector-object entries are listed after the palette commands
    // and before Undo.
    addObjectCommands(registry);

    // The rule asks the journal and not the document, so a change can be taken back even when no
    // frames are left, as after deleting all of them. The handler returns the journal's own text,
    // so a failed undo reaches the caller as Failed.
    registry.add({CommandId::Undo, QT_TRANSLATE_NOOP("tessaly::Commands", "Undo"),
                  QT_TRANSLATE_NOOP("tessaly::Commands", "Take back the newest change"),
                  QKeySequence(Qt::CTRL | Qt::Key_Z), true,
                  [](const AnimationDocument&, const UndoJournal& j) { return j.canUndo(); },
                  [](EditContext c, const CommandInput&) { return c.journal.Undo(); }});
    // The counterpart of Undo, with Shift added to its keys. It too looks only at the journal, so
    // it can bring frames back into an empty document.
    registry.add({CommandId::Redo, QT_TRANSLATE_NOOP("tessaly::Commands", "Redo"),
                  QT_TRANSLATE_NOOP("tessaly::Commands", "Make the newest undone change again"),
                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), true,
                  [](const AnimationDocument&, const UndoJournal& j) { return j.canRedo(); },
                  [](EditContext c, const CommandInput&) { return c.journal.Redo(); }});

    // The remaining tables come after Undo and Redo in the list. Each goes through
    // CommandRegistry::add, so an id that one of them shares with an entry above throws while the
    // registry is being filled, not when the command is first used.
    addFrameCommands(registry);
    addEffectsCommands(registry);
    addImportCommands(registry);
    addGeneratorCommands(registry);
}

} // namespace tessaly
