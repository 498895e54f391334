// The command channel between a later start and the running instance: a
// per-user local socket that carries one command message per connection.
// The server lives on the user-interface thread and reports each valid
// command through a signal; a malformed or oversized message is dropped and
// the server goes on serving.
#pragma once

#include "platform/CommandMessage.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace tessaly {

class CommandServer : public QObject {
    Q_OBJECT
public:
    // Connections served at the same time. Further ones wait, unread, in the
    // listening socket's queue until a served one ends, so a flood of idle
    // connections cannot pile up buffers, nor make a real start's message
    // get lost.
    static constexpr int kMaxOpenConnections = 16;
    // A sender writes a few bytes and closes at once; one that keeps the
    // connection open longer than this is cut off and its message dropped,
    // which frees its place for the connections waiting behind it well
    // within a sender's own patience.
    static constexpr int kConnectionTimeoutMs = 1500;

    explicit CommandServer(QObject* parent = nullptr);
    ~CommandServer() override;

    // Listens at socketPath, reachable by this user only. Any socket file
    // left there is removed first: the caller holds the guard lock, so no
    // live server can own it.
    bool listen(const QString& socketPath);
    bool isListening() const;
    QString errorString() const;

signals:
    void commandReceived(const tessaly::FileCommand& command);
    void messageRejected(const QString& reason);

private:
    struct Pending {
        QByteArray bytes;
        bool overflowed = false;
    };

    void acceptConnections();
    void takeWaitingConnections();
    void readAvailable(QLocalSocket* socket);
    void finish(QLocalSocket* socket);
    void drop(QLocalSocket* socket, const QString& reason);

    QLocalServer* m_server = nullptr;
    QHash<QLocalSocket*, Pending> m_pending;
};

// Delivers one message to the server at socketPath: connects (retrying until
// the deadline, since a just-started instance may not listen yet), writes the
// whole message and closes. Returns false when the server cannot be reached
// in time or the message exceeds kMaxCommandMessageBytes.
bool SendCommandMessage(const QString& socketPath, const QByteArray& message, int timeoutMs);

} // namespace tessaly
