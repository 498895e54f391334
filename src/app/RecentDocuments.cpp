// Recent documents list.
#include "app/RecentDocuments.h"

#include "app/SettingsFiles.h"

#include <QFileInfo>

namespace tessaly {

// Keeps the list in memory in display order, with index 0 as the top. AddRecentDocuments makes the
// path absolute, lets acceptsPath judge it, then moves a known entry or adds a new one. setEntries
// replaces the list without those checks and cuts it to kMaximum.
QStringList RecentDocuments::paths() const
{
    QStringList out;
    for (const RecentDocument& entry : m_entries)
        out.append(entry.path);
    return out;
}

bool RecentDocuments::acceptsPath(const QString& path)
{
    if (!isStorableRecentPath(path))
        return false;
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("gif") || suffix == QLatin1String("tsproj");
}

bool RecentDocuments::AddRecentDocuments(const QString& path, bool loadingFromFile)
{
    if (path.isEmpty())
        return false;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!acceptsPath(absolute))
        return false;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].path == absolute) {
            // Moving keeps the size, so the trim below is not needed here.
            m_entries.move(i, 0);
            return true;
        }
    }
    const RecentDocument entry{absolute, QFileInfo(absolute).fileName()};
    if (loadingFromFile)
        m_entries.append(entry);
    else
        m_entries.prepend(entry);
    // The end is cut: a 15th entry put on top pushes out the last one.
    while (m_entries.size() > kMaximum)
        m_entries.removeLast();
    return true;
}

void RecentDocuments::setEntries(QList<RecentDocument> entries)
{
    m_entries = std::move(entries);
    while (m_entries.size() > kMaximum)
        m_entries.removeLast();
}

} // namespace tessaly
