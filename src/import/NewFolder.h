// New folder of the open dialog: the name the user types must name exactly
// one new folder inside the folder shown. Separators, "." and "..", absolute
// paths and blank names are refused, so a typed name can never create or
// reach a folder elsewhere.
#pragma once

#include <QCoreApplication>
#include <QString>

namespace tessaly {

struct NewFolderResult {
    QString path;  // the folder created (or that would be), when no error
    QString error; // in the interface language
    bool ok() const { return error.isEmpty(); }
};

class NewFolder {
    Q_DECLARE_TR_FUNCTIONS(NewFolder)

public:
    // The full path of the new folder, or why the name cannot be used.
    static NewFolderResult check(const QString& parent, const QString& name);
    // Checks, then creates the folder (one level, in an existing parent).
    static NewFolderResult create(const QString& parent, const QString& name);
};

} // namespace tessaly
