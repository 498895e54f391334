// The open dialog's loads: Add image with the frames page, fitting pictures to
// the canvas, Cancel and Stop during a load, and a file that cannot be read.
#include "import/ui/OpenDialogForm.h"
#include "output/DocumentGifExport.h"
#include "support/DocumentFixture.h"
#include "undo/UndoJournal.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <new>

using namespace tessaly;

namespace {

// The form comes after the document and journal it works on, so it is destroyed before them. The
// last three fields record what its finished signal reported, and finishedCount shows whether it
// came at all.
struct Fixture {
    QTemporaryDir dir;
    AnimationDocument doc;
    UndoJournal journal;
    OpenDialogForm form{doc, journal};
    int finishedCount = 0;
    bool lastCancelled = false;
    QString lastError;

    Fixture()
    {
        QObject::connect(&form, &OpenDialogForm::finished, [this](bool cancelled, const QString& error) {
            ++finishedCount;
            lastCancelled = cancelled;
            lastError = error;
        });
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // Prepares the dialog for the kind and folder first, then selects the files. The size check
    // catches a name the form did not accept, but a failed ASSERT returns only from here.
    void choose(OpenDialogForm::Kind kind, const QStringList& names)
    {
        form.prepare(kind, dir.path());
        QStringList paths;
        for (const QString& name : names)
            paths.append(path(name));
        form.setSelectedFiles(paths);
        ASSERT_EQ(form.selectedFiles().size(), paths.size());
    }
    // Builds the frames in a document of its own, so the edited one is untouched. An empty string
    // from savePlainGif means success.
    QString writeGif(const QString& name, int frames, int width = 24, int height = 16)
    {
        AnimationDocument source;
        test::fillDocument(source, frames, width, height);
        EXPECT_TRUE(savePlainGif(source, path(name)).isEmpty());
        return path(name);
    }
    // RGB32 has no alpha, so a see-through pixel found later must come from fitting the picture,
    // not from the file.
    QString writePng(const QString& name, int width, int height, QColor colour)
    {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(colour);
        EXPECT_TRUE(picture.save(path(name)));
        return path(name);
    }
};

} // namespace

TEST(OpenDialogForm, AddImageOfAManyFrameGifAddsTheChosenFramesInSelectionOrder)
{
    Fixture f;
    // The document has the size of the GIF's frames, 24 x 16, so the added pictures need no
    // fitting and can be compared exactly.
    test::fillDocument(f.doc, 2, 24, 16);
    f.doc.setCanvasSize(24, 16);
    f.writeGif(QStringLiteral("twelve.gif"), 12);
    f.choose(OpenDialogForm::AddImageKind, {QStringLiteral("twelve.gif")});
    f.form.btnOpenFileClick();
    ASSERT_TRUE(f.form.onFramesPage());
    ASSERT_EQ(f.form.previewFrames().frameCount(), 12);
    EXPECT_EQ(f.doc.frameCount(), 2) << "nothing is added before OK";

    // Frame 6 is picked first and 2 joins it, so the selection order differs from the frame order
    // and the result shows which one is used.
    f.form.selectPreviewFrames({6});
    f.form.selectPreviewFrames({6, 2});
    EXPECT_EQ(f.form.selectedPreviewFrames(), (QList<int>{6, 2}));
    // Copied before OK, because the frames page is left afterwards.
    const QImage seventh = f.form.previewFrames().picture(6);
    const QImage third = f.form.previewFrames().picture(2);
    f.form.setAddAllFrames(false);
    f.form.btnOKClick();

    // The two new frames follow the two old ones, at indexes 2 and 3, and share a single undo step
    // that counts both.
    ASSERT_EQ(f.doc.frameCount(), 4);
    EXPECT_EQ(f.doc.picture(2), seventh);
    EXPECT_EQ(f.doc.picture(3), third);
    ASSERT_EQ(f.journal.UndoList().size(), 1u);
    EXPECT_EQ(f.journal.UndoList().back()->Operation, UndoOp::Insert);
    EXPECT_EQ(f.journal.UndoList().back()->UndoCountForOneTime, 2);
    EXPECT_EQ(f.finishedCount, 1);
    EXPECT_FALSE(f.lastCancelled);
    EXPECT_FALSE(f.form.onFramesPage());
}

TEST(OpenDialogForm, AddedPictureTakesItsPlaceInTheDocument)
{
    // An empty document takes the picture as it is; a document of 200 x 100
    // fits it inside, centred, with a see-through border, and the new frame
    // times like the one before it.
    Fixture f;
    f.writePng(QStringLiteral("red.png"), 50, 40, Qt::red);
    f.choose(OpenDialogForm::AddImageKind, {QStringLiteral("red.png")});
    f.form.btnOpenFileClick();
    ASSERT_EQ(f.doc.frameCount(), 1);
    EXPECT_EQ(f.doc.picture(0).size(), QSize(50, 40));
    EXPECT_EQ(f.doc.params(0).GIF_Action, 2);
    EXPECT_EQ(f.doc.params(0).GIF_DelayTime, 30);
    EXPECT_FALSE(f.doc.params(0).GIF_FlagTranspColor);
    EXPECT_EQ(f.doc.animation().canvasWidth, 50);
    EXPECT_EQ(f.doc.animation().canvasHeight, 40);

    Fixture g;
    test::fillDocument(g.doc, 1, 200, 100);
    g.doc.setCanvasSize(200, 100);
    FrameParams before = g.doc.params(0);
    // 70 and 1 differ from the 30 and 2 a frame gets in an empty document, so the checks below can
    // tell copied values from defaults.
    before.GIF_DelayTime = 70;
    before.GIF_Action = 1;
    g.doc.setParams(0, before);
    g.writePng(QStringLiteral("square.png"), 50, 50, Qt::red);
    g.choose(OpenDialogForm::AddImageKind, {QStringLiteral("square.png")});
    g.form.btnOpenFileClick();
    ASSERT_EQ(g.doc.frameCount(), 2);
    // The largest square that fits inside 200 x 100 is 100 x 100, covering columns 50 to 149 when
    // centred. Column 100 is therefore inside the picture and column 5 in the border.
    const QImage fitted = g.doc.picture(1);
    EXPECT_EQ(fitted.size(), QSize(200, 100));
    EXPECT_EQ(fitted.pixelColor(100, 50), QColor(Qt::red));
    const FrameParams& added = g.doc.params(1);
    EXPECT_EQ(added.GIF_DelayTime, 70);
    EXPECT_EQ(added.GIF_Action, 1);
    // Asserted first, since the key colour is meaningful only with this flag set.
    ASSERT_TRUE(added.GIF_FlagTranspColor);
    EXPECT_EQ(qAlpha(fitted.pixel(5, 50)), 0) << "the border is see-through";
    // The mask drops the alpha of the key colour, so the border pixel must hold exactly its red,
    // green and blue with an alpha of 0.
    EXPECT_EQ(fitted.pixel(5, 50), added.GIF_TranspColor.toQRgb() & 0x00FFFFFFu) << "hiding the key colour";
    EXPECT_EQ(qAlpha(fitted.pixel(100, 50)), 255);
}

TEST(OpenDialogForm, CancelRemovesTheAddedFramesAndRestoresTheSelection)
{
    Fixture f;
    test::fillDocument(f.doc, 3, 24, 16);
    f.doc.setCanvasSize(24, 16);
    // Two frames that are not neighbours are selected, so a selection merely reset to one frame or
    // to all would be noticed.
    f.doc.setSelection({0, 2}, 2);
    f.writeGif(QStringLiteral("twelve.gif"), 12);
    f.choose(OpenDialogForm::AddImageKind, {QStringLiteral("twelve.gif")});
    f.form.btnOpenFileClick();
    ASSERT_TRUE(f.form.onFramesPage());

    // The loader calls this hook repeatedly while it works. Cancelling at the fourth call falls
    // inside the load started by OK, and lastCancelled below proves the call was reached.
    int served = 0;
    f.form.loader().serveEvents = [&] {
        if (++served == 4)
            f.form.cancel(); // Escape in the middle of the copy
    };
    f.form.btnOKClick();
    EXPECT_EQ(f.doc.frameCount(), 3);
    // The layers are counted as well as the frames, so a layer left over from a removed frame
    // would show.
    EXPECT_EQ(f.doc.layerCount(), 3);
    EXPECT_EQ(f.doc.selectedIndexes(), (QList<int>{0, 2}));
    EXPECT_TRUE(f.journal.UndoList().empty()) << "nothing added, nothing recorded";
    EXPECT_TRUE(f.lastCancelled);
    EXPECT_FALSE(f.form.isLoading());
}

TEST(OpenDialogForm, StopKeepsWhatWasReadAndAnUnreadableFileIsNamed)
{
    Fixture f;
    f.writeGif(QStringLiteral("a.gif"), 2);
    f.writeGif(QStringLiteral("b.gif"), 3);
    f.choose(OpenDialogForm::OpenAnimationKind, {QStringLiteral("a.gif"), QStringLiteral("b.gif")});
    // Stop once the first file is in (an open reads into a document of its
    // own, so the edited one cannot be watched meanwhile).
    f.form.loader().progress = [&](int done, int) {
        if (done == 1)
            f.form.stopLoad();
    };
    f.form.btnOpenFileClick();
    // Of the 2 + 3 frames only those of a.gif remain. Unlike Cancel, Stop ends as a normal open:
    // the document counts as open and lastCancelled stays false.
    EXPECT_EQ(f.doc.frameCount(), 2);
    EXPECT_TRUE(f.doc.flags().DocumentOpen);
    EXPECT_FALSE(f.lastCancelled);

    QFile broken(f.path(QStringLiteral("broken.gif")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("GIF89a not really");
    // Closed before the load so that the bytes are on disk when the form reads them.
    broken.close();
    f.choose(OpenDialogForm::AddImageKind, {QStringLiteral("broken.gif")});
    f.form.btnOpenFileClick();
    EXPECT_TRUE(f.lastError.contains(QStringLiteral("broken.gif"))) << f.lastError.toStdString();
    EXPECT_EQ(f.doc.frameCount(), 2);
    // The failure must also end the load: the form is no longer loading, the document no longer
    // busy and the Open button back.
    EXPECT_FALSE(f.form.isLoading());
    EXPECT_FALSE(f.doc.isBusy());
    // isHidden asks about the button itself; isVisible would also be false whenever the form is
    // not on screen.
    EXPECT_FALSE(f.form.findChild<QPushButton*>(QStringLiteral("btnOpenFile"))->isHidden());
}

namespace {

// What a failed open must leave exactly as it was.
struct DocumentState {
    QList<QImage> pictures;
    QList<FrameParams> params;
    int current = -1;
    QList<int> selection;
    AnimationSettings animation;
    QImage canvas;
    size_t undoSteps = 0;

    // Copies everything by value, so the snapshot does not change with the document. Of the
    // journal it keeps just the number of steps, not what they hold.
    static DocumentState of(const AnimationDocument& doc, const UndoJournal& journal)
    {
        DocumentState s;
        for (int i = 0; i < doc.frameCount(); ++i) {
            s.pictures.append(doc.picture(i));
            s.params.append(doc.params(i));
        }
        s.current = doc.currentIndex();
        s.selection = doc.selectedIndexes();
        s.animation = doc.animation();
        s.canvas = doc.canvas().bitmap();
        s.undoSteps = journal.UndoList().size();
        return s;
    }
    // The defaulted comparison takes in every field, so a field added here is compared without
    // further work, provided its type has an equality operator.
    bool operator==(const DocumentState&) const = default;
};

} // namespace

TEST(OpenDialogForm, FailedOpenLeavesTheAnimationAsItWas)
{
    struct Case {
        const char* name;
        QByteArray contents;
        bool runOutOfMemory;
        const char* errorNames;
    };
    // The cases are a file that is no GIF, one that ends just after the signature, and a good one
    // whose load runs out of memory. Empty contents mean that a real GIF is written instead.
    const Case cases[] = {
        {"notes.gif", "just some text, renamed", false, "notes.gif"},
        {"cut.gif", "GIF89a\x0a", false, "cut.gif"},
        {"fine.gif", {}, true, "memory"},
    };
    for (const Case& c : cases) {
        Fixture f;
        // Comment, selection, loaded layer and undo step are all set before the snapshot, so that
        // losing any of them would make a difference.
        test::fillDocument(f.doc, 3, 24, 16);
        f.doc.setAnimationComment(QStringList{QStringLiteral("kept")});
        f.doc.setSelection({1, 2}, 2);
        f.doc.loadFrameLayer(2);
        f.journal.AddUndoStep(0, QString(), 1);
        const DocumentState before = DocumentState::of(f.doc, f.journal);

        if (c.contents.isEmpty()) {
            f.writeGif(QLatin1String(c.name), 4);
        } else {
            QFile file(f.path(QLatin1String(c.name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.contents);
        }
        // Throwing from the hook the loader calls during its work stands in for memory running out
        // partway through an open.
        if (c.runOutOfMemory)
            f.form.loader().serveEvents = [] { throw std::bad_alloc(); };
        f.choose(OpenDialogForm::OpenAnimationKind, {QLatin1String(c.name)});
        f.form.btnOpenFileClick();

        // The hook for the third case leaves an exception to be handled by the load itself; here
        // the document must match the snapshot taken before it.
        EXPECT_TRUE(DocumentState::of(f.doc, f.journal) == before) << c.name;
        EXPECT_EQ(f.doc.layerCount(), 3) << c.name;
        EXPECT_TRUE(f.lastError.contains(QLatin1String(c.errorNames))) << c.name << ": " << f.lastError.toStdString();
        EXPECT_FALSE(f.doc.isBusy());
        EXPECT_FALSE(f.form.isLoading());
    }
}

TEST(OpenDialogForm, TypedPathOpensThatFileOrBrowsesThere)
{
    Fixture f;
    // The three files have 6, 2 and 3 frames, so the frame count alone tells which of them was
    // opened.
    f.writeGif(QStringLiteral("six.gif"), 6);
    ASSERT_TRUE(QDir(f.dir.path()).mkpath(QStringLiteral("other")));
    const QString two = f.writeGif(QStringLiteral("other/two.gif"), 2);
    const QString three = f.writeGif(QStringLiteral("other/three.gif"), 3);
    auto* field = f.form.findChild<QLineEdit*>(QStringLiteral("edFolder"));
    auto* open = f.form.findChild<QPushButton*>(QStringLiteral("btnOpenFile"));

    // Typed over the folder while six.gif is highlighted, then Open.
    f.choose(OpenDialogForm::OpenAnimationKind, {QStringLiteral("six.gif")});
    // The path is typed in the platform's own form, with backslashes on Windows, and must win over
    // the highlighted file.
    field->setText(QDir::toNativeSeparators(two));
    open->click();
    ASSERT_EQ(f.doc.frameCount(), 2);
    EXPECT_EQ(QFileInfo(f.doc.params(0).FileName).fileName(), QStringLiteral("two.gif"));
    EXPECT_EQ(f.finishedCount, 1);

    // Enter in the field does the same.
    f.choose(OpenDialogForm::OpenAnimationKind, {QStringLiteral("six.gif")});
    field->setFocus();
    // The text is set directly, and the Return key is then sent to the field as a user would press
    // it.
    field->setText(three);
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(f.doc.frameCount(), 3);
    EXPECT_EQ(QFileInfo(f.doc.params(0).FileName).fileName(), QStringLiteral("three.gif"));
    EXPECT_EQ(f.finishedCount, 2);

    // A typed folder is browsed to; nothing opens.
    f.choose(OpenDialogForm::OpenAnimationKind, {QStringLiteral("six.gif")});
    field->setText(f.path(QStringLiteral("other")));
    open->click();
    EXPECT_EQ(QDir(f.form.folder()), QDir(f.path(QStringLiteral("other"))));
    EXPECT_EQ(f.doc.frameCount(), 3);
    // Browsing is not an end of the dialog's work, so finished is not reported again and the three
    // frames stay.
    EXPECT_EQ(f.finishedCount, 2);

    // The folder field left as it is: the highlighted file opens.
    f.choose(OpenDialogForm::OpenAnimationKind, {QStringLiteral("six.gif")});
    // Choosing again went back to the temporary folder, so the untouched field must not be taken
    // for a typed path.
    open->click();
    EXPECT_EQ(f.doc.frameCount(), 6);
}
