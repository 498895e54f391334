// The open dialog's Back and Forward lists. Every folder shown is visited;
// the back list keeps the last ten, the newest last. Back moves the newest
// to the forward list and shows the one before it; Forward takes the last
// forward entry, which becomes a visit again.
#pragma once

#include <QString>
#include <QStringList>

namespace tessaly {

class BrowseHistory {
public:
    static constexpr int kMaxBack = 10;

    // A folder was shown (path bar, tree, list, place or a history move).
    // The same folder twice in a row is kept once. Forward entries stay.
    void visit(const QString& path);
    // The folder to show for Back, or empty when there is none to go to.
    QString back();
    // The folder to show for Forward (the caller then visits it), or empty.
    QString forward();

    bool canGoBack() const { return m_back.size() > 1; }
    bool canGoForward() const { return !m_forward.isEmpty(); }
    QString current() const { return m_back.isEmpty() ? QString() : m_back.last(); }
    const QStringList& backList() const { return m_back; }
    const QStringList& forwardList() const { return m_forward; }
    void clear();

private:
    QStringList m_back;
    QStringList m_forward;
};

} // namespace tessaly
