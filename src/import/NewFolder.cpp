// NewFolder: checking and creating the open dialog's new folder.
#include "import/NewFolder.h"

#include <QDir>
#include <QFileInfo>

namespace tessaly {

namespace {

// Without a reason of its own: check() adds one after a space, while create() uses the sentence
// alone because mkdir gives none.
QString couldNotCreate(const QString& name)
{
    return NewFolder::tr("New Folder \"%1\" could not be created.").arg(name);
}

} // namespace

NewFolderResult NewFolder::check(const QString& parent, const QString& name)
{
    NewFolderResult result;
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        result.error = tr("Type a name for the new folder.");
        return result;
    }
    // Both separators are refused on every platform. The dot names are compared whole, so "a..b"
    // passes while ".." does not.
    if (trimmed.contains(QLatin1Char('/')) || trimmed.contains(QLatin1Char('\\')) || trimmed.contains(QChar(0))
        || trimmed == QLatin1String(".") || trimmed == QLatin1String("..") || QDir::isAbsolutePath(trimmed)) {
        result.error = couldNotCreate(name) + QLatin1Char(' ')
                       + tr("A folder name cannot hold \"/\" or \"\\\", nor be \".\" or \"..\".");
        return result;
    }
    const QFileInfo folder(parent);
    if (parent.isEmpty() || !folder.isDir()) {
        result.error = couldNotCreate(trimmed) + QLatin1Char(' ') + tr("The folder it goes in does not exist.");
        return result;
    }
    // Built from the absolute parent, so the path still holds if the working directory changes
    // before it is used.
    const QString path = QDir(folder.absoluteFilePath()).filePath(trimmed);
    // Files count as well as folders, since either would make mkdir fail.
    if (QFileInfo::exists(path)) {
        result.error = couldNotCreate(trimmed) + QLatin1Char(' ') + tr("Something of that name is already there.");
        return result;
    }
    result.path = path;
    return result;
}

NewFolderResult NewFolder::create(const QString& parent, const QString& name)
{
    NewFolderResult result = check(parent, name);
    if (!result.ok())
        return result;
    // mkdir, not mkpath: the parent exists, and nothing else may be made.
    if (!QDir().mkdir(result.path))
        result.error = couldNotCreate(QFileInfo(result.path).fileName());
    // When mkdir fails, for instance because the name was taken after the check, path stays filled
    // beside the error; callers must test ok(), not path.
    return result;
}

} // namespace tessaly
