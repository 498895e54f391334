// The command server over a real local socket: delivery, order, validation
// and the user-only socket file.
#include "support/WaitUntil.h"
#include "platform/CommandChannel.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace tessaly;

namespace {

using tessaly::test::waitUntil;

// Runs a server on a socket in a temporary folder and sends it messages from the same process. The
// fixture collects what the server signals: accepted commands go to received and the reasons for
// refusals to rejected. Sending and receiving are separate steps, so tests send first, wait until
// a list reaches the expected length and then look at its contents. Each test gets its own folder,
// server and lists.
class CommandChannelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        socketPath = dir.filePath(QStringLiteral("cmd"));
        // A fatal failure here makes the framework skip the test body, so no test runs without a
        // listening server.
        ASSERT_TRUE(server.listen(socketPath)) << server.errorString().toStdString();
        QObject::connect(&server, &CommandServer::commandReceived,
                         [this](const FileCommand& c) { received.push_back(c); });
        QObject::connect(&server, &CommandServer::messageRejected,
                         [this](const QString& why) { rejected.append(why); });
    }

    // Declared before the server and therefore destroyed after it, so the folder outlives the
    // socket inside it.
    QTemporaryDir dir;
    QString socketPath;
    CommandServer server;
    std::vector<FileCommand> received;
    QStringList rejected;
};

} // namespace

TEST_F(CommandChannelTest, SocketIsPrivateToTheUser)
{
    const QFileInfo info(socketPath);
    // Checked first because a missing file reports no permissions and would pass the mask test
    // below.
    ASSERT_TRUE(info.exists());
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Masking leaves the owner's bits out of the comparison, so just group and other access must
    // be absent.
    EXPECT_EQ(info.permissions() & others, QFileDevice::Permissions()) << std::oct << int(info.permissions());
}

TEST_F(CommandChannelTest, DeliversMessagesInOrder)
{
    ASSERT_TRUE(SendCommandMessage(socketPath, EncodeCommandText(QStringLiteral("e")), 2000));
    // Sent before the first message is waited for, so the server has two to handle and must keep
    // their order.
    ASSERT_TRUE(SendCommandMessage(socketPath, EncodeCommandText(QStringLiteral("o/a b/c.tsproj")), 2000));
    ASSERT_TRUE(waitUntil([&] { return received.size() == 2; }));
    ASSERT_TRUE(SendCommandMessage(socketPath, EncodeCommandText(QStringLiteral("o/x /y")), 2000));
    ASSERT_TRUE(waitUntil([&] { return received.size() == 3; }));
    EXPECT_EQ(received[0], (FileCommand{FileCommandKind::Raise, {}}));
    EXPECT_EQ(received[1], (FileCommand{FileCommandKind::Open, QStringLiteral("/a b/c.tsproj")}));
    // The text after the command letter is one path. The space does not split it, even where a
    // second path seems to begin.
    EXPECT_EQ(received[2], (FileCommand{FileCommandKind::Open, QStringLiteral("/x /y")}));
    EXPECT_TRUE(rejected.isEmpty()) << rejected.join(QLatin1Char(',')).toStdString();
}

TEST_F(CommandChannelTest, DropsBadMessagesAndKeepsServing)
{
    // The explicit lengths are needed because a QByteArray made from a plain literal would end at
    // the first null byte. Adding 2 to the limit keeps the count even, so the last message is
    // refused for its size alone.
    const QByteArray bad[] = {
        QByteArray("e\0\0", 3),                          // odd byte count
        EncodeCommandText(QStringLiteral("o")),          // empty path
        EncodeCommandText(QStringLiteral("q/tmp/a")),    // unknown command
        QByteArray("o\0/\0a\0", 6),                      // no terminator
        QByteArray(kMaxCommandMessageBytes + 2, 'a'),    // oversized
    };
    for (const QByteArray& message : bad) {
        // The sender refuses oversized messages itself, so write it raw.
        QLocalSocket socket;
        socket.connectToServer(socketPath);
        ASSERT_TRUE(socket.waitForConnected(2000));
        socket.write(message);
        // One wait may write just part of the buffer, so it repeats until the buffer is empty. A
        // timeout or an error ends the loop.
        while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(2000)) {
        }
        socket.disconnectFromServer();
    }
    // Each bad message must cause exactly one rejection, and none of them may reach received.
    ASSERT_TRUE(waitUntil([&] { return rejected.size() == int(std::size(bad)); }));
    EXPECT_TRUE(received.empty());

    ASSERT_TRUE(SendCommandMessage(socketPath, EncodeCommandText(QStringLiteral("o/ok.tsproj")), 2000));
    ASSERT_TRUE(waitUntil([&] { return received.size() == 1; }));
    EXPECT_EQ(received[0].path, QStringLiteral("/ok.tsproj"));
    EXPECT_TRUE(rejected.contains(QStringLiteral("message too large")));
}

TEST_F(CommandChannelTest, SenderRefusesOversizedMessageAndUnreachableServer)
{
    // The server is listening on this path, so the refusal comes from the size. The second call
    // has an acceptable message but no server.
    EXPECT_FALSE(SendCommandMessage(socketPath, QByteArray(kMaxCommandMessageBytes + 2, 'a'), 1000));
    EXPECT_FALSE(SendCommandMessage(dir.filePath(QStringLiteral("nobody")), EncodeCommandText(QStringLiteral("e")), 300));
}

TEST_F(CommandChannelTest, IdleConnectionsTimeOutAndALaterMessageStillArrives)
{
    // More idle connections from this user than the server serves at once.
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    for (int i = 0; i < CommandServer::kMaxOpenConnections + 4; ++i) {
        idle.push_back(std::make_unique<QLocalSocket>());
        idle.back()->connectToServer(socketPath);
        ASSERT_TRUE(idle.back()->waitForConnected(2000)) << i;
    }
    ASSERT_TRUE(SendCommandMessage(socketPath, EncodeCommandText(QStringLiteral("o/later start.gif")), 5000));
    // The command comes after more idle connections than can be served together, so it may have to
    // wait for some to time out, hence the longer limit.
    ASSERT_TRUE(waitUntil([&] { return received.size() == 1; }, 10000)) << rejected.join(',').toStdString();
    EXPECT_EQ(received[0].path, QStringLiteral("/later start.gif"));
    // Every idle connection is cut off in turn; none is refused unread.
    EXPECT_TRUE(waitUntil([&] { return rejected.size() == int(idle.size()); }, 10000));
    // The count of this one reason equals the whole list, so no connection was turned away for
    // another reason.
    EXPECT_EQ(rejected.count(QStringLiteral("sender kept the connection open")), int(idle.size()));
}
