// Which files the open flows put into the recent documents: those whose
// frames arrived, never one that could not be read.
#include "app/ui/MainForm.h"
#include "editor/ui/InterfaceForm.h"
#include "import/ui/OpenDialogForm.h"
#include "output/DocumentGifExport.h"
#include "support/DocumentFixture.h"
#include "support/FileContents.h"
#include "support/ScriptedDialogs.h"

#include <QStackedWidget>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// Runs each way of opening files against one readable GIF and one file of plain text, then looks
// at the window's list of recent documents. The fixture writes both files into its own folder, and
// the table in the test pairs a way of opening with whether the good file should be listed. The
// folder is declared before the form, so it is removed only after the form is gone.
struct Fixture {
    QTemporaryDir dir;
    MainForm form{dir.path()};
    test::ScriptedDialogs* dialogs;
    QString good;
    QString bad;

    Fixture()
    {
        // The plain pointer is taken before the move, since the form owns the dialogs afterwards.
        auto owned = std::make_unique<test::ScriptedDialogs>();
        dialogs = owned.get();
        form.setUserDialogs(std::move(owned));
        AnimationDocument source;
        test::fillDocument(source, 2, 12, 8);
        good = dir.filePath(QStringLiteral("good.gif"));
        // An empty result means the file was written. A constructor cannot use ASSERT, which
        // returns from the function, so this is an EXPECT.
        EXPECT_TRUE(savePlainGif(source, good).isEmpty());
        bad = dir.filePath(QStringLiteral("bad.gif"));
        test::put(bad, QByteArray("these are notes, not a picture"));
    }
    void openInDialog(bool add, const QStringList& files)
    {
        // The menu call only brings up the open page; the files are chosen and opened by the calls
        // below. A failed ASSERT leaves just this helper, not the test that called it.
        ASSERT_TRUE(add ? form.menuAddImageClick() : form.menuOpenClick());
        form.openDialogForm()->setFolder(dir.path());
        form.openDialogForm()->setSelectedFiles(files);
        form.openDialogForm()->btnOpenFileClick();
        // The editor must be back in front even when the chosen file could not be read.
        ASSERT_EQ(form.formContainer()->currentWidget(), form.interfaceForm());
    }
};

} // namespace

TEST(MainFormRecent, OnlyFilesThatOpenedAreAdded)
{
    struct Case {
        const char* name;
        bool startWithFrames;
        std::function<void(Fixture&)> run;
        bool goodAdded;
    };
    const Case cases[] = {
        {"Open animation over an animation", true, [](Fixture& f) { f.openInDialog(false, {f.bad}); }, false},
        {"Add image", true, [](Fixture& f) { f.openInDialog(true, {f.bad}); }, false},
        {"dropped on an empty editor, the readable one first", false,
         [](Fixture& f) { ASSERT_TRUE(f.form.dropFiles({f.good, f.bad})); }, true},
        {"sent by a later start", true,
         [](Fixture& f) { f.form.handleFileCommand(FileCommand{FileCommandKind::Open, f.bad}); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case, so no path listed by one case is seen by the next.
        Fixture f;
        if (c.startWithFrames)
            test::fillDocument(f.form.document(), 2);
        c.run(f);
        const QStringList paths = f.form.recentDocuments().paths();
        EXPECT_FALSE(paths.contains(f.bad)) << paths.join(' ').toStdString();
        EXPECT_EQ(paths.contains(f.good), c.goodAdded) << paths.join(' ').toStdString();
        // A failed open must not cost the user the frames: three cases keep the two they began
        // with, and the drop on the empty editor has those of the good file.
        EXPECT_FALSE(f.form.document().isEmpty());
    }
}
