// The banner master in the main window: the New menu's entries, the steps'
// buttons, Finish replacing the document (after the save question when the
// document counts as changed), an empty first message keeping the wizard,
// and Cancel leaving everything as it was.
#include "app/ui/MainForm.h"
#include "editor/commands/CommandIds.h"
#include "editor/ui/InterfaceForm.h"
#include "generators/ui/BannerMessagesPage.h"
#include "generators/ui/MasterBannerForm.h"
#include "support/DocumentFixture.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace tessaly;
using tessaly::test::ScriptedDialogs;

namespace {

// Drives the banner wizard inside a real MainForm by clicking its buttons by object name, then
// reads back the visible page, the document, the journal and the questions asked. The scripted
// dialogs answer the save question, and the wizard's own messages are collected in a list. dir is
// declared before form because the form is built with its path and must be destroyed before the
// folder is removed. A test starts with three frames and one journal step, opens the wizard and
// moves from step 0 up to step 2, where Finish is enabled.
struct Fixture {
    QTemporaryDir dir;
    MainForm form{dir.path()};
    ScriptedDialogs* dialogs;
    MasterBannerForm* wizard;
    QStringList messages;

    Fixture()
    {
        auto owned = std::make_unique<ScriptedDialogs>();
        // The plain pointer has to be taken before the move, which leaves owned empty. The form
        // owns the dialogs from then on, so the pointer is good as long as the form keeps them.
        dialogs = owned.get();
        form.setUserDialogs(std::move(owned));
        wizard = form.masterBannerForm();
        // The function captures this, so a Fixture must stay where it was built and not be copied
        // or moved.
        wizard->showMessage = [this](const QString& text) { messages.append(text); };
        test::fillDocument(form.document(), 3, 24, 16);
        form.undoJournal().AddUndoStep(0, UndoOp::Insert, 1); // the document counts as changed
        form.show();
    }
    // The name must be the object name of an existing button, since findChild returns null for an
    // unknown one and the result is used at once.
    void click(const char* button) { wizard->findChild<QPushButton*>(QLatin1String(button))->click(); }
    bool enabled(const char* button) { return wizard->findChild<QPushButton*>(QLatin1String(button))->isEnabled(); }
    // A failed ASSERT leaves just this helper, and the calling test runs on.
    void openWizard()
    {
        form.action(QStringLiteral("menuCreateBanner"))->trigger();
        ASSERT_EQ(form.formContainer()->currentWidget(), wizard);
    }
    // Starts from step 0 and relies on the default fill, which lets the second Next through
    // without a picture.
    void toMessages()
    {
        click("btnNext");
        click("btnNext");
        ASSERT_EQ(wizard->step(), 2);
    }
};

} // namespace

TEST(MainFormBanner, NewMenuEntriesAndTheStepsButtons)
{
    Fixture f;
    QAction* button = f.form.action(QStringLiteral("menuCreateButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEnabled()) << "Create animated button does nothing";
    EXPECT_TRUE(f.form.commands().isAvailable(CommandId::NewBanner));

    f.openWizard();
    EXPECT_EQ(f.wizard->step(), 0);
    EXPECT_FALSE(f.enabled("btnBack"));
    EXPECT_TRUE(f.enabled("btnNext"));
    EXPECT_FALSE(f.enabled("btnFinish"));
    f.click("btnNext");
    EXPECT_TRUE(f.enabled("btnBack"));
    EXPECT_TRUE(f.enabled("btnNext"));
    EXPECT_FALSE(f.enabled("btnFinish"));

    // A picture fill without a picture keeps the wizard on step 2.
    f.wizard->findChild<QWidget*>(QStringLiteral("spColorImageCheck"))->setProperty("checked", true);
    // step() counts from 0, so staying on the second step reads as 1. The refused click also
    // leaves one message.
    f.click("btnNext");
    EXPECT_EQ(f.wizard->step(), 1);
    EXPECT_EQ(f.messages, QStringList{QStringLiteral("Select picture to fill background")});
    f.wizard->findChild<QWidget*>(QStringLiteral("spColorOneColorCheck"))->setProperty("checked", true);
    f.click("btnNext");
    EXPECT_EQ(f.wizard->step(), 2);
    EXPECT_FALSE(f.enabled("btnNext"));
    EXPECT_TRUE(f.enabled("btnBack"));
    EXPECT_TRUE(f.enabled("btnFinish"));
    f.click("btnBack");
    EXPECT_EQ(f.wizard->step(), 1);
}

TEST(MainFormBanner, FinishAsksAboutChangesThenReplacesTheDocument)
{
    Fixture f;
    f.openWizard();
    f.toMessages();

    // Cancel at the save question: the wizard stays, the document too.
    f.dialogs->answers = {UserDialogs::Answer::Cancel};
    f.click("btnFinish");
    // prompts keeps growing through the test while answers is set anew before each question, so
    // the count here is 1 and reaches 3 at the end.
    EXPECT_EQ(f.dialogs->prompts.size(), 1);
    EXPECT_EQ(f.form.formContainer()->currentWidget(), f.wizard);
    EXPECT_EQ(f.form.document().frameCount(), 3);
    EXPECT_TRUE(f.form.undoJournal().canUndo());

    // No gives up the changes without saving and lets the replacement go ahead.
    f.dialogs->answers = {UserDialogs::Answer::No};
    f.click("btnFinish");
    EXPECT_EQ(f.form.formContainer()->currentWidget(), f.form.interfaceForm());
    // The defaults: background, 30 cross-fade pictures, the text.
    ASSERT_EQ(f.form.document().frameCount(), 32);
    EXPECT_EQ(f.form.document().animation().canvasWidth, 468);
    EXPECT_EQ(f.form.document().animation().canvasHeight, 60);
    // One background, 30 cross-fade pictures and one text frame make 32, so index 31 is the text
    // frame.
    EXPECT_EQ(f.form.document().params(31).GIF_DelayTime, 40);
    EXPECT_FALSE(f.form.undoJournal().canUndo());
    EXPECT_FALSE(f.form.undoJournal().canRedo());
    // The journal is empty now, so this flag is what still marks the banner as unsaved.
    EXPECT_TRUE(f.form.document().flags().DocumentModified);
    EXPECT_TRUE(f.messages.isEmpty());

    // Marked changed: closing asks to save it.
    f.dialogs->answers = {UserDialogs::Answer::Cancel};
    EXPECT_FALSE(f.form.close());
    EXPECT_EQ(f.dialogs->prompts.size(), 3);
}

TEST(MainFormBanner, AnEmptyFirstMessageKeepsTheWizardAndWhatWasTyped)
{
    Fixture f;
    f.openWizard();
    f.toMessages();
    BannerMessagesPage* page = f.wizard->messagesPage();
    page->editor(0)->clear();
    page->editor(2)->setPlainText(QStringLiteral("Third"));
    // The third tab is chosen on purpose: finding tab 0 current afterwards shows that the wizard
    // switched to it.
    page->tabs()->setCurrentIndex(2);

    f.click("btnFinish");
    EXPECT_EQ(f.messages, QStringList{QStringLiteral("Enter text for animation!")});
    EXPECT_EQ(f.wizard->step(), 2);
    EXPECT_EQ(page->tabs()->currentIndex(), 0) << "the message that needs text is shown";
    EXPECT_EQ(page->editor(2)->toPlainText(), QStringLiteral("Third"));
    EXPECT_EQ(f.form.formContainer()->currentWidget(), f.wizard);
    EXPECT_EQ(f.form.document().frameCount(), 3);
    // The document counts as changed, so an empty list shows that the text is checked before the
    // save question is asked.
    EXPECT_TRUE(f.dialogs->prompts.isEmpty());
}

TEST(MainFormBanner, CancelLeavesTheDocumentAsItWas)
{
    Fixture f;
    // QImage shares its pixels until one side is changed, so this copy keeps the old picture even
    // if the document alters its own.
    const QImage before = f.form.document().picture(1);
    f.openWizard();
    f.toMessages();
    f.click("btnCancel");
    EXPECT_EQ(f.form.formContainer()->currentWidget(), f.form.interfaceForm());
    EXPECT_EQ(f.form.document().frameCount(), 3);
    EXPECT_EQ(f.form.document().picture(1), before);
    // The step added by the fixture is still there, so the wizard neither cleared the journal nor
    // needed a question to be left.
    EXPECT_TRUE(f.form.undoJournal().canUndo());
    EXPECT_TRUE(f.dialogs->prompts.isEmpty());

    // Opened again, it starts over from its defaults.
    f.openWizard();
    // Cancel was pressed on step 2, so 0 shows that opening resets the position.
    EXPECT_EQ(f.wizard->step(), 0);
    EXPECT_EQ(f.wizard->messagesPage()->editor(0)->toPlainText(), QStringLiteral("Enter your text"));
}

// With TESSALY_SCREENSHOT_DIR set (scripts/screenshots.sh) each step is saved
// as docs/banner-step1.png ... banner-step3.png.
TEST(MainFormBannerScreenshot, EachStep)
{
    Fixture f;
    f.form.resize(1159, 760);
    f.openWizard();
    // An unset variable gives an empty array; the steps are then still drawn and their width
    // checked, but no file is written.
    const QByteArray folder = qgetenv("TESSALY_SCREENSHOT_DIR");
    const auto shoot = [&](const char* name) {
        // Pending layout and paint events have to run first, or the picture could show the state
        // before the last click.
        QApplication::processEvents();
        const QImage shot = f.form.grab().toImage();
        // The picture can be wider than the size asked for, for example on a screen with a pixel
        // ratio above 1.
        EXPECT_GE(shot.width(), 1159);
        if (!folder.isEmpty())
            EXPECT_TRUE(shot.save(QDir(QString::fromLocal8Bit(folder)).filePath(QLatin1String(name))));
    };
    shoot("banner-step1.png");
    f.click("btnNext");
    // Setting the properties by name needs no header for the concrete control types, but a
    // misspelt property name would not fail here.
    f.wizard->findChild<QWidget*>(QStringLiteral("spColorGradientCheck"))->setProperty("checked", true);
    f.wizard->findChild<QWidget*>(QStringLiteral("spColorGradientStyleCombo"))->setProperty("currentIndex", 2);
    f.wizard->findChild<QWidget*>(QStringLiteral("spColorBevelCheck"))->setProperty("checked", true);
    shoot("banner-step2.png");
    f.click("btnNext");
    ASSERT_EQ(f.wizard->step(), 2);
    f.wizard->messagesPage()->editor(0)->setPlainText(QStringLiteral("Spring sale"));
    // Showing a tab draws its message at once.
    f.wizard->messagesPage()->tabs()->setCurrentIndex(1);
    // Going to tab 1 first makes this a real change of tab, as choosing the tab already shown
    // would do nothing.
    f.wizard->messagesPage()->tabs()->setCurrentIndex(0);
    shoot("banner-step3.png");
}
