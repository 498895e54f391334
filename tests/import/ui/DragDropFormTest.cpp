// The drag-and-drop dialog: files read off the interface thread into its
// strip (a bad file as a placeholder, no message box), one frame leaves
// nothing to choose, chosen frames in selection order, Cancel during the
// copy and Escape leave the animation as it was.
#include "import/DropImport.h"
#include "import/ui/DragDropForm.h"
#include "support/DocumentFixture.h"
#include "support/FileContents.h"
#include "support/PlainGif.h"
#include "support/WaitUntil.h"
#include "undo/UndoJournal.h"

#include <QApplication>
#include <QMessageBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// Joins a document, its journal, a loader and an importer to one dialog, so a test can drive the
// whole drop path by itself. The loader and the importer are built from doc and journal, and the
// form is later handed the address of drop, so the order of the members matters: they are
// destroyed in reverse, and the form goes before what it points to. The document starts with four
// frames of 20 by 10 on a canvas of that size, so an expected count is 4 plus what was added.
struct Fixture {
    QTemporaryDir dir;
    AnimationDocument doc;
    UndoJournal journal;
    FrameLoader loader{doc, journal};
    DropImport drop{doc, journal, loader};
    DragDropForm form;

    Fixture()
    {
        journal.attach(&doc);
        test::fillDocument(doc, 4, 20, 10);
        doc.setCanvasSize(20, 10);
    }
    // Waits until the dialog has finished reading. A timeout ends just this helper, as ASSERT_TRUE
    // returns from the function it stands in; the test then goes on and its own checks fail too.
    void load(const QStringList& files)
    {
        form.prepare(&drop, files);
        form.startLoading();
        ASSERT_TRUE(test::waitUntil([this] { return !form.isLoadingFiles(); }));
    }
};

} // namespace

TEST(DragDropForm, ReadsTheFilesAndAddsTheChosenFramesInSelectionOrder)
{
    Fixture f;
    const QString gif = test::writePlainGif(f.dir.filePath(QStringLiteral("five.gif")), 5, 20, 10);
    test::put(f.dir.filePath(QStringLiteral("bad.png")), "no picture");
    f.load({gif, f.dir.filePath(QStringLiteral("bad.png")), f.dir.filePath(QStringLiteral("gone.gif"))});
    // The GIF gives 0 to 4 and bad.png the -1. gone.gif was never written and leaves neither an
    // entry nor a failure.
    EXPECT_EQ(f.form.stripFrames(), (QList<int>{0, 1, 2, 3, 4, -1})) << "the bad file as a placeholder";
    EXPECT_EQ(f.form.failedFiles().size(), 1);
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QMessageBox*>(top) && top->isVisible());
    EXPECT_EQ(f.doc.frameCount(), 4) << "reading changes nothing";

    // 3 is picked before 1 so that a sorted result (1, 3) would be noticed.
    f.form.selectFrames({3});
    f.form.selectFrames({3, 1});
    EXPECT_EQ(f.form.selectedFrames(), (QList<int>{3, 1}));
    // Nothing clicked this button; selecting frames is enough to check it.
    EXPECT_TRUE(f.form.findChild<QRadioButton*>(QStringLiteral("rbAddSelFrames"))->isChecked());
    f.form.btnOKClick();
    EXPECT_EQ(f.form.result(), QDialog::Accepted);
    ASSERT_EQ(f.doc.frameCount(), 6);
    // The new frames go behind the four old ones: index 4 holds preview frame 3, index 5 preview
    // frame 1.
    EXPECT_EQ(f.doc.picture(4), f.drop.preview().picture(3));
    EXPECT_EQ(f.doc.picture(5), f.drop.preview().picture(1));
    // Both frames share one undo entry, with a count of 2.
    ASSERT_EQ(f.journal.UndoList().size(), 1u);
    EXPECT_EQ(f.journal.UndoList().back()->UndoCountForOneTime, 2);
}

TEST(DragDropForm, OneFrameLeavesNothingToChoose)
{
    Fixture f;
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    const QString png = f.dir.filePath(QStringLiteral("one.png"));
    ASSERT_TRUE(picture.save(png));
    f.load({png});
    EXPECT_FALSE(f.form.findChild<QRadioButton*>(QStringLiteral("rbAddAllFrames"))->isEnabled());
    EXPECT_FALSE(f.form.findChild<QRadioButton*>(QStringLiteral("rbAddSelFrames"))->isEnabled());
    f.form.btnOKClick();
    ASSERT_EQ(f.doc.frameCount(), 5);
    EXPECT_EQ(f.doc.picture(4).size(), QSize(20, 10)) << "fitted to the canvas";
    EXPECT_EQ(f.journal.UndoList().back()->Operation, UndoOp::Insert);
    EXPECT_EQ(f.journal.UndoList().back()->UndoCountForOneTime, 1);
}

TEST(DragDropForm, CancelAndEscapeLeaveTheAnimationAsItWas)
{
    for (const bool asNew : {false, true}) {
        Fixture f;
        const QList<QImage> before = {f.doc.picture(0), f.doc.picture(3)};
        f.load({test::writePlainGif(f.dir.filePath(QStringLiteral("six.gif")), 6, 20, 10)});
        f.form.setOpenAsNew(asNew);
        int served = 0;
        // The third call comes while btnOKClick is still running, so Cancel arrives in the middle
        // of the copy.
        f.loader.serveEvents = [&] {
            if (++served == 3)
                f.form.btnCancelClick();
        };
        f.form.btnOKClick();
        EXPECT_EQ(f.form.result(), QDialog::Rejected) << asNew;
        EXPECT_TRUE(f.form.outcome().cancelled) << asNew;
        ASSERT_EQ(f.doc.frameCount(), 4) << asNew;
        EXPECT_EQ(f.doc.picture(0), before[0]) << asNew;
        EXPECT_EQ(f.doc.picture(3), before[1]) << asNew;
        EXPECT_TRUE(f.journal.UndoList().empty()) << asNew;
    }

    Fixture f;
    f.load({test::writePlainGif(f.dir.filePath(QStringLiteral("two.gif")), 2, 20, 10)});
    f.form.show();
    QTest::keyClick(&f.form, Qt::Key_Escape);
    EXPECT_FALSE(f.form.isVisible());
    EXPECT_EQ(f.form.result(), QDialog::Rejected);
    EXPECT_EQ(f.doc.frameCount(), 4);
}
