// Starts the real editor several times: a first instance, second starts of
// the same executable, and starts of a copy at another path; checks what the
// first instance receives, in order, and that a killed instance's leftovers
// do not block the next start. Every run gets its own runtime and data
// folders, so the user's own editor is never involved.
#include "support/EditorProcessTest.h"
#include "support/WaitUntil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

class SingleInstanceIntegration : public tessaly::test::EditorProcessTest {
protected:
    void SetUp() override
    {
        prepareSandbox({"cwd", "other place", "projects with spaces"});
        if (HasFatalFailure())
            return;
        copyPath = QDir(root.path()).filePath("other place/tessaly");
        ASSERT_TRUE(QFile::copy(kExecutable, copyPath));
        ASSERT_TRUE(QFile::setPermissions(copyPath, QFile::permissions(kExecutable)));
    }

    QProcess* startEditor(const QString& program, const QStringList& arguments = {})
    {
        return startProcess(program, arguments, environment);
    }

    // Runs a later start to its end; returns its exit code (-1 if it hung).
    int runLaterStart(const QString& program, const QStringList& arguments, const QString& workingFolder)
    {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(workingFolder);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(program, arguments);
        if (!process.waitForFinished(kStartTimeoutMs)) {
            process.kill();
            process.waitForFinished();
            return -1;
        }
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    bool waitForLogLines(int count) const
    {
        return tessaly::test::waitUntil([&] { return logLines().size() >= count; }, kStartTimeoutMs);
    }

    QString makeProject(const QString& relativePath) const
    {
        const QString path = QDir(root.path()).filePath(relativePath);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write("placeholder");
        return QFileInfo(path).canonicalFilePath();
    }

    QString copyPath;
};

} // namespace

TEST_F(SingleInstanceIntegration, LaterStartsReachTheFirstInstanceInOrder)
{
    const QString project = makeProject(QStringLiteral("projects with spaces/my animation.tsproj"));
    const QString sent = makeProject(QStringLiteral("projects with spaces/sent.tsproj"));
    ASSERT_FALSE(project.isEmpty());

    QProcess* first = startEditor(kExecutable);
    ASSERT_TRUE(waitForLogLines(1)) << "first instance did not come up";
    ASSERT_EQ(logLines(), QStringList{QStringLiteral("ready")});

    // Second start of the same executable: its file goes to the running
    // editor, as a file manager's "Open with" expects.
    EXPECT_EQ(runLaterStart(kExecutable, {sent}, root.path()), 0);
    // A copy at another path with one path containing spaces.
    EXPECT_EQ(runLaterStart(copyPath, {project}, root.path()), 0);
    // The copy with two arguments, resolved against the sender's folder.
    const QString senderFolder = QFileInfo(QDir(root.path()).filePath(QStringLiteral("cwd"))).canonicalFilePath();
    EXPECT_EQ(runLaterStart(copyPath, {QStringLiteral("x"), QStringLiteral("y")}, senderFolder), 0);
    // The copy without arguments raises.
    EXPECT_EQ(runLaterStart(copyPath, {}, root.path()), 0);

    ASSERT_TRUE(waitForLogLines(5));
    const QStringList expected = {
        QStringLiteral("ready"),
        QStringLiteral("open ") + sent,
        QStringLiteral("open ") + project,
        QStringLiteral("open %1/x %1/y").arg(senderFolder),
        QStringLiteral("raise"),
    };
    EXPECT_EQ(logLines(), expected);
    EXPECT_FALSE(first->waitForFinished(200)) << "the first instance must keep running";
}

TEST_F(SingleInstanceIntegration, FirstInstanceStartedWithAProjectStillServesCommands)
{
    const QString startup = makeProject(QStringLiteral("projects with spaces/start up.tsproj"));
    const QString later = makeProject(QStringLiteral("projects with spaces/later.tsproj"));

    QProcess* first = startEditor(kExecutable, {startup});
    ASSERT_TRUE(waitForLogLines(1));
    EXPECT_EQ(runLaterStart(copyPath, {later}, root.path()), 0);
    ASSERT_TRUE(waitForLogLines(2));
    EXPECT_EQ(logLines(), (QStringList{QStringLiteral("ready"), QStringLiteral("open ") + later}));
    EXPECT_FALSE(first->waitForFinished(200));
}

TEST_F(SingleInstanceIntegration, KilledInstanceLeftoversDoNotBlockTheNextStart)
{
    QProcess* crashed = startEditor(kExecutable);
    ASSERT_TRUE(waitForLogLines(1));
    crashed->kill(); // SIGKILL: no clean-up runs
    ASSERT_TRUE(crashed->waitForFinished(10000));
    ASSERT_TRUE(QFileInfo::exists(QDir(runtimeFolder).filePath(QStringLiteral("QV_Pagelyn_FileCommand"))))
        << "the killed instance should have left its socket behind";
    ASSERT_FALSE(QDir(runtimeFolder).entryList({QStringLiteral("*.lock")}, QDir::Files).isEmpty())
        << "the killed instance should have left its locks behind";

    QProcess* next = startEditor(kExecutable);
    ASSERT_TRUE(waitForLogLines(2)) << "the next start did not become the running editor";
    EXPECT_FALSE(next->waitForFinished(200));

    EXPECT_EQ(runLaterStart(copyPath, {}, root.path()), 0);
    ASSERT_TRUE(waitForLogLines(3));
    EXPECT_EQ(logLines(), (QStringList{QStringLiteral("ready"), QStringLiteral("ready"), QStringLiteral("raise")}));
}

TEST_F(SingleInstanceIntegration, SecondStartOfTheSameExecutableHandsOverItsFile)
{
    const QString later = makeProject(QStringLiteral("projects with spaces/later one.tsproj"));
    QProcess* first = startEditor(kExecutable);
    ASSERT_TRUE(waitForLogLines(1));
    // Without an argument it only raises the window; with one, the file opens
    // in the running editor (a relative name resolved in the sender's folder).
    EXPECT_EQ(runLaterStart(kExecutable, {}, root.path()), 0);
    EXPECT_EQ(runLaterStart(kExecutable, {QStringLiteral("later one.tsproj")},
                            QDir(root.path()).filePath(QStringLiteral("projects with spaces"))),
              0);
    ASSERT_TRUE(waitForLogLines(3));
    EXPECT_EQ(logLines(), (QStringList{QStringLiteral("ready"), QStringLiteral("raise"), QStringLiteral("open ") + later}));
    EXPECT_FALSE(first->waitForFinished(200)) << "the first instance must keep running";
}
