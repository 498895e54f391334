// A GIF that could be read only in part: the notice stays above the canvas
// until it is closed, and Save asks for a name instead of overwriting the
// file with the frames that were read. With TESSALY_SCREENSHOT_DIR set
// (scripts/screenshots.sh) the window with the notice is saved there.
#include "app/ui/MainForm.h"
#include "editor/ui/InterfaceForm.h"
#include "editor/ui/NoticeBar.h"
#include "import/ui/OpenDialogForm.h"
#include "output/DocumentGifExport.h"
#include "support/DocumentFixture.h"
#include "support/FileContents.h"
#include "support/ScriptedDialogs.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// A GIF of `frames` frames written by the editor, cut inside its last image.
QString writeCutGif(const QTemporaryDir& dir, const QString& name, int frames, QSize size = QSize(96, 64))
{
    AnimationDocument source;
    test::fillDocument(source, frames, size.width(), size.height());
    const QString path = dir.filePath(name);
    EXPECT_TRUE(savePlainGif(source, path).isEmpty());
    QByteArray bytes = test::contents(path);
    bytes.chop(20);
    test::put(path, bytes);
    return path;
}

struct Fixture {
    QTemporaryDir dir;
    MainForm form{dir.path()};
    test::ScriptedDialogs* dialogs;

    Fixture()
    {
        auto owned = std::make_unique<test::ScriptedDialogs>();
        dialogs = owned.get();
        form.setUserDialogs(std::move(owned));
    }
    NoticeBar* notice() const { return form.interfaceForm()->noticeBar(); }
};

} // namespace

TEST(DamagedFileNotice, StaysUntilClosedAndSaveDoesNotOverwriteTheFile)
{
    Fixture f;
    f.form.show();
    const QString cut = writeCutGif(f.dir, QStringLiteral("cut.gif"), 4);
    const QByteArray onDisk = test::contents(cut);
    f.form.handleFileCommand(FileCommand{FileCommandKind::Open, cut});
    ASSERT_EQ(f.form.document().frameCount(), 3);
    ASSERT_TRUE(f.notice()->isVisibleTo(&f.form));
    EXPECT_TRUE(f.notice()->text().contains(QStringLiteral("cut.gif")));

    // Save goes to Save As; its cancel leaves the file as it is.
    f.form.document().flags().DocumentModified = true;
    EXPECT_FALSE(f.form.menuSaveClick());
    EXPECT_EQ(f.dialogs->dialogsRun, 1) << "the Save As dialog";
    EXPECT_EQ(test::contents(cut), onDisk);
    EXPECT_TRUE(f.notice()->isVisibleTo(&f.form)) << "still there after other commands";

    f.notice()->findChild<QToolButton*>(QStringLiteral("btnCloseNotice"))->click();
    EXPECT_FALSE(f.notice()->isVisibleTo(&f.form));
    EXPECT_TRUE(f.notice()->text().isEmpty());

    // The same file, whole again, opens without a notice and saves in place.
    AnimationDocument whole;
    test::fillDocument(whole, 2, 96, 64);
    ASSERT_TRUE(savePlainGif(whole, cut).isEmpty());
    f.dialogs->answers = {UserDialogs::Answer::No};
    f.form.handleFileCommand(FileCommand{FileCommandKind::Open, cut});
    ASSERT_EQ(f.form.document().frameCount(), 2);
    EXPECT_FALSE(f.notice()->isVisibleTo(&f.form));
    f.form.document().flags().DocumentModified = true;
    EXPECT_TRUE(f.form.menuSaveClick());
    EXPECT_EQ(f.dialogs->dialogsRun, 1) << "no second Save As dialog";
}

TEST(DamagedFileNotice, AFileOpenedInTheDialogIsKeptFromSaveToo)
{
    Fixture f;
    const QString cut = writeCutGif(f.dir, QStringLiteral("in dialog.gif"), 3);
    const QByteArray onDisk = test::contents(cut);
    ASSERT_TRUE(f.form.menuOpenClick());
    f.form.openDialogForm()->setFolder(f.dir.path());
    f.form.openDialogForm()->setSelectedFiles({cut});
    f.form.openDialogForm()->btnOpenFileClick();
    ASSERT_EQ(f.form.document().frameCount(), 2);
    EXPECT_TRUE(f.notice()->text().contains(QStringLiteral("in dialog.gif")));
    f.form.document().flags().DocumentModified = true;
    EXPECT_FALSE(f.form.menuSaveClick());
    EXPECT_EQ(f.dialogs->dialogsRun, 1);
    EXPECT_EQ(test::contents(cut), onDisk);
}

TEST(DamagedFileNoticeScreenshot, RendersTheNotice)
{
    Fixture f;
    f.form.resize(1200, 800);
    f.form.show();
    const QString cut = writeCutGif(f.dir, QStringLiteral("holiday.gif"), 6, QSize(480, 320));
    f.form.handleFileCommand(FileCommand{FileCommandKind::Open, cut});
    ASSERT_TRUE(f.notice()->isVisibleTo(&f.form));
    ASSERT_TRUE(test::waitUntil([&] { return f.notice()->isVisible() && f.notice()->height() > 0; }));
    QApplication::processEvents();
    const QImage shot = f.form.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    const QByteArray folder = qgetenv("TESSALY_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        EXPECT_TRUE(shot.save(QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("damaged-file-notice.png"))));
}
