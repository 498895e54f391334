// Project opening entry point (reading the format itself comes later).
#include "app/ProjectOpening.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace tessaly {

QString OpenProjectDocument(const QString& path, ProjectOpenVariant variant)
{
    Q_UNUSED(variant);
    const QFileInfo info(path);
    if (!info.exists())
        return QCoreApplication::translate("OpenProjectDocument", "The file \"%1\" does not exist.").arg(path);
    if (!info.isFile() || !info.isReadable())
        return QCoreApplication::translate("OpenProjectDocument", "The file \"%1\" cannot be read.").arg(path);
    return QCoreApplication::translate("OpenProjectDocument",
                                       "Project files cannot be opened yet in this version of the editor.\n"
                                       "The file \"%1\" was not opened.")
        .arg(path);
}

} // namespace tessaly
