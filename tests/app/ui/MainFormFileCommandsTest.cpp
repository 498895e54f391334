// The main window's file commands driven headless: when Save becomes Save As,
// what Save As writes and leaves behind, the save question on close and New,
// and files dropped on the window.
#include "app/ui/AniProgressForm.h"
#include "app/ui/MainForm.h"
#include "editor/StatusTexts.h"
#include "editor/ui/EditorStatusBar.h"
#include "editor/ui/InterfaceForm.h"
#include "editor/ui/OptionsPage.h"
#include "import/ui/OpenDialogForm.h"
#include "output/DocumentGifExport.h"
#include "output/gif/GifReader.h"
#include "output/ui/SaveAsForm.h"
#include "project/ProjectFile.h"
#include "support/DocumentFixture.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QWindow>
#include <QFile>
#include <QFileInfo>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tessaly;
using tessaly::test::ScriptedDialogs;

namespace {

// Gives each test a window with its own folder and scripted answers. The folder is declared first
// because the form is built with its path, and it outlives the form for the same reason. `dialogs`
// points at an object the form owns.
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
    // Fills the document with 24 x 16 frames. A given name is put on frame 0, which is where the
    // file commands look for the document's file; without one the frame keeps the fixture's name
    // "f0", as the save question further down shows.
    void fill(int frames, const QString& fileName = {})
    {
        test::fillDocument(form.document(), frames, 24, 16);
        if (!fileName.isEmpty()) {
            FrameParams p = form.document().params(0);
            p.FileName = fileName;
            form.document().setParams(0, p);
        }
    }
};

// A failed read is recorded but the model is still returned, since a fatal gtest assertion can't
// be used in a function that returns a value. Callers should therefore check the frame count
// before they index into the frames.
gif::GifModel readGif(const QString& path)
{
    gif::GifReadResult read = gif::GifReader().loadFromFile(QFile::encodeName(path).toStdString());
    EXPECT_FALSE(read.error) << read.error.message;
    return std::move(read.model);
}

} // namespace

// The Options page chooses how Save reduces a frame of more than 256
// colours; the file is what plain save gives with that method.
TEST(MainFormFileCommands, SaveReducesFullColourFramesAsTheOptionsPageSays)
{
    // Keeps the bytes of both runs for the comparison after the loop.
    std::vector<QByteArray> written;
    for (int method : {0, 1}) {
        Fixture f;
        QImage picture(64, 48, QImage::Format_RGB888);
        // Red is 4x and green 5y, so no two pixels share a colour: 64 * 48 = 3072 colours, far
        // above the 256 a GIF table can hold. The largest values, 252 and 235, stay within a byte.
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                picture.setPixelColor(x, y, QColor(4 * x, 5 * y, (x * y) % 256));
        FrameParams p;
        p.Width = p.GIF_WinWidth = 64;
        p.Height = p.GIF_WinHeight = 48;
        // The lower-case .gif ending makes Save write straight to this file instead of showing
        // Save As.
        p.FileName = f.path(QStringLiteral("full.gif"));
        f.form.document().appendFrame(picture, p);
        // Found by object name; the assertion below turns a renamed box into a clear failure
        // instead of a null access.
        auto* choice = f.form.interfaceForm()->optionsPage()->findChild<QComboBox*>(QStringLiteral("cmbFullColour"));
        ASSERT_NE(choice, nullptr);
        choice->setCurrentIndex(method);
        ASSERT_TRUE(f.form.menuSaveClick());

        std::vector<uint8_t> expected;
        // The reference is encoded directly from the same document, with the method named
        // explicitly, so the box index 0 must mean median cut and 1 histogram.
        PlainSaveChoices choices;
        choices.fullColour = method == 1 ? gif::FullColourMethod::Histogram : gif::FullColourMethod::MedianCut;
        ASSERT_FALSE(encodePlainSave(f.form.document(), expected, choices));
        QFile file(p.FileName);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        written.push_back(file.readAll());
        EXPECT_EQ(written.back(), QByteArray(reinterpret_cast<const char*>(expected.data()), qsizetype(expected.size())))
            << "method " << method;
        EXPECT_EQ(f.form.currentOptions().fullColour, method);
    }
    // Without this the comparisons above could pass while the choice was ignored, as they would if
    // both methods gave equal bytes for this picture.
    EXPECT_NE(written[0], written[1]);
}

TEST(MainFormFileCommands, SaveGoesToSaveAsUnlessTheNameEndsInLowerCaseGif)
{
    // Capitals, no extension and another picture type. Each name gets a fresh fixture, so the
    // counters below start from zero.
    for (const QString& name : {QStringLiteral("A.GIF"), QStringLiteral("f0"), QStringLiteral("picture.png")}) {
        Fixture f;
        f.fill(2, f.path(name));
        EXPECT_FALSE(f.form.menuSaveClick()) << name.toStdString();
        EXPECT_EQ(f.dialogs->dialogsRun, 1) << "the Save As dialog was shown for " << name.toStdString();
        // With no `onDialog` set the Save As dialog ends as cancelled, so the file chooser behind
        // it is never reached and Save returns false.
        EXPECT_EQ(f.dialogs->saveRequests, 0);
        EXPECT_FALSE(QFileInfo::exists(f.path(name)));
    }
    Fixture f;
    f.fill(2, f.path(QStringLiteral("a.gif")));
    EXPECT_TRUE(f.form.menuSaveClick());
    EXPECT_EQ(f.dialogs->dialogsRun, 0);
    EXPECT_TRUE(QFileInfo::exists(f.path(QStringLiteral("a.gif"))));
    EXPECT_EQ(f.form.caption(), QStringLiteral("a.gif"));
}

// Follows Save As through its whole path: options applied in the dialog, the file written, then
// the document reloaded from it and the window's state brought in line.
TEST(MainFormFileCommands, SaveAsWritesWhatThePlayerShowsAndReloadsIt)
{
    Fixture f;
    f.fill(3);
    FrameParams p = f.form.document().params(1);
    // Set on one frame only, so the file shows whether the flag is carried per frame and not for
    // the whole animation.
    p.GIF_Interlaced = true;
    f.form.document().setParams(1, p);
    // Not the first frame, because a reload that forgets the position would fall back to frame 0
    // and go unnoticed there.
    f.form.document().setCurrentIndex(2);
    f.form.document().flags().DocumentModified = true;
    const QString out = f.path(QStringLiteral("out.gif"));
    f.dialogs->saveNames = {out};
    QString shownBeforeOk;
    f.dialogs->onDialog = [&](QDialog& dialog) {
        // The cast relies on Save As being the dialog this command shows; a question run before it
        // would arrive here as the wrong type.
        auto& saveAs = static_cast<SaveAsForm&>(dialog);
        // "4": the four fixed greys.
        saveAs.findChild<QComboBox*>(QStringLiteral("cmbColorsCount"))->setCurrentIndex(6);
        saveAs.Apply();
        // Read while the dialog is still open and after Apply, which has to encode the animation
        // to know its size; "-" stands there while no size is known.
        shownBeforeOk = saveAs.optimizedSizeText();
        return int(QDialog::Accepted);
    };

    ASSERT_TRUE(f.form.menuSaveAsClick());
    EXPECT_TRUE(f.dialogs->errors.isEmpty()) << f.dialogs->errors.join('\n').toStdString();
    EXPECT_NE(shownBeforeOk, QStringLiteral("-"));

    const gif::GifModel written = readGif(out);
    ASSERT_EQ(written.frames.size(), 3u);
    EXPECT_TRUE(written.frames[1].interlaced);
    EXPECT_FALSE(written.frames[0].interlaced);
    for (const gif::GifFrame& frame : written.frames) {
        // A GIF frame without a table of its own uses the global one, so the indices must be
        // looked up in whichever applies.
        const gif::ColorTable& table = frame.localColorTable.empty() ? written.globalColorTable : frame.localColorTable;
        for (uint8_t index : frame.indices)
            EXPECT_EQ(table[index].r, table[index].g) << "the four-grey reduction reached the file";
    }

    AnimationDocument& doc = f.form.document();
    // Save As leaves the document as read back from the new file, so each frame now carries that
    // file's name.
    ASSERT_EQ(doc.frameCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(doc.params(i).FileName, out);
    // Strip, canvas and status bar all on the frame that was current.
    EXPECT_EQ(doc.currentIndex(), 2);
    EXPECT_EQ(doc.canvas().bitmap(), doc.layer(2).bitmap()) << "the canvas shows frame 3";
    EXPECT_EQ(f.form.interfaceForm()->statusBar()->panelText(EditorStatusBar::FrameNumber),
              StatusTexts::frameNumberText(2, 3));
    // The file and the document now agree, so there is nothing left to ask about and no older step
    // to undo.
    EXPECT_FALSE(doc.flags().DocumentModified);
    EXPECT_TRUE(f.form.undoJournal().UndoList().empty());
    EXPECT_EQ(f.form.caption(), QStringLiteral("out.gif"));
    ASSERT_FALSE(f.form.recentDocuments().entries().isEmpty());
    EXPECT_EQ(f.form.recentDocuments().entries().first().path, out);
}

TEST(MainFormFileCommands, SaveAsCancelledOrFailingLeavesTheDocumentChanged)
{
    Fixture f;
    f.fill(2);
    f.form.document().flags().DocumentModified = true;
    // A step is put in the journal beforehand so that a clearing by mistake would be visible; with
    // an empty journal the size check below would prove nothing.
    f.form.undoJournal().AddUndoStep(0, QString(), 1);
    // OK is pressed in both attempts, so each one fails after the options dialog: first at the
    // file chooser, which has no name to give, then at the writing.
    f.dialogs->onDialog = [](QDialog&) { return int(QDialog::Accepted); };

    // The file chooser cancelled.
    EXPECT_FALSE(f.form.menuSaveAsClick());
    // A folder that does not exist.
    f.dialogs->saveNames = {f.path(QStringLiteral("no such folder/x.gif"))};
    EXPECT_FALSE(f.form.menuSaveAsClick());
    // One error in all: cancelling the chooser is silent, and the failed write reports the file by
    // name.
    ASSERT_EQ(f.dialogs->errors.size(), 1);
    EXPECT_TRUE(f.dialogs->errors.first().contains(QStringLiteral("x.gif")));

    // Neither attempt may go on to the reload, which would rename the frames, clear the modified
    // flag and empty the journal.
    EXPECT_EQ(f.form.document().frameCount(), 2);
    EXPECT_EQ(f.form.document().params(0).FileName, QStringLiteral("f0"));
    EXPECT_TRUE(f.form.document().flags().DocumentModified);
    EXPECT_EQ(f.form.undoJournal().UndoList().size(), 1u);
    EXPECT_TRUE(f.form.recentDocuments().entries().isEmpty());
}

// Puts the save question three times, through New and twice through closing the window, and checks
// that only an answer of No lets the action go ahead without a save.
TEST(MainFormFileCommands, ChangedDocumentIsAskedAboutAndYesWithoutASaveIsCancel)
{
    Fixture f;
    f.fill(2);
    f.form.show();
    // Changed outside the journal, as a generator does.
    f.form.document().flags().DocumentModified = true;

    f.dialogs->answers = {UserDialogs::Answer::Cancel};
    EXPECT_FALSE(f.form.menuCreateNewClick());
    EXPECT_EQ(f.form.document().frameCount(), 2);
    // `prompts` collects the questions over the whole test: this one, then one for each close,
    // which makes the 3 at the end.
    ASSERT_EQ(f.dialogs->prompts.size(), 1);
    EXPECT_EQ(f.dialogs->prompts.first(), QStringLiteral("Save changes to file f0?"));

    // Yes, then the Save As dialog is cancelled: the close does not happen.
    f.dialogs->answers = {UserDialogs::Answer::Yes};
    // The document is named "f0", so Yes leads to the Save As dialog, and that ends as cancelled
    // because no `onDialog` is set. A save that did not happen must stop the close, or the changes
    // would be lost.
    EXPECT_FALSE(f.form.close());
    EXPECT_TRUE(f.form.isVisible());
    EXPECT_EQ(f.form.document().frameCount(), 2);

    f.dialogs->answers = {UserDialogs::Answer::No};
    EXPECT_TRUE(f.form.close());
    EXPECT_EQ(f.dialogs->prompts.size(), 3);
}

TEST(MainFormFileCommands, DroppedFilesLoadOnlyPicturesAndNotOverTheOpenDialog)
{
    Fixture f;
    // A separate document serves to write the GIF, so the window itself starts out empty.
    AnimationDocument source;
    test::fillDocument(source, 3, 10, 8);
    // A count of 5 without endless repeat is told apart from a default, so the check after the
    // drop shows that the loop setting came from the file.
    source.setRepeatForever(false);
    source.setRepeatCount(5);
    // "|" is legal in a file name and must not split the list.
    const QString gif = f.path(QStringLiteral("a|b.gif"));
    ASSERT_TRUE(savePlainGif(source, gif).isEmpty());
    const QString text = f.path(QStringLiteral("notes.txt"));
    QFile note(text);
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("not a picture");
    note.close();

    // The file of another kind is named, not passed over in silence.
    EXPECT_FALSE(f.form.dropFiles({text}));
    EXPECT_TRUE(f.form.document().isEmpty());
    ASSERT_EQ(f.dialogs->errors.size(), 1);
    EXPECT_TRUE(f.dialogs->errors[0].contains(QStringLiteral("notes.txt"))) << f.dialogs->errors[0].toStdString();
    f.dialogs->errors.clear();

    // The unreadable file comes first, so the GIF loads only if the drop carries on past it. One
    // loaded file is enough for a true result.
    ASSERT_TRUE(f.form.dropFiles({text, gif}));
    AnimationDocument& doc = f.form.document();
    EXPECT_EQ(doc.frameCount(), 3);
    EXPECT_FALSE(doc.animation().repeatForever);
    EXPECT_EQ(doc.animation().repeatCount, 5);
    ASSERT_EQ(f.dialogs->errors.size(), 1);
    EXPECT_TRUE(f.dialogs->errors[0].contains(QStringLiteral("notes.txt"))) << f.dialogs->errors[0].toStdString();
    EXPECT_FALSE(f.dialogs->errors[0].contains(QStringLiteral("a|b.gif"))) << f.dialogs->errors[0].toStdString();
    ASSERT_EQ(f.form.recentDocuments().entries().size(), 1);
    EXPECT_EQ(f.form.recentDocuments().entries().first().path, gif);

    // While the open dialog fills the window, drops are ignored.
    ASSERT_TRUE(f.form.menuAddImageClick());
    EXPECT_EQ(f.form.formContainer()->currentWidget(), f.form.openDialogForm());
    EXPECT_FALSE(f.form.dropFiles({gif}));
    EXPECT_EQ(doc.frameCount(), 3);
}

TEST(MainFormFileCommands, EscapeInTheProgressWindowTakesBackTheLoad)
{
    // Files dropped on an empty editor load straight in, under the progress window.
    Fixture f;
    // Parented to the form, which deletes it. It must be set before the drop, as the load looks
    // for it then.
    auto* progress = new AniProgressForm(&f.form);
    f.form.setProgressForm(progress);
    AnimationDocument source;
    test::fillDocument(source, 6, 24, 16);
    const QString gif = f.path(QStringLiteral("six.gif"));
    ASSERT_TRUE(savePlainGif(source, gif).isEmpty());

    // Counts the pauses in which the loader lets events through. Escape at the third of them
    // arrives with the load under way, so there are partly loaded frames to take back.
    int served = 0;
    bool progressShown = false;
    // Replaces the loader's event handling for this form. The key is delivered directly inside the
    // call, so the moment of the cancel does not depend on timing.
    f.form.openDialogForm()->loader().serveEvents = [&] {
        progressShown = progressShown || progress->isVisible();
        if (++served == 3)
            QTest::keyClick(progress, Qt::Key_Escape);
    };
    // True although no frame stays: the drop was accepted, and the cancel shows in the empty
    // document instead.
    ASSERT_TRUE(f.form.dropFiles({gif}));
    EXPECT_TRUE(progressShown);
    EXPECT_FALSE(progress->isVisible());
    // Frames, layers and journal must all go back together; a layer left behind would no longer
    // match a frame.
    EXPECT_EQ(f.form.document().frameCount(), 0);
    EXPECT_EQ(f.form.document().layerCount(), 0);
    EXPECT_TRUE(f.form.undoJournal().UndoList().empty());
    EXPECT_FALSE(f.form.document().isBusy());
    EXPECT_EQ(f.dialogs->dialogsRun, 0) << "no drag-and-drop dialog over an empty editor";
    EXPECT_TRUE(f.form.action(QStringLiteral("menuAddImage"))->isEnabled()) << "no control is left disabled";
}

TEST(MainFormFileCommands, SaveProjectAndOpenItAgain)
{
    Fixture f;
    f.fill(3, f.path(QStringLiteral("anim.gif")));
    f.form.document().flags().DocumentModified = true;
    // Typed without an extension; the command adds .tsproj, so the file is looked for as
    // clip.tsproj.
    f.dialogs->saveNames = {f.path(QStringLiteral("clip"))};
    ASSERT_TRUE(f.form.menuSaveProjectClick());
    const QString project = f.path(QStringLiteral("clip.tsproj"));
    const ProjectReadResult read = readProjectFile(project);
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    EXPECT_EQ(read.contents.frames.size(), 3u);
    EXPECT_TRUE(f.form.document().flags().DocumentModified) << "a project is not the animation file";

    // Opening it replaces the document (after the save question).
    f.dialogs->answers = {UserDialogs::Answer::No};
    f.dialogs->openName = project;
    // Kept before the deletion, since afterwards index 1 refers to another frame.
    const QImage second = f.form.document().picture(1);
    // Makes the document differ from the project. Otherwise an open that did nothing would still
    // show three frames.
    f.form.document().deleteFrames({0});
    ASSERT_TRUE(f.form.menuOpenProjectClick());
    EXPECT_TRUE(f.dialogs->errors.isEmpty()) << f.dialogs->errors.join('\n').toStdString();
    ASSERT_EQ(f.form.document().frameCount(), 3);
    // Both sides are brought to one format because QImage counts images of different formats as
    // unequal even when their pixels look the same.
    EXPECT_EQ(f.form.document().picture(1).convertToFormat(QImage::Format_RGB888),
              second.convertToFormat(QImage::Format_RGB888));
    EXPECT_TRUE(f.form.undoJournal().UndoList().empty());
    EXPECT_EQ(f.form.recentDocuments().entries().first().path, project);
}

// The frames of an opened project still name the GIF they came from. Going by that name alone,
// Save would overwrite six.gif, so the test keeps its bytes and compares them after a Save from
// the project.
TEST(MainFormFileCommands, AfterOpeningAProjectSaveGoesToSaveAsAndNamesTheProject)
{
    Fixture f;
    const QString gif = f.path(QStringLiteral("six.gif"));
    f.fill(6, gif);
    ASSERT_TRUE(savePlainGif(f.form.document(), gif).isEmpty());
    f.dialogs->saveNames = {f.path(QStringLiteral("p1"))};
    ASSERT_TRUE(f.form.menuSaveProjectClick());
    QFile written(gif);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The reference for the check further down that the GIF on disk was left alone.
    const QByteArray gifBefore = written.readAll();
    written.close();

    f.dialogs->openName = f.path(QStringLiteral("p1.tsproj"));
    ASSERT_TRUE(f.form.menuOpenProjectClick());
    ASSERT_EQ(f.form.document().frameCount(), 6);
    EXPECT_EQ(f.form.caption(), QStringLiteral("p1.tsproj"));
    EXPECT_TRUE(f.form.windowTitle().startsWith(QStringLiteral("p1.tsproj")));

    // A change, then the save question names the project.
    f.form.document().flags().DocumentModified = true;
    f.dialogs->answers = {UserDialogs::Answer::Cancel};
    EXPECT_FALSE(f.form.menuCreateNewClick());
    // A count of one also shows that opening the project asked nothing, as the document was not
    // marked changed at that point.
    ASSERT_EQ(f.dialogs->prompts.size(), 1);
    EXPECT_EQ(f.dialogs->prompts.first(), QStringLiteral("Save changes to file p1.tsproj?"));

    // Save asks for a name (the Save As dialog) instead of rewriting six.gif.
    EXPECT_FALSE(f.form.menuSaveClick());
    EXPECT_EQ(f.dialogs->dialogsRun, 1);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), gifBefore) << "the GIF named inside the project is untouched";

    // Once Save As has written a GIF, that GIF is the document's file again.
    const QString out = f.path(QStringLiteral("out.gif"));
    f.dialogs->saveNames = {out};
    f.dialogs->onDialog = [](QDialog&) { return int(QDialog::Accepted); };
    // Still the document opened from the project, so this Save shows the dialog a second time and
    // writes out.gif.
    ASSERT_TRUE(f.form.menuSaveClick());
    EXPECT_EQ(f.form.caption(), QStringLiteral("out.gif"));
    f.form.document().flags().DocumentModified = true;
    // This time the document belongs to out.gif, a lower-case .gif name, so it is written directly
    // and the dialog count stays at 2.
    EXPECT_TRUE(f.form.menuSaveClick());
    EXPECT_EQ(f.dialogs->dialogsRun, 2) << "a plain save of out.gif, no dialog";
}

TEST(MainFormFileCommands, OkWritesTheChosenOptionsEvenWithoutApply)
{
    Fixture f;
    f.fill(3);
    const QString out = f.path(QStringLiteral("grey.gif"));
    f.dialogs->saveNames = {out};
    f.dialogs->onDialog = [&](QDialog& dialog) {
        // "4": the four fixed greys, chosen and OK pressed without Apply.
        dialog.findChild<QComboBox*>(QStringLiteral("cmbColorsCount"))->setCurrentIndex(6);
        // Clicks the real button so that the dialog's own OK handling runs. Returning Accepted
        // straight away, as other tests here do, would skip the step under test.
        dialog.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        return dialog.result();
    };
    ASSERT_TRUE(f.form.menuSaveAsClick());
    const gif::GifModel written = readGif(out);
    ASSERT_EQ(written.frames.size(), 3u);
    // Greys have equal red and green, so one coloured entry in use is enough to fail.
    for (const gif::GifFrame& frame : written.frames) {
        const gif::ColorTable& table = frame.localColorTable.empty() ? written.globalColorTable : frame.localColorTable;
        for (uint8_t index : frame.indices)
            ASSERT_EQ(table[index].r, table[index].g) << "the four-grey reduction reached the file";
    }
}

namespace {

// The colours frame 0 of a written GIF uses.
int coloursUsed(const gif::GifModel& model)
{
    const gif::GifFrame& frame = model.frames.at(0);
    const gif::ColorTable& table = frame.localColorTable.empty() ? model.globalColorTable : frame.localColorTable;
    QSet<QRgb> used;
    for (uint8_t index : frame.indices)
        used.insert(qRgb(table[index].r, table[index].g, table[index].b));
    return int(used.size());
}

// Replaces the content with one frame of 3072 colours, one per pixel, which must be reduced on
// saving. The frame is then made current and its layer loaded, as it would be in the open editor.
void putGradient(AnimationDocument& doc)
{
    doc.clearDocument();
    QImage picture(64, 48, QImage::Format_RGB888);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            picture.setPixelColor(x, y, QColor(4 * x, 5 * y, (x * y) % 256));
    FrameParams p; // no colour resolution, as New, a paste or a project gives
    p.Width = p.GIF_WinWidth = 64;
    p.Height = p.GIF_WinHeight = 48;
    doc.appendFrame(picture, p);
    doc.setCurrentIndex(0);
    doc.loadFrameLayer(0);
}

} // namespace

// The dialog's colour count comes from the document shown, not from the
// previous Save As.
TEST(MainFormFileCommands, SaveAsPresetsTheColourCountOfTheDocumentItSaves)
{
    Fixture f;
    putGradient(f.form.document());
    QStringList presets;
    // Read by the handler at each Save As, so the same handler serves all three saves; a negative
    // value leaves the preset as it is.
    int entryToChoose = 3; // "32"
    f.dialogs->onDialog = [&](QDialog& dialog) {
        auto* colours = dialog.findChild<QComboBox*>(QStringLiteral("cmbColorsCount"));
        // Must come before the choice below, or the list would hold the chosen entry instead of
        // the one offered.
        presets.append(colours->currentText());
        if (entryToChoose >= 0)
            colours->setCurrentIndex(entryToChoose);
        dialog.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        return dialog.result();
    };
    const QString few = f.path(QStringLiteral("few.gif"));
    f.dialogs->saveNames = {few};
    ASSERT_TRUE(f.form.menuSaveAsClick());
    EXPECT_LE(coloursUsed(readGif(few)), 32);
    // Save As reloads the file, so the document now carries 32 as its own colour count, and that
    // becomes the next preset.
    EXPECT_EQ(f.form.document().params(0).SamplesPerPixel, 32);

    // Saved again as it was read: its own 32 colours are offered.
    entryToChoose = -1;
    f.dialogs->saveNames = {f.path(QStringLiteral("again.gif"))};
    ASSERT_TRUE(f.form.menuSaveAsClick());

    // A document without a colour resolution of its own: 256, and OK keeps them.
    putGradient(f.form.document());
    const QString many = f.path(QStringLiteral("many.gif"));
    f.dialogs->saveNames = {many};
    ASSERT_TRUE(f.form.menuSaveAsClick());
    // One entry per Save As, in order: the fresh gradient, the document reduced to 32, and a fresh
    // gradient again. The last shows that the 32 was not remembered by the window.
    EXPECT_EQ(presets, (QStringList{QStringLiteral("256"), QStringLiteral("32"), QStringLiteral("256")}));
    // Well above 32, so it proves that the preset was used in the file and not just shown. The
    // exact count is left open because the reduction need not use all 256 entries.
    EXPECT_GT(coloursUsed(readGif(many)), 200);
}

// The sent file has four frames and the open animation two, so the frame count alone tells which
// one the window holds after each answer.
TEST(MainFormFileCommands, FileSentByALaterStartOpensThroughTheSaveQuestion)
{
    Fixture f;
    AnimationDocument source;
    test::fillDocument(source, 4, 24, 16);
    const QString gif = f.path(QStringLiteral("sent.gif"));
    ASSERT_TRUE(savePlainGif(source, gif).isEmpty());
    f.fill(2);
    f.form.document().flags().DocumentModified = true;

    f.dialogs->answers = {UserDialogs::Answer::Cancel};
    f.form.handleFileCommand(FileCommand{FileCommandKind::Open, gif});
    ASSERT_EQ(f.dialogs->prompts.size(), 1);
    EXPECT_EQ(f.form.document().frameCount(), 2) << "Cancel keeps the changed animation";

    // The same file is sent again; the first refusal must not have changed anything, so the
    // question comes a second time.
    f.dialogs->answers = {UserDialogs::Answer::No};
    f.form.handleFileCommand(FileCommand{FileCommandKind::Open, gif});
    EXPECT_EQ(f.dialogs->prompts.size(), 2);
    EXPECT_EQ(f.form.document().frameCount(), 4);
    EXPECT_EQ(f.form.caption(), QStringLiteral("sent.gif"));
}

TEST(MainFormFileCommands, ShortcutsKeepWorkingAfterTheOpenPageCloses)
{
    Fixture f;
    f.fill(2);
    f.form.show();
    // Shortcuts depend on an active window and on focus, so the test waits for activation and
    // stops here if the platform does not grant it.
    QApplication::setActiveWindow(&f.form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.form));
    // Available only once the window has been shown.
    QWindow* window = f.form.windowHandle();

    // Keys go through the window as the platform sends them, to whatever
    // holds the focus.
    QTest::keyClick(window, Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(f.form.formContainer()->currentWidget(), f.form.openDialogForm());
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_EQ(f.form.formContainer()->currentWidget(), f.form.interfaceForm());
    // The focus must land on a visible widget of the editor page. If it stayed with the hidden
    // open page, or with nothing, the next shortcut might not reach the window.
    const QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(focused->isVisible());
    EXPECT_TRUE(f.form.interfaceForm()->isAncestorOf(focused));

    // Leaves the open page showing, and the load that follows starts from there.
    QTest::keyClick(window, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(f.form.formContainer()->currentWidget(), f.form.openDialogForm()) << "Ctrl+O works again";

    // The same after the page opened a file (its list is disabled during
    // the load, then hidden).
    AnimationDocument source;
    test::fillDocument(source, 3, 24, 16);
    const QString gif = f.path(QStringLiteral("three.gif"));
    ASSERT_TRUE(savePlainGif(source, gif).isEmpty());
    f.form.openDialogForm()->setFolder(f.dir.path());
    f.form.openDialogForm()->setSelectedFiles({gif});
    // Return opens the selected file from the keyboard, so the focus has to recover from a list
    // that was disabled while it held it, a different case from Escape.
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_EQ(f.form.formContainer()->currentWidget(), f.form.interfaceForm());
    ASSERT_EQ(f.form.document().frameCount(), 3);
    focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(focused->isVisible());
    EXPECT_TRUE(f.form.interfaceForm()->isAncestorOf(focused));
    QTest::keyClick(window, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(f.form.formContainer()->currentWidget(), f.form.openDialogForm()) << "Ctrl+O after an open";
}
