// The Editor page driven with the mouse and keyboard on the offscreen canvas:
// each object kind drawn with its tool reaches the frame's strip picture,
// the tool buttons form one keyboard-reachable group with one options page
// each, galleries set their controls, Delete removes objects, and the
// rasterize question answers to Enter and Esc.
#include "document/AnimationDocument.h"
#include "document/LayerView.h"
#include "editor/commands/CommandIds.h"
#include "editor/commands/CommandRegistry.h"
#include "editor/tools/DrawingEditor.h"
#include "editor/ui/AnimationDisplay.h"
#include "editor/ui/EditorPage.h"
#include "editor/ui/EditorStatusBar.h"
#include "editor/ui/InfoForm.h"
#include "editor/ui/InterfaceForm.h"
#include "editor/ui/ToolOptionPages.h"
#include "support/DocumentFixture.h"
#include "undo/UndoJournal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QAction>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// Gives each test its own window on the Editor page over two 120 x 90 frames, with helpers that
// take picture coordinates and send real mouse events to the canvas viewport.
class Canvas : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::fillDocument(doc, 2, 120, 90);
        form = std::make_unique<InterfaceForm>(doc, journal);
        form->resize(1200, 800);
        form->show();
        form->pages()->setCurrentIndex(InterfaceForm::EditorTab);
        // Positions passed to the mouse helpers depend on the laid-out viewport, so pending layout
        // and show events are handled first.
        QApplication::processEvents();
        display = form->animationDisplay();
        page = form->editorPage();
        // Taken after the frames are filled and before anything is drawn. Later writes to the
        // frame don't reach this copy, which is what changedPixels() compares with.
        original = doc.picture(0);
    }

    DrawingEditor& editor() { return page->editor(); }
    QWidget* viewport() { return display->viewport(); }
    // Converted at the moment of the call, so a position stays right after a zoom or scroll but
    // must not be stored across one.
    QPoint at(QPointF p) { return display->mapFromBitmap(p); }

    // Clicks the real button instead of setting the tool in the editor, so the button's connection
    // is tested as well. A failed assertion leaves just this helper.
    void chooseTool(Tool tool)
    {
        QAbstractButton* button = page->toolButton(tool);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_EQ(editor().tool(), tool);
    }

    void drag(QPointF from, QPointF to)
    {
        QTest::mousePress(viewport(), Qt::LeftButton, {}, at(from));
        // The stop halfway gives the canvas movement before the end point, as a real drag would.
        QTest::mouseMove(viewport(), at((from + to) / 2));
        QTest::mouseMove(viewport(), at(to));
        QTest::mouseRelease(viewport(), Qt::LeftButton, {}, at(to));
        editor().mouseLeft(); // the pointer goes back to the panels
    }

    void click(QPointF p) { QTest::mouseClick(viewport(), Qt::LeftButton, {}, at(p)); }

    // Pixels of frame 0's strip picture that differ from the picture before drawing.
    int changedPixels(const QRect& area) const
    {
        // Both ends are inclusive, since QRect's bottom and right are the last row and column
        // inside it. The area must lie within the picture, because pixel() needs valid
        // coordinates.
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += doc.picture(0).pixel(x, y) != original.pixel(x, y);
        return n;
    }

    AnimationDocument doc;
    UndoJournal journal;
    // Declared after the document and the journal, so the window is destroyed before them.
    std::unique_ptr<InterfaceForm> form;
    // Both pointers belong to the form and are valid from SetUp until it is destroyed.
    AnimationDisplay* display = nullptr;
    EditorPage* page = nullptr;
    QImage original;
};

} // namespace

TEST_F(Canvas, EachObjectKindDrawnWithTheMouseReachesTheStrip)
{
    // The areas don't overlap, so the pixels counted for one object can't come from another.
    struct Case {
        Tool tool;
        ObjectKind kind;
        QPointF from, to;
    } cases[] = {
        {Tool::Rectangle, ObjectKind::Box, {5, 5}, {30, 25}},
        {Tool::RoundRect, ObjectKind::RoundedBox, {40, 5}, {70, 25}},
        {Tool::Ellipse, ObjectKind::Ellipse, {80, 5}, {110, 30}},
        {Tool::Line, ObjectKind::Line, {5, 40}, {60, 40}},
        {Tool::Pen, ObjectKind::Polyline, {70, 40}, {110, 55}},
        {Tool::Text, ObjectKind::Text, {5, 50}, {60, 85}},
    };
    // Serves as object count and undo count alike: each drag must add exactly one object and one
    // undo step.
    int expectedSteps = 0;
    for (const Case& c : cases) {
        chooseTool(c.tool);
        drag(c.from, c.to);
        ++expectedSteps;
        // Asserted because the next line reads the object at that index.
        ASSERT_EQ(doc.canvas().objects().count(), expectedSteps) << int(c.tool);
        const VectorObject& o = doc.canvas().objects().at(expectedSteps - 1);
        EXPECT_EQ(o.kind, c.kind);
        EXPECT_EQ(int(journal.UndoList().size()), expectedSteps);
        // The one-pixel margin matters for the line: from (5, 40) to (60, 40) the rectangle has no
        // height and would hold no pixels. Grown, it covers rows 39 and 40.
        const QRect area = QRectF(c.from, c.to).normalized().toAlignedRect().adjusted(-1, -1, 1, 1);
        EXPECT_GT(changedPixels(area), 10) << "tool " << int(c.tool) << " in the strip picture";
    }
    EXPECT_EQ(doc.layer(0).objects().count(), expectedSteps) << "the objects stay editable in the layer";

    // Polyline: clicks add corners, a double click ends it.
    chooseTool(Tool::Polyline);
    click({70, 65});
    click({110, 65});
    click({110, 85});
    // The double click lands on the third corner again, and the object must still have three
    // points.
    QTest::mouseDClick(viewport(), Qt::LeftButton, {}, at({110, 85}));
    editor().mouseLeft();
    ASSERT_EQ(doc.canvas().objects().count(), expectedSteps + 1);
    EXPECT_EQ(doc.canvas().objects().at(expectedSteps).kind, ObjectKind::Polyline);
    EXPECT_EQ(doc.canvas().objects().at(expectedSteps).points.size(), 3);
    // Rows 64 to 66 around the first side, which runs along y = 65 from x = 70 to 110. More than
    // half of its 41 columns must have changed.
    EXPECT_GT(changedPixels(QRect(70, 64, 41, 3)), 20);

    // Merging them all leaves the picture as drawn.
    const QImage drawn = doc.picture(0);
    page->findChild<QAction*>(QStringLiteral("menuMergeAll"))->trigger();
    EXPECT_TRUE(doc.canvas().objects().isEmpty());
    int differ = 0, worst = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb a = drawn.pixel(x, y), b = doc.picture(0).pixel(x, y);
            // The largest difference of the three channels, so a shift in a single colour isn't
            // averaged away.
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            differ += d > 0;
            worst = std::max(worst, d);
        }
    EXPECT_LE(worst, 1) << differ << " pixels differ by rounding at most";
    EXPECT_FALSE(journal.UndoSuppressed());
}

TEST_F(Canvas, FifteenToolButtonsFormOneKeyboardReachableGroup)
{
    // The anchors keep out longer names that start the same way, such as btnSelectAllObjects.
    const QList<QAbstractButton*> buttons = page->findChildren<QAbstractButton*>(QRegularExpression("^btn(Cursor|FreeHand|Select|Rectangle|RoundRect|Ellipse|Pen|Polyline|Line|Text|Eraser|Fill|Spray|EditorZoom|Effects)$"));
    ASSERT_EQ(buttons.size(), 15);
    EXPECT_TRUE(page->toolButton(Tool::Cursor)->isChecked()) << "\"Select an object\" is down at start";
    EXPECT_EQ(page->toolButton(Tool::RoundRect)->toolTip(), QStringLiteral("[ Round rectangle ]"));
    EXPECT_EQ(page->toolButton(Tool::Effects)->toolTip(), QStringLiteral("[ Graphic effects ]"));

    QStackedWidget* pages = page->optionPages();
    // Zoom shares the selection page. It comes after Effects in the list, so choosing it really
    // has to switch the page.
    const struct {
        Tool tool;
        const char* page;
    } expected[] = {{Tool::Select, "tabSelection"}, {Tool::Ellipse, "tabFigures"}, {Tool::Line, "tabLine"},
                    {Tool::Polyline, "tabPen"},     {Tool::Spray, "tabSpray"},     {Tool::Fill, "tabFill"},
                    {Tool::Eraser, "tabEraser"},    {Tool::Cursor, "tabObjectsSelection"}, {Tool::Text, "tabText"},
                    {Tool::Effects, "tabEffects"},  {Tool::Zoom, "tabSelection"}};
    for (const auto& e : expected) {
        chooseTool(e.tool);
        EXPECT_EQ(pages->currentWidget()->objectName(), QLatin1String(e.page)) << e.page;
        // Counted over all fifteen buttons, so one that stayed down beside the new one is noticed.
        int down = 0;
        for (QAbstractButton* b : buttons)
            down += b->isChecked();
        EXPECT_EQ(down, 1);
    }

    // The buttons take the focus (Tab reaches them where the platform tabs
    // through all controls) and Space presses the focused one.
    QAbstractButton* fill = page->toolButton(Tool::Fill);
    EXPECT_NE(fill->focusPolicy() & Qt::ClickFocus, 0);
    form->activateWindow();
    fill->setFocus(Qt::TabFocusReason);
    // The loop left Zoom as the tool, so Fill can only come from this key press.
    QTest::keyClick(fill, Qt::Key_Space);
    EXPECT_EQ(editor().tool(), Tool::Fill);
}

TEST_F(Canvas, GalleryButtonsSetTheControlsTheyName)
{
    chooseTool(Tool::Rectangle);
    auto* gallery = page->optionPages()->findChild<QAbstractButton*>(QStringLiteral("galFigures_9"));
    ASSERT_NE(gallery, nullptr);
    // Entry 9 stands for a cleared line, fill style 5 and a shadow, which the controls below must
    // show.
    QTest::mouseClick(gallery, Qt::LeftButton);
    auto* clearLine = page->findChild<QCheckBox*>(QStringLiteral("chkClearLineType"));
    auto* shadow = page->findChild<QCheckBox*>(QStringLiteral("chkShadowFigures"));
    auto* fillStyle = page->findChild<QComboBox*>(QStringLiteral("cmbFillStyleFigures"));
    auto* thickness = page->findChild<QSlider*>(QStringLiteral("tbThicknessFigures"));
    auto* lineStyle = page->findChild<QComboBox*>(QStringLiteral("cmbLineStyleFigures"));
    EXPECT_TRUE(clearLine->isChecked());
    EXPECT_TRUE(shadow->isChecked());
    EXPECT_EQ(fillStyle->currentIndex(), 5);
    EXPECT_FALSE(thickness->isEnabled());
    EXPECT_FALSE(lineStyle->isEnabled());
    EXPECT_TRUE(gallery->isChecked()) << "the entry is highlighted";

    // Changing a control away from the entry removes the highlight.
    shadow->click();
    // Clicking the shadow box left a combination that none of the ten entries has, so the sum must
    // be 0 and not merely exclude entry 9.
    int highlighted = 0;
    for (int e = 0; e < 10; ++e)
        highlighted += page->optionPages()->findChild<QAbstractButton*>(QStringLiteral("galFigures_%1").arg(e))->isChecked();
    EXPECT_EQ(highlighted, 0) << "clear line, fill style 5 and no shadow is no entry";
    // With the line still cleared and no shadow, fill style 1 completes entry 4. The highlight
    // follows changes made by hand, not just gallery clicks.
    fillStyle->setCurrentIndex(1);
    EXPECT_TRUE(page->optionPages()->findChild<QAbstractButton*>(QStringLiteral("galFigures_4"))->isChecked());
}

TEST_F(Canvas, TransparencyLabelShowsTheObjectValue)
{
    chooseTool(Tool::Rectangle);
    auto* slider = page->findChild<QSlider*>(QStringLiteral("tbTransparencyFigures"));
    auto* shown = page->findChild<QLabel*>(QStringLiteral("lbTransparencyValueFigures"));
    EXPECT_EQ(shown->text(), QStringLiteral("255"));
    slider->setValue(50);
    EXPECT_EQ(shown->text(), QStringLiteral("127"));
    // The next object gets the converted value, the number in the label, and not the slider's 50.
    EXPECT_EQ(editor().nextObject().transparency, 127);

    chooseTool(Tool::Text);
    // The text page has its own slider and label, so the 50 set for figures doesn't show here.
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("lbTransparencyValueText"))->text(), QStringLiteral("255"));
}

TEST_F(Canvas, DeleteKeyRemovesTheSelectedObjects)
{
    chooseTool(Tool::Ellipse);
    drag({10, 10}, {50, 50});
    drag({60, 10}, {100, 50});
    ASSERT_EQ(doc.canvas().objects().count(), 2);
    // The key goes to the display itself, not to its viewport, which gets the mouse events.
    display->setFocus();
    QTest::keyClick(display, Qt::Key_Delete);
    ASSERT_EQ(doc.canvas().objects().count(), 1) << "the last drawn was selected";
    // The frame's layer is checked beside the canvas, because a deletion has to reach both.
    EXPECT_EQ(doc.layer(0).objects().count(), 1);
    // Covers x 60 to 100 and y 10 to 50, the second ellipse alone. The first one remains and would
    // count as changed.
    EXPECT_EQ(changedPixels(QRect(60, 10, 41, 41)), 0) << "gone from the strip too";
}

TEST_F(Canvas, ObjectButtonsRunTheRegistryCommandsThroughTheEditor)
{
    auto* selectAll = page->findChild<QToolButton*>(QStringLiteral("btnSelectAllObjects"));
    auto* hideShow = page->findChild<QToolButton*>(QStringLiteral("btnHideShowObjects"));
    auto* remove = page->findChild<QToolButton*>(QStringLiteral("btnDeleteObjects"));
    auto* merge = page->findChild<QToolButton*>(QStringLiteral("btnMergeObjects"));
    ASSERT_TRUE(selectAll && hideShow && remove && merge);
    EXPECT_FALSE(selectAll->isEnabled()) << "no objects yet";
    EXPECT_FALSE(merge->isEnabled());

    // The pen stroke is drawn first and loses its selection when the ellipse tool is chosen, so
    // afterwards just the ellipse is selected.
    chooseTool(Tool::Pen);
    drag({10, 10}, {40, 30});
    chooseTool(Tool::Ellipse);
    drag({60, 10}, {100, 50});
    EXPECT_TRUE(selectAll->isEnabled());
    EXPECT_TRUE(remove->isEnabled()) << "the new ellipse is selected";
    EXPECT_TRUE(page->findChild<QAction*>(QStringLiteral("menuMergeSelected"))->isEnabled());

    chooseTool(Tool::Pen);
    EXPECT_FALSE(remove->isEnabled()) << "another tool unselects the objects";
    QTest::mouseClick(selectAll, Qt::LeftButton);
    EXPECT_EQ(doc.canvas().objects().selectedCount(), 2);
    // 10 is the x where the stroke began. It shows although the ellipse, which starts at 60, is
    // selected as well.
    EXPECT_EQ(editor().pen().x, 10) << "the pages show the selected pen stroke";
    EXPECT_TRUE(remove->isEnabled());

    QTest::mouseClick(hideShow, Qt::LeftButton);
    // The button and the editor each keep a state, so both are checked after each press to see
    // that they stay in step.
    EXPECT_TRUE(hideShow->isChecked());
    EXPECT_TRUE(editor().objectsHidden());
    QTest::mouseClick(hideShow, Qt::LeftButton);
    EXPECT_FALSE(hideShow->isChecked());
    EXPECT_FALSE(editor().objectsHidden());

    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_TRUE(doc.canvas().objects().isEmpty());
    EXPECT_FALSE(selectAll->isEnabled());
    EXPECT_EQ(changedPixels(QRect(0, 0, 120, 90)), 0) << "both gone from the strip";

    // A piece lifted by the selection tool goes into the picture with a merge
    // from the window's registry, and the editor lets go of it.
    chooseTool(Tool::Select);
    // The drag marks an area, and the click inside it lifts that part of the picture as a floating
    // piece.
    drag({10, 10}, {29, 29});
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, at({15, 15}));
    editor().mouseLeft();
    // An index of 0 or more means a piece is lifted and -1 means none. Asserted so that the merge
    // has something to put down.
    ASSERT_GE(editor().state().FloatingPiece, 0);
    EXPECT_TRUE(form->commands().run(CommandId::MergeAllObjects).ran());
    // An index left behind would point at an object that the merge has removed.
    EXPECT_EQ(editor().state().FloatingPiece, -1);
    EXPECT_TRUE(doc.canvas().objects().isEmpty());
}

TEST_F(Canvas, StatusBarShowsThePointAndTheSelection)
{
    chooseTool(Tool::Select);
    // Both end pixels belong to the selection: 29 - 10 + 1 = 20 wide and 29 - 20 + 1 = 10 high.
    drag({10, 20}, {29, 29});
    QTest::mouseMove(viewport(), at({5, 7}));
    // The panel shows the row first and counts from 1, so x 5, y 7 reads as 8 , 6.
    EXPECT_EQ(form->statusBar()->panelText(EditorStatusBar::Point), QStringLiteral("8 , 6"));
    EXPECT_EQ(form->statusBar()->panelText(EditorStatusBar::Selection), QStringLiteral("20 , 10"));
}

TEST_F(Canvas, ZoomToolStepsTheZoomControlsAndHandScrolls)
{
    chooseTool(Tool::Zoom);
    click({10, 10});
    EXPECT_EQ(display->zoomPercent(), 200.0);
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("lbZoom"))->text(), QStringLiteral("200 %"));
    // The right button steps back what the left one stepped up, from 200 to 100 percent.
    QTest::mouseClick(viewport(), Qt::RightButton, {}, at({10, 10}));
    EXPECT_EQ(display->zoomPercent(), 100.0);

    form->resize(800, 600); // the picture at 500 % is wider than the view
    QApplication::processEvents();
    // The slider counts in tenths of a percent, so 5000 is 500 %.
    form->findChild<QSlider*>(QStringLiteral("tbZoom"))->setValue(5000);
    // With less room than this the scroll bar would stop early and the 40-pixel drag couldn't be
    // measured.
    ASSERT_GT(display->horizontalScrollBar()->maximum(), 40);
    chooseTool(Tool::FreeHand);
    const int before = display->horizontalScrollBar()->value();
    // Plain viewport positions instead of at(), because the picture moves under the pointer during
    // the drag.
    const QPoint from = viewport()->rect().center();
    QTest::mousePress(viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(viewport(), from + QPoint(-40, 0));
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, from + QPoint(-40, 0));
    // Dragging 40 pixels to the left scrolls 40 to the right, so the picture follows the hand one
    // to one.
    EXPECT_EQ(display->horizontalScrollBar()->value(), before + 40);
    EXPECT_TRUE(doc.canvas().objects().isEmpty());
}

TEST_F(Canvas, DrawingOnlyWorksOnTheEditorPage)
{
    chooseTool(Tool::Rectangle);
    form->pages()->setCurrentIndex(InterfaceForm::FrameTab);
    drag({5, 5}, {30, 30});
    EXPECT_TRUE(doc.canvas().objects().isEmpty());
    form->pages()->setCurrentIndex(InterfaceForm::EditorTab);
    // The same drag with the tool still chosen now draws, which shows that the page made the
    // difference and not a bad position.
    drag({5, 5}, {30, 30});
    EXPECT_EQ(doc.canvas().objects().count(), 1);
}

TEST(RasterizeQuestion, EnterRasterizesAndEscKeeps)
{
    InfoForm form;
    EXPECT_EQ(form.rasterizeButton()->text(), QStringLiteral("Make vector objects raster and continue"));
    EXPECT_EQ(form.keepButton()->text(), QStringLiteral("Do not change and continue"));
    EXPECT_TRUE(form.findChild<QLabel*>(QStringLiteral("lbQuestion"))->text().startsWith(
        QStringLiteral("This image has vector objects.")));

    // open() returns at once, unlike exec(), so the test can send keys while the dialog is up.
    form.open();
    // The keys go to the dialog and not to a button, so its own handling decides: Return presses
    // the default button and Escape rejects.
    QTest::keyClick(&form, Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    form.open();
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    form.open();
    form.close();
    EXPECT_EQ(form.result(), QDialog::Rejected) << "closing the window is Cancel";
}
