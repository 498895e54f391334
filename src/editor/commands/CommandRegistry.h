// One registry of the editor's commands: id, caption, help, shortcut,
// availability and handler. Menus, title-bar items, tool buttons and keys are
// made from its entries and run a command by its id, so a command has one
// availability rule; a headless caller (a test, tessaly-cli) lists and runs
// the same entries without a window.
#pragma once

#include "document/Colour.h"
#include "editor/EditContext.h"
#include "editor/FrameInfoCommands.h"

#include <QImage>
#include <QKeySequence>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace tessaly {

// What a command that takes a value is given; each command reads the fields
// its help names and ignores the rest.
struct CommandInput {
    ApplyTo target = ApplyTo::Selected; // frame-information commands
    int number = 0;                     // delay, disposal, repeat count
    bool flag = false;                  // interlace on, transparency on, loop forever
    RgbTriple colour{};                 // transparent colour, background, new palette colour
    RgbTriple replacedColour{};         // the palette colour that `colour` replaces
    QStringList lines;                  // comments
    // Picture operations: an angle in degrees (rotate), a radius (blur), or
    // intensity, blur radius and distance in that order (shadow).
    QList<double> values;
    // The answer to the rasterize question: draw the vector objects into the
    // picture (and delete them) before the operation.
    bool includeObjects = false;
    // Picture effects: every selected frame instead of the current one.
    bool selectedFrames = false;
    // Size operations: the new size, the frame's left/top, whether the picture
    // is placed at the centre, and the resampling filter by its name.
    QSize size;
    QPoint position;
    bool centre = false;
    QString choice;
    // A picture made by a dialog (colour effects, palette).
    QImage picture;
};

// Returns an error text for the user; empty when the command succeeded or
// was cancelled by the user.
using CommandHandler = std::function<QString(EditContext, const CommandInput&)>;
using CommandRule = std::function<bool(const AnimationDocument&, const UndoJournal&)>;

struct Command {
    QString id;
    const char* caption = nullptr; // English; translated in the "tessaly::Commands" context
    const char* help = nullptr;    // one line, English; translated likewise
    QKeySequence shortcut;
    // Runs inside AnimationDocument::runCommand (the journal records its
    // step, the panels refill once). The file commands manage the document
    // themselves (a load holds it busy and serves events) and run outside it.
    bool changesDocument = true;
    // Besides this rule no command is available while the document is busy.
    CommandRule available;
    CommandHandler handler; // empty: the entry is listed but cannot run here
};

enum class CommandStatus {
    Ran,         // the handler ran (it may have found nothing to change)
    Unknown,     // no command has the id
    Unavailable, // its availability rule says no, or the document is busy
    NoHandler,   // the entry has no handler in this program
    Failed,      // the handler returned an error text
};

struct CommandOutcome {
    CommandStatus status = CommandStatus::Unknown;
    QString error;
    bool ran() const { return status == CommandStatus::Ran; }
};

class CommandRegistry {
public:
    explicit CommandRegistry(EditContext context) : m_context(context) {}

    EditContext context() const { return m_context; }

    // Adds an entry; an empty or repeated id is a ProgrammingError.
    void add(Command command);
    // Gives an entry its handler (the main window's file commands).
    void setHandler(const QString& id, CommandHandler handler);

    const Command* find(const QString& id) const;
    // Every entry, in the order they were added.
    const std::vector<Command>& commands() const { return m_commands; }
    // The caption and help in the interface language.
    static QString caption(const Command& command);
    static QString help(const Command& command);

    // Known, has a handler, the document is not busy and the rule says yes.
    bool isAvailable(const QString& id) const;
    // Runs the command when it is available.
    CommandOutcome run(const QString& id, const CommandInput& input = {});

private:
    EditContext m_context;
    std::vector<Command> m_commands;
};

} // namespace tessaly
