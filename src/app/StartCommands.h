// The start panel's own commands as registry entries: open a recent document,
// "Clear list", the banner master, help and About. Their handlers belong to
// the main window; a program without a window lists them only.
#pragma once

#include <QString>
#include <QUrl>

namespace tessaly {

class CommandRegistry;

void addStartCommands(CommandRegistry& registry);

// The installed help page for `topic` (as a fragment "#topic-N"); an empty
// URL when no help page is installed beside the program or in the data
// folders.
QUrl helpPageUrl(int topic);

} // namespace tessaly
