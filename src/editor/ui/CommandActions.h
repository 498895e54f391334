// QActions made from command registry entries: a menu entry, a title-bar item
// or a tool button reaches its command by id and is enabled by the command's
// one availability rule.
#pragma once

#include <QString>
#include <functional>

class QAction;
class QObject;

namespace tessaly {

class CommandRegistry;

// How a window runs a command by id (it may stop playback first or show the
// command's error); empty runs it on the registry directly.
using CommandTrigger = std::function<void(const QString& id)>;

// An action for command `id` with the given object name and the caption as
// its first text (a window's retranslation may set its own). Only one action
// of a command should carry the shortcut: withShortcut false for the others.
QAction* makeCommandAction(CommandRegistry& registry, const QString& id, QObject* parent, const char* objectName,
                           bool withShortcut = true, CommandTrigger trigger = {});

// The command id of an action made above; empty for any other action.
QString commandIdOf(const QAction* action);

// Enables each command action among the children of `owner` by its command's
// availability.
void updateCommandActions(const CommandRegistry& registry, const QObject* owner);

} // namespace tessaly
