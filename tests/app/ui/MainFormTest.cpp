// The main window and the start-up window order: creation order, the form
// container, the minimum size, command handling and the close clean-up.
#include "support/WaitUntil.h"
#include "app/ui/AboutForm.h"
#include "app/ui/ApplicationForms.h"
#include "app/ui/MainForm.h"
#include "editor/ui/InterfaceForm.h"
#include "generators/ui/MasterBannerForm.h"
#include "import/ui/OpenDialogForm.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace tessaly;

namespace {

using tessaly::test::waitUntil;

// Searches all levels below parent and returns the first message box on screen, or null if there
// is none. Hidden boxes are passed over, so one that exists but was not shown doesn't count.
QMessageBox* visibleMessage(QWidget* parent)
{
    for (QMessageBox* box : parent->findChildren<QMessageBox*>()) {
        if (box->isVisible())
            return box;
    }
    return nullptr;
}

// Creates the missing folders and then a one-byte file. A failed ASSERT leaves this helper but not
// the calling test, which runs on.
void writeFile(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

} // namespace

TEST(MainForm, FormsAreCreatedInTheFixedOrder)
{
    QTemporaryDir dir;
    ApplicationForms forms = CreateApplicationForms(dir.path(), {});
    const QStringList expected = {
        "MainForm", "DragDropForm", "ExtDialogsForm", "InfoForm", "AboutForm", "TransitionForm",
        "AniProgressForm", "AnimTextForm", "TextPositionForm", "ImportVideoForm", "FCEmbeddedForm1", "SaveAsForm",
    };
    EXPECT_EQ(forms.creationOrder, expected);

    // Every form exists under its name, owned by the main window, hidden.
    for (const QString& name : expected.mid(1)) {
        // The search is limited to direct children, so a form that was nested inside another one
        // would not be found.
        auto* form = forms.mainForm->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
        ASSERT_NE(form, nullptr) << name.toStdString();
        // Having a parent does not make these embedded: each is still a window of its own, unlike
        // the three pages of the container.
        EXPECT_TRUE(form->isWindow()) << name.toStdString();
        EXPECT_FALSE(form->isVisible()) << name.toStdString();
    }
}

TEST(MainForm, EmbedsThreeFormsAndShowsTheEditor)
{
    QTemporaryDir dir;
    MainForm form(dir.path());
    QStackedWidget* container = form.formContainer();
    ASSERT_EQ(container->count(), 3);
    // The positions in the container are fixed as well as the number of pages.
    EXPECT_EQ(container->widget(0)->objectName(), QStringLiteral("InterfaceForm"));
    EXPECT_EQ(container->widget(1)->objectName(), QStringLiteral("OpenDialogForm"));
    EXPECT_EQ(container->widget(2)->objectName(), QStringLiteral("MasterBannerForm"));
    EXPECT_EQ(container->currentWidget(), form.interfaceForm());
    EXPECT_EQ(form.centralWidget(), container);
}

TEST(MainForm, MinimumSizeDependsOnScreenHeight)
{
    // The change lies between 800 and 801: up to 800 the height is 730, above it 760. The width is
    // the same in all cases.
    EXPECT_EQ(MainForm::minimumSizeForScreenHeight(768), QSize(1159, 730));
    EXPECT_EQ(MainForm::minimumSizeForScreenHeight(800), QSize(1159, 730));
    EXPECT_EQ(MainForm::minimumSizeForScreenHeight(801), QSize(1159, 760));
    EXPECT_EQ(MainForm::minimumSizeForScreenHeight(1080), QSize(1159, 760));

    QTemporaryDir dir;
    MainForm form(dir.path());
    // Compared with the real screen's height, so the check holds on whatever display runs the
    // test.
    EXPECT_EQ(form.minimumSize(), MainForm::minimumSizeForScreenHeight(form.screen()->size().height()));
}

TEST(MainForm, RaiseCommandRestoresAMinimisedWindow)
{
    QTemporaryDir dir;
    MainForm form(dir.path());
    form.show();
    form.showMinimized();
    // Without this the checks below would pass even if the command did nothing.
    ASSERT_TRUE(form.isMinimized());
    form.handleFileCommand(FileCommand{FileCommandKind::Raise, {}});
    EXPECT_FALSE(form.isMinimized());
    EXPECT_TRUE(form.isVisible());
}

TEST(MainForm, OpenCommandClosesOtherFormsAndReportsWithoutBlocking)
{
    QTemporaryDir dir;
    ApplicationForms forms = CreateApplicationForms(dir.path(), {});
    MainForm& main = *forms.mainForm;
    main.show();
    forms.aboutForm->show();
    ASSERT_TRUE(forms.aboutForm->isVisible());

    const QString project = dir.filePath(QStringLiteral("my project.tsproj"));
    // The file exists but holds a single "x", so opening gets as far as reading it and ends in the
    // "damaged" message.
    writeFile(project);
    // Returns at once: the message is not run in a nested event loop.
    main.handleFileCommand(FileCommand{FileCommandKind::Open, project});

    EXPECT_FALSE(forms.aboutForm->isVisible());
    // Looked up straight after the command without waiting, so the box must already be visible
    // when the call returns.
    QMessageBox* box = visibleMessage(&main);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text().contains(QStringLiteral("damaged"))) << box->text().toStdString();
    // The canonical path is used because the temporary folder may be reached through a link, and
    // the message names the resolved file.
    EXPECT_TRUE(box->text().contains(QFileInfo(project).canonicalFilePath()));
    box->close();
}

TEST(MainForm, StartupProjectIsReportedAtFirstShow)
{
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("start.tsproj"));
    // The project file is never created, so the start-up open has to fail and report its path.
    MainForm form(dir.path(), project);
    form.show();
    // The report may come through the event loop after the window is shown, so the test waits for
    // it instead of checking at once.
    ASSERT_TRUE(waitUntil([&] { return visibleMessage(&form) != nullptr; }));
    EXPECT_TRUE(visibleMessage(&form)->text().contains(project));
}

TEST(MainForm, ClosingRemovesTheWorkingFiles)
{
    QTemporaryDir dir;
    const QDir base(dir.path());
    // The files are placed before the window is built. The first two lie in subfolders, and those
    // folders must be gone too, not just emptied.
    writeFile(base.filePath("UndoRedo/Undo_0"));
    writeFile(base.filePath("web_preview/index.html"));
    writeFile(base.filePath("temp.gif"));
    writeFile(base.filePath("TessalyOptions.tso"));

    MainForm form(dir.path());
    form.show();
    // The document is empty and unchanged, so the close goes through without a save question.
    EXPECT_TRUE(form.close());

    EXPECT_FALSE(QFileInfo::exists(base.filePath("UndoRedo")));
    EXPECT_FALSE(QFileInfo::exists(base.filePath("web_preview")));
    EXPECT_FALSE(QFileInfo::exists(base.filePath("temp.gif")));
    // The options file lies in the same folder and must survive: the clean-up removes particular
    // items, not everything it finds.
    EXPECT_TRUE(QFileInfo::exists(base.filePath("TessalyOptions.tso")));
}
