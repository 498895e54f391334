// The main window's progress window over a command that works through many
// frames: it shows while the frames are resized and hides after; Escape in
// it leaves the animation and the undo list as they were.
#include "app/ui/AniProgressForm.h"
#include "app/ui/MainForm.h"
#include "editor/commands/CommandIds.h"
#include "support/DocumentFixture.h"
#include "undo/UndoJournal.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tessaly;

namespace {

struct Fixture {
    QTemporaryDir dir;
    MainForm form{dir.path()};
    AniProgressForm* progress = new AniProgressForm(&form);

    Fixture()
    {
        form.setProgressForm(progress);
        test::fillDocument(form.document(), 8, 24, 16);
        form.document().setCanvasSize(24, 16);
    }

    CommandOutcome resizeAllFrames()
    {
        CommandInput input;
        input.size = QSize(48, 32);
        input.choice = QStringLiteral("Bilinear");
        input.flag = true;
        return form.commands().run(CommandId::FrameSize, input);
    }
};

} // namespace

TEST(MainFormFrameProgress, TheProgressWindowShowsWhileEveryFrameIsResized)
{
    Fixture f;
    bool shown = false;
    AniProgressForm::Text text = AniProgressForm::Text::ImageLoading;
    // Runs from the events the command serves.
    QTimer::singleShot(0, f.progress, [&] {
        shown = f.progress->isVisible();
        text = f.progress->currentText();
    });
    ASSERT_TRUE(f.resizeAllFrames().ran());
    EXPECT_TRUE(shown);
    EXPECT_EQ(text, AniProgressForm::Text::ProcessingFrames);
    EXPECT_FALSE(f.progress->isVisible());
    EXPECT_EQ(f.form.document().picture(7).size(), QSize(48, 32));
    EXPECT_EQ(f.form.undoJournal().UndoList().size(), 1u);
    EXPECT_FALSE(f.form.document().isBusy());
}

TEST(MainFormFrameProgress, EscapeLeavesTheAnimationAndTheUndoListAsTheyWere)
{
    Fixture f;
    std::vector<QImage> before;
    for (int i = 0; i < f.form.document().frameCount(); ++i)
        before.push_back(f.form.document().picture(i));
    QTimer::singleShot(0, f.progress, [&] { QTest::keyClick(f.progress, Qt::Key_Escape); });
    ASSERT_TRUE(f.resizeAllFrames().ran());
    EXPECT_FALSE(f.progress->isVisible());
    ASSERT_EQ(f.form.document().frameCount(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(f.form.document().picture(i) == before[size_t(i)]) << i;
    EXPECT_EQ(f.form.document().animation().canvasWidth, 24);
    EXPECT_TRUE(f.form.undoJournal().UndoList().empty());
    EXPECT_FALSE(f.form.document().isBusy());

    // The next command is not cancelled by the earlier Escape.
    ASSERT_TRUE(f.resizeAllFrames().ran());
    EXPECT_EQ(f.form.document().picture(0).size(), QSize(48, 32));
}
