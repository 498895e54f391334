// Recent documents list.
#include "app/RecentDocuments.h"

#include <QFileInfo>

namespace tessaly {

void RecentDocuments::AddRecentDocuments(const QString& path)
{
    if (path.isEmpty())
        return;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].path == absolute) {
            m_entries.move(i, 0);
            return;
        }
    }
    m_entries.prepend({absolute, QFileInfo(absolute).fileName()});
    while (m_entries.size() > kMaximum)
        m_entries.removeLast();
}

void RecentDocuments::setEntries(QList<RecentDocument> entries)
{
    m_entries = std::move(entries);
    while (m_entries.size() > kMaximum)
        m_entries.removeLast();
}

} // namespace tessaly
