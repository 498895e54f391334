// Local-socket command server and sender.
#include "platform/CommandChannel.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <functional>

#include <sys/socket.h>
#include <unistd.h>

namespace tessaly {

namespace {

// The socket file is already private to the user (runtime folder 0700,
// socket 0600); checking the peer's credentials as well means a mistaken
// folder permission still cannot let another account command this one.
bool peerIsThisUser(int fd)
{
#ifdef SO_PEERCRED
    ucred cred{};
    socklen_t length = sizeof cred;
    if (fd < 0 || getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0)
        return false;
    return cred.uid == geteuid();
#else
    Q_UNUSED(fd);
    return true;
#endif
}

// Checks the peer when the connection is accepted, while its descriptor is
// surely open: a connection may wait in the queue until a place is free, and
// a sender that wrote and closed meanwhile has no descriptor left to ask.
class UserOnlyServer : public QLocalServer {
public:
    using QLocalServer::QLocalServer;
    std::function<void()> onForeignPeer;

protected:
    void incomingConnection(quintptr socketDescriptor) override
    {
        if (!peerIsThisUser(int(socketDescriptor))) {
            ::close(int(socketDescriptor));
            if (onForeignPeer)
                onForeignPeer();
            return;
        }
        QLocalServer::incomingConnection(socketDescriptor);
    }
};

} // namespace

CommandServer::CommandServer(QObject* parent)
    : QObject(parent)
{
    auto* server = new UserOnlyServer(this);
    server->onForeignPeer = [this] { emit messageRejected(QStringLiteral("connection from another user")); };
    m_server = server;
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &CommandServer::acceptConnections);
}

CommandServer::~CommandServer()
{
    // Sockets are children of the server; drop the bookkeeping first so that
    // their destruction signals find nothing to finish.
    for (auto it = m_pending.keyBegin(); it != m_pending.keyEnd(); ++it)
        (*it)->disconnect(this);
    m_pending.clear();
}

bool CommandServer::listen(const QString& socketPath)
{
    QLocalServer::removeServer(socketPath);
    return m_server->listen(socketPath);
}

bool CommandServer::isListening() const
{
    return m_server->isListening();
}

QString CommandServer::errorString() const
{
    return m_server->errorString();
}

void CommandServer::acceptConnections()
{
    // Connections beyond the limit stay in the server's queue; finish() and
    // drop() come back here when a place frees up.
    while (m_pending.size() < kMaxOpenConnections) {
        QLocalSocket* socket = m_server->nextPendingConnection();
        if (!socket)
            break;
        m_pending.insert(socket, Pending{});
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readAvailable(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { finish(socket); });
        auto* timer = new QTimer(socket);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this,
                [this, socket] { drop(socket, QStringLiteral("sender kept the connection open")); });
        timer->start(kConnectionTimeoutMs);

        // The peer may have written and closed before the socket was handed
        // over; take what is there now.
        readAvailable(socket);
        if (socket->state() == QLocalSocket::UnconnectedState)
            finish(socket);
    }
}

void CommandServer::readAvailable(QLocalSocket* socket)
{
    auto it = m_pending.find(socket);
    if (it == m_pending.end())
        return;
    const qint64 room = kMaxCommandMessageBytes - it->bytes.size();
    if (socket->bytesAvailable() > room) {
        drop(socket, QStringLiteral("message too large"));
        return;
    }
    it->bytes.append(socket->read(room));
}

void CommandServer::finish(QLocalSocket* socket)
{
    if (!m_pending.contains(socket))
        return;
    readAvailable(socket);
    auto it = m_pending.find(socket);
    if (it == m_pending.end())
        return; // dropped while reading the rest
    const QByteArray bytes = std::move(it->bytes);
    m_pending.erase(it);
    socket->disconnect(this);
    socket->deleteLater();

    QString why;
    if (const auto command = ParseCommandMessage(bytes, &why))
        emit commandReceived(*command);
    else
        emit messageRejected(why);
    takeWaitingConnections();
}

void CommandServer::drop(QLocalSocket* socket, const QString& reason)
{
    if (!m_pending.remove(socket))
        return;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    emit messageRejected(reason);
    takeWaitingConnections();
}

void CommandServer::takeWaitingConnections()
{
    // Queued, so that a handler of the signal just emitted never runs inside
    // the serving of the next connection.
    QMetaObject::invokeMethod(this, &CommandServer::acceptConnections, Qt::QueuedConnection);
}

bool SendCommandMessage(const QString& socketPath, const QByteArray& message, int timeoutMs)
{
    if (message.size() > kMaxCommandMessageBytes)
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(socketPath, QIODevice::WriteOnly);
        if (socket.waitForConnected(int(qMax<qint64>(0, deadline.remainingTime()))))
            break;
        socket.abort();
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    if (socket.write(message) != message.size())
        return false;
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(int(qMax<qint64>(0, deadline.remainingTime()))))
            return false;
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(int(qMax<qint64>(0, deadline.remainingTime())));
    return true;
}

} // namespace tessaly
