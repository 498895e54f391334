// The editor form driven through its widgets: the strip and the pages refill
// when the selection changes, the apply menus, the frame-order buttons, the
// background colour, the repeat buttons, the transparent-colour list and the
// context menu. Every change must arrive as one recorded step.
#include "app/InterfaceLanguage.h"
#include "document/AnimationDocument.h"
#include "editor/FrameStripModel.h"
#include "editor/PlaybackController.h"
#include "editor/commands/CommandIds.h"
#include "editor/commands/CommandRegistry.h"
#include "editor/ui/AnimationPage.h"
#include "editor/ui/CommandActions.h"
#include "editor/ui/ColourBox.h"
#include "editor/ui/EditorStatusBar.h"
#include "editor/ui/FrameOrderToolBar.h"
#include "editor/ui/FramePage.h"
#include "editor/ui/FrameStripView.h"
#include "editor/ui/InterfaceForm.h"
#include "support/DocumentFixture.h"
#include "undo/UndoJournal.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace tessaly;
using tessaly::test::fillDocument;
using tessaly::test::frameOrder;

namespace {

// Drives a real InterfaceForm over a five-frame document and checks each action in three places:
// the document, the widgets that show it, and the journal. A test clicks or sets a widget, or
// changes the document directly, then reads back all that should have followed. The size of the
// journal's undo list is the measure of recording: it grows by one for a real change, however many
// frames that change touches, and stays as it was for a selection or an empty edit. The document
// has to be filled before the form is built, and the form has to be shown before a frame can be
// clicked.
class EditorForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        fillDocument(doc, 5, 40, 30);
        // Frames that differ in everything the frame page shows.
        for (int i = 0; i < 5; ++i) {
            // The frames get delays of 10, 20, 30, 40 and 50 hundredths of a second, disposals 0,
            // 1, 2, 3 and 0, and interlacing on frames 1 and 3. The tests below count on these
            // numbers, so a change here moves their expected values too.
            FrameParams p = doc.params(i);
            p.GIF_DelayTime = 10 * (i + 1);
            p.GIF_Action = uint8_t(i % 4);
            p.GIF_Interlaced = i % 2 == 1;
            p.GIF_Comments = {QStringLiteral("comment %1").arg(i)};
            p.GIF_XPos = i;
            doc.setParams(i, p);
        }
        // The form is built over a document that is already full, so its first contents come from
        // reading the document and not from a change signal.
        form = std::make_unique<InterfaceForm>(doc, journal);
        form->resize(1150, 700);
        // Clicks are aimed at cell rectangles and several tests move the focus, and both need a
        // visible window that has been laid out. Handling the pending events here finishes that
        // before the test body starts.
        form->show();
        QApplication::processEvents();
    }

    // Looks a widget up by object name and type at any depth below the form. It returns a value,
    // so it cannot use ASSERT, which needs a void function: a wrong name or type is reported here
    // with the name and the caller gets null.
    template <typename T>
    T* child(const char* name) const
    {
        T* found = form->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Actions are QObject children as well, so the same lookup finds them although they are not
    // widgets.
    QAction* action(const char* name) const { return child<QAction>(name); }

    // Sends a real mouse click to the middle of a frame's cell, so the view's own selection
    // handling runs with the given modifiers and button. visualRect gives viewport coordinates,
    // which is why the viewport and not the strip receives the click. The ASSERT ends only this
    // helper; the calling test goes on.
    void clickFrame(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier, Qt::MouseButton button = Qt::LeftButton)
    {
        FrameStripView* strip = form->frameStrip();
        const QRect cell = strip->visualRect(form->frameStripModel()->index(row, 0));
        ASSERT_TRUE(cell.isValid());
        QTest::mouseClick(strip->viewport(), button, modifiers, cell.center());
    }

    QString status(EditorStatusBar::Panel panel) const { return form->statusBar()->panelText(panel); }

    // The form is made from the document and the journal, so it is declared after them: members
    // are destroyed in reverse order and the form goes first.
    AnimationDocument doc;
    UndoJournal journal;
    std::unique_ptr<InterfaceForm> form;
};

} // namespace

TEST_F(EditorForm, ClickingFramesRefillsTheFramePageAndTheStatusBar)
{
    EXPECT_EQ(form->frameStripModel()->rowCount(), 5);
    EXPECT_EQ(status(EditorStatusBar::FrameCount), "Frames count: 5");
    EXPECT_EQ(status(EditorStatusBar::CanvasSize), "40 x 30");
    // 10 + 20 + 30 + 40 + 50 = 150 hundredths of a second, shown as 1.50 sec.
    EXPECT_EQ(status(EditorStatusBar::Length), "Length: 1.50 sec");
    EXPECT_EQ(status(EditorStatusBar::Version), "GIF version: GIF89a");

    form->pages()->setCurrentIndex(InterfaceForm::FrameTab);
    // Frame 3 is interlaced while 2 and 0 are not, so the check box has to be both set and cleared
    // on the way. Going back to 0 last leaves that frame selected for the Ctrl click below.
    for (int row : {2, 3, 0}) {
        clickFrame(row);
        EXPECT_EQ(doc.currentIndex(), row);
        EXPECT_EQ(doc.selectedIndexes(), QList<int>{row});
        EXPECT_EQ(child<QSpinBox>("seDelay")->value(), 10 * (row + 1));
        EXPECT_EQ(child<QComboBox>("cmbDisposal")->currentIndex(), row % 4);
        EXPECT_EQ(child<QCheckBox>("chkInterlaced")->isChecked(), row % 2 == 1);
        EXPECT_EQ(child<QPlainTextEdit>("FrameCommentMemo")->toPlainText(), QStringLiteral("comment %1").arg(row));
        EXPECT_EQ(child<QLineEdit>("edFrameXPos")->text(), QString::number(row));
        // Rows count from 0, the status panel from 1: row 2 reads "Frame # 3 of 5".
        EXPECT_EQ(status(EditorStatusBar::FrameNumber), QStringLiteral("Frame # %1 of 5").arg(row + 1));
        // The canvas shows the selected frame.
        EXPECT_EQ(doc.canvas().bitmap(), doc.layer(row).bitmap());
    }
    // Ctrl adds to the selection; the panel shows the frame clicked last.
    clickFrame(4, Qt::ControlModifier);
    // The loop ended on frame 0, so the Ctrl click on 4 gives {0, 4}. The delay box then shows
    // frame 4's 10 * 5 = 50.
    EXPECT_EQ(doc.selectedIndexes(), (QList<int>{0, 4}));
    EXPECT_EQ(doc.currentIndex(), 4);
    EXPECT_EQ(child<QSpinBox>("seDelay")->value(), 50);
    EXPECT_TRUE(journal.UndoList().empty()) << "selecting records nothing";
}

TEST_F(EditorForm, PanelsFollowChangesMadeOutsideTheForm)
{
    // A change by another part of the program (a later undo, a generator)
    // reaches the panels through the document's signals alone.
    doc.setCurrentIndex(1);
    // The parameters are copied, changed and set back as a whole, so the document can announce one
    // change. 77 is no frame's starting delay, so the box cannot show it by accident.
    FrameParams p = doc.params(1);
    p.GIF_DelayTime = 77;
    doc.setParams(1, p);
    EXPECT_EQ(child<QSpinBox>("seDelay")->value(), 77);
    // Setting the current frame in the document has to move the strip's selection as well,
    // although nobody clicked there.
    EXPECT_EQ(form->frameStrip()->selectedRows(), QList<int>{1});
    doc.deleteFrames({0, 1});
    EXPECT_EQ(status(EditorStatusBar::FrameCount), "Frames count: 3");
    EXPECT_EQ(form->frameStripModel()->rowCount(), 3);

    // With no frames left the count panel still holds its text but is hidden, the size panel is
    // empty, and the page controls are disabled because there is no frame for them to act on.
    doc.clearDocument();
    EXPECT_EQ(status(EditorStatusBar::FrameCount), "Frames count: 0");
    EXPECT_EQ(status(EditorStatusBar::CanvasSize), "");
    EXPECT_FALSE(form->statusBar()->panelVisible(EditorStatusBar::FrameCount));
    EXPECT_FALSE(child<QSpinBox>("seDelay")->isEnabled());
    EXPECT_FALSE(child<QRadioButton>("rbRepeat")->isEnabled());
}

TEST_F(EditorForm, PanelsShowTheTurnedFrameAndTheCanvasOfTheLargestFrame)
{
    // The journal has to be attached to the document before the rotation, since this test takes
    // that step back through the Undo command.
    journal.attach(&doc);
    form->pages()->setCurrentIndex(InterfaceForm::FrameTab);
    clickFrame(2);
    // Reads a pair of size fields as one QSize. Text that is not a number gives 0, so an empty
    // field fails the comparison.
    auto shown = [&](const char* width, const char* height) {
        return QSize(child<QLineEdit>(width)->text().toInt(), child<QLineEdit>(height)->text().toInt());
    };
    ASSERT_TRUE(form->commands().run(CommandId::RotateRight90).ran());
    ASSERT_EQ(doc.canvas().bitmap().size(), QSize(30, 40)) << "the canvas shows the turned picture";
    EXPECT_EQ(shown("edFrameWidth", "edFrameHeight"), QSize(30, 40));
    // The canvas takes the largest width and the largest height separately. One frame is now 30 x
    // 40 and the others are 40 x 30, which gives 40 x 40, a size that no single frame has.
    EXPECT_EQ(shown("edAnimWidth", "edAnimHeight"), QSize(40, 40));
    EXPECT_EQ(status(EditorStatusBar::CanvasSize), "40 x 40");

    clickFrame(1);
    EXPECT_EQ(shown("edFrameWidth", "edFrameHeight"), QSize(40, 30)) << "an unturned frame keeps its size";
    EXPECT_EQ(status(EditorStatusBar::CanvasSize), "40 x 40");

    // The undo runs while frame 1 is selected, so the animation's size has to shrink back even
    // though the turned frame is not the one on show. Frame 2 is selected afterwards to check its
    // own size.
    ASSERT_TRUE(form->commands().run(CommandId::Undo).ran());
    EXPECT_EQ(shown("edAnimWidth", "edAnimHeight"), QSize(40, 30));
    EXPECT_EQ(status(EditorStatusBar::CanvasSize), "40 x 30");
    clickFrame(2);
    EXPECT_EQ(shown("edFrameWidth", "edFrameHeight"), QSize(40, 30));
}

TEST_F(EditorForm, ZeroDelayShowsTheDefaultAndKeepsIt)
{
    FrameParams p = doc.params(3);
    // Frame 3 starts with a delay of 40, so the 30 expected below cannot be a left-over value.
    p.GIF_DelayTime = 0;
    doc.setParams(3, p);
    clickFrame(3);
    EXPECT_EQ(child<QSpinBox>("seDelay")->value(), 30);
    // The default is not just displayed: the document itself holds 30 afterwards, and the strip's
    // caption agrees with it.
    EXPECT_EQ(doc.params(3).GIF_DelayTime, 30);
    EXPECT_EQ(form->frameStripModel()->index(3, 0).data(FrameStripModel::DelayTextRole).toString(), "0.30 sec");
}

TEST_F(EditorForm, ApplyMenusCarryTheValueToSelectedOrAllFrames)
{
    // Frames 1 and 3 are selected and 1 is current, so the widgets show frame 1 while "apply to
    // selected" reaches both. Frame 2 lies between them and shows that unselected frames are left
    // out.
    doc.setSelection({1, 3}, 1);
    auto* delay = child<QSpinBox>("seDelay");
    // Setting the value only changes the box. The step is recorded by the menu action, which is
    // why the undo list holds one entry afterwards and not two.
    delay->setValue(70);
    action("menuApplyDelayToSel")->trigger();
    EXPECT_EQ(doc.params(1).GIF_DelayTime, 70);
    EXPECT_EQ(doc.params(3).GIF_DelayTime, 70);
    EXPECT_EQ(doc.params(2).GIF_DelayTime, 30);
    ASSERT_EQ(journal.UndoList().size(), 1u);
    EXPECT_EQ(journal.UndoList().back()->Operation, "FrameInfo");
    // One recorded step covers both frames; the count says how many frames that single undo has to
    // restore.
    EXPECT_EQ(journal.UndoList().back()->UndoCountForOneTime, 2);
    EXPECT_TRUE(journal.UndoList().back()->ApplyFrameInfoToSel);
    // 10 + 70 + 30 + 70 + 50 = 230 hundredths of a second.
    EXPECT_EQ(status(EditorStatusBar::Length), "Length: 2.30 sec");

    child<QCheckBox>("chkInterlaced")->setChecked(true);
    action("menuApplyInterlacedToAll")->trigger();
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(doc.params(i).GIF_Interlaced) << i;
    ASSERT_EQ(journal.UndoList().size(), 2u);
    // The step counts all five frames, although frames 1 and 3 were interlaced from the start.
    EXPECT_EQ(journal.UndoList().back()->UndoCountForOneTime, 5);
    EXPECT_FALSE(journal.UndoList().back()->ApplyFrameInfoToSel);

    // The disposal list alone changes the current frame only.
    auto* disposal = child<QComboBox>("cmbDisposal");
    disposal->setCurrentIndex(2);
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex, so
    // the test emits it to play the user's part.
    emit disposal->activated(2);
    EXPECT_EQ(doc.params(1).GIF_Action, 2);
    // Frame 3 is selected too but keeps its starting disposal of 3 until the menu action below
    // carries the value over.
    EXPECT_EQ(doc.params(3).GIF_Action, 3 % 4);
    action("menuApplyDisposalToSel")->trigger();
    EXPECT_EQ(doc.params(3).GIF_Action, 2);
    // Two steps from the delay and interlace menus, one from the list itself and one from its
    // menu.
    EXPECT_EQ(journal.UndoList().size(), 4u);

    // The strip's context menu offers the same menus.
    QStringList titles;
    // Only entries that open a submenu are collected; plain commands and separators in the same
    // menu are passed over.
    for (QAction* entry : form->frameMenu()->actions())
        if (entry->menu())
            titles.append(entry->menu()->title());
    EXPECT_EQ(titles, (QStringList{"Delay", "Disposal", "Interlace", "Transparency"}));
}

TEST_F(EditorForm, LeavingTheDelayBoxAppliesOnlyAnEdit)
{
    doc.setSelection({0, 2}, 0);
    auto* delay = child<QSpinBox>("seDelay");
    // editingFinished also fires when the box merely loses the focus, so the signal alone must not
    // count as an edit.
    emit delay->editingFinished();
    EXPECT_TRUE(journal.UndoList().empty()) << "passing through the box changes nothing";
    delay->setValue(55);
    emit delay->editingFinished();
    EXPECT_EQ(doc.params(0).GIF_DelayTime, 55);
    // Leaving the box after an edit applies the value to the whole selection, here frames 0 and 2,
    // as a single step. Frame 1 keeps its 20.
    EXPECT_EQ(doc.params(2).GIF_DelayTime, 55);
    EXPECT_EQ(doc.params(1).GIF_DelayTime, 20);
    EXPECT_EQ(journal.UndoList().size(), 1u);
}

TEST_F(EditorForm, CommentsAreWrittenWhenTheBoxIsLeftWithAnEdit)
{
    // A widget on a hidden tab cannot take the focus, and this test works through focus changes,
    // so the page is brought to the front first.
    form->pages()->setCurrentIndex(InterfaceForm::FrameTab);
    auto* memo = child<QPlainTextEdit>("FrameCommentMemo");
    memo->setFocus();
    memo->setPlainText(QStringLiteral("first\nsecond"));
    // Moving the focus away is what writes the text. Each line of the box becomes one entry of the
    // frame's comment list.
    form->frameStrip()->setFocus();
    EXPECT_EQ(doc.params(0).GIF_Comments, (QStringList{"first", "second"}));
    ASSERT_EQ(journal.UndoList().size(), 1u);
    memo->setFocus();
    form->frameStrip()->setFocus();
    EXPECT_EQ(journal.UndoList().size(), 1u) << "leaving without an edit records nothing";

    // The animation's comment follows the same rule through its own box and adds the second step.
    form->pages()->setCurrentIndex(InterfaceForm::AnimationTab);
    auto* animationMemo = child<QPlainTextEdit>("AnimCommentMemo");
    animationMemo->setFocus();
    animationMemo->setPlainText(QStringLiteral("made here"));
    form->frameStrip()->setFocus();
    EXPECT_EQ(doc.animation().comment, QStringList{"made here"});
    EXPECT_EQ(journal.UndoList().size(), 2u);

    // A document replaced while the box has the focus takes none of its text.
    animationMemo->setFocus();
    animationMemo->setPlainText(QStringLiteral("typed for the old one"));
    // The document is refilled while the box still holds the focus and unsaved text. The refill
    // has to drop that edit, or the focus change below would write the old document's text into
    // the new one and record a third step.
    fillDocument(doc, 2);
    EXPECT_EQ(animationMemo->toPlainText(), "made here") << "the box shows the document's comment again";
    form->frameStrip()->setFocus();
    EXPECT_EQ(doc.animation().comment, QStringList{"made here"});
    EXPECT_EQ(journal.UndoList().size(), 2u);
}

TEST_F(EditorForm, MoveAndInvertButtonsReorderAndKeepTheSelection)
{
    clickFrame(1);
    clickFrame(3, Qt::ControlModifier);
    ASSERT_EQ(doc.selectedIndexes(), (QList<int>{1, 3}));
    action("btnMoveLeft")->trigger();
    // The selected frames 1 and 3 close up into one block, here at the front, and keep their order
    // within it. The selection follows the frames to their new rows 0 and 1.
    EXPECT_EQ(frameOrder(doc), (QList<int>{1, 3, 0, 2, 4}));
    EXPECT_EQ(doc.selectedIndexes(), (QList<int>{0, 1}));
    EXPECT_EQ(form->frameStrip()->selectedRows(), (QList<int>{0, 1}));
    // The journal entry carries a suffix for the kind of move: in this test the plain move ends in
    // _2 and the two moves that wrap round an end finish in _1.
    EXPECT_EQ(journal.UndoList().back()->Operation, "MoveLeft_2");
    // The strip shows the new order.
    EXPECT_EQ(form->frameStripModel()->index(0, 0).data(FrameStripModel::DelayTextRole).toString(), "0.20 sec");

    // From the front the block wraps to the end.
    action("btnMoveLeft")->trigger();
    EXPECT_EQ(frameOrder(doc), (QList<int>{0, 2, 4, 1, 3}));
    EXPECT_EQ(form->frameStrip()->selectedRows(), (QList<int>{3, 4}));
    EXPECT_EQ(journal.UndoList().back()->Operation, "MoveLeft_1");

    // The block now stands at the end, so moving right wraps it to the front and brings back the
    // order it had before the last step.
    action("btnMoveRight")->trigger();
    EXPECT_EQ(frameOrder(doc), (QList<int>{1, 3, 0, 2, 4}));
    EXPECT_EQ(journal.UndoList().back()->Operation, "MoveRight_1");

    // Only the places held by the selection are reversed: 1, 3 becomes 3, 1 and the rest stays
    // put. Inverting the animation then reverses the whole of 3, 1, 0, 2, 4.
    action("btnInvertSel")->trigger();
    EXPECT_EQ(frameOrder(doc), (QList<int>{3, 1, 0, 2, 4}));
    action("btnInvertAnim")->trigger();
    EXPECT_EQ(frameOrder(doc), (QList<int>{4, 2, 0, 1, 3}));
    // Three moves and two inversions, one step each.
    EXPECT_EQ(journal.UndoList().size(), 5u);

    clickFrame(2);
    EXPECT_FALSE(action("btnInvertSel")->isEnabled()) << "one frame cannot be inverted";
    // After all the reordering, the canvas has to show the frame that now stands in row 2, not the
    // one that stood there before.
    EXPECT_EQ(doc.canvas().bitmap(), doc.layer(2).bitmap());
}

TEST_F(EditorForm, BackgroundColourChangesEveryFrameInOneStep)
{
    const QColor teal(0, 128, 128);
    QColor offered;
    // The picker takes the place of the modal colour dialog, which would otherwise block the test
    // waiting for a user. It also notes the colour that the button passes in as the starting
    // point.
    form->animationPage()->setColourPicker([&](const QColor& initial, QWidget*) {
        offered = initial;
        return teal;
    });
    QTest::mouseClick(child<QPushButton>("btnBackgroundColor"), Qt::LeftButton);
    EXPECT_EQ(offered, QColor(Qt::white));
    ASSERT_EQ(journal.UndoList().size(), 1u);
    // The background belongs to the animation as a whole, so one click changes five frames, yet a
    // single undo step covers them.
    EXPECT_EQ(journal.UndoList().front()->UndoCountForOneTime, 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(doc.params(i).GIF_Background.toQColor(), teal) << i;
    EXPECT_EQ(child<ColourBox>("cbBackgroundColor")->colour(), teal);
    // Row 4 is not the current frame, so this shows that the strip refreshes the other rows too.
    EXPECT_EQ(form->frameStripModel()->index(4, 0).data(FrameStripModel::BackgroundRole).value<QColor>(), teal);

    // Choosing the colour it already has records nothing; a listed colour works as the dialog does.
    auto* box = child<ColourBox>("cbBackgroundColor");
    const int same = box->findText(ColourBox::caption(teal));
    box->setCurrentIndex(same);
    emit box->activated(same);
    EXPECT_EQ(journal.UndoList().size(), 1u);
    const int black = box->findText(ColourBox::caption(Qt::black));
    // findText returns -1 for a caption that is not in the list, so black has to be found before
    // its index is used.
    ASSERT_GE(black, 0);
    box->setCurrentIndex(black);
    emit box->activated(black);
    EXPECT_EQ(doc.params(2).GIF_Background.toQColor(), QColor(Qt::black));
    EXPECT_EQ(journal.UndoList().size(), 2u);

    // A cancelled dialog changes nothing.
    form->animationPage()->setColourPicker([](const QColor&, QWidget*) { return QColor(); });
    // A default-made QColor is invalid, which is also how Qt's colour dialog reports Cancel.
    QTest::mouseClick(child<QPushButton>("btnBackgroundColor"), Qt::LeftButton);
    EXPECT_EQ(journal.UndoList().size(), 2u);
}

TEST_F(EditorForm, RepeatButtonsRecordOnlyRealChangesAndLeaveRecordingOn)
{
    // click() is a press and a release wherever the button's text ends.
    auto* foreverButton = child<QRadioButton>("rbRepeatForever");
    auto* repeat = child<QRadioButton>("rbRepeat");
    auto* count = child<QSpinBox>("seRepeatCount");
    // The starting state is "repeat forever", in which the count has no meaning and its box is
    // disabled.
    ASSERT_TRUE(foreverButton->isChecked());
    EXPECT_FALSE(count->isEnabled());

    repeat->click();
    EXPECT_TRUE(repeat->isChecked());
    EXPECT_FALSE(foreverButton->isChecked());
    EXPECT_TRUE(count->isEnabled());
    EXPECT_FALSE(doc.animation().repeatForever);
    EXPECT_EQ(journal.UndoList().size(), 1u);
    // A radio button that is already checked still emits clicked when pressed, but its state does
    // not change, so the handler must tell the two apart.
    repeat->click();
    EXPECT_EQ(journal.UndoList().size(), 1u) << "pressing the checked button again records nothing";

    // 0 before "Repeat forever" was ever released keeps the mode.
    count->setValue(3);
    count->setValue(0);
    emit count->editingFinished();
    EXPECT_FALSE(doc.animation().repeatForever);
    EXPECT_EQ(doc.animation().repeatCount, 0);
    EXPECT_EQ(journal.UndoList().size(), 2u) << "one step for one edit of the box";

    foreverButton->click();
    EXPECT_TRUE(doc.animation().repeatForever);
    EXPECT_FALSE(count->isEnabled());
    EXPECT_EQ(journal.UndoList().size(), 3u);
    // The button is pressed while already checked: no step is added, and recording must be on
    // again afterwards, or later changes would be lost from the undo list.
    foreverButton->click();
    EXPECT_EQ(journal.UndoList().size(), 3u);
    EXPECT_FALSE(journal.UndoSuppressed()) << "the checked button must not leave recording off";

    repeat->click();
    count->setValue(4);
    emit count->editingFinished();
    EXPECT_EQ(doc.animation().repeatCount, 4);
    // Since "Repeat forever" was released, 0 switches back to it.
    count->setValue(0);
    EXPECT_TRUE(doc.animation().repeatForever);
    EXPECT_TRUE(foreverButton->isChecked());
    EXPECT_FALSE(count->isEnabled());

    // The size is taken here instead of a fixed number because only the difference matters: an
    // ordinary command after all these switches must still add exactly one step.
    const size_t before = journal.UndoList().size();
    action("menuApplyDelayToAll")->trigger();
    EXPECT_EQ(journal.UndoList().size(), before + 1);
}

TEST_F(EditorForm, TransparentColourListIsBoundedAndLeavesTheFrameAlone)
{
    // A frame with 40 x 30 = 1200 distinct colours.
    QImage busy(40, 30, QImage::Format_RGB888);
    // Red is x * 6 (at most 234) and green is y * 8 (at most 232), so neither runs past 255 and no
    // two pixels share both. That makes all 1200 colours distinct.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            busy.setPixelColor(x, y, QColor(x * 6, y * 8, (x + y) % 256));
    doc.setCurrentIndex(2);
    // The picture is drawn on the canvas of the current frame and reaches the frame only through
    // commitCanvas, so frame 2 has to be made current first.
    doc.canvas().setBitmap(busy);
    doc.commitCanvas();
    clickFrame(2);
    // Copies taken before the list opens, since collecting the colours must change neither the
    // pixels nor the parameters. The picture is compared again pixel by pixel further down.
    const QImage before = doc.picture(2);
    const FrameParams paramsBefore = doc.params(2);

    auto* box = child<ColourBox>("cbTransparentColor");
    // Opening the list is what collects the frame's colours.
    box->showPopup();
    EXPECT_EQ(box->colourCount(), 256);
    // Entries 0 to 255 are colours, and one more row at index 256 carries the note with the full
    // number, 1200.
    EXPECT_EQ(box->count(), 257) << "the note about the colours left out";
    EXPECT_TRUE(box->itemText(256).contains("1200"));
    box->hidePopup();
    EXPECT_EQ(doc.picture(2), before);
    EXPECT_EQ(doc.params(2), paramsBefore);
    EXPECT_TRUE(journal.UndoList().empty());

    // Picking a listed colour with the box checked makes it transparent on
    // the selected frames.
    child<QCheckBox>("chkTransparency")->setChecked(true);
    const int entry = 5;
    box->setCurrentIndex(entry);
    emit box->activated(entry);
    EXPECT_TRUE(doc.params(2).GIF_FlagTranspColor);
    EXPECT_EQ(doc.params(2).GIF_TranspColor.toQColor(), box->colour());
    // Checking the box and picking the colour together make one step.
    EXPECT_EQ(journal.UndoList().size(), 1u);
    // The pixels of that colour (and only those) became see-through.
    const QRgb chosen = box->colour().rgb() & 0x00FFFFFFu;
    int cleared = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const QRgb now = doc.picture(2).pixel(x, y);
            const bool wasChosen = (before.pixel(x, y) & 0x00FFFFFFu) == chosen;
            EXPECT_EQ(qAlpha(now), wasChosen ? 0 : 255) << x << "," << y;
            EXPECT_EQ(now & 0x00FFFFFFu, before.pixel(x, y) & 0x00FFFFFFu) << "colours stay";
            cleared += wasChosen;
        }
    // Without a single matching pixel the loop above would pass while proving nothing.
    EXPECT_GT(cleared, 0);

    // Another frame drops the list of this one.
    clickFrame(0);
    // The list is not opened again here, so it must have shrunk by itself when the frame changed,
    // down to a single colour.
    EXPECT_EQ(box->colourCount(), 1);
}

TEST_F(EditorForm, RightClickSelectsTheFrameAndOpensTheMenu)
{
    clickFrame(0);
    clickFrame(1, Qt::ControlModifier);
    // On a selected frame the selection stays for the menu to act on.
    clickFrame(1, Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ(doc.selectedIndexes(), (QList<int>{0, 1}));
    // On another frame that frame alone becomes selected.
    clickFrame(3, Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ(doc.selectedIndexes(), QList<int>{3});
    EXPECT_EQ(doc.currentIndex(), 3);

    FrameStripView* strip = form->frameStrip();
    const QPoint at = strip->visualRect(form->frameStripModel()->index(3, 0)).center();
    // QTest's right click sends only a press and a release; the context menu event comes from the
    // window system, so it is built and sent by hand, with both the viewport position and the
    // screen position.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, strip->viewport()->mapToGlobal(at));
    QApplication::sendEvent(strip->viewport(), &event);
    EXPECT_TRUE(form->frameMenu()->isVisible());
    // An open popup takes the mouse and keyboard input, so it is closed before the test goes on.
    form->frameMenu()->hide();

    action("menuSelectAll")->trigger();
    EXPECT_EQ(doc.selectedIndexes(), (QList<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(strip->selectedRows(), (QList<int>{0, 1, 2, 3, 4}));
}

TEST_F(EditorForm, SelectingWhilePlayingOnlyMovesTheStatusPanel)
{
    form->pages()->setCurrentIndex(InterfaceForm::AnimationTab);
    clickFrame(0);
    form->playback().play();
    ASSERT_TRUE(form->playback().isPlaying());
    // The canvas belongs to playback while it runs, so the click on frame 3 below must not load
    // that frame into it.
    const QImage canvasBefore = doc.canvas().bitmap();
    clickFrame(3);
    // The status panel follows the click at once, while the delay box still shows frame 0's value
    // of 10.
    EXPECT_EQ(status(EditorStatusBar::FrameNumber), "Frame # 4 of 5");
    EXPECT_EQ(child<QSpinBox>("seDelay")->value(), 10) << "the frame page waits for the stop";
    EXPECT_EQ(doc.canvas().bitmap(), canvasBefore);

    // Stopping has to catch up on what was held back: the page shows frame 3's delay of 10 * 4 =
    // 40, and the canvas shows its picture.
    form->playback().stop();
    EXPECT_FALSE(form->playback().isPlaying());
    EXPECT_EQ(child<QSpinBox>("seDelay")->value(), 40);
    EXPECT_EQ(doc.canvas().bitmap(), doc.layer(3).bitmap());

    // Leaving the frame page ends playback; leaving the animation page does not.
    form->playback().play();
    // The order of the tabs matters: animation to frame keeps playing, and only the step from
    // frame to options stops it.
    form->pages()->setCurrentIndex(InterfaceForm::FrameTab);
    EXPECT_TRUE(form->playback().isPlaying());
    form->pages()->setCurrentIndex(InterfaceForm::OptionsTab);
    EXPECT_FALSE(form->playback().isPlaying());
}

TEST_F(EditorForm, CommandsAreRefusedWhileTheDocumentIsBusy)
{
    doc.setSelection({1, 3}, 1);
    {
        // The document counts as busy for as long as this object lives. The inner braces end it
        // before the checks, so both commands are triggered inside that time.
        AnimationDocument::BulkOperation loading(doc);
        action("btnMoveLeft")->trigger();
        action("menuApplyDelayToAll")->trigger();
    }
    EXPECT_EQ(frameOrder(doc), (QList<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(journal.UndoList().empty());
}

TEST_F(EditorForm, LanguageComboSwitchesEveryCaptionAtOnce)
{
    // The language is set for the whole process, so it has to be put back for the tests that
    // follow. A destructor does that on every way out, and handles the pending events while the
    // form still exists.
    struct BackToEnglish {
        ~BackToEnglish()
        {
            SetInterfaceLanguage(InterfaceLanguage::English);
            QApplication::processEvents();
        }
    } restore;
    auto* language = child<QComboBox>("cmbLanguage");
    // The leading space is part of the item text and has to be matched.
    EXPECT_EQ(language->itemText(0), " Russian");
    EXPECT_EQ(language->itemText(1), " English");
    EXPECT_EQ(language->currentIndex(), 1);

    language->setCurrentIndex(0);
    emit language->activated(0);
    // Handling the pending events lets the whole form take on the new captions before any of them
    // is read.
    QApplication::processEvents();
    QTabWidget* pages = form->pages();
    EXPECT_EQ(pages->tabText(0), "Анимация");
    EXPECT_EQ(pages->tabText(1), "Фрейм");
    EXPECT_EQ(pages->tabText(2), "Редактор");
    EXPECT_EQ(pages->tabText(3), "Настройки");
    auto* disposal = child<QComboBox>("cmbDisposal");
    EXPECT_EQ(disposal->itemText(0), "Не определено");
    EXPECT_EQ(disposal->itemText(3), "Восстановить предыдущий фрейм");
    EXPECT_EQ(child<QRadioButton>("rbRepeatForever")->text(), "Повторять бесконечно");
    EXPECT_EQ(action("menuApplyDelayToAll")->text(), "Применить ко всем");
    EXPECT_EQ(status(EditorStatusBar::FrameCount), "Количество фреймов: 5");
    EXPECT_EQ(status(EditorStatusBar::FrameNumber), "Фрейм № 1 из 5");
    // The number format changes along with the words: frame 0's delay of 10 is written with a
    // decimal comma.
    EXPECT_EQ(form->frameStripModel()->index(0, 0).data(FrameStripModel::DelayTextRole).toString(), "0,10 сек");
    EXPECT_EQ(language->currentIndex(), 0);

    language->setCurrentIndex(1);
    emit language->activated(1);
    QApplication::processEvents();
    // The pointers to the tabs and the disposal list were taken before this second switch, so the
    // widgets must be relabelled in place and not built anew.
    EXPECT_EQ(pages->tabText(0), "Animation");
    EXPECT_EQ(disposal->itemText(3), "Restore Previous");
    EXPECT_EQ(status(EditorStatusBar::FrameCount), "Frames count: 5");
}

TEST_F(EditorForm, HintsCanBeSwitchedOff)
{
    auto* hints = child<QCheckBox>("chkEnableHints");
    ASSERT_TRUE(hints->isChecked());
    QWidget* target = form->findChild<QWidget*>(QStringLiteral("btnColorPalette"));
    ASSERT_NE(target, nullptr);
    form->pages()->setCurrentIndex(InterfaceForm::FrameTab);
    // Sends the event Qt would send when the mouse rests on the button. sendEvent returns whether
    // the event was taken, which is how the filter's answer becomes visible.
    auto tipEvent = [&] {
        QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), target->mapToGlobal(QPoint(2, 2)));
        return QApplication::sendEvent(target, &event);
    };
    hints->setChecked(false);
    EXPECT_TRUE(tipEvent()) << "the filter takes the event";
    QApplication::processEvents();
    EXPECT_FALSE(QToolTip::isVisible());
    hints->setChecked(true);
    tipEvent();
    EXPECT_TRUE(QToolTip::isVisible());
    // The tooltip belongs to the application and not to this form, so it is closed before the next
    // test.
    QToolTip::hideText();
}

TEST_F(EditorForm, LeavingTheDelayBoxAfterAnUndoKeepsRedo)
{
    journal.attach(&doc);
    form->pages()->setCurrentIndex(InterfaceForm::FrameTab);
    clickFrame(1);
    auto* delay = child<QSpinBox>("seDelay");
    delay->setFocus();
    delay->selectAll();
    // The text is typed key by key, not set, so the box goes through a real edit. The selection
    // makes 11 replace the old value of 20.
    QTest::keyClicks(delay, "11");
    ASSERT_EQ(delay->value(), 11);
    action("menuApplyDelayToAll")->trigger();
    ASSERT_EQ(doc.params(4).GIF_DelayTime, 11);
    ASSERT_TRUE(form->commands().run(CommandId::Undo).ran());
    ASSERT_TRUE(journal.canRedo());
    // The undo refills the box with frame 1's old delay, and that also has to end the pending
    // edit.
    EXPECT_EQ(delay->value(), 20);

    // Clicking another frame takes the focus from the box. If the typed 11 still counted as an
    // edit, it would be recorded as a new step, and the step waiting to be redone would be lost.
    clickFrame(2);
    EXPECT_TRUE(journal.UndoList().empty()) << "leaving the box without an edit records nothing";
    EXPECT_TRUE(journal.canRedo());
    EXPECT_EQ(doc.params(1).GIF_DelayTime, 20);
}

TEST_F(EditorForm, FrameOrderButtonsFollowTheirCommandsAvailability)
{
    // Every frame selected: a move would keep the order.
    action("menuSelectAll")->trigger();
    // Refreshes the buttons directly, so the checks do not depend on when the toolbar would do it
    // by itself.
    form->frameOrderToolBar()->updateEnabled();
    EXPECT_FALSE(action("btnMoveLeft")->isEnabled());
    EXPECT_FALSE(action("btnMoveRight")->isEnabled());
    // With every frame selected a move has nowhere to go, but reversing the selection still
    // changes the order.
    EXPECT_TRUE(action("btnInvertSel")->isEnabled());
    // Compares each button with the registry's own answer for its command, so the two cannot drift
    // apart, whatever the rule for a command is.
    for (const char* name : {"btnMoveLeft", "btnMoveRight", "btnInvertAnim", "btnInvertSel"})
        EXPECT_EQ(action(name)->isEnabled(), form->commands().isAvailable(commandIdOf(action(name)))) << name;
}
