// The file types the open dialog offers and the file mask each one sets:
// Open animation offers GIF files only, Add image every readable kind. Names
// match in any case ("A.GIF" is a GIF). Archives are files here, never
// folders to browse into.
#pragma once

#include "import/FrameLoader.h"

#include <QString>
#include <QStringList>

namespace tessaly {

struct FileTypeEntry {
    QString text;        // shown in the file-type box, in the interface language
    QStringList patterns; // "*.gif", "*.png", ...
};

// The entries of the file-type box for a kind, the first one chosen at first.
QList<FileTypeEntry> fileTypeEntries(FrameLoader::Kind kind);

class FileTypeFilter {
public:
    explicit FileTypeFilter(QStringList patterns = {}) { setPatterns(std::move(patterns)); }
    void setPatterns(QStringList patterns);
    const QStringList& patterns() const { return m_patterns; }
    // Whether a file of that name is listed; no patterns lists every file.
    bool matches(const QString& fileName) const;
    // The names of `names` that are listed, in their order.
    QStringList filter(const QStringList& names) const;

private:
    QStringList m_patterns;
};

// Archives (".zip" in any case) are listed as files and never opened as folders.
bool isArchive(const QString& path);

} // namespace tessaly
