// New: after the save question the New page asks for the size and colour;
// OK replaces the document with one frame and empties the journal, Cancel
// leaves everything as it was. The New menu also holds Insert empty frame.
#include "app/ui/MainForm.h"
#include "editor/ui/ExtDialogsForm.h"
#include "editor/ui/InterfaceForm.h"
#include "editor/ui/OperationDialogs.h"
#include "editor/ui/dialogs/NewPage.h"
#include "support/DocumentFixture.h"
#include "support/ScriptedDialogs.h"
#include "undo/UndoJournal.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tessaly;

// Drives the New command and the New menu on a window that is not shown, with scripted dialogs in
// place of the user's. The modal runner stands in for the dialog's own loop, so a page is filled
// in and closed inside the menu call. The first test runs New twice on one form: the accepted run
// starts from the three frames that the cancelled run had to keep. The second triggers the menu's
// action and checks that it makes one undo step.
TEST(MainFormNew, ThePageMakesOneFrameAndCancelKeepsTheDocument)
{
    QTemporaryDir dir;
    MainForm form(dir.path());
    form.setUserDialogs(std::make_unique<test::ScriptedDialogs>());
    test::fillDocument(form.document(), 3, 24, 16);
    // Names a file in frame 0, so that the caption check at the end shows that the old name went
    // with the old document.
    FrameParams named = form.document().params(0);
    named.FileName = dir.filePath(QStringLiteral("old.gif"));
    form.document().setParams(0, named);
    ExtDialogsForm& dialog = form.interfaceForm()->operationDialogs().dialog();

    // The runner has to be set before the click, because the menu call returns only after the
    // dialog is done.
    dialog.setModalRunner([](ExtDialogsForm& d) {
        EXPECT_EQ(d.currentPage(), ExtDialogsForm::tbNew);
        d.btnCancelClick();
    });
    EXPECT_FALSE(form.menuCreateNewClick());
    EXPECT_EQ(form.document().frameCount(), 3);

    dialog.setModalRunner([](ExtDialogsForm& d) {
        NewPage* page = d.newPage();
        EXPECT_EQ(page->pictureSize(), QSize(200, 200));
        // Ticked, the width 120 also moves the height from 200 to 120. Unticked, the height 90
        // leaves the width alone, which gives the 120 x 90 picture checked below.
        page->sameSizeBox()->setChecked(true);
        page->widthBox()->setValue(120);
        EXPECT_EQ(page->heightBox()->value(), 120) << "the same size in both";
        page->sameSizeBox()->setChecked(false);
        page->heightBox()->setValue(90);
        EXPECT_EQ(page->widthBox()->value(), 120);
        page->colourBox()->setColour(Qt::cyan);
        page->okButton()->click();
    });
    ASSERT_TRUE(form.menuCreateNewClick());
    ASSERT_EQ(form.document().frameCount(), 1);
    EXPECT_EQ(form.document().picture(0).size(), QSize(120, 90));
    // The middle of the 120 x 90 picture, away from its edges.
    EXPECT_EQ(form.document().picture(0).pixelColor(60, 45), QColor(Qt::cyan));
    EXPECT_EQ(form.document().params(0).GIF_DelayTime, 30);
    EXPECT_TRUE(form.undoJournal().isEmpty());
    EXPECT_EQ(form.caption(), QStringLiteral("Lumatrix Tessaly"));
}

TEST(MainFormNew, TheNewMenuInsertsAnEmptyFrame)
{
    QTemporaryDir dir;
    MainForm form(dir.path());
    form.setUserDialogs(std::make_unique<test::ScriptedDialogs>());
    test::fillDocument(form.document(), 3, 24, 16);
    // The frames went straight into the document, so the actions are brought up to date here;
    // trigger does nothing on a disabled action.
    form.EnableDisableControls();
    QAction* insert = form.action(QStringLiteral("menuInsertEmptyFrame"));
    ASSERT_NE(insert, nullptr);
    const QList<QAction*> menus = form.menuBar()->actions();
    ASSERT_FALSE(menus.isEmpty());
    ASSERT_NE(menus.first()->menu(), nullptr);
    EXPECT_EQ(menus.first()->menu()->title(), QStringLiteral("&New"));
    EXPECT_TRUE(menus.first()->menu()->actions().contains(insert));
    EXPECT_EQ(insert->text(), QStringLiteral("Insert empty frame"));
    EXPECT_EQ(insert->shortcut(), QKeySequence(Qt::Key_F4));
    ASSERT_TRUE(insert->isEnabled());
    insert->trigger();
    EXPECT_EQ(form.document().frameCount(), 4);
    EXPECT_EQ(form.undoJournal().UndoList().size(), 1u);
}
