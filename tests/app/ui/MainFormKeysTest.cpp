// The window's keys after the focus wandered: a click on the strip or the
// canvas takes the focus from a text field, and a text field that is out of
// sight or no longer focused keeps no key from the key table.
#include "app/ui/MainForm.h"
#include "editor/FrameStripModel.h"
#include "editor/ui/AnimationDisplay.h"
#include "editor/ui/FrameStripView.h"
#include "editor/ui/InterfaceForm.h"
#include "support/DocumentFixture.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using namespace tessaly;

namespace {

struct KeysFixture : ::testing::Test {
    QTemporaryDir dir;
    MainForm form{dir.path()};

    void SetUp() override
    {
        form.setUserDialogs(std::make_unique<test::ScriptedDialogs>());
        test::fillDocument(form.document(), 4, 24, 16);
        form.resize(1200, 800);
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        form.EnableDisableControls();
    }

    InterfaceForm& editor() { return *form.interfaceForm(); }
    QSpinBox* delayBox() { return editor().findChild<QSpinBox*>(QStringLiteral("seDelay")); }
    // Keys as the platform sends them: to whatever the window has focused.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(form.windowHandle(), key, modifiers);
    }
    void clickFrame(int row)
    {
        FrameStripView* strip = editor().frameStrip();
        const QRect cell = strip->visualRect(editor().frameStripModel()->index(row, 0));
        QTest::mouseClick(strip->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }
};

} // namespace

TEST_F(KeysFixture, AClickOnTheStripOrTheCanvasTakesTheFocusFromATextField)
{
    // Text fields of both pages, each left with an edit not yet applied.
    const struct {
        int page;
        const char* field;
    } fields[] = {{InterfaceForm::FrameTab, "seDelay"},
                  {InterfaceForm::FrameTab, "FrameCommentMemo"},
                  {InterfaceForm::AnimationTab, "AnimCommentMemo"}};
    AnimationDisplay* canvas = editor().animationDisplay();
    for (const auto& f : fields) {
        for (bool onCanvas : {false, true}) {
            editor().pages()->setCurrentIndex(f.page);
            auto* field = editor().findChild<QWidget*>(QLatin1String(f.field));
            ASSERT_NE(field, nullptr) << f.field;
            field->setFocus(Qt::MouseFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), field) << f.field;
            QTest::keyClicks(field, QStringLiteral("7"));
            const int before = form.document().frameCount();
            if (onCanvas)
                QTest::mouseClick(canvas->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  canvas->viewport()->rect().center());
            else
                clickFrame(0);
            QWidget* target = onCanvas ? static_cast<QWidget*>(canvas) : editor().frameStrip();
            EXPECT_TRUE(target->hasFocus()) << f.field << (onCanvas ? " then the canvas" : " then the strip");
            if (!onCanvas) {
                press(Qt::Key_Delete);
                EXPECT_EQ(form.document().frameCount(), before - 1) << f.field << ": Delete on the strip";
            }
        }
    }
}

TEST_F(KeysFixture, AHiddenTextFieldKeepsNoKeyFromTheTable)
{
    // The frame page is not shown; its delay box was focused by code.
    editor().pages()->setCurrentIndex(InterfaceForm::AnimationTab);
    QSpinBox* delay = delayBox();
    ASSERT_NE(delay, nullptr);
    ASSERT_FALSE(delay->isVisible());
    delay->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), delay);
    press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(form.document().isEmpty()) << "Ctrl+Delete deletes every frame";
}

TEST_F(KeysFixture, KeysReachTheTableWhileTheWindowWaitsForTheFocusBack)
{
    // A dialog that closed (the drag-and-drop one) leaves the application
    // without a focused widget until the window is activated again; the
    // platform still hands the keys to the window's focused widget.
    clickFrame(2);
    ASSERT_TRUE(editor().frameStrip()->hasFocus());
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    press(Qt::Key_Delete);
    EXPECT_EQ(form.document().frameCount(), 3);
    press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(form.document().isEmpty());
}
