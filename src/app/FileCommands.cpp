// The file command table.
#include "app/FileCommands.h"

#include "document/AnimationDocument.h"
#include "editor/commands/CommandIds.h"
#include "editor/commands/CommandRegistry.h"

#include <QCoreApplication>

namespace tessaly {

namespace {

// Saving needs frames to write.
bool hasFrames(const AnimationDocument& document, const UndoJournal&)
{
    // The journal parameter is unused; it is there because a rule is called with both document and
    // journal.
    return !document.isEmpty();
}

// Builds an entry from its id, texts, shortcut and rule. The caption and help arrive as
// untranslated literals: QT_TRANSLATE_NOOP only marks them for extraction, so a later lookup has
// to use the same context, "tessaly::Commands".
Command fileCommand(const QString& id, const char* caption, const char* help, const QKeySequence& shortcut,
                    CommandRule rule = {})
{
    Command command;
    command.id = id;
    command.caption = caption;
    command.help = help;
    command.shortcut = shortcut;
    // False for the whole table, even for the commands that open or start another animation. An
    // entry that needs true has to set it on the returned command.
    command.changesDocument = false;
    command.available = std::move(rule);
    return command;
}

} // namespace

// Registers what the commands are called, which keys they have and when they are available; what
// they do when run is not set here. Commands that write the animation get hasFrames, while those
// that create, open or add also make sense on an empty document and pass no such rule.
void addFileCommands(CommandRegistry& registry)
{
    // Qt maps Qt::CTRL to the Command key on macOS, so these shortcuts follow the platform.
    registry.add(fileCommand(CommandId::New, QT_TRANSLATE_NOOP("tessaly::Commands", "Create new animation"),
                             QT_TRANSLATE_NOOP("tessaly::Commands", "Start an empty animation"),
                             QKeySequence(Qt::CTRL | Qt::Key_N)));
    // The empty braces are an empty key sequence: this command has no shortcut.
    registry.add(fileCommand(CommandId::NewBanner, QT_TRANSLATE_NOOP("tessaly::Commands", "Create animated banner"),
                             QT_TRANSLATE_NOOP("tessaly::Commands", "Run the master to create animated banner"), {}));
    // The rule is constantly false, so the command is unavailable whatever the document holds. The
    // empty shortcut has to be written out to reach the rule parameter.
    registry.add(fileCommand(CommandId::NewButton, QT_TRANSLATE_NOOP("tessaly::Commands", "Create animated button"),
                             QT_TRANSLATE_NOOP("tessaly::Commands", "Not available in this version"), {},
                             [](const AnimationDocument&, const UndoJournal&) { return false; }));
    registry.add(fileCommand(CommandId::Open, QT_TRANSLATE_NOOP("tessaly::Commands", "Open animation"),
                             QT_TRANSLATE_NOOP("tessaly::Commands", "Open a GIF or a picture in place of this one"),
                             QKeySequence(Qt::CTRL | Qt::Key_O)));
    registry.add(fileCommand(CommandId::OpenProject, QT_TRANSLATE_NOOP("tessaly::Commands", "Open project"),
                             QT_TRANSLATE_NOOP("tessaly::Commands", "Open a project in place of this animation"),
                             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)));
    registry.add(fileCommand(CommandId::AddImage, QT_TRANSLATE_NOOP("tessaly::Commands", "Add image"),
                             QT_TRANSLATE_NOOP("tessaly::Commands", "Add the frames of files after the current frame"),
                             QKeySequence(Qt::Key_F2)));
    registry.add(fileCommand(CommandId::Save, QT_TRANSLATE_NOOP("tessaly::Commands", "Save current animation"),
                             QT_TRANSLATE_NOOP("tessaly::Commands", "Save the animation to its file"),
                             QKeySequence(Qt::CTRL | Qt::Key_S), hasFrames));
    registry.add(fileCommand(CommandId::SaveAs, QT_TRANSLATE_NOOP("tessaly::Commands", "Save animation as..."),
                             QT_TRANSLATE_NOOP("tessaly::Commands", "Choose the options and the file to save to"),
                             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), hasFrames));
    // Shift+S is also how a capital S is typed; Qt's text fields claim such a key first while they
    // have the focus.
    registry.add(fileCommand(CommandId::SaveProject, QT_TRANSLATE_NOOP("tessaly::Commands", "Save project"),
                             QT_TRANSLATE_NOOP("tessaly::Commands", "Save frames, layers and objects as a project"),
                             QKeySequence(Qt::SHIFT | Qt::Key_S), hasFrames));
    // Qt also uses Alt with a letter for mnemonics, so a menu or label marked with &O in the same
    // window would make this key ambiguous.
    registry.add(fileCommand(CommandId::ImportVideo, QT_TRANSLATE_NOOP("tessaly::Commands", "Import video"),
                             QT_TRANSLATE_NOOP("tessaly::Commands",
                                               "Make a new animation from a stretch of a video clip"),
                             QKeySequence(Qt::ALT | Qt::Key_O)));
    registry.add(fileCommand(CommandId::ExportAvi, QT_TRANSLATE_NOOP("tessaly::Commands", "Export to AVI"),
                             QT_TRANSLATE_NOOP("tessaly::Commands",
                                               "Write the animation as an AVI video, with an audio file if chosen"),
                             QKeySequence(Qt::ALT | Qt::Key_S), hasFrames));
    registry.add(fileCommand(CommandId::ExportSwf, QT_TRANSLATE_NOOP("tessaly::Commands", "Export to Flash (SWF)"),
                             QT_TRANSLATE_NOOP("tessaly::Commands",
                                               "Write the animation as a Flash movie, with an audio file if chosen"),
                             QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S), hasFrames));
    registry.add(fileCommand(CommandId::ExportAllFrames, QT_TRANSLATE_NOOP("tessaly::Commands", "Export all frames"),
                             QT_TRANSLATE_NOOP("tessaly::Commands",
                                               "Write every frame as a picture file (GIF, PNG, JPEG or BMP)"),
                             QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_S), hasFrames));
    // The rule asks for frames, not for a selection, so it does not exclude an empty selection.
    // With this entry all seven combinations of Ctrl, Shift and Alt on S are taken, from Ctrl+S
    // for saving to all three here, so another S command needs a different key.
    registry.add(fileCommand(CommandId::ExportSelectedFrames,
                             QT_TRANSLATE_NOOP("tessaly::Commands", "Export selected frames"),
                             QT_TRANSLATE_NOOP("tessaly::Commands",
                                               "Write the selected frames as picture files (GIF, PNG, JPEG or BMP)"),
                             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_S), hasFrames));
}

} // namespace tessaly
