// Settings read at first show and written on change and at close.
#include "app/SettingsSession.h"

#include "app/RecentDocuments.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace tessaly {

// Maps one folder path to three settings files and wraps reading and writing them. The folder is
// the only state held, so options and the recent list pass through without being cached. An empty
// folder means there is nowhere to store: reads then give defaults or leave the list alone, and
// saves return an error. Saves create the folder first and send the writer's error text through
// logged().
SettingsSession::SettingsSession(QString folder)
    : m_folder(std::move(folder))
{
}

QString SettingsSession::file(const char* name) const
{
    // An empty folder must give an empty path: QDir takes an empty string as the current
    // directory, so the files would otherwise land wherever the program was started.
    return m_folder.isEmpty() ? QString() : QDir(m_folder).filePath(QString::fromLatin1(name));
}

QString SettingsSession::optionsFile() const { return file(kOptionsFileName); }
QString SettingsSession::paramsFile() const { return file(kParamsFileName); }
QString SettingsSession::recentFile() const { return file(kRecentFileName); }

QString SettingsSession::defaultDocumentsFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    // Adds the slash only when it is missing: "/home/u/Documents" becomes "/home/u/Documents/",
    // while a root folder "/" stays as it is.
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

AppOptions SettingsSession::readOptions(const QString& documentsFolder) const
{
    if (m_folder.isEmpty())
        return AppOptions::defaults(documentsFolder);
    const OptionsRead read = readOptionsFile(optionsFile(), documentsFolder);
    logSettingsProblems(read.problems);
    return read.options;
}

void SettingsSession::loadRecent(RecentDocuments& recent) const
{
    if (m_folder.isEmpty())
        return;
    const RecentListRead read = readRecentList(recentFile());
    logSettingsProblems(read.problems);
    // Nothing stored and nothing wrong with the file: returning here avoids writing a file merely
    // because the editor was started.
    if (read.paths.isEmpty() && read.problems.isEmpty())
        return;
    for (const QString& path : read.paths)
        if (QFileInfo(path).isFile())
            recent.AddRecentDocuments(path, true);
    // The whole lists are compared, so entries present before the load also cause a rewrite. With
    // A, B, C in the file and B gone from disk, the list is A, C and the file is written again.
    // Problems force a rewrite even when the paths match. The result can be ignored because
    // saveRecent logs its own failure.
    if (recent.paths() != read.paths || !read.problems.isEmpty())
        saveRecent(recent);
}

// Hands the error back unchanged so that callers can log and return in one expression; an empty
// error means success and logs nothing.
QString SettingsSession::logged(const QString& what, const QString& error) const
{
    if (!error.isEmpty())
        logSettingsProblems({QStringLiteral("settings: cannot write %1: %2").arg(what, error)});
    return error;
}

QString SettingsSession::saveOptions(const AppOptions& options) const
{
    // The empty test comes first so that mkpath is not called without a path. mkpath also succeeds
    // when the folder already exists. The message uses the bare file name, since there may be no
    // full path to show.
    if (m_folder.isEmpty() || !QDir().mkpath(m_folder))
        return logged(QString::fromLatin1(kOptionsFileName), QStringLiteral("no per-user folder"));
    return logged(optionsFile(), writeOptionsFile(optionsFile(), options));
}

QString SettingsSession::saveRecent(const RecentDocuments& recent) const
{
    if (m_folder.isEmpty() || !QDir().mkpath(m_folder))
        return logged(QString::fromLatin1(kRecentFileName), QStringLiteral("no per-user folder"));
    return logged(recentFile(), writeRecentList(recentFile(), recent.paths()));
}

QString SettingsSession::saveParams(const QString& version) const
{
    if (m_folder.isEmpty() || !QDir().mkpath(m_folder))
        return logged(QString::fromLatin1(kParamsFileName), QStringLiteral("no per-user folder"));
    return logged(paramsFile(), writeParamsFile(paramsFile(), version));
}

QString SettingsSession::clearRecent(RecentDocuments& recent) const
{
    // A list that was never stored is emptied too: the user asked for an
    // empty list, whatever the file says.
    recent.clear();
    const QString path = recentFile();
    // A missing file counts as success, because the stored list is then already empty.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return {};
    // Removal goes through an object rather than the static QFile::remove, because the reason for
    // a failure is read from that same object.
    QFile file(path);
    if (!file.remove())
        return logged(path, file.errorString());
    return {};
}

} // namespace tessaly
