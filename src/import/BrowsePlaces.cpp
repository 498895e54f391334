// BrowsePlaces: where the open dialog's place buttons lead.
#include "import/BrowsePlaces.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace tessaly {

namespace {

// Turns a place button or a list of recent files into a folder that can be shown. Paths that may
// be missing pass through existingFolder, which returns a cleaned path or an empty string, and
// callers take empty as "no such place".
QString existingFolder(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir() ? QDir::cleanPath(path) : QString();
}

QString existingFolderOrHome(const QString& path)
{
    const QString folder = existingFolder(path);
    return folder.isEmpty() ? QDir::cleanPath(QDir::homePath()) : folder;
}

} // namespace

QStringList recentFolders(const QStringList& recentFiles)
{
    QStringList folders;
    for (const QString& file : recentFiles) {
        // Only the folder has to exist; a file deleted since still contributes its folder.
        const QString folder = existingFolder(QFileInfo(file).absolutePath());
        if (!folder.isEmpty() && !folders.contains(folder))
            folders.append(folder);
    }
    return folders;
}

QString placeFolder(BrowsePlace place, const QStringList& recentFiles)
{
    switch (place) {
    case BrowsePlace::Recent:
        return recentFolders(recentFiles).value(0);
    // Many systems have no Desktop or Documents folder; the home folder is
    // where those places then lead.
    case BrowsePlace::Desktop:
        return existingFolderOrHome(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    case BrowsePlace::Documents:
        return existingFolderOrHome(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    case BrowsePlace::Computer:
        return QDir::rootPath();
    case BrowsePlace::Network:
        // The desktop's virtual file system mounts network shares here.
        return existingFolder(QStringLiteral("/run/user/%1/gvfs").arg(getuid()));
    }
    return {};
}

} // namespace tessaly
