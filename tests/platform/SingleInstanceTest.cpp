// Start-role decision and recovery from the leftovers of a crashed instance.
#include "support/WaitUntil.h"
#include "platform/CommandChannel.h"
#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>

using namespace tessaly;

namespace {

// The tests create no file at either path; the two strings only stand for two different
// executables.
const QString kExeA = QStringLiteral("/opt/a/tessaly");
const QString kExeB = QStringLiteral("/home/u/copy/tessaly");

using tessaly::test::waitUntil;

// Takes the lock in a child process that then dies without releasing it,
// as a crash would.
void leaveLockOfDeadProcess(const QString& path)
{
    // A real second process is needed because the lock must belong to a process id that no longer
    // exists.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        QLockFile lock(path);
        // _exit ends the child without running destructors, so the QLockFile never removes its
        // file. It also keeps the child out of the test framework's exit code. The exit status
        // tells the parent whether the lock was taken.
        _exit(lock.tryLock(0) ? 0 : 1);
    }
    int status = 0;
    // Waiting also reaps the child. Until then it is a zombie whose process id still exists, and
    // the lock would not look like that of a dead process.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFileInfo::exists(path));
}

// A socket file with nobody listening, as a crashed server leaves it.
void leaveDeadSocket(const QString& path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    // Zeroing the structure supplies the terminator after the copied path. The strict size check
    // below leaves room for it: with a 108-byte field, the longest path that passes has 107 bytes.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    ASSERT_LT(size_t(native.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(fd, 1), 0);
    // Closing ends the listener but leaves the file, since a Unix socket's path stays until it is
    // unlinked. A later connect finds the file and is refused.
    close(fd);
    ASSERT_TRUE(QFileInfo::exists(path));
}

class SingleInstanceTest : public ::testing::Test {
protected:
    // A fatal failure here makes the framework skip the test body, so no test runs without its
    // folder.
    void SetUp() override { ASSERT_TRUE(runtime.isValid()); }
    // Each test gets a new fixture object and so an empty folder of its own; no locks or sockets
    // carry over.
    QTemporaryDir runtime;
};

} // namespace

TEST_F(SingleInstanceTest, DecidesTheThreeRoles)
{
    // This object has to live to the end of the test, as the later starts are judged against it
    // and send to its server.
    SingleInstance first(runtime.path(), kExeA);
    ASSERT_EQ(first.start(), StartRole::FirstInstance);
    ASSERT_NE(first.server(), nullptr);
    EXPECT_TRUE(first.server()->isListening());

    SingleInstance sameExecutable(runtime.path(), kExeA);
    EXPECT_EQ(sameExecutable.start(), StartRole::SameExecutableRunning);

    SingleInstance otherPath(runtime.path(), kExeB);
    EXPECT_EQ(otherPath.start(), StartRole::OtherPathRunning);
    EXPECT_EQ(otherPath.server(), nullptr);

    // A sender keeps no lock: the next start from its path is again a sender
    // with its own command line, not a "second start of a running editor".
    SingleInstance otherPathAgain(runtime.path(), kExeB);
    EXPECT_EQ(otherPathAgain.start(), StartRole::OtherPathRunning);

    // Both kinds of later start reach the first instance.
    std::vector<FileCommand> received;
    QObject::connect(first.server(), &CommandServer::commandReceived,
                     [&](const FileCommand& c) { received.push_back(c); });
    ASSERT_TRUE(sameExecutable.send(EncodeCommandText(QStringLiteral("e")), 2000));
    ASSERT_TRUE(otherPath.send(EncodeCommandText(QStringLiteral("o/p q.tsproj")), 2000));
    // Commands arrive through the signal, so the count is awaited before the entries are read by
    // index.
    ASSERT_TRUE(waitUntil([&] { return received.size() == 2; }));
    EXPECT_EQ(received[0].kind, FileCommandKind::Raise);
    // The first letter selects the command and the rest is the path: "o/p q.tsproj" becomes Open
    // with "/p q.tsproj", its space intact.
    EXPECT_EQ(received[1], (FileCommand{FileCommandKind::Open, QStringLiteral("/p q.tsproj")}));
}

TEST_F(SingleInstanceTest, NextStartAfterTheFirstEndsIsFirstAgain)
{
    {
        SingleInstance first(runtime.path(), kExeA);
        ASSERT_EQ(first.start(), StartRole::FirstInstance);
    }
    // The other executable is used on purpose. Its path lock differs from the first one's, so this
    // start depends on the shared guard lock and socket being free again.
    SingleInstance again(runtime.path(), kExeB);
    EXPECT_EQ(again.start(), StartRole::FirstInstance);
    EXPECT_NE(again.server(), nullptr);
}

TEST_F(SingleInstanceTest, LeftoversOfACrashedInstanceDoNotBlockAStart)
{
    // Never started; it only supplies the names of the files to leave behind.
    SingleInstance probe(runtime.path(), kExeA);
    leaveLockOfDeadProcess(probe.pathLockFile());
    leaveLockOfDeadProcess(probe.guardLockFile());
    leaveDeadSocket(probe.socketPath());

    // Uses the same executable as the probe, so this start meets all three leftovers, its own path
    // lock included.
    SingleInstance next(runtime.path(), kExeA);
    ASSERT_EQ(next.start(), StartRole::FirstInstance);
    ASSERT_NE(next.server(), nullptr);

    std::vector<FileCommand> received;
    QObject::connect(next.server(), &CommandServer::commandReceived,
                     [&](const FileCommand& c) { received.push_back(c); });
    // A delivered command shows that the new server can be reached at the socket path where the
    // dead file lay, not just that a server object exists.
    SingleInstance sender(runtime.path(), kExeB);
    ASSERT_EQ(sender.start(), StartRole::OtherPathRunning);
    ASSERT_TRUE(sender.send(EncodeCommandText(QStringLiteral("e")), 2000));
    ASSERT_TRUE(waitUntil([&] { return received.size() == 1; }));
}

TEST_F(SingleInstanceTest, WithoutARuntimeFolderRunsStandalone)
{
    // The folder is named but never created, so there is no place for locks or a socket.
    SingleInstance none(runtime.filePath(QStringLiteral("missing")), kExeA);
    EXPECT_EQ(none.start(), StartRole::Standalone);
    EXPECT_EQ(none.server(), nullptr);
}

TEST_F(SingleInstanceTest, ExecutablePathsGetDistinctLocks)
{
    SingleInstance a(runtime.path(), kExeA);
    SingleInstance b(runtime.path(), kExeB);
    EXPECT_NE(a.pathLockFile(), b.pathLockFile());
    // The socket and guard lock depend on the folder alone, which lets a copy started from another
    // path find the running instance. Only the path lock separates executables.
    EXPECT_EQ(a.socketPath(), b.socketPath());
    EXPECT_EQ(a.guardLockFile(), b.guardLockFile());
}
