// The operation dialog driven from the editor's buttons: the size page's
// field coupling and its command, Enter and Esc, the pipette of the
// transparent-colour page, the palette page with its Apply menu, how the
// dialog grows to its preview, and see-through pixels in the previews.
#include "document/AnimationDocument.h"
#include "editor/commands/CommandIds.h"
#include "editor/commands/CommandRegistry.h"
#include "editor/dialogs/DialogGeometry.h"
#include "editor/ui/ExtDialogsForm.h"
#include "editor/ui/FramePage.h"
#include "editor/ui/InterfaceForm.h"
#include "editor/ui/OperationDialogs.h"
#include "editor/ui/CheckerBrush.h"
#include "editor/ui/dialogs/BlurPage.h"
#include "editor/ui/dialogs/PalettePage.h"
#include "editor/ui/EffectsPanel.h"
#include "editor/ui/dialogs/PreviewView.h"
#include "editor/ui/dialogs/RotatePage.h"
#include "editor/ui/dialogs/ShadowPage.h"
#include "editor/ui/dialogs/SizePage.h"
#include "editor/ui/dialogs/TransColorPage.h"
#include "support/DocumentFixture.h"
#include "undo/UndoJournal.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSlider>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// Opens the operation dialog through the editor's own buttons and looks at the result in the
// document and the journal. All the pages share one dialog object, and its modal loop is replaced
// by a function that plays the user. That function has to be installed before the button is
// clicked, because the click runs it and returns only when the dialog is done. Checks made inside
// it see the open page; checks after the click see what OK or Cancel left behind.
class OperationDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The journal is attached before the document is filled, yet the tests count their steps
        // from an empty undo list, so the filling must not be recorded.
        journal.attach(&doc);
        test::fillDocument(doc, 3, 40, 30);
        doc.setCanvasSize(40, 30);
        form.resize(1100, 700);
        form.show();
        form.EnableDisableTabs(true);
        QApplication::processEvents();
    }

    ExtDialogsForm& dialog() { return form.operationDialogs().dialog(); }
    // Clicks a button by its object name. A disabled button ignores click(), so that is checked
    // first; otherwise the dialog would stay closed without a word.
    void click(const char* name)
    {
        auto* button = form.findChild<QPushButton*>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isEnabled()) << name;
        button->click();
    }

    // The order is fixed by the initialiser of the form, which uses the document and the journal.
    // The form exists before SetUp fills the document, so here the frames reach it as later
    // changes.
    AnimationDocument doc;
    UndoJournal journal;
    InterfaceForm form{doc, journal};
};

} // namespace

TEST_F(OperationDialogsTest, FrameSizeCouplesTheFieldsAndResizesTheSelectedFrame)
{
    doc.setCurrentIndex(1);
    int shown = 0;
    // The counter proves that the dialog really opened; without it, the checks inside the function
    // could be skipped unnoticed.
    dialog().setModalRunner([&](ExtDialogsForm& d) {
        ++shown;
        EXPECT_EQ(d.currentPage(), ExtDialogsForm::tbResize);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Frame size and origin"));
        SizePage* page = d.sizePage();
        EXPECT_FALSE(page->includeObjectsBox()->isVisible()) << "no objects: no box";
        EXPECT_TRUE(page->allFramesBox()->isVisible());
        EXPECT_FALSE(page->canvasOnlyBox()->isVisible());
        EXPECT_FALSE(page->widthPercent()->isEnabled()) << "percent fields wait until chosen";
        // The frame is 40 x 30, so a width of 80 is 200 percent and pulls the height to 60.
        page->widthPixels()->setValue(80);
        EXPECT_EQ(page->heightPixels()->value(), 60);
        EXPECT_EQ(page->widthPercent()->value(), 200);
        page->percentButton()->setChecked(true);
        // Percentages refer to the original size: 150 percent of the width of 40 is 60, not 150
        // percent of the 80 entered before.
        page->heightPercent()->setValue(150);
        EXPECT_EQ(page->widthPixels()->value(), 60);
        page->pixelsButton()->setChecked(true);
        page->widthPixels()->setValue(80);
        page->okButton()->click();
    });
    click("btnChangeFrameSize");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(doc.picture(1).size(), QSize(80, 60));
    // Frame 1 is the one resized, but the width kept with frame 0 has to follow as well.
    EXPECT_EQ(doc.params(0).GIF_WinWidth, 80);
    EXPECT_EQ(journal.UndoList().size(), 1u);
}

TEST_F(OperationDialogsTest, SizeDialogsStartFromWhatTheCanvasShowsAfterATurn)
{
    doc.setCurrentIndex(1);
    // The commands work on the canvas, so frame 1 is loaded there before it is turned.
    doc.loadFrameLayer(1);
    ASSERT_TRUE(form.commands().run(CommandId::RotateRight90).ran());
    QSize offered;
    // The same function serves both clicks below and overwrites the size each time. It cancels, so
    // the second dialog starts from the same document as the first.
    dialog().setModalRunner([&](ExtDialogsForm& d) {
        offered = QSize(d.sizePage()->widthPixels()->value(), d.sizePage()->heightPixels()->value());
        d.btnCancelClick();
    });
    click("btnChangeFrameSize");
    EXPECT_EQ(offered, QSize(30, 40)) << "the turned frame's own size";
    click("btnChangeAnimSize");
    // The turned frame is 30 x 40 and the others are 40 x 30; the largest width and height
    // together give 40 x 40.
    EXPECT_EQ(offered, QSize(40, 40)) << "the canvas as large as the largest frame";
}

TEST_F(OperationDialogsTest, EnterIsOkAndEscapeIsCancel)
{
    dialog().setModalRunner([](ExtDialogsForm& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Canvas size"));
        EXPECT_TRUE(d.sizePage()->canvasOnlyBox()->isVisible());
        d.sizePage()->widthPixels()->setValue(20);
        // The new width has been entered by now, so Esc has to throw it away and leave neither a
        // resized picture nor a step.
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    click("btnChangeAnimSize");
    EXPECT_EQ(doc.picture(0).size(), QSize(40, 30));
    EXPECT_TRUE(journal.UndoList().empty());

    dialog().setModalRunner([](ExtDialogsForm& d) {
        d.sizePage()->widthPixels()->setValue(20);
        // The key goes to the number field, which sees it before the dialog does; it must still
        // act as OK. The height follows the width, from 40 x 30 to 20 x 15, on every frame, so the
        // last one is checked.
        QTest::keyClick(d.sizePage()->widthPixels(), Qt::Key_Return);
    });
    click("btnChangeAnimSize");
    EXPECT_EQ(doc.picture(2).size(), QSize(20, 15));
    EXPECT_EQ(doc.animation().canvasWidth, 20);
}

TEST_F(OperationDialogsTest, ObjectsOnTheCanvasAreAskedAboutFirst)
{
    auto box = std::make_unique<VectorObject>(ObjectKind::Box);
    box->rect = {2, 2, 20, 20};
    // The layer takes over ownership of the object, so box is empty after this line. Loading the
    // layer afterwards brings the object onto the canvas.
    doc.layer(0).objects().append(std::move(box));
    doc.loadFrameLayer(0);
    int asked = 0;
    // Stands in for the question put to the user and answers yes, while counting how often it is
    // asked.
    form.operationDialogs().setRasterizeQuestion([&] {
        ++asked;
        return true;
    });
    dialog().setModalRunner([](ExtDialogsForm& d) {
        EXPECT_TRUE(d.sizePage()->includeObjectsBox()->isVisible());
        EXPECT_TRUE(d.sizePage()->includeObjectsBox()->isChecked());
        d.sizePage()->widthPixels()->setValue(20);
        d.btnOKClick();
    });
    click("btnChangeFrameSize");
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(doc.layer(0).objects().isEmpty()) << "drawn into the picture";
}

TEST_F(OperationDialogsTest, PipettePicksTheColourUnderTheMouse)
{
    QImage picture(40, 30, QImage::Format_ARGB32);
    // White everywhere except a magenta bottom row and one fully transparent pixel in the corner
    // whose hidden colour is blue. The three kinds of pixel let the pipette be tried on each.
    picture.fill(Qt::white);
    for (int x = 0; x < 40; ++x)
        picture.setPixelColor(x, 29, Qt::magenta);
    picture.setPixel(0, 0, qRgba(0, 0, 255, 0)); // see-through, hiding blue
    doc.layer(0).setBitmapWithAlpha(picture);
    // The picture is set on the layer, then carried to the strip, then loaded onto the canvas, so
    // that all three agree before the dialog opens.
    doc.flattenFrameToStrip(0);
    doc.loadFrameLayer(0);
    form.framePage()->findChild<QCheckBox*>(QStringLiteral("chkTransparency"))->setChecked(true);
    dialog().setModalRunner([](ExtDialogsForm& d) {
        EXPECT_EQ(d.currentPage(), ExtDialogsForm::tbTransColor);
        // The slider counts in tenths of a percent: 1000 is full size and 2000 doubles 40 x 30 to
        // 80 x 60.
        EXPECT_EQ(d.transColorPage()->zoomSlider()->value(), 1000);
        d.transColorPage()->zoomSlider()->setValue(2000);
        PreviewView* view = d.previewDisplay();
        EXPECT_EQ(view->sizeHint(), QSize(80, 60)) << "200 %";
        EXPECT_EQ(view->pixelAt(QPoint(500, -3)), QPoint(39, 0)) << "clamped into the picture";
        // At 200 percent the point (10, 59) falls on pixel (5, 29), in the magenta bottom row.
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(10, 59));
        EXPECT_EQ(d.transColorPage()->colour(), QColor(Qt::magenta));
        // (A null point would click the middle.)
        ASSERT_EQ(view->pixelAt(QPoint(1, 1)), QPoint(0, 0));
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(1, 1));
        EXPECT_EQ(d.transColorPage()->colour(), QColor(Qt::magenta)) << "a see-through pixel picks nothing";
        d.transColorPage()->okButton()->click();
    });
    // The steps are counted from here, so that whatever the setup recorded does not matter.
    const size_t steps = journal.UndoList().size();
    click("btnChooseTranspColor");
    EXPECT_TRUE(doc.params(0).GIF_FlagTranspColor);
    EXPECT_EQ(doc.params(0).GIF_TranspColor, RgbTriple::fromQColor(Qt::magenta));
    EXPECT_EQ(qAlpha(doc.picture(0).pixel(7, 29)), 0) << "the chosen colour's pixels are see-through";
    EXPECT_EQ(qAlpha(doc.picture(0).pixel(7, 28)), 255);
    EXPECT_EQ(journal.UndoList().size(), steps + 1) << "one step";
    // Undo returns an empty text on success. This one call has to bring back both the pixels and
    // the transparency flag.
    ASSERT_TRUE(journal.Undo().isEmpty());
    EXPECT_EQ(qAlpha(doc.picture(0).pixel(7, 29)), 255);
    EXPECT_FALSE(doc.params(0).GIF_FlagTranspColor);
}

TEST_F(OperationDialogsTest, PaletteColourReplacedAndCarriedToAllFrames)
{
    for (int i = 0; i < 3; ++i) {
        QImage picture(40, 30, QImage::Format_RGB888);
        picture.fill(Qt::yellow);
        // A red 3 x 3 corner on yellow gives each frame exactly two colours. The corner must still
        // be red at the end, since only yellow is replaced.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                picture.setPixelColor(x, y, Qt::red);
        doc.layer(i).setBitmap(picture);
        doc.flattenFrameToStrip(i);
    }
    doc.loadFrameLayer(0);
    // Takes the place of the colour dialog and checks that it would start from the colour of the
    // swatch that was double-clicked.
    form.operationDialogs().setColourPicker([](const QColor& initial, QWidget*) {
        EXPECT_EQ(initial, QColor(Qt::yellow));
        return QColor(Qt::darkBlue);
    });
    auto* apply = form.framePage()->findChild<QToolButton*>(QStringLiteral("btnApplyPalette"));
    ASSERT_NE(apply, nullptr);
    // There is no palette change to carry to other frames until the dialog has been closed with
    // OK.
    EXPECT_FALSE(apply->isEnabled()) << "nothing to carry yet";
    dialog().setModalRunner([](ExtDialogsForm& d) {
        PalettePage* page = d.palettePage();
        ASSERT_EQ(page->grid()->colours().size(), 2);
        // Red comes first (the top-left pixel), yellow second; a click on
        // the picture selects the swatch of the colour under the mouse.
        QTest::mouseClick(d.previewDisplay(), Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_EQ(page->grid()->selected(), 1);
        QTest::mouseClick(d.previewDisplay(), Qt::LeftButton, {}, QPoint(1, 1));
        EXPECT_EQ(page->grid()->selected(), 0);
        QTest::mouseDClick(page->grid(), Qt::LeftButton, {}, page->grid()->swatchRect(1).center());
        // The preview shows the new colour before OK is pressed; the document gets it only
        // afterwards.
        EXPECT_EQ(d.previewDisplay()->picture().pixelColor(5, 5), QColor(Qt::darkBlue));
        page->okButton()->click();
    });
    click("btnChangePalette");
    EXPECT_EQ(doc.picture(0).pixelColor(5, 5), QColor(Qt::darkBlue));
    // The dialog changes the current frame alone. The other frames stay yellow until the Apply
    // menu is used.
    EXPECT_EQ(doc.picture(1).pixelColor(5, 5), QColor(Qt::yellow));
    ASSERT_TRUE(apply->isEnabled());
    apply->menu()->actions().at(1)->trigger(); // "Apply to all"
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(doc.picture(i).pixelColor(5, 5), QColor(Qt::darkBlue)) << i;
        EXPECT_EQ(doc.picture(i).pixelColor(0, 0), QColor(Qt::red)) << i;
    }
    // One step for the dialog and one for carrying the change to the other frames.
    EXPECT_EQ(journal.UndoList().size(), 2u);
}

TEST_F(OperationDialogsTest, ShadowPageStartsFromItsDefaultsAtEveryOpening)
{
    QPushButton* shadow = form.effectsPanel()->shadowButton();
    ASSERT_TRUE(shadow->isEnabled());
    int opened = 0;
    dialog().setModalRunner([&](ExtDialogsForm& d) {
        ++opened;
        ShadowPage* page = d.shadowPage();
        // This runs at both openings. The first one changes the values and cancels, so the second
        // shows that nothing of them is kept.
        EXPECT_EQ(page->values(), (QList<double>{0, 4.0, 0})) << "opening " << opened;
        EXPECT_FALSE(page->includeObjectsBox()->isVisible()) << "no objects on the canvas";
        EXPECT_EQ(d.previewDisplay()->picture().size(), QSize(40, 30)) << "the preview keeps the canvas size";
        page->intensitySlider()->setValue(70);
        EXPECT_EQ(page->intensityField()->value(), 70);
        page->blurField()->setValue(2.5);
        // The slider holds whole numbers, so it counts the blur in tenths: 2.5 becomes 25.
        EXPECT_EQ(page->blurSlider()->value(), 25);
        // The first opening ends with Cancel and the second with OK, so the single step at the end
        // can only come from the second.
        if (opened == 1)
            page->cancelButton()->click();
        else
            page->okButton()->click();
    });
    shadow->click();
    EXPECT_TRUE(journal.UndoList().empty()) << "Cancel changes nothing";
    shadow->click();
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(journal.UndoList().size(), 1u);
}

TEST_F(OperationDialogsTest, CustomRotationPreviewsTheAngleAndOkTurnsTheFrame)
{
    QAction* custom = form.effectsPanel()->rotateCustomAction();
    ASSERT_TRUE(custom->isEnabled());
    dialog().setModalRunner([](ExtDialogsForm& d) {
        EXPECT_EQ(d.currentPage(), ExtDialogsForm::tbRotate);
        EXPECT_EQ(d.rotatePage()->angleDisplay()->text(), QStringLiteral("0"));
        d.rotatePage()->angleSlider()->setValue(90);
        EXPECT_EQ(d.rotatePage()->angleDisplay()->text(), QStringLiteral("90"));
        EXPECT_EQ(d.rotatePreview()->picture().size(), QSize(30, 40)) << "the preview turns with the slider";
        // The default button has to bring the angle back to 0 and the preview with it, from 30 x
        // 40 to 40 x 30.
        d.rotatePage()->defaultButton()->click();
        EXPECT_EQ(d.rotatePreview()->picture().size(), QSize(40, 30));
        d.rotatePage()->angleSlider()->setValue(-90);
        d.btnOKClick();
    });
    custom->trigger();
    EXPECT_EQ(doc.layer(0).bitmap().size(), QSize(30, 40));
    // The turn changes the layer's bitmap to 30 x 40, while the width recorded with the frame
    // stays at 40.
    EXPECT_EQ(doc.params(0).GIF_WinWidth, 40) << "the recorded size stays";
    EXPECT_EQ(journal.UndoList().size(), 1u);
}

// Every preview shows the left half of frame 0, which is see-through with
// magenta kept under it, as the checker, whatever the page does to it.
TEST_F(OperationDialogsTest, PreviewsShowSeeThroughPixelsOverTheChecker)
{
    QImage picture(40, 30, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    // Columns 0 to 19 have alpha 0 but keep magenta in their colour bytes. A preview that dropped
    // the alpha would show that magenta.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 20; ++x)
            picture.setPixel(x, y, qRgba(255, 0, 255, 0));
    doc.layer(0).setBitmapWithAlpha(picture);
    doc.flattenFrameToStrip(0);
    doc.loadFrameLayer(0);

    // One row per preview: a label for failure messages, how to open the page, which setting to
    // change so that the effect really runs, and which view to look at. The rotate page has a
    // preview of its own.
    struct Case {
        const char* page;
        std::function<void()> open;
        std::function<void(ExtDialogsForm&)> adjust;
        std::function<PreviewView*(ExtDialogsForm&)> view;
    };
    auto mainView = [](ExtDialogsForm& d) { return d.previewDisplay(); };
    const Case cases[] = {
        {"shadow", [&] { form.effectsPanel()->shadowButton()->click(); },
         [](ExtDialogsForm& d) { d.shadowPage()->intensitySlider()->setValue(100); }, mainView},
        {"blur", [&] { form.effectsPanel()->blurButton()->click(); },
         [](ExtDialogsForm& d) { d.blurPage()->radiusField()->setValue(3); }, mainView},
        {"rotate, quarter turn", [&] { form.effectsPanel()->rotateCustomAction()->trigger(); },
         [](ExtDialogsForm& d) { d.rotatePage()->angleSlider()->setValue(90); },
         [](ExtDialogsForm& d) { return d.rotatePreview(); }},
        {"rotate, free angle", [&] { form.effectsPanel()->rotateCustomAction()->trigger(); },
         [](ExtDialogsForm& d) { d.rotatePage()->angleSlider()->setValue(30); },
         [](ExtDialogsForm& d) { return d.rotatePreview(); }},
        {"palette", [&] { click("btnChangePalette"); }, [](ExtDialogsForm&) {}, mainView},
    };
    for (const Case& c : cases) {
        // All the cases share the same check lines, so the label tells which page failed.
        SCOPED_TRACE(c.page);
        int shown = 0;
        // The function refers to this round's case and counter, so it has to be installed anew for
        // each case.
        dialog().setModalRunner([&](ExtDialogsForm& d) {
            ++shown;
            c.adjust(d);
            // Gives the preview the chance to update after the setting was changed, before it is
            // grabbed.
            QApplication::processEvents();
            const QImage grabbed = c.view(d)->grab().toImage().convertToFormat(QImage::Format_RGB32);
            int grey = 0, white = 0, key = 0;
            for (int y = 0; y < grabbed.height(); ++y)
                for (int x = 0; x < grabbed.width(); ++x) {
                    // The alpha byte is forced to full so that whole pixel values can be compared
                    // with the opaque constants below.
                    const QRgb colour = grabbed.pixel(x, y) | 0xFF000000u;
                    grey += colour == kCheckerGrey;
                    white += colour == 0xFFFFFFFFu;
                    key += colour == 0xFFFF00FFu;
                }
            // Both checker colours have to appear in some number, so a few stray pixels are not
            // enough to pass.
            EXPECT_GT(grey, 20);
            EXPECT_GT(white, 20);
            EXPECT_EQ(key, 0) << "the colour under the see-through pixels shows";
            // Leaving with Esc keeps the frame unchanged, so every case starts from the same
            // picture and the undo list is still empty at the end.
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        c.open();
        EXPECT_EQ(shown, 1);
    }
    EXPECT_TRUE(journal.UndoList().empty());
}

TEST(OperationDialogGeometry, GrowsToThePreviewWithinTheMainWindow)
{
    const QSize window(1159, 760);
    const QSize panel(400, 300);
    // A preview of 300 x 200 fits into the 400 x 300 panel, so the dialog keeps its size. One of
    // 600 x 500 does not fit, and the dialog grows in both directions.
    EXPECT_EQ(grownDialogSize({425, 450}, panel, {300, 200}, 120, window), QSize(425, 450));
    EXPECT_EQ(grownDialogSize({425, 450}, panel, {600, 500}, 120, window), QSize(620, 680));
    // Growth stops at the size of the main window, however large the preview is.
    EXPECT_EQ(grownDialogSize({425, 450}, panel, {2000, 1500}, 120, window), window);
}
