// SIGTERM and SIGHUP turned into a Qt signal on the interface thread: the
// handler only writes the signal's number to a pipe, which a socket notifier
// reads, so a session's log-out or a kill ends the editor as a close does.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace tessaly {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // Installs the handlers; one instance per process. A second instance or
    // a failed pipe leaves the default handling in place.
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    bool installed() const { return m_notifier != nullptr; }

signals:
    void terminationRequested(int signalNumber);

private:
    void readPipe();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace tessaly
