// tessaly-cli recent: the editor's recent-documents list as the start panel
// shows it, and its "Clear list", read from and written to the same file.
#include "cli/CliCommands.h"

#include "app/RecentDocuments.h"
#include "app/SettingsSession.h"
#include "app/UserDataFolder.h"

#include <QFileInfo>

namespace tessaly::cli {

int runRecent(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QStringList rest = args;
    const bool clear = rest.removeAll("--clear") > 0;
    QString folder = UserDataFolderPath();
    const qsizetype at = rest.indexOf("--folder");
    if (at >= 0) {
        if (at + 1 >= rest.size()) {
            err << "usage: tessaly-cli recent [--clear] [--folder DIR]\n";
            return Usage;
        }
        folder = rest[at + 1];
        rest.remove(at, 2);
    }
    if (!rest.isEmpty()) {
        err << "usage: tessaly-cli recent [--clear] [--folder DIR]\n";
        return Usage;
    }
    const SettingsSession session(folder);
    if (clear) {
        RecentDocuments recent;
        const QString error = session.clearRecent(recent);
        if (!error.isEmpty()) {
            err << "tessaly-cli: cannot clear the list: " << error << "\n";
            return Failed;
        }
        return Ok;
    }
    // As the editor would list them, without rewriting the file: entries
    // whose files are gone are marked.
    const RecentListRead read = readRecentList(session.recentFile());
    for (const QString& problem : read.problems)
        err << "tessaly-cli: " << problem << "\n";
    RecentDocuments recent;
    for (const QString& path : read.paths)
        recent.AddRecentDocuments(path, true);
    for (const RecentDocument& entry : recent.entries())
        out << (QFileInfo(entry.path).isFile() ? "present" : "missing") << '\t' << entry.path << '\n';
    return Ok;
}

} // namespace tessaly::cli
