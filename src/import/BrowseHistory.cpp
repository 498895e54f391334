// BrowseHistory: the back and forward lists of the open dialog.
#include "import/BrowseHistory.h"

#include <QDir>

namespace tessaly {

void BrowseHistory::visit(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    if (clean.isEmpty() || (!m_back.isEmpty() && m_back.last() == clean))
        return;
    // Only a path that is really added pushes the oldest out.
    if (m_back.size() >= kMaxBack)
        m_back.removeFirst();
    m_back.append(clean);
}

QString BrowseHistory::back()
{
    if (m_back.size() <= 1)
        return {};
    m_forward.append(m_back.takeLast());
    return m_back.last();
}

QString BrowseHistory::forward()
{
    if (m_forward.isEmpty())
        return {};
    return m_forward.takeLast();
}

void BrowseHistory::clear()
{
    m_back.clear();
    m_forward.clear();
}

} // namespace tessaly
