// The start panel's command table and where the help page is found.
#include "app/StartCommands.h"

#include "editor/commands/CommandIds.h"
#include "editor/commands/CommandRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tessaly {

namespace {

// Builds the start panel's registry entries and, independently of them, finds the help page. Each
// entry gets an id, two texts and a flag, but no handler. The help lookup tries the data folders
// first and then the program's own surroundings.
Command startCommand(const QString& id, const char* caption, const char* help)
{
    Command command;
    command.id = id;
    command.caption = caption;
    command.help = help;
    // They open windows or files themselves, as the file commands do.
    command.changesDocument = false;
    return command;
}

} // namespace

void addStartCommands(CommandRegistry& registry)
{
    // QT_TRANSLATE_NOOP only marks a text for extraction and yields the source text unchanged.
    // Code that shows it must translate it with the same context, "tessaly::Commands", or the
    // lookup finds nothing.
    registry.add(startCommand(CommandId::OpenRecent, QT_TRANSLATE_NOOP("tessaly::Commands", "Open recent document"),
                              QT_TRANSLATE_NOOP("tessaly::Commands", "Open a document of the recent list")));
    registry.add(startCommand(CommandId::ClearRecent, QT_TRANSLATE_NOOP("tessaly::Commands", "Clear list"),
                              QT_TRANSLATE_NOOP("tessaly::Commands", "Empty the list of recent documents")));
    registry.add(startCommand(CommandId::Help, QT_TRANSLATE_NOOP("tessaly::Commands", "Help"),
                              QT_TRANSLATE_NOOP("tessaly::Commands", "Open the help page")));
    registry.add(startCommand(CommandId::About, QT_TRANSLATE_NOOP("tessaly::Commands", "About"),
                              QT_TRANSLATE_NOOP("tessaly::Commands", "Show the program's name and version")));
}

QUrl helpPageUrl(int topic)
{
    const QString relative = QStringLiteral("tessaly/help/index.html");
    // locate returns the first match, with the user's own data folder searched before the system
    // ones, and an empty string when none has the page.
    QString page = QStandardPaths::locate(QStandardPaths::GenericDataLocation, relative);
    if (page.isEmpty()) {
        // An installation that is not in the data folders: share/ beside bin/.
        const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/") + relative);
        // The canonical path resolves links and the "..": a program in /opt/t/bin gives
        // /opt/t/share/tessaly/help/index.html.
        if (QFileInfo(beside).isFile())
            page = QFileInfo(beside).canonicalFilePath();
    }
    if (page.isEmpty())
        return {};
    QUrl url = QUrl::fromLocalFile(page);
    // The fragment is set separately because fromLocalFile would treat a "#" in the path as part
    // of the file name. Topic 12 gives "#topic-12"; the number is not checked against the page.
    url.setFragment(QStringLiteral("topic-%1").arg(topic));
    return url;
}

} // namespace tessaly
