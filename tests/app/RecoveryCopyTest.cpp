// The recovery copy: when it is written and removed, what a start finds, and
// that a copy written by a process killed with SIGKILL restores whole.
#include "app/RecoveryCopy.h"

#include "app/FileFlows.h"
#include "document/AnimationDocument.h"
#include "support/DocumentFixture.h"
#include "support/WaitUntil.h"
#include "undo/UndoJournal.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace tessaly;

namespace {

// Takes a recovery copy through its life: written after a change, removed when there is nothing to
// recover, found and restored at the next start. The copy watches the fixture's document and asks
// a callback whether there are unsaved changes, which the tests steer through `unsaved`. A change
// to the document reaches the file after a delay, while update() does the same work at once and
// returns an error text, empty on success.
struct RecoveryFixture : ::testing::Test {
    QTemporaryDir dir;
    AnimationDocument document;
    UndoJournal journal;
    bool unsaved = true;
    QString path = RecoveryCopy::pathIn(dir.path());
    // Declared last because its initialiser uses path and document, and members are built in the
    // order of declaration. It is also destroyed first, while the document it refers to still
    // exists.
    RecoveryCopy copy{path, document, [this] { return unsaved; }};

    void SetUp() override
    {
        journal.attach(&document);
        test::fillDocument(document, 3);
    }
};

} // namespace

TEST_F(RecoveryFixture, WrittenOnlyAfterTheQuietDelayAndOnlyWithUnsavedChanges)
{
    // The delay leaves time to see that the write is pending and the file not yet there.
    copy.setWriteDelay(200);
    document.deleteFrames({1});
    EXPECT_TRUE(copy.writePending());
    EXPECT_FALSE(QFileInfo::exists(path)) << "nothing is written while the changes go on";
    ASSERT_TRUE(test::waitUntil([&] { return QFileInfo::exists(path); }));
    const auto found = copy.find();
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->frames, 2);

    // Once the changes are saved the next change removes the copy.
    unsaved = false;
    // Switching `unsaved` alone starts nothing; it takes a document change to make the copy ask
    // the callback again.
    FrameParams p = document.params(0);
    p.GIF_DelayTime = 77;
    document.setParams(0, p);
    ASSERT_TRUE(test::waitUntil([&] { return !QFileInfo::exists(path); }));
}

TEST_F(RecoveryFixture, ChangesWhileNotWatchingLeaveAFoundCopyAlone)
{
    ASSERT_EQ(copy.update(), QString());
    copy.setWatching(false);
    // With no delay, a write or removal scheduled by mistake would have its chance in
    // processEvents below.
    copy.setWriteDelay(0);
    document.clearDocument();
    EXPECT_FALSE(copy.writePending());
    QCoreApplication::processEvents();
    EXPECT_TRUE(QFileInfo::exists(path));
    copy.setWatching(true);
    test::fillDocument(document, 1);
    EXPECT_TRUE(copy.writePending());
}

TEST_F(RecoveryFixture, AnEmptiedDocumentRemovesTheCopy)
{
    EXPECT_EQ(copy.update(), QString());
    ASSERT_TRUE(QFileInfo::exists(path));
    document.clearDocument();
    EXPECT_EQ(copy.update(), QString());
    EXPECT_FALSE(QFileInfo::exists(path)) << "an empty document has nothing to recover";
}

TEST_F(RecoveryFixture, StartFindsNothingInAMissingOrDamagedCopy)
{
    EXPECT_FALSE(copy.find().has_value());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a project at all");
    file.close();
    EXPECT_FALSE(copy.find().has_value());
}

TEST_F(RecoveryFixture, QuestionNamesFramesAndTime)
{
    // The hour 9 and minute 7 show that both are padded to two digits, and the text leaves the
    // date out.
    const RecoveryCopy::Found found{12, QDateTime(QDate(2026, 5, 4), QTime(9, 7))};
    EXPECT_EQ(RecoveryCopy::questionText(found),
              QStringLiteral("Tessaly was not closed properly. Restore the animation you were editing "
                             "(12 frames, changed at 09:07)?"));
}

TEST_F(RecoveryFixture, CopyOfAKilledProcessRestoresAsAnUnsavedDocument)
{
    // The object goes on layer 1 before frame 0 is deleted, so it ends up on layer 0 of the 2
    // frames that remain.
    document.layer(1).objects().append(std::make_unique<VectorObject>(ObjectKind::Ellipse));
    document.deleteFrames({0});
    const QRgb expectedPixel = document.picture(0).pixel(2, 3);

    // The child gets its own memory image of the document. SIGKILL cannot be caught, so no
    // destructor can tidy the file away, and SIGABRT tells the parent that the write itself
    // failed.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The child writes its copy and dies without any clean-up.
        const bool written = copy.update().isEmpty();
        ::kill(getpid(), written ? SIGKILL : SIGABRT);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL) << "the child could not write its copy";

    // A fresh document and journal play the next start: whatever they receive can come only from
    // the file.
    AnimationDocument restarted;
    UndoJournal restartedJournal;
    restartedJournal.attach(&restarted);
    RecoveryCopy atStart(path, restarted, [] { return true; });
    const auto found = atStart.find();
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->frames, 2);
    ASSERT_EQ(atStart.restoreInto(restartedJournal), QString());
    ASSERT_EQ(restarted.frameCount(), 2);
    EXPECT_EQ(restarted.picture(0).pixel(2, 3), expectedPixel);
    EXPECT_EQ(restarted.layer(0).objects().count(), 1) << "vector objects survive the copy";
    // A restored document exists only as a recovery copy, so it must count as changed for the save
    // question to be asked.
    EXPECT_TRUE(FileFlows::documentCountsAsChanged(restarted, restartedJournal));
}
