// The list of recently used documents: newest first, at most 14 entries, a
// re-opened document moves to the top keeping its title. Only GIF files and
// projects enter it, and only as full paths without line breaks or other
// control characters, since the list is stored one path per line.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tessaly {

struct RecentDocument {
    QString path;
    QString title; // the file-name part when the entry was made
    friend bool operator==(const RecentDocument&, const RecentDocument&) = default;
};

class RecentDocuments {
public:
    static constexpr int kMaximum = 14;

    const QList<RecentDocument>& entries() const { return m_entries; }
    QStringList paths() const;
    // Adds `path` at the top (at the end while the stored list is loaded,
    // `loadingFromFile`), or moves its entry to the top. Paths compare
    // exactly; the extension ".gif" or ".tsproj" in any case is required.
    // False when the path was refused.
    bool AddRecentDocuments(const QString& path, bool loadingFromFile = false);
    static bool acceptsPath(const QString& path);
    void clear() { m_entries.clear(); }
    void setEntries(QList<RecentDocument> entries);

private:
    QList<RecentDocument> m_entries;
};

} // namespace tessaly
