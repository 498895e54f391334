// Location of the per-user folder.
#include "app/UserDataFolder.h"

#include <QDir>
#include <QStandardPaths>

namespace tessaly {

// UserDataFolderPath only computes the path and creates nothing; UserDataFolder builds on it and
// creates the folder, which also succeeds when it already exists.
QString UserDataFolderPath()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(base).filePath(QStringLiteral("Lumatrix/QV Tessaly")) + QLatin1Char('/');
}

QString UserDataFolder()
{
    const QString path = UserDataFolderPath();
    if (!QDir().mkpath(path))
        return {};
    return path;
}

} // namespace tessaly
