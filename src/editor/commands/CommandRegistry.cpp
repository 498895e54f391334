// The command registry: entries, availability and running by id.
#include "editor/commands/CommandRegistry.h"

#include "document/AnimationDocument.h"
#include "document/ProgrammingError.h"

#include <QCoreApplication>

namespace tessaly {

// Keeps the commands in a vector and finds them by a linear search on the id, so ids have to be
// unique; add refuses an empty or repeated one before it stores anything. run tests for a missing
// entry and for a missing handler before it asks isAvailable, so each gets its own status, where
// isAvailable folds them into one false. A pointer from find points into the vector, so a later
// add can leave it dangling.
void CommandRegistry::add(Command command)
{
    if (command.id.isEmpty() || find(command.id))
        throw ProgrammingError("command id empty or registered twice: " + command.id.toStdString());
    m_commands.push_back(std::move(command));
}

void CommandRegistry::setHandler(const QString& id, CommandHandler handler)
{
    for (Command& command : m_commands) {
        if (command.id == id) {
            command.handler = std::move(handler);
            return;
        }
    }
    throw ProgrammingError("no command " + id.toStdString());
}

const Command* CommandRegistry::find(const QString& id) const
{
    for (const Command& command : m_commands)
        if (command.id == id)
            return &command;
    return nullptr;
}

QString CommandRegistry::caption(const Command& command)
{
    return QCoreApplication::translate("tessaly::Commands", command.caption);
}

QString CommandRegistry::help(const Command& command)
{
    return QCoreApplication::translate("tessaly::Commands", command.help);
}

bool CommandRegistry::isAvailable(const QString& id) const
{
    const Command* command = find(id);
    return command && command->handler && !m_context.document.isBusy()
        && (!command->available || command->available(m_context.document, m_context.journal));
}

CommandOutcome CommandRegistry::run(const QString& id, const CommandInput& input)
{
    const Command* command = find(id);
    if (!command)
        return {CommandStatus::Unknown, {}};
    if (!command->handler)
        return {CommandStatus::NoHandler, {}};
    if (!isAvailable(id))
        return {CommandStatus::Unavailable, {}};
    // A copy: a handler may replace entries (a file command that rebuilds
    // the window) while it runs.
    const CommandHandler handler = command->handler;
    QString error;
    if (command->changesDocument) {
        // The handler's text comes back through error, captured by reference, because the result
        // of runCommand is already used to say whether the command was let in. Past this point
        // command is not read again, since the handler may have replaced the entry.
        if (!m_context.document.runCommand([&] { error = handler(m_context, input); }))
            return {CommandStatus::Unavailable, {}};
    } else {
        error = handler(m_context, input);
    }
    return {error.isEmpty() ? CommandStatus::Ran : CommandStatus::Failed, error};
}

} // namespace tessaly
