// The window title follows the document: it names the file the document
// stands for, whatever replaced or emptied it, and marks unsaved changes.
#include "app/ui/MainForm.h"
#include "editor/commands/CommandIds.h"
#include "output/DocumentGifExport.h"
#include "project/ProjectFile.h"
#include "support/DocumentFixture.h"
#include "support/DragDropScript.h"
#include "support/FileContents.h"
#include "support/PlainGif.h"
#include "support/ScriptedDialogs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// Opens, drops, edits and undoes on one window and compares its title and caption after each step.
// Files are opened the way a file command from outside arrives, and scripted answers settle
// whatever the window asks. Commands run directly on the command object are followed by
// EnableDisableControls before the title is read, while the undo button's handler needs no such
// call.
struct Fixture {
    QTemporaryDir dir;
    MainForm form{dir.path()};
    test::ScriptedDialogs* dialogs;
    // Read while the document is still empty, so it holds the title without a file name. It must
    // stay declared after the form, as members are set in that order.
    const QString product = form.windowTitle();

    Fixture()
    {
        auto owned = std::make_unique<test::ScriptedDialogs>();
        dialogs = owned.get();
        form.setUserDialogs(std::move(owned));
        // Plenty of No answers, so that a question about unsaved changes never stops a step.
        dialogs->answers = QList<UserDialogs::Answer>(20, UserDialogs::Answer::No);
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    void open(const QString& file) { form.handleFileCommand(FileCommand{FileCommandKind::Open, file}); }
    bool titleNames(const QString& name) const
    {
        // Qt keeps the [*] placeholder in windowTitle whether or not the window is modified, so
        // this check holds in both states; the mark itself is tested through isWindowModified.
        return form.windowTitle().startsWith(name + QStringLiteral("[*]")) && form.caption() == name;
    }
};

} // namespace

TEST(MainFormTitle, UndoingOpenAsNewNamesTheAnimationThatCameBack)
{
    Fixture f;
    f.open(test::writePlainGif(f.path(QStringLiteral("first.gif")), 3, 12, 8));
    ASSERT_EQ(f.form.document().frameCount(), 3);
    EXPECT_TRUE(f.titleNames(QStringLiteral("first.gif")));
    EXPECT_FALSE(f.form.isWindowModified());

    // Only the drag-and-drop dialog has the open-as-new choice, and it has to be set before the
    // dialog is accepted.
    f.dialogs->onDialog = [](QDialog& dialog) {
        if (auto* drop = qobject_cast<DragDropForm*>(&dialog))
            drop->setOpenAsNew(true);
        return test::loadAndAcceptDrop(dialog);
    };
    ASSERT_TRUE(f.form.dropFiles({test::writePlainGif(f.path(QStringLiteral("second.gif")), 2, 12, 8)}));
    ASSERT_EQ(f.form.document().frameCount(), 2);
    EXPECT_TRUE(f.titleNames(QStringLiteral("second.gif")));
    EXPECT_TRUE(f.form.isWindowModified()) << "an undoable step away from the file";

    // Undo must bring back the three frames, their file name and the unmodified state together,
    // since the document is again what was read from first.gif.
    ASSERT_TRUE(f.form.btnUndoClick());
    ASSERT_EQ(f.form.document().frameCount(), 3);
    EXPECT_TRUE(f.titleNames(QStringLiteral("first.gif"))) << f.form.windowTitle().toStdString();
    EXPECT_FALSE(f.form.isWindowModified());
}

TEST(MainFormTitle, AnEditMarksItAndDeleteAllLeavesTheProductName)
{
    Fixture f;
    f.open(test::writePlainGif(f.path(QStringLiteral("first.gif")), 3, 12, 8));
    ASSERT_TRUE(f.form.commands().run(CommandId::Delay, {.target = ApplyTo::All, .number = 55}).ran());
    f.form.EnableDisableControls();
    EXPECT_TRUE(f.titleNames(QStringLiteral("first.gif")));
    EXPECT_TRUE(f.form.isWindowModified());

    ASSERT_TRUE(f.form.commands().run(CommandId::DeleteAllFrames).ran());
    f.form.EnableDisableControls();
    ASSERT_TRUE(f.form.document().isEmpty());
    // With no frames left there is no file to name, so the title equals the one read at the start.
    EXPECT_EQ(f.form.windowTitle(), f.product);
    EXPECT_FALSE(f.form.windowTitle().contains(QStringLiteral("first.gif")));
    EXPECT_FALSE(f.form.isWindowModified()) << "nothing left to save";
}

TEST(MainFormTitle, AProjectThatCannotBeReadLeavesTheTitleOfTheDocumentKept)
{
    Fixture f;
    const QString gif = test::writePlainGif(f.path(QStringLiteral("first.gif")), 3, 12, 8);
    f.open(gif);
    // The name is given without a suffix; the project is then found as kept.tsproj, so saving adds
    // it.
    f.dialogs->saveNames = {f.path(QStringLiteral("kept"))};
    ASSERT_TRUE(f.form.menuSaveProjectClick());
    f.open(f.path(QStringLiteral("kept.tsproj")));
    ASSERT_TRUE(f.titleNames(QStringLiteral("kept.tsproj")));

    // The failed open is tried over a document that came from a GIF and over one that came from a
    // project. Both hold three frames, because the project was saved from that GIF.
    for (const QString& other : {gif, f.path(QStringLiteral("kept.tsproj"))}) {
        f.open(other);
        const QString name = QFileInfo(other).fileName();
        ASSERT_TRUE(f.titleNames(name));
        const QString broken = f.path(QStringLiteral("broken.tsproj"));
        test::put(broken, QByteArray("not a project"));
        f.dialogs->openName = broken;
        f.form.menuOpenProjectClick();
        EXPECT_FALSE(f.dialogs->errors.isEmpty());
        // The old document stays whole, so the title must still name its file and not
        // broken.tsproj.
        EXPECT_EQ(f.form.document().frameCount(), 3);
        EXPECT_TRUE(f.titleNames(name)) << name.toStdString() << ": " << f.form.windowTitle().toStdString();
    }
}
