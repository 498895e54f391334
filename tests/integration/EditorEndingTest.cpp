// Starts the real editor on a GIF and ends it the hard ways: SIGKILL after an
// edit (the next start offers the recovery copy back), SIGTERM and SIGHUP
// (a close without questions). Each run has its own runtime and data
// folders, so the user's own editor is never involved.
#include "project/ProjectFile.h"
#include "support/EditorProcessTest.h"
#include "support/PlainGif.h"
#include "support/WaitUntil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <csignal>

namespace {

class EditorEnding : public tessaly::test::EditorProcessTest {
protected:
    void SetUp() override
    {
        prepareSandbox();
        if (HasFatalFailure())
            return;
        dataFolder = QDir(root.path()).filePath("data/Lumatrix/QV Tessaly");
        recoveryPath = QDir(dataFolder).filePath("recovery.tsproj");
        gifPath = tessaly::test::writePlainGif(QDir(root.path()).filePath("three.gif"), 3, 6, 4);
        ASSERT_FALSE(gifPath.isEmpty());
    }

    QProcess* startEditor(const QStringList& arguments, const QProcessEnvironment& env)
    {
        return startProcess(kExecutable, arguments, env);
    }

    QProcessEnvironment withVariable(const char* name, const QString& value) const
    {
        QProcessEnvironment env = environment;
        env.insert(QString::fromLatin1(name), value);
        return env;
    }

    bool waitForLogLine(const QString& line) const
    {
        return tessaly::test::waitUntil([&] { return logLines().contains(line); }, kStartTimeoutMs);
    }

    // Ends the editor with `signalNumber` and expects the exit of a normal close.
    void endWith(QProcess* editor, int signalNumber)
    {
        ASSERT_EQ(::kill(pid_t(editor->processId()), signalNumber), 0);
        ASSERT_TRUE(editor->waitForFinished(kStartTimeoutMs));
        EXPECT_EQ(editor->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(editor->exitCode(), 0);
    }

    QString dataFolder;
    QString recoveryPath;
    QString gifPath;
};

struct CopyContents {
    size_t frames = 0;
    QRgb firstPixel = 0;
};

CopyContents readCopy(const QString& path)
{
    const tessaly::ProjectReadResult read = tessaly::readProjectFile(path);
    EXPECT_EQ(read.error, QString());
    if (read.contents.frames.empty())
        return {};
    return {read.contents.frames.size(), read.contents.frames.front().picture.image().pixel(0, 0)};
}

} // namespace

TEST_F(EditorEnding, KilledEditorOffersItsWorkBackAtTheNextStart)
{
    const QByteArray original = [&] {
        QFile f(gifPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // Deleting the current (black) frame leaves the white one first.
    QProcess* first = startEditor({gifPath}, withVariable("TESSALY_TEST_RUN_COMMAND", "frames.delete"));
    ASSERT_TRUE(waitForLogLine(QStringLiteral("ran frames.delete")));
    ASSERT_TRUE(tessaly::test::waitUntil([&] { return QFileInfo::exists(recoveryPath); }, kStartTimeoutMs))
        << "no recovery copy after the edit";
    first->kill(); // SIGKILL: nothing of the close runs
    ASSERT_TRUE(first->waitForFinished(10000));
    const CopyContents beforeKill = readCopy(recoveryPath);
    EXPECT_EQ(beforeKill.frames, 2u);
    EXPECT_EQ(beforeKill.firstPixel, qRgb(255, 255, 255));

    QProcess* second = startEditor({}, withVariable("TESSALY_TEST_RECOVERY_ANSWER", "restore"));
    ASSERT_TRUE(waitForLogLine(QStringLiteral("restored 2")));
    // Ended by a signal with the restored work unsaved, the editor writes
    // the copy again from its document: the document is what was restored.
    QFile::remove(recoveryPath);
    endWith(second, SIGTERM);
    const CopyContents restored = readCopy(recoveryPath);
    EXPECT_EQ(restored.frames, beforeKill.frames);
    EXPECT_EQ(restored.firstPixel, beforeKill.firstPixel);

    QFile gif(gifPath);
    ASSERT_TRUE(gif.open(QIODevice::ReadOnly));
    EXPECT_EQ(gif.readAll(), original) << "restoring must not write the original file";
}

TEST_F(EditorEnding, DiscardRemovesTheCopy)
{
    QProcess* first = startEditor({gifPath}, withVariable("TESSALY_TEST_RUN_COMMAND", "frames.delete"));
    ASSERT_TRUE(waitForLogLine(QStringLiteral("ran frames.delete")));
    ASSERT_TRUE(tessaly::test::waitUntil([&] { return QFileInfo::exists(recoveryPath); }, kStartTimeoutMs));
    first->kill();
    ASSERT_TRUE(first->waitForFinished(10000));

    QFile::remove(logPath); // the killed start's "ready" must not count
    startEditor({}, withVariable("TESSALY_TEST_RECOVERY_ANSWER", "discard"));
    ASSERT_TRUE(waitForLogLine(QStringLiteral("ready")));
    EXPECT_FALSE(QFileInfo::exists(recoveryPath));
    EXPECT_FALSE(logLines().contains(QStringLiteral("restored 2")));
}

TEST_F(EditorEnding, TerminationSignalsCloseLikeTheWindowDoes)
{
    struct Case {
        int signalNumber;
        bool edit;
    };
    for (const Case c : {Case{SIGTERM, false}, Case{SIGHUP, true}, Case{SIGTERM, true}}) {
        SCOPED_TRACE(testing::Message() << "signal " << c.signalNumber << (c.edit ? " after an edit" : ""));
        QFile::remove(logPath);
        QProcessEnvironment env = environment;
        if (c.edit)
            env.insert(QStringLiteral("TESSALY_TEST_RUN_COMMAND"), QStringLiteral("frames.delete"));
        QProcess* editor = startEditor({gifPath}, env);
        ASSERT_TRUE(waitForLogLine(QStringLiteral("ready")));
        // Settings written before now do not count; working files left in
        // the folder must go.
        const QDir data(dataFolder);
        QFile::remove(data.filePath("TessalyOptions.tso"));
        ASSERT_TRUE(data.mkpath("Temp"));
        tessaly::test::put(data.filePath("Temp/left.gif"), "x");

        endWith(editor, c.signalNumber);
        EXPECT_TRUE(QFileInfo::exists(data.filePath("TessalyOptions.tso"))) << "settings not written";
        EXPECT_FALSE(QFileInfo::exists(data.filePath("Temp")));
        EXPECT_FALSE(QFileInfo::exists(data.filePath("UndoRedo")));
        EXPECT_EQ(QFileInfo::exists(recoveryPath), c.edit) << "the copy stays exactly when work is unsaved";
        if (c.edit)
            EXPECT_EQ(readCopy(recoveryPath).frames, 2u);
        QFile::remove(recoveryPath);
    }
}
