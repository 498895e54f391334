// The effect buttons of the editor and the "Color effects" dialog: the
// buttons follow their commands' availability, ask the rasterize question
// only when the frame holds vector objects and pass its answer on; the
// dialog's preview follows its controls and shows see-through pixels over
// the checker, reset restores the picture and OK makes the adjusted picture
// the frame's.
#include "document/AnimationDocument.h"
#include "editor/commands/CommandIds.h"
#include "editor/ui/CheckerBrush.h"
#include "editor/ui/ColorEffectsDialog.h"
#include "editor/ui/EffectsPanel.h"
#include "editor/ui/InterfaceForm.h"
#include "support/DocumentFixture.h"
#include "undo/UndoJournal.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QLabel>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// Holds a two-frame document, its journal and the whole editor form, so the effect buttons run
// through the same wiring as in the program. Tests set `answer` before triggering a button and
// read `asked` afterwards.
class EffectButtons : public ::testing::Test {
protected:
    void SetUp() override
    {
        journal.attach(&doc);
        test::fillDocument(doc, 2, 30, 20);
        form = std::make_unique<InterfaceForm>(doc, journal);
        panel = form->effectsPanel();
        // Replacing the question keeps a modal box from opening, which would wait for a user. The
        // counter shows whether the panel asked at all, and `answer` is read at the moment of
        // asking.
        panel->setRasterizeQuestion([this] {
            ++asked;
            return answer;
        });
    }

    // Puts a box on frame 0 straight into the layer, not through a command, so it adds no undo
    // step. It ends by loading frame 0's layer; a test working on another frame must load that one
    // again.
    void addBox()
    {
        auto box = std::make_unique<VectorObject>(ObjectKind::Box);
        box->rect = {2, 2, 10, 10};
        doc.layer(0).objects().append(std::move(box));
        doc.loadFrameLayer(0);
    }

    // The lookup goes by object name and follows the result unchecked, so the name must belong to
    // a QToolButton inside the panel.
    QAction* actionOf(const char* button) const
    {
        return panel->findChild<QToolButton*>(QLatin1String(button))->defaultAction();
    }

    // The order matters: members are destroyed from last to first, so the form goes before the
    // journal and the document it was built on.
    AnimationDocument doc;
    UndoJournal journal;
    std::unique_ptr<InterfaceForm> form;
    // Belongs to the form and is valid only while the form lives.
    EffectsPanel* panel = nullptr;
    int asked = 0;
    bool answer = false;
};

} // namespace

TEST_F(EffectButtons, SelectedFramesChangeTogetherAndTheObjectsOfAnyOfThemAreAskedAbout)
{
    // Both frames are selected and the second argument makes frame 1 the current one.
    doc.setSelection({0, 1}, 1);
    const QImage first = doc.picture(0), second = doc.picture(1);
    EXPECT_FALSE(panel->selectedFrames()) << "the current frame is the default";
    actionOf("btnEffectsNegative")->trigger();
    EXPECT_EQ(doc.picture(0), first) << "only the current frame";
    EXPECT_NE(doc.picture(1), second);
    // Undoing restores frame 1, so `second` describes it again, and empties the undo list. Without
    // this the later count of one step would be two.
    ASSERT_TRUE(journal.Undo().isEmpty());

    panel->findChild<QRadioButton*>(QStringLiteral("rbEffectsSelectedFrames"))->click();
    EXPECT_TRUE(panel->selectedFrames());
    addBox(); // on frame 0, which is not the current one
    // addBox loaded frame 0's layer, so the selection and the canvas are set back to frame 1
    // before the effect runs.
    doc.setSelection({0, 1}, 1);
    doc.loadFrameLayer(1);
    actionOf("btnEffectsNegative")->trigger();
    EXPECT_EQ(asked, 1) << "frame 0's objects are asked about";
    // The answer is still false here and the effect runs all the same: it decides what becomes of
    // the objects, not whether the frames change.
    EXPECT_NE(doc.picture(0), first);
    EXPECT_NE(doc.picture(1), second);
    EXPECT_EQ(journal.UndoList().size(), 1u) << "one step";
    ASSERT_TRUE(journal.Undo().isEmpty());
    EXPECT_EQ(doc.picture(1), second);
}

TEST_F(EffectButtons, ButtonsExistAndFollowAvailability)
{
    for (const char* name : {"btnEffectsNegative", "btnEffectsGrayScale", "btnEffectsMonochrome", "btnEffectsShadow",
                             "btnEffectsBlur", "btnFlipHorizontally", "btnFlipVertically", "btnRotate",
                             "btnColorEffects"})
        EXPECT_NE(panel->findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
    // The test on rotation below picks its entry by position in this menu.
    EXPECT_EQ(panel->rotateButton()->menu()->actions().size(), 5);
    EXPECT_TRUE(actionOf("btnEffectsNegative")->isEnabled());
    EXPECT_TRUE(panel->shadowButton()->isEnabled());

    doc.clearDocument();
    // The buttons are asked to read their commands' state again, now that there is no frame to
    // work on.
    panel->updateEnabled();
    EXPECT_FALSE(actionOf("btnEffectsNegative")->isEnabled());
    EXPECT_FALSE(panel->shadowButton()->isEnabled());
    EXPECT_FALSE(panel->rotateCustomAction()->isEnabled());
    EXPECT_FALSE(panel->colorEffectsButton()->isEnabled());
}

TEST_F(EffectButtons, TheQuestionComesOnlyWithObjectsAndItsAnswerIsPassedOn)
{
    actionOf("btnEffectsNegative")->trigger();
    EXPECT_EQ(asked, 0) << "no objects, no question";
    EXPECT_EQ(journal.UndoList().size(), 1u);

    addBox();
    answer = false;
    actionOf("btnEffectsGrayScale")->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(doc.layer(0).objects().count(), 1) << "kept";

    // The same box is still on the frame, since the previous answer kept it. This time it must be
    // merged into the bitmap and leave the object list empty.
    answer = true;
    panel->rotateButton()->menu()->actions().at(0)->trigger(); // Left at 90 degrees
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(doc.layer(0).objects().count(), 0) << "drawn in";
    // A quarter turn swaps the sides of the 30 x 20 frame.
    EXPECT_EQ(doc.layer(0).bitmap().size(), QSize(20, 30));
    // Negative, grey scale and rotation make three steps; adding the box made none.
    EXPECT_EQ(journal.UndoList().size(), 3u);
}

TEST(ColorEffects, PreviewFollowsTheControlsAndResetRestoresIt)
{
    // At 400 pixels the picture is wider than the preview's limit of 320, so the dialog has to
    // scale it. One even grey keeps its value under scaling.
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(QColor(100, 100, 100));
    ColorEffectsDialog dialog(picture);
    const QImage untouched = dialog.previewPicture();
    EXPECT_LE(untouched.width(), 320) << "the preview works on a small copy";

    dialog.findChild<QSlider*>(QStringLiteral("tbBrightness"))->setValue(50);
    EXPECT_EQ(dialog.adjustments().brightness, 50);
    EXPECT_GT(qRed(dialog.previewPicture().pixel(0, 0)), 100);
    const QImage adjusted = dialog.adjustedPicture();
    EXPECT_EQ(adjusted.size(), picture.size());
    // Because the picture is one colour throughout, the far corner of the full-size result can be
    // compared with the first pixel of the small preview.
    EXPECT_EQ(adjusted.pixel(399, 199), dialog.previewPicture().pixel(0, 0));

    dialog.resetButton()->click();
    EXPECT_TRUE(dialog.adjustments().isIdentity());
    // Reset has to move the slider back as well; otherwise the control would disagree with the
    // adjustments.
    EXPECT_EQ(dialog.findChild<QSlider*>(QStringLiteral("tbBrightness"))->value(), 0);
    EXPECT_EQ(dialog.previewPicture(), untouched);
}

TEST(ColorEffects, SeeThroughPixelsShowTheCheckerInThePreview)
{
    QImage picture(64, 32, QImage::Format_ARGB32);
    picture.fill(QColor(100, 100, 100));
    // The left half is fully see-through with magenta hidden beneath, a colour that would show at
    // once if the preview ignored alpha.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            picture.setPixel(x, y, qRgba(255, 0, 255, 0));
    ColorEffectsDialog dialog(picture);
    // Brightness is raised so the test also shows that the checker is left unadjusted while the
    // frame beside it gets lighter.
    dialog.findChild<QSlider*>(QStringLiteral("tbBrightness"))->setValue(50);
    const auto* label = dialog.findChild<QLabel*>(QStringLiteral("imgPreview"));
    ASSERT_NE(label, nullptr);
    // RGB32 makes pixel() report an alpha of 255, which lets the values be compared directly with
    // the opaque checker colours.
    const QImage shown = label->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), picture.size());
    // The two points fall in neighbouring checker squares, each 8 pixels wide: x = 2 is in a grey
    // one and x = 10 in a white one.
    for (const QPoint at : {QPoint(2, 2), QPoint(10, 2)})
        EXPECT_EQ(shown.pixel(at), at.x() < 8 ? kCheckerGrey : 0xFFFFFFFFu) << at.x();
    EXPECT_GT(qRed(shown.pixel(48, 16)), 100) << "the adjusted frame beside it";
}

TEST_F(EffectButtons, ColorEffectsOkChangesTheFrameAndCancelDoesNot)
{
    const QImage before = doc.picture(0);
    // Opening the dialog blocks until it closes, so closeWith must be called first. It queues a
    // zero timer that fires inside the dialog's own event loop, finds it as the active modal
    // widget and ends it.
    const auto closeWith = [](bool ok) {
        QTimer::singleShot(0, [ok] {
            auto* dialog = qobject_cast<ColorEffectsDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            if (ok)
                dialog->findChild<QSlider*>(QStringLiteral("tbRed"))->setValue(255);
            ok ? dialog->accept() : dialog->reject();
        });
    };
    closeWith(false);
    panel->openColorEffects();
    EXPECT_EQ(doc.picture(0), before);
    EXPECT_TRUE(journal.UndoList().empty());

    closeWith(true);
    panel->openColorEffects();
    // The red slider at 255 pushes the channel to its upper limit whatever red the frame had
    // before.
    EXPECT_EQ(qRed(doc.picture(0).pixel(0, 0)), 255);
    EXPECT_EQ(journal.UndoList().size(), 1u);
}
