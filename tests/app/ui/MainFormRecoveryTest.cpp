// The recovery copy in the window: the start-up question, Restore bringing
// the copy in as unsaved work that Save must ask a name for, Discard
// removing it, and a normal close removing a copy of changes the user chose
// not to keep.
#include "app/RecoveryCopy.h"
#include "app/ui/MainForm.h"
#include "project/ProjectFile.h"
#include "support/DocumentFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/WaitUntil.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// A copy of four frames whose frame 0 names a GIF in the folder.
QString writeCopy(const QTemporaryDir& dir)
{
    AnimationDocument work;
    test::fillDocument(work, 4);
    FrameParams p = work.params(0);
    p.FileName = dir.filePath(QStringLiteral("anim.gif"));
    work.setParams(0, p);
    const QString path = RecoveryCopy::pathIn(dir.path());
    return writeProjectFile(work, {0, 1, 2, 3}, path).isEmpty() ? path : QString();
}

test::ScriptedDialogs* startWith(MainForm& form, QList<bool> answers)
{
    auto dialogs = std::make_unique<test::ScriptedDialogs>();
    dialogs->restoreAnswers = std::move(answers);
    test::ScriptedDialogs* raw = dialogs.get();
    form.setUserDialogs(std::move(dialogs));
    form.keepRecoveryCopy();
    form.show();
    return raw;
}

} // namespace

TEST(MainFormRecovery, RestoreBringsTheCopyInAsUnsavedWork)
{
    QTemporaryDir dir;
    const QString copy = writeCopy(dir);
    ASSERT_FALSE(copy.isEmpty());
    MainForm form(dir.path());
    test::ScriptedDialogs* dialogs = startWith(form, {true});
    ASSERT_TRUE(test::waitUntil([&] { return !dialogs->recoveryQuestions.isEmpty(); }));
    EXPECT_TRUE(dialogs->recoveryQuestions.front().contains(QStringLiteral("(4 frames, changed at ")))
        << dialogs->recoveryQuestions.front().toStdString();

    ASSERT_EQ(form.document().frameCount(), 4);
    EXPECT_TRUE(form.isWindowModified()) << "the title must show unsaved work";
    EXPECT_EQ(form.caption(), QStringLiteral("anim.gif"));
    // Save goes to Save As, which is cancelled, so nothing is written.
    EXPECT_FALSE(form.menuSaveClick());
    EXPECT_EQ(dialogs->dialogsRun, 1);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("anim.gif"))));

    // A close where the user drops the changes leaves no copy behind.
    dialogs->answers = {UserDialogs::Answer::No};
    EXPECT_TRUE(form.close());
    EXPECT_FALSE(QFileInfo::exists(copy));
}

TEST(MainFormRecovery, DiscardRemovesTheCopyAndStartsEmpty)
{
    QTemporaryDir dir;
    const QString copy = writeCopy(dir);
    ASSERT_FALSE(copy.isEmpty());
    MainForm form(dir.path());
    test::ScriptedDialogs* dialogs = startWith(form, {false});
    ASSERT_TRUE(test::waitUntil([&] { return !dialogs->recoveryQuestions.isEmpty(); }));
    EXPECT_TRUE(form.document().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(copy));
}
