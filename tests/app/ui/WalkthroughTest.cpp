// A new user's first round with the real set of windows, by keyboard: the
// editor starts with a GIF, the delay of the shown frame is typed in, Ctrl+S
// saves, the window closes. A second round shows the Save As dialog with its
// player. With TESSALY_SCREENSHOT_DIR set (scripts/screenshots.sh runs this
// under Xvfb) the dialog's picture is saved there.
#include "support/WaitUntil.h"
#include "app/ui/ApplicationForms.h"
#include "app/ui/MainForm.h"
#include "editor/ui/FramePage.h"
#include "editor/ui/InterfaceForm.h"
#include "output/DocumentGifExport.h"
#include "output/gif/GifReader.h"
#include "output/ui/GifPlayerView.h"
#include "output/ui/SaveAsForm.h"
#include "support/DocumentFixture.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace tessaly;

namespace {

using tessaly::test::waitUntil;

// Returns the path so that a caller can write and name the file in one expression. A failed save
// is recorded by EXPECT only, so the path comes back all the same.
QString writeGif(const QString& path, int frames)
{
    AnimationDocument source;
    test::fillDocument(source, frames, 64, 48);
    EXPECT_TRUE(savePlainGif(source, path).isEmpty());
    return path;
}

// A file that cannot be opened gives an empty array, which a comparison cannot tell from an empty
// file.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(Walkthrough, OpenChangeADelaySaveAndClose)
{
    QTemporaryDir dir;
    const QString gif = writeGif(dir.filePath(QStringLiteral("walk.gif")), 3);
    // The bytes are kept before the editor gets the path, to prove at the end that Ctrl+S rewrote
    // the file.
    const QByteArray before = readAll(gif);
    ApplicationForms forms = CreateApplicationForms(dir.path(), gif);
    MainForm& main = *forms.mainForm;
    main.show();
    ASSERT_TRUE(waitUntil([&] { return main.document().frameCount() == 3; }));
    EXPECT_EQ(main.caption(), QStringLiteral("walk.gif"));

    InterfaceForm& editor = *main.interfaceForm();
    editor.pages()->setCurrentWidget(editor.framePage());
    auto* delay = editor.framePage()->findChild<QSpinBox*>(QStringLiteral("seDelay"));
    ASSERT_NE(delay, nullptr);
    delay->setFocus();
    // With the old value selected, the typed digits replace it instead of being added to it.
    delay->selectAll();
    QTest::keyClicks(delay, QStringLiteral("55"));
    // Tab takes the focus away and so ends the edit. The next check does not wait, so the value
    // has to be in the document by then.
    QTest::keyClick(delay, Qt::Key_Tab);
    ASSERT_EQ(main.document().params(main.document().currentIndex()).GIF_DelayTime, 55);
    EXPECT_FALSE(main.undoJournal().UndoList().empty());

    QTest::keyClick(&main, Qt::Key_S, Qt::ControlModifier);
    // An empty undo list is taken as the sign that the save is done; reading the file earlier
    // could find the old delay.
    ASSERT_TRUE(waitUntil([&] { return main.undoJournal().UndoList().empty(); }));
    gif::GifReadResult read = gif::GifReader().loadFromFile(QFile::encodeName(gif).toStdString());
    ASSERT_FALSE(read.error);
    ASSERT_EQ(read.model.frames.size(), 3u);
    EXPECT_EQ(read.model.frames[size_t(main.document().currentIndex())].control->delay, 55);
    EXPECT_NE(readAll(gif), before);

    // A folder with a file still in it must go on closing as well, not just an empty one.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("UndoRedo")));
    writeGif(dir.filePath(QStringLiteral("UndoRedo/leftover.gif")), 1);
    EXPECT_TRUE(main.close()) << "nothing is unsaved, so no question";
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("UndoRedo"))));
}

TEST(Walkthrough, SaveAsDialogShowsThePlayer)
{
    QTemporaryDir dir;
    const QString gif = writeGif(dir.filePath(QStringLiteral("banner.gif")), 4);
    ApplicationForms forms = CreateApplicationForms(dir.path(), gif);
    MainForm& main = *forms.mainForm;
    auto owned = std::make_unique<test::ScriptedDialogs>();
    // The reference is taken before the pointer is moved into the form, because `owned` is null
    // afterwards.
    test::ScriptedDialogs& dialogs = *owned;
    main.setUserDialogs(std::move(owned));
    main.show();
    ASSERT_TRUE(waitUntil([&] { return main.document().frameCount() == 4; }));

    QImage shot;
    // Stands in for the user at the dialog: it shows the dialog, waits for the player, takes the
    // picture and answers Rejected, which is why menuSaveAsClick() is expected to return false.
    dialogs.onDialog = [&](QDialog& dialog) {
        auto& saveAs = static_cast<SaveAsForm&>(dialog);
        EXPECT_EQ(&saveAs, forms.saveAsForm);
        dialog.show();
        EXPECT_TRUE(waitUntil([&] { return saveAs.player()->frameCount() == 4 && saveAs.player()->isPlaying(); }));
        saveAs.Apply();
        shot = dialog.grab().toImage();
        return int(QDialog::Rejected);
    };
    EXPECT_FALSE(main.menuSaveAsClick());
    // The picture is still null if the callback never ran, so this also proves that the dialog was
    // opened.
    ASSERT_FALSE(shot.isNull());
    EXPECT_GT(shot.width(), 300);
    const QByteArray folder = qgetenv("TESSALY_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(shot.save(QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("save-as.png"))));
    }
    EXPECT_TRUE(main.close());
}
