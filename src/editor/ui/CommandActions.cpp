// Command actions.
#include "editor/ui/CommandActions.h"

#include "document/ProgrammingError.h"
#include "editor/commands/CommandRegistry.h"

#include <QAction>

namespace tessaly {

namespace {

// Ties QActions to registry commands and refreshes their enabled state. makeCommandAction stores
// the command id on the action as a dynamic property; commandIdOf reads it back, which lets
// updateCommandActions pick command actions out of an owner's whole child tree without keeping a
// list.
constexpr const char* kCommandIdProperty = "tessalyCommandId";

} // namespace

QAction* makeCommandAction(CommandRegistry& registry, const QString& id, QObject* parent, const char* objectName,
                           bool withShortcut, CommandTrigger trigger)
{
    const Command* command = registry.find(id);
    if (!command)
        throw ProgrammingError("no command " + id.toStdString());
    auto* action = new QAction(parent);
    action->setObjectName(QLatin1String(objectName));
    action->setProperty(kCommandIdProperty, id);
    action->setText(CommandRegistry::caption(*command));
    if (withShortcut && !command->shortcut.isEmpty())
        action->setShortcut(command->shortcut);
    // The registry is captured by reference and must outlive the action; id and trigger are held
    // by the lambda itself.
    QObject::connect(action, &QAction::triggered, action, [&registry, id, trigger = std::move(trigger)] {
        if (trigger)
            trigger(id);
        else
            registry.run(id);
    });
    return action;
}

QString commandIdOf(const QAction* action)
{
    // An action without the property yields an invalid QVariant, hence an empty string.
    return action ? action->property(kCommandIdProperty).toString() : QString();
}

void updateCommandActions(const CommandRegistry& registry, const QObject* owner)
{
    const QList<QAction*> actions = owner->findChildren<QAction*>();
    for (QAction* action : actions) {
        const QString id = commandIdOf(action);
        if (!id.isEmpty())
            action->setEnabled(registry.isAvailable(id));
    }
}

} // namespace tessaly
