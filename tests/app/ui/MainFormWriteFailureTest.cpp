// The main window when the disk fills up half-way through a write (Save,
// Save As, Save project), and when an opened GIF turns out to be damaged.
#include "app/ui/MainForm.h"
#include "editor/ui/EditorStatusBar.h"
#include "editor/ui/InterfaceForm.h"
#include "editor/ui/NoticeBar.h"
#include "support/FileContents.h"
#include "support/DocumentFixture.h"
#include "support/FileSizeLimit.h"
#include "support/DragDropScript.h"
#include "support/ScriptedDialogs.h"
#include "support/TinyGif.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tessaly;
using tessaly::test::ScriptedDialogs;

namespace {

using tessaly::test::contents;
using tessaly::test::put;

// Makes writes fail by limiting the size of files, and makes reads fall short by cutting GIF
// bytes, then checks what the user is told and what is left on disk. The write test runs three
// save commands through one table, each with its own fixture and an old file already at the
// target. The read test opens one damaged GIF by a file command and drops another on the same
// window, so the second adds to the frames of the first.
struct Fixture {
    QTemporaryDir dir;
    MainForm form{dir.path()};
    ScriptedDialogs* dialogs;

    Fixture()
    {
        auto owned = std::make_unique<ScriptedDialogs>();
        dialogs = owned.get();
        form.setUserDialogs(std::move(owned));
    }
    QString path(const QString& name) const { return dir.filePath(name); }
};

void putGif(const QString& path, const std::vector<uint8_t>& bytes)
{
    // QByteArray copies the bytes, so the vector need not outlive the call.
    put(path, QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
}

} // namespace

TEST(MainFormWriteFailure, SaveSaveAsAndSaveProjectKeepTheOldFileAndSayWhy)
{
    struct Command {
        const char* name;
        // Only a file name, because the folder differs with each fixture; the full path is made
        // inside the loop.
        QString target;
        std::function<bool(Fixture&)> run;
    };
    // 36 bytes, under the 64-byte limit set below, so the old file itself is within it.
    const QByteArray old = "the old file, shorter than the limit";
    const std::vector<Command> commands = {
        {"Save", QStringLiteral("anim.gif"), [](Fixture& f) { return f.form.menuSaveClick(); }},
        {"Save As", QStringLiteral("other.gif"),
         [](Fixture& f) {
             // Save As first shows a dialog, accepted here, and then takes the file name from
             // saveNames.
             f.dialogs->onDialog = [](QDialog&) { return int(QDialog::Accepted); };
             f.dialogs->saveNames = {f.path(QStringLiteral("other.gif"))};
             return f.form.menuSaveAsClick();
         }},
        {"Save project", QStringLiteral("clip.tsproj"),
         [](Fixture& f) {
             f.dialogs->saveNames = {f.path(QStringLiteral("clip.tsproj"))};
             return f.form.menuSaveProjectClick();
         }},
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        Fixture f;
        test::fillDocument(f.form.document(), 3, 24, 16);
        FrameParams p = f.form.document().params(0);
        // Save asks for no name: it writes to the file named in frame 0, which is this case's
        // target.
        p.FileName = f.path(QStringLiteral("anim.gif"));
        f.form.document().setParams(0, p);
        // The frames were put in without a command, so the flag is set by hand. A failed save must
        // leave it set, or the window could close without asking about the changes.
        f.form.document().flags().DocumentModified = true;
        const QString target = f.path(command.target);
        put(target, old);
        // Hidden files are listed too, so a temporary with a leading dot would show up. The list
        // is taken after the old file is in place.
        const QStringList before = QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden);

        bool saved = true;
        {
            // The limit ends with this block, so the checks below run without it.
            test::FileSizeLimit limit(64);
            saved = command.run(f);
        }
        EXPECT_FALSE(saved);
        ASSERT_EQ(f.dialogs->errors.size(), 1);
        // The system's own reason has to reach the user, not just the news that saving failed.
        EXPECT_TRUE(f.dialogs->errors.first().contains(QStringLiteral("File too large")))
            << f.dialogs->errors.first().toStdString();
        EXPECT_EQ(contents(target), old);
        EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden), before) << "a temporary was left";
        EXPECT_TRUE(f.form.document().flags().DocumentModified);
    }
}

TEST(MainFormWriteFailure, ADamagedGifOpensWithANoticeThatNeedsNoAnswer)
{
    Fixture f;
    f.form.show();
    const std::vector<uint8_t> whole = test::TinyGif::make(8, 8, 5);
    const QString cut = f.path(QStringLiteral("cut.gif"));
    // Images count from 0, so the cut falls 12 bytes into the fourth of five. Images 0, 1 and 2
    // are whole, which gives the 3 frames expected below.
    putGif(cut, std::vector<uint8_t>(whole.begin(), whole.begin() + ptrdiff_t(test::TinyGif::imageOffset(3) + 12)));

    // Named at start or sent by a later start.
    f.form.handleFileCommand(FileCommand{FileCommandKind::Open, cut});
    // Part of the file could be read, so this goes to the notice bar and not to an error dialog
    // that waits for an answer.
    EXPECT_TRUE(f.dialogs->errors.isEmpty());
    EXPECT_EQ(f.form.document().frameCount(), 3);
    NoticeBar* notice = f.form.interfaceForm()->noticeBar();
    EXPECT_TRUE(notice->isVisibleTo(&f.form));
    EXPECT_EQ(notice->text(), QStringLiteral("The file cut.gif ends early; 3 frames could be read."));
    EXPECT_TRUE(f.form.interfaceForm()->statusBar()->currentMessage().isEmpty()) << "not under the status fields";

    // Dropped on the window: the drag-and-drop dialog reports the same way.
    notice->dismiss();
    const QString noTrailer = f.path(QStringLiteral("no trailer.gif"));
    // Both images are whole and only the end mark is left out, so no frame is lost but the file
    // still counts as ending early.
    putGif(noTrailer, test::TinyGif::make(8, 8, 2, false));
    f.dialogs->onDialog = &test::loadAndAcceptDrop;
    ASSERT_TRUE(f.form.dropFiles({noTrailer}));
    EXPECT_TRUE(f.dialogs->errors.isEmpty());
    // The drop adds its 2 frames to the 3 already open, while the notice counts only those of the
    // dropped file.
    EXPECT_EQ(f.form.document().frameCount(), 5);
    EXPECT_EQ(notice->text(), QStringLiteral("The file no trailer.gif ends early; 2 frames could be read."));
}
