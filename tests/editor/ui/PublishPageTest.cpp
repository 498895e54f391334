// The Publish page of the operation dialog: OK waits for a chosen folder, the
// chosen folder is the one used, and OK publishes through output.publish and
// shows the page; Cancel writes nothing.
#include "document/AnimationDocument.h"
#include "editor/commands/CommandRegistry.h"
#include "editor/commands/EditorCommands.h"
#include "editor/ui/ExtDialogsForm.h"
#include "editor/ui/InterfaceForm.h"
#include "editor/ui/OperationDialogs.h"
#include "editor/ui/dialogs/PublishPage.h"
#include "output/PublishCommands.h"
#include "support/DocumentFixture.h"
#include "undo/UndoJournal.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace tessaly;

namespace {

// Runs the publish dialog with no user present: SetUp builds a two-frame 40 x 30 document,
// registers the commands and then makes the form that uses them. A modal runner takes the place of
// the blocking dialog, so the test's lambda presses the buttons while publish() is under way. The
// outcome is read from publish()'s return value, from the files in a temporary folder, and from
// opened and errors, which the fixture's callbacks fill.
class PublishPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        journal.attach(&doc);
        test::fillDocument(doc, 2, 40, 30);
        doc.setCanvasSize(40, 30);
        addEditorCommands(registry);
        // Showing a page only records its path here, so a test can check which page was shown and
        // how often.
        services->openPage = [this](const QString& page) { opened.append(page); };
        addPublishCommands(registry, services);
        // The form's pages take their commands from the registry when made.
        form = std::make_unique<InterfaceForm>(doc, journal, nullptr, &registry);
        form->operationDialogs().setErrorReporter([this](const QString& text) { errors.append(text); });
        form->show();
        QApplication::processEvents();
    }

    ExtDialogsForm& dialog() { return form->operationDialogs().dialog(); }

    // Members are destroyed in reverse order, so form goes before the registry, journal and
    // document it was built on. Keep it declared after them.
    AnimationDocument doc;
    UndoJournal journal;
    CommandRegistry registry{EditContext{doc, journal}};
    std::shared_ptr<PublishServices> services = std::make_shared<PublishServices>();
    QStringList opened;
    QStringList errors;
    std::unique_ptr<InterfaceForm> form;
    QTemporaryDir dir;
};

} // namespace

TEST_F(PublishPageTest, OkPublishesIntoTheChosenFolderAndShowsThePage)
{
    const QString first = dir.filePath(QStringLiteral("first"));
    const QString second = dir.filePath(QStringLiteral("second"));
    QDir().mkpath(first);
    QDir().mkpath(second);
    QStringList choices = {first, second};
    // The chooser hands out first, then second, then an empty string, which stands for a cancelled
    // choice. It holds choices by reference, so each click on Browse uses one up.
    dialog().publishPage()->setFolderChooser([&] { return choices.isEmpty() ? QString() : choices.takeFirst(); });

    // This body runs only when publish() is called below, so its checks see the page as the user
    // would find it.
    dialog().setModalRunner([&](ExtDialogsForm& d) {
        EXPECT_EQ(d.currentPage(), ExtDialogsForm::tbPublish);
        EXPECT_FALSE(d.previewPanel()->isVisible());
        PublishPage* page = d.publishPage();
        EXPECT_FALSE(page->okButton()->isEnabled()) << "no folder chosen yet";
        EXPECT_FALSE(page->folderList()->isEditable());
        page->browseButton()->click();
        page->browseButton()->click();
        EXPECT_EQ(page->folderList()->count(), 2);
        EXPECT_EQ(page->folder(), QDir::toNativeSeparators(second)) << "the folder just chosen";
        page->browseButton()->click(); // the chooser is cancelled: nothing changes
        EXPECT_EQ(page->folderList()->count(), 2);
        EXPECT_TRUE(page->okButton()->isEnabled());
        page->titleField()->setText(QStringLiteral("<b>My page</b>"));
        page->okButton()->click();
    });
    EXPECT_TRUE(form->operationDialogs().publish());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    const QString pagePath = QDir(second).filePath(QStringLiteral("index.html"));
    // Comparing with a one-item list checks both the path and that the page was shown just once.
    EXPECT_EQ(opened, QStringList{pagePath});
    QFile page(pagePath);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    // The title goes into the HTML as text: its angle brackets are escaped, so "<b>" appears as
    // "&lt;b&gt;".
    EXPECT_TRUE(html.contains("<title>&lt;b&gt;My page&lt;/b&gt;</title>"));
    EXPECT_TRUE(html.contains("width:40px;height:30px"));
    EXPECT_TRUE(QFile::exists(QDir(second).filePath(QStringLiteral("images/temp.gif"))));
    EXPECT_FALSE(QFile::exists(QDir(first).filePath(QStringLiteral("index.html"))));

    // The list stays for the next publication; Cancel writes nothing.
    QFile::remove(pagePath);
    dialog().setModalRunner([](ExtDialogsForm& d) {
        EXPECT_EQ(d.publishPage()->folderList()->count(), 2);
        d.publishPage()->cancelButton()->click();
    });
    EXPECT_FALSE(form->operationDialogs().publish());
    // The page from the first run was deleted above, so a file here could come only from the
    // cancelled run.
    EXPECT_FALSE(QFile::exists(pagePath));
    EXPECT_EQ(opened.size(), 1);
}
