// The export commands of the main window, run through the registry with the
// questions answered by the test: picture files and their names, and the
// AVI export with its Video page, its wait and its "Finished!".
#include "app/ui/MainForm.h"
#include "editor/commands/CommandIds.h"
#include "editor/ui/ExtDialogsForm.h"
#include "editor/ui/InterfaceForm.h"
#include "editor/ui/OperationDialogs.h"
#include "editor/ui/dialogs/VideoPage.h"
#include "support/DocumentFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestClips.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tessaly;
using tessaly::test::ScriptedDialogs;

namespace {

// The members' order matters: the folder exists before the form that is given its path, and is
// removed after the form is destroyed. `dialogs` is a borrowed pointer, since the form takes
// ownership of the object.
struct Fixture {
    QTemporaryDir dir;
    MainForm form{dir.path()};
    ScriptedDialogs* dialogs;

    Fixture()
    {
        auto owned = std::make_unique<ScriptedDialogs>();
        // Taken before the move, because `owned` is null afterwards.
        dialogs = owned.get();
        form.setUserDialogs(std::move(owned));
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    ExtDialogsForm& operationDialog() { return form.interfaceForm()->operationDialogs().dialog(); }
};

} // namespace

// Runs the two picture exports in turn, each into a folder of its own so that a plain file listing
// shows exactly what one command wrote.
TEST(MainFormExport, AllAndSelectedFramesBecomeNumberedPictures)
{
    Fixture f;
    test::fillDocument(f.form.document(), 12, 10, 8);
    f.dialogs->typedFilterIndex = 2;
    f.dialogs->saveNames = {f.path("out/clip.png")};
    // The folder has to exist before the command runs, as the chooser's answer is just a path.
    QDir().mkpath(f.path("out"));
    ASSERT_TRUE(f.form.commands().run(CommandId::ExportAllFrames).ran());
    QStringList names = QDir(f.path("out")).entryList(QDir::Files);
    ASSERT_EQ(names.size(), 12);
    // Numbers start at 0 and have three digits, so 12 frames give 000 to 011. QDir sorts by name
    // by default, which makes front and back the first and last frame.
    EXPECT_EQ(names.front(), QStringLiteral("clip_000.png"));
    EXPECT_EQ(names.back(), QStringLiteral("clip_011.png"));

    // Selected out of order on purpose. The numbering restarts at 0 and follows the frame order,
    // so frame 3 becomes base_000 and frame 7 becomes base_001; the pixel check below confirms the
    // second.
    f.form.document().setSelection({7, 3}, 7);
    f.dialogs->typedFilterIndex = 5;
    f.dialogs->saveNames = {f.path("sel/base")};
    QDir().mkpath(f.path("sel"));
    ASSERT_TRUE(f.form.commands().run(CommandId::ExportSelectedFrames).ran());
    names = QDir(f.path("sel")).entryList(QDir::Files);
    EXPECT_EQ(names, QStringList({"base_000.bmp", "base_001.bmp"}));
    EXPECT_EQ(QImage(f.path("sel/base_001.bmp")).pixelColor(1, 1), f.form.document().picture(7).pixelColor(1, 1));
    EXPECT_TRUE(f.dialogs->errors.isEmpty());
}

TEST(MainFormExport, ATypedPictureExtensionChoosesTheFormat)
{
    Fixture f;
    test::fillDocument(f.form.document(), 2, 10, 8);
    // `typed` is folder/name, `filter` the entry chosen in the file dialog, `first` the expected
    // name of frame 0 and `format` what Qt must recognise in the file.
    struct Case { const char* typed; int filter; const char* first; const char* format; };
    const Case cases[] = {
        {"a/sel.gif", 2, "sel_000.gif", "gif"},   // typed over the PNG entry
        {"b/shot.JPG", 5, "shot_000.jpg", "jpeg"}, // in capitals over Bitmaps
        {"c/plain", 1, "plain_000.gif", "gif"},    // no extension: the entry's
        {"d/v1.2", 2, "v1.2_000.png", "png"},      // not a picture extension: the entry's added
    };
    for (const Case& c : cases) {
        // Takes the part before the slash, "a" for "a/sel.gif". Each case has its own folder, so
        // the count of 2 is not disturbed by the files of an earlier case.
        const QString folder = f.path(QString::fromLatin1(c.typed).section(QLatin1Char('/'), 0, 0));
        ASSERT_TRUE(QDir().mkpath(folder));
        f.dialogs->typedFilterIndex = c.filter;
        f.dialogs->saveNames = {f.path(QString::fromLatin1(c.typed))};
        ASSERT_TRUE(f.form.commands().run(CommandId::ExportAllFrames).ran()) << c.typed;
        const QStringList names = QDir(folder).entryList(QDir::Files);
        ASSERT_EQ(names.size(), 2) << c.typed << ": " << names.join(' ').toStdString();
        EXPECT_EQ(names.front(), QLatin1String(c.first)) << c.typed;
        // A right name is not enough: PNG data stored as sel_000.gif would pass the check above,
        // while the reader looks at the contents too.
        EXPECT_EQ(QImageReader(QDir(folder).filePath(names.front())).format(), QByteArray(c.format)) << c.typed;
    }
    EXPECT_TRUE(f.dialogs->errors.isEmpty()) << f.dialogs->errors.join('\n').toStdString();
}

TEST(MainFormExport, AviTakesTheAudioOfTheVideoPageAndSaysFinished)
{
    Fixture f;
    test::fillDocument(f.form.document(), 3, 20, 14);
    const QString sound = f.path("s.wav");
    ASSERT_TRUE(test::writeTestWav(sound, 1));
    int shown = 0;
    // Stands in for the modal loop: the command calls it where the dialog would wait for the user,
    // and goes on once OK has been clicked. The checks inside count only if it is really called,
    // hence `shown`.
    f.operationDialog().setModalRunner([&](ExtDialogsForm& d) {
        ++shown;
        EXPECT_EQ(d.currentPage(), ExtDialogsForm::tbVideo);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Export to AVI"));
        d.videoPage()->addAudioBox()->setChecked(true);
        d.videoPage()->audioFileBox()->setText(sound);
        d.videoPage()->okButton()->click();
    });
    f.dialogs->saveNames = {f.path("a.avi")};
    ASSERT_TRUE(f.form.commands().run(CommandId::ExportAvi).ran());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(f.dialogs->errors, QStringList());
    EXPECT_EQ(f.dialogs->informations, QStringList{"Finished!"});
    const test::ProbedMedia media = test::probeMedia(f.path("a.avi"));
    EXPECT_EQ(media.videoCodec, "h264");
    EXPECT_EQ(media.audioCodec, "mp2");
    // One time stamp for each of the three frames, so no frame was dropped or doubled in encoding.
    EXPECT_EQ(media.videoTimesUs.size(), 3u);
    // The export's wait must be undone at the end, or the editor would stay locked.
    EXPECT_FALSE(f.form.document().isBusy());
    EXPECT_TRUE(f.form.interfaceForm()->isEnabled());
}

TEST(MainFormExport, CancelOnTheVideoPageAsksNothingMore)
{
    Fixture f;
    test::fillDocument(f.form.document(), 2);
    f.operationDialog().setModalRunner([](ExtDialogsForm& d) { d.videoPage()->cancelButton()->click(); });
    // Cancelling still counts as a command that ran; what shows the cancel is that no file name
    // was asked for and no "Finished!" appeared.
    ASSERT_TRUE(f.form.commands().run(CommandId::ExportSwf).ran());
    EXPECT_EQ(f.dialogs->saveRequests, 0);
    EXPECT_TRUE(f.dialogs->informations.isEmpty());
}
