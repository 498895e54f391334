// Working-folder clean-up.
#include "app/WorkingFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tessaly {

namespace {

// Deletes a tree depth first: removeEntry calls itself for a folder's entries and then removes the
// emptied folder. A failure does not stop the walk; its path joins one list shared by the whole
// recursion, which RemoveTree and CleanUpWorkingFiles return.
void removeEntry(const QString& path, QStringList& failures)
{
    const QFileInfo info(path);
    // exists() follows links and is false for a dangling one; without the second test that link
    // would stay and keep its parent folder from being removed.
    if (!info.exists() && !info.isSymLink())
        return;
    if (info.isSymLink() || !info.isDir()) {
        if (!QFile::remove(path))
            failures.append(path);
        return;
    }

    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadOwner
                                    | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QDir dir(path);
    const QStringList names = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                            | QDir::NoDotAndDotDot);
    for (const QString& name : names)
        removeEntry(dir.filePath(name), failures);
    // A folder with an entry that could not go fails here too, so the list names the entry first
    // and then its parents.
    if (!QDir().rmdir(path))
        failures.append(path);
}

} // namespace

QStringList RemoveTree(const QString& path)
{
    QStringList failures;
    removeEntry(path, failures);
    return failures;
}

QStringList CleanUpWorkingFiles(const QString& userDataFolder)
{
    QStringList failures;
    // QDir would take an empty path as the current directory, and a "Temp" folder there would be
    // deleted.
    if (userDataFolder.isEmpty())
        return failures;
    const QDir base(userDataFolder);
    for (const char* name : {"UndoRedo", "Temp", "temp", "web_preview", "temp.gif"})
        failures += RemoveTree(base.filePath(QString::fromLatin1(name)));
    return failures;
}

} // namespace tessaly
