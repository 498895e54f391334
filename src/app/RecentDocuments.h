// The list of recently used documents: newest first, at most 14 entries, a
// re-opened document moves to the top keeping its title.
#pragma once

#include <QList>
#include <QString>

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
    void AddRecentDocuments(const QString& path);
    void clear() { m_entries.clear(); }
    void setEntries(QList<RecentDocument> entries);

private:
    QList<RecentDocument> m_entries;
};

} // namespace tessaly
