// Controls of the Frame and Animation pages: the split "Apply" buttons (the
// button part for the current frame, the arrow for the menu), the size and
// position fields that only show values, and the colour boxes that show and
// take "#RRGGBB".
#include "document/AnimationDocument.h"
#include "editor/commands/EditorCommands.h"
#include "editor/ui/AnimationPage.h"
#include "editor/ui/ColourBox.h"
#include "editor/ui/FramePage.h"
#include "support/DocumentFixture.h"
#include "undo/UndoJournal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// Drives the two pages as widgets of their own over a four-frame document, without the editor form
// around them. The registry built here works on the same document and journal as the tests, so a
// click or a typed colour can be followed from the control through its command to the frame
// parameters and the recorded steps. Frames 1 and 2 are selected and 1 is current, so looking at
// frames 1, 2 and 3 tells a change of the current frame, of the selection and of all frames apart.
CommandRegistry withEditorCommands(EditContext context)
{
    CommandRegistry registry(context);
    addEditorCommands(registry);
    return registry;
}

class PageControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::fillDocument(doc, 4, 40, 30);
        // The delays become 10, 20, 30 and 40, so a frame that kept its own value can be told from
        // one that was changed.
        for (int i = 0; i < 4; ++i) {
            FrameParams p = doc.params(i);
            p.GIF_DelayTime = 10 * (i + 1);
            doc.setParams(i, p);
        }
        doc.setSelection({1, 2}, 1);
        // No form is there to fill the page or to enable its controls, so the fixture does both by
        // hand.
        frame.GetFrameInfo(1);
        frame.setDocumentControlsEnabled(true);
        animation.setDocumentControlsEnabled(true);
        frame.resize(500, 600);
        // The pages are shown and laid out before a test clicks at a position inside a button.
        frame.show();
        animation.show();
        QApplication::processEvents();
    }

    // A missing child is reported by name, but the null pointer is still returned, because EXPECT
    // does not end the test. A caller that must not go on needs its own ASSERT.
    template <typename T>
    T* child(QWidget& page, const char* name) const
    {
        T* found = page.findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // A click on the button part, clear of the arrow.
    static void clickButtonPart(QToolButton* button)
    {
        // Four pixels from the left edge lies in the button part; the arrow of a split button is
        // drawn at the other end.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    }

    // Types `text` over the box's text and presses Enter.
    static void typeColour(ColourBox* box, const QString& text)
    {
        // With the old text selected the first typed character replaces it, so the box ends up
        // holding `text` alone.
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), text);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    }

    // The order of the members matters: the registry refers to the document and the journal, and
    // the pages take the registry. They are built in this order and destroyed in reverse.
    AnimationDocument doc;
    UndoJournal journal;
    // The pages change the document through the editor's command table.
    CommandRegistry commands = withEditorCommands(EditContext{doc, journal});
    FramePage frame{commands};
    AnimationPage animation{commands};
};

} // namespace

TEST_F(PageControls, ApplyButtonsApplyToTheCurrentFrameAndTheirArrowsOfferTheMenu)
{
    for (const char* name : {"btnApplyDelay", "btnApplyDisposal", "btnApplyTrans", "btnApplyInterlaced"}) {
        auto* button = child<QToolButton>(frame, name);
        // In this mode a click on the button part triggers the button and only the arrow opens the
        // menu; the clicks below rely on it.
        ASSERT_EQ(button->popupMode(), QToolButton::MenuButtonPopup) << name;
        ASSERT_NE(button->menu(), nullptr) << name;
    }

    child<QSpinBox>(frame, "seDelay")->setValue(55);
    clickButtonPart(child<QToolButton>(frame, "btnApplyDelay"));
    EXPECT_FALSE(child<QToolButton>(frame, "btnApplyDelay")->menu()->isVisible()) << "no menu after the click";
    EXPECT_EQ(doc.params(1).GIF_DelayTime, 55) << "the current frame";
    EXPECT_EQ(doc.params(2).GIF_DelayTime, 30) << "a selected frame that is not current keeps its delay";
    EXPECT_EQ(journal.UndoList().size(), 1u);

    // The list's index is the stored disposal value, so entry 2 has to arrive as
    // DisposalBackground.
    child<QComboBox>(frame, "cmbDisposal")->setCurrentIndex(2);
    clickButtonPart(child<QToolButton>(frame, "btnApplyDisposal"));
    EXPECT_EQ(doc.params(1).GIF_Action, DisposalBackground);
    EXPECT_EQ(doc.params(2).GIF_Action, DisposalNone);

    child<QCheckBox>(frame, "chkTransparency")->setChecked(true);
    clickButtonPart(child<QToolButton>(frame, "btnApplyTrans"));
    EXPECT_TRUE(doc.params(1).GIF_FlagTranspColor);
    EXPECT_FALSE(doc.params(2).GIF_FlagTranspColor);

    // The menu entries still reach the selected frames and all frames.
    child<QAction>(frame, "menuApplyDelayToAll")->trigger();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(doc.params(i).GIF_DelayTime, 55) << i;
    // The transparency box is still checked from the step above, so the menu carries "on" to
    // frames 1 and 2 and leaves frame 3 outside the selection alone.
    child<QAction>(frame, "menuApplyTransToSel")->trigger();
    EXPECT_TRUE(doc.params(2).GIF_FlagTranspColor);
    EXPECT_FALSE(doc.params(3).GIF_FlagTranspColor);
}

TEST_F(PageControls, SizeAndPositionFieldsLookAndActReadOnly)
{
    // The fixture fills only the frame page; the animation page's fields need this call, since
    // they must not be empty below.
    animation.refresh();
    struct Field {
        QWidget* page;
        const char* name;
    } fields[] = {{&frame, "edFrameWidth"}, {&frame, "edFrameHeight"}, {&frame, "edFrameXPos"},
                  {&frame, "edFrameYPos"},  {&animation, "edAnimWidth"}, {&animation, "edAnimHeight"}};
    for (const Field& f : fields) {
        auto* edit = child<QLineEdit>(*f.page, f.name);
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(edit->isReadOnly()) << f.name;
        EXPECT_EQ(edit->focusPolicy(), Qt::NoFocus) << f.name << " takes no focus from Tab or a click";
        EXPECT_EQ(edit->palette().color(QPalette::Active, QPalette::Base),
                  edit->palette().color(QPalette::Active, QPalette::Window))
            << f.name << " is painted like the page, not like a box to type into";
        const QString before = edit->text();
        EXPECT_FALSE(before.isEmpty()) << f.name;
        // The keys are sent straight to the field whether or not it has the focus, so this tests
        // the read-only state separately from the focus policy.
        QTest::keyClicks(edit, "99");
        EXPECT_EQ(edit->text(), before) << f.name;
    }
}

TEST_F(PageControls, ColourBoxesShowAndTakeHexColours)
{
    // Green as the document stores it (blue, green, red).
    applyBackground(EditContext{doc, journal}, RgbTriple{0, 255, 0});
    // Setting up the first colour must not count, so the step numbers below start from zero.
    journal.clear();
    animation.refresh();
    auto* background = child<ColourBox>(animation, "cbBackgroundColor");
    EXPECT_EQ(background->currentText(), "#00FF00");

    typeColour(background, "#FF0000");
    EXPECT_EQ(doc.animation().background, (RgbTriple{0, 0, 255})) << "red";
    // Frame 3 is neither current nor selected: the background goes to every frame, unlike the
    // transparent colour below.
    EXPECT_EQ(doc.params(3).GIF_Background, (RgbTriple{0, 0, 255}));
    EXPECT_EQ(background->currentText(), "#FF0000");
    EXPECT_EQ(journal.UndoList().size(), 1u);

    typeColour(background, "0000ff");
    EXPECT_EQ(doc.animation().background, (RgbTriple{255, 0, 0})) << "blue, typed without '#'";
    EXPECT_EQ(background->currentText(), "#0000FF");
    EXPECT_EQ(journal.UndoList().size(), 2u);

    // A half colour or letters that are not hex digits change nothing.
    for (const char* garbage : {"#12", "zz", "#"}) {
        // After Enter the box has to fall back to the last valid colour instead of keeping the
        // rejected text.
        typeColour(background, QLatin1String(garbage));
        EXPECT_EQ(background->currentText(), "#0000FF") << garbage;
        EXPECT_EQ(doc.animation().background, (RgbTriple{255, 0, 0})) << garbage;
    }
    EXPECT_EQ(journal.UndoList().size(), 2u);

    // The same colour typed again records nothing.
    typeColour(background, "#0000FF");
    EXPECT_EQ(journal.UndoList().size(), 2u);

    // The transparent colour of the frame page.
    FrameParams p = doc.params(1);
    // Three different bytes make a swapped order visible: blue 0x56, green 0x34, red 0x12 has to
    // read "#123456".
    p.GIF_TranspColor = RgbTriple{0x56, 0x34, 0x12};
    doc.setParams(1, p);
    frame.GetFrameInfo(1);
    auto* transparent = child<ColourBox>(frame, "cbTransparentColor");
    EXPECT_EQ(transparent->currentText(), "#123456");
    child<QCheckBox>(frame, "chkTransparency")->setChecked(true);
    typeColour(transparent, "#ABCDEF");
    EXPECT_TRUE(doc.params(1).GIF_FlagTranspColor);
    EXPECT_EQ(doc.params(1).GIF_TranspColor, (RgbTriple{0xEF, 0xCD, 0xAB}));
    EXPECT_EQ(doc.params(2).GIF_TranspColor, (RgbTriple{0xEF, 0xCD, 0xAB})) << "to the selected frames, as a pick does";
}
