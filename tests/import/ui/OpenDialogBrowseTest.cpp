// The open dialog's browsing side with real widgets: the file types list
// exactly their files, the preview follows clicks without reading a file
// twice, a bad file shows a placeholder and no message, Escape stops a
// preview, and the history and new-folder buttons.
#include "app/InterfaceLanguage.h"
#include "import/PreviewReader.h"
#include "import/ui/FileBrowser.h"
#include "import/ui/OpenDialogForm.h"
#include "import/ui/PreviewStrip.h"
#include "support/DocumentFixture.h"
#include "support/FileContents.h"
#include "support/PlainGif.h"
#include "support/WaitUntil.h"
#include "undo/UndoJournal.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

#include <functional>

using namespace tessaly;

namespace {

// The form is declared last, so it is built after the document and journal it is given and
// destroyed before them. Every test makes its own fixture and with it an empty temporary folder.
struct Fixture {
    QTemporaryDir dir;
    AnimationDocument doc;
    UndoJournal journal;
    OpenDialogForm form{doc, journal};

    QString path(const QString& name) const { return dir.filePath(name); }
    QString gif(const QString& name, int frames) { return test::writePlainGif(path(name), frames, 20, 10); }
    // The default content is a single byte, enough for tests that look only at names in the list.
    QString file(const QString& name, const QByteArray& bytes = "x")
    {
        test::put(path(name), bytes);
        return path(name);
    }
    // Lets the preview's worker finish and its results arrive.
    void settle()
    {
        // Waiting comes first because the strip stops loading only as its results are handled. A
        // failed ASSERT here leaves settle alone, not the test that called it.
        ASSERT_TRUE(test::waitUntil([this] { return !form.previewStrip().isLoading(); }));
        form.previewReader().waitForIdle();
    }
    // Gives one name per entry, and a file has an entry for each frame: a GIF of two frames
    // appears twice.
    QStringList previewFiles() const
    {
        QStringList names;
        for (const QString& file : form.previewStrip().entryFiles())
            names.append(QFileInfo(file).fileName());
        return names;
    }
    // Looks through the application's top-level windows, so a message box counts whichever object
    // opened it.
    bool messageBoxShown() const
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<QMessageBox*>(top) && top->isVisible())
                return true;
        return false;
    }
};

} // namespace

TEST(OpenDialogBrowse, FileTypesListExactlyTheirFilesInAnyCase)
{
    Fixture f;
    // The names mix upper and lower case, and e.cur.txt has .cur in the middle, so a filter that
    // merely searches the name for the suffix would list it wrongly.
    for (const char* name : {"a.gif", "B.CUR", "c.cur", "d.ico", "e.cur.txt", "notes.txt"})
        f.file(QString::fromLatin1(name));
    f.form.prepare(OpenDialogForm::AddImageKind, f.dir.path());
    auto* types = f.form.findChild<QComboBox*>(QStringLiteral("cmbFileType"));
    ASSERT_NE(types, nullptr);

    types->setCurrentIndex(types->findText(QStringLiteral("Cursors (*.cur)")));
    // The comparison includes the order, in which capitals come before small letters, so B.CUR
    // also stands before a.gif further down. The list is polled instead of read once, so the test
    // does not depend on when it fills.
    const QStringList cursors = {QStringLiteral("B.CUR"), QStringLiteral("c.cur")};
    EXPECT_TRUE(test::waitUntil([&] { return f.form.browser().listedFiles() == cursors; }))
        << f.form.browser().listedFiles().join(' ').toStdString();

    // The first type takes in the GIF, cursor and icon files together; both .txt files must stay
    // out.
    types->setCurrentIndex(0);
    const QStringList all = {QStringLiteral("B.CUR"), QStringLiteral("a.gif"), QStringLiteral("c.cur"),
                             QStringLiteral("d.ico")};
    EXPECT_TRUE(test::waitUntil([&] { return f.form.browser().listedFiles() == all; }))
        << f.form.browser().listedFiles().join(' ').toStdString();

    // Preparing the same form for another kind replaces its file types, and the list must follow
    // without a type being picked.
    f.form.prepare(OpenDialogForm::OpenAnimationKind, f.dir.path());
    EXPECT_EQ(f.form.fileTypes(), QStringList{QStringLiteral("CompuServe Image (*.gif)")});
    EXPECT_TRUE(test::waitUntil([&] { return f.form.browser().listedFiles() == QStringList{QStringLiteral("a.gif")}; }));
}

TEST(OpenDialogBrowse, ThePreviewFollowsClicksWithoutReadingAFileTwice)
{
    Fixture f;
    const QString a = f.gif(QStringLiteral("a.gif"), 2);
    const QString b = f.gif(QStringLiteral("b.gif"), 3);
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(f.path(QStringLiteral("c.png"))));
    const QString c = f.path(QStringLiteral("c.png"));
    f.form.prepare(OpenDialogForm::AddImageKind, f.dir.path());
    ASSERT_TRUE(f.form.previewOn());

    // Three files with one file at a time: the preview stays as it was.
    f.form.setSelectedFiles({a});
    f.settle();
    // With more than one file selected and the preview showing one at a time, the strip keeps the
    // two frames of a.gif and the name box is emptied.
    f.form.setSelectedFiles({a, b, c});
    f.settle();
    EXPECT_EQ(f.previewFiles(), (QStringList{QStringLiteral("a.gif"), QStringLiteral("a.gif")}));
    EXPECT_TRUE(f.form.fileNameText().isEmpty());
    // Taken as the baseline, since the checks below care only about how many rebuilds come after
    // this point.
    const int reads = f.form.previewStrip().rebuildCount();

    // All files: every frame, in selection order, and every name.
    f.form.setPreviewAll(true);
    f.settle();
    // 2 + 3 + 1 frames make six entries.
    EXPECT_EQ(f.previewFiles(), (QStringList{QStringLiteral("a.gif"), QStringLiteral("a.gif"), QStringLiteral("b.gif"),
                                             QStringLiteral("b.gif"), QStringLiteral("b.gif"), QStringLiteral("c.png")}));
    EXPECT_EQ(f.form.fileNameText(), QStringLiteral("\"a.gif\" \"b.gif\" \"c.png\""));
    // All three files arrive in one rebuild, not one for each file.
    EXPECT_EQ(f.form.previewStrip().rebuildCount(), reads + 1);

    // The first of them alone: trimmed to its frames, nothing read.
    f.form.setSelectedFiles({a});
    f.settle();
    EXPECT_EQ(f.previewFiles(), (QStringList{QStringLiteral("a.gif"), QStringLiteral("a.gif")}));
    EXPECT_EQ(f.form.previewStrip().rebuildCount(), reads + 1);

    // Another file is read once; clicking it again reads nothing.
    f.form.setPreviewAll(false);
    f.form.setSelectedFiles({b});
    f.settle();
    EXPECT_EQ(f.previewFiles().size(), 3);
    EXPECT_EQ(f.form.fileNameText(), QStringLiteral("\"b.gif\""));
    // Repeats the click with the selection unchanged; the strip must keep its three entries.
    f.form.ShellListClick();
    f.settle();
    EXPECT_EQ(f.previewFiles().size(), 3);
    // One rebuild came from showing all files and one from b.gif. Going back to a.gif, switching
    // to one file at a time and the repeated click added none.
    EXPECT_EQ(f.form.previewStrip().rebuildCount(), reads + 2);

    // Preview off: the box names the files and the strip is empty.
    f.form.setPreview(false);
    // Checked without settling: with the preview off, the names and the empty strip must be right
    // at once.
    f.form.setSelectedFiles({b, c});
    EXPECT_TRUE(f.previewFiles().isEmpty());
    EXPECT_EQ(f.form.fileNameText(), QStringLiteral("\"b.gif\" \"c.png\""));
}

TEST(OpenDialogBrowse, ABadFileShowsAPlaceholderAndEscapeStopsThePreview)
{
    Fixture f;
    // The signature is right and the rest is not, so the file looks like a GIF until it is
    // actually read.
    const QString bad = f.file(QStringLiteral("bad.gif"), "GIF89a broken");
    const QString good = f.gif(QStringLiteral("good.gif"), 4);
    f.form.prepare(OpenDialogForm::AddImageKind, f.dir.path());

    f.form.setSelectedFiles({bad});
    f.settle();
    // A file that fails still takes exactly one entry. The size is asserted first because the next
    // lines index the list.
    const QList<PreviewEntry>& entries = f.form.previewStrip().entries();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_TRUE(entries[0].failed());
    EXPECT_EQ(entries[0].thumbnail, placeholderPicture(PreviewStrip::kThumbnailSize));
    EXPECT_FALSE(f.messageBoxShown());

    // Escape while the preview reads: stopped, emptied, and the preview off.
    f.form.setPreview(false);
    f.form.setSelectedFiles({good});
    f.form.setPreview(true);
    ASSERT_TRUE(f.form.previewStrip().isLoading());
    QTest::keyClick(&f.form, Qt::Key_Escape);
    EXPECT_FALSE(f.form.previewStrip().isLoading());
    EXPECT_FALSE(f.form.previewOn());
    // Both steps are needed before the last check: the worker has to finish, and then the events
    // it queued have to be delivered. Otherwise the strip could be empty merely because nothing
    // had arrived yet.
    f.form.previewReader().waitForIdle();
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.form.previewStrip().entries().isEmpty()) << "results still on their way are dropped";
}

TEST(OpenDialogBrowse, HistoryButtonsAndNewFolder)
{
    Fixture f;
    ASSERT_TRUE(QDir(f.dir.path()).mkpath(QStringLiteral("one")));
    ASSERT_TRUE(QDir(f.dir.path()).mkpath(QStringLiteral("two")));
    f.form.prepare(OpenDialogForm::OpenAnimationKind, f.dir.path());
    FileBrowser& browser = f.form.browser();
    auto* back = browser.findChild<QToolButton*>(QStringLiteral("btnMoveBack"));
    auto* forward = browser.findChild<QToolButton*>(QStringLiteral("btnMoveForward"));
    // Preparing the dialog sets the starting folder without leaving anything to go back to.
    EXPECT_FALSE(back->isEnabled());

    ASSERT_TRUE(f.form.setFolder(f.path(QStringLiteral("one"))));
    ASSERT_TRUE(f.form.setFolder(f.path(QStringLiteral("two"))));
    EXPECT_TRUE(back->isEnabled());
    // The path so far is start, one, two. Two steps back reach the start and leave one and two to
    // go forward to, so a single step forward lands in one.
    back->click();
    back->click();
    // Folders are compared as QDir objects, not strings, so that a different spelling of the same
    // path does not fail the check.
    EXPECT_EQ(QDir(f.form.folder()), QDir(f.dir.path()));
    EXPECT_FALSE(back->isEnabled());
    EXPECT_EQ(browser.history().forwardList().size(), 2);
    forward->click();
    EXPECT_EQ(QDir(f.form.folder()), QDir(f.path(QStringLiteral("one"))));
    // The parent of one is the temporary folder itself.
    browser.levelUp();
    EXPECT_EQ(QDir(f.form.folder()), QDir(f.dir.path()));

    // New folder: a name that leaves the folder is refused with a message.
    QStringList errors;
    // The message and the name prompt are replaced by functions, so no modal window opens and
    // waits for a user.
    browser.showError = [&](const QString& text) { errors.append(text); };
    // Each prompt takes one answer from the front. There are two answers for the next two clicks,
    // and the prompt is replaced before a third.
    QStringList answers = {QStringLiteral("../outside"), QStringLiteral("Made")};
    browser.askNewFolderName = [&]() -> std::optional<QString> { return answers.takeFirst(); };
    auto* create = browser.findChild<QToolButton*>(QStringLiteral("btnCreateFolder"));
    create->click();
    ASSERT_EQ(errors.size(), 1);
    // The path ../outside would land beside the temporary folder, so that is where the test looks.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(f.dir.path()).dir().filePath(QStringLiteral("outside"))));
    create->click();
    // Still one error: the refused name's, with none added by the valid one.
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(QFileInfo(f.path(QStringLiteral("Made"))).isDir());
    // The cast holds only while the tree's model is a QFileSystemModel itself; a proxy put in
    // between would have to be unwrapped here first.
    EXPECT_EQ(QDir(static_cast<QFileSystemModel*>(browser.folderTree()->model())
                       ->filePath(browser.folderTree()->currentIndex())),
              QDir(f.path(QStringLiteral("Made"))));
    EXPECT_EQ(QDir(f.form.folder()), QDir(f.path(QStringLiteral("Made")))) << "the list shows the folder the tree does";
    // Cancel asks nothing more.
    browser.askNewFolderName = [] { return std::optional<QString>(); };
    create->click();
    EXPECT_EQ(errors.size(), 1);

    // Level up has nowhere to go from the root.
    auto* up = browser.findChild<QToolButton*>(QStringLiteral("btnLevelUp"));
    EXPECT_TRUE(up->isEnabled());
    // The button follows the folder both ways: off at the root, on again once there is a parent.
    ASSERT_TRUE(f.form.setFolder(QDir::rootPath()));
    EXPECT_FALSE(up->isEnabled());
    ASSERT_TRUE(f.form.setFolder(f.dir.path()));
    EXPECT_TRUE(up->isEnabled());
}

TEST(OpenDialogBrowse, AMistypedFolderOrFileNameIsReported)
{
    Fixture f;
    f.gif(QStringLiteral("real.gif"), 2);
    f.form.prepare(OpenDialogForm::OpenAnimationKind, f.dir.path());
    QStringList errors;
    f.form.browser().showError = [&](const QString& text) { errors.append(text); };
    auto* field = f.form.findChild<QLineEdit*>(QStringLiteral("edFolder"));
    auto* names = f.form.findChild<QComboBox*>(QStringLiteral("cmbFileName"));

    // The type function does the typing. When enter is true, Return is pressed in the folder
    // field, otherwise Open is clicked; named is the text the message must contain.
    struct Case { const char* what; std::function<void()> type; bool enter; const char* named; };
    // The file real.gif exists, but only directly in the temporary folder. Under nowhere it is
    // missing, and as one of two typed names it must not be opened on its own when the other is
    // wrong.
    const Case cases[] = {
        {"folder, Open", [&] { field->setText(f.path(QStringLiteral("no such folder"))); }, false, "no such folder"},
        {"folder, Enter", [&] { field->setText(f.path(QStringLiteral("nowhere/real.gif"))); }, true, "nowhere"},
        {"file name", [&] { names->setEditText(QStringLiteral("reel.gif")); }, false, "reel.gif"},
        {"one of two names", [&] { names->setEditText(QStringLiteral("\"real.gif\" \"rael.gif\"")); }, false, "rael.gif"},
    };
    for (const Case& c : cases) {
        errors.clear();
        f.form.setFolder(f.dir.path());
        c.type();
        if (c.enter) {
            field->setFocus();
            QTest::keyClick(field, Qt::Key_Return);
        } else {
            f.form.btnOpenFileClick();
        }
        // Exactly one message for each mistake; asserted because the next line reads the first.
        ASSERT_EQ(errors.size(), 1) << c.what;
        EXPECT_TRUE(errors[0].contains(QLatin1String(c.named))) << c.what << ": " << errors[0].toStdString();
        EXPECT_TRUE(f.doc.isEmpty()) << c.what;
        EXPECT_EQ(QDir(f.form.folder()), QDir(f.dir.path())) << c.what;
        // Clears the typed names so that they do not carry over into the next case.
        names->setEditText(QString());
    }
}

TEST(OpenDialogBrowse, TheListsColumnsSpeakTheInterfaceLanguage)
{
    // The destructor restores English even when an ASSERT ends the test early, so later tests in
    // the same process are not affected. Declared before the fixture, it runs after the form is
    // gone.
    struct BackToEnglish {
        ~BackToEnglish() { SetInterfaceLanguage(InterfaceLanguage::English); }
    } restore;
    Fixture f;
    // Only the name and size matter here, not the content: 3000 / 1024 is 2.93, the number
    // expected in the size column below.
    const QString gif = f.file(QStringLiteral("clip.gif"), QByteArray(3000, 'g'));
    ASSERT_TRUE(QDir(f.dir.path()).mkpath(QStringLiteral("folder")));
    f.form.prepare(OpenDialogForm::AddImageKind, f.dir.path());
    FileBrowser& browser = f.form.browser();
    browser.setViewMode(FileBrowser::ViewMode::Report);
    QAbstractItemModel* model = browser.fileView()->model();
    // Finds a row by the text of its first column and gives -1 when it is not there. The root
    // index is fetched anew on each call, not kept while the model may still be filling.
    const auto row = [&](const QString& name) {
        const QModelIndex root = browser.fileView()->rootIndex();
        for (int r = 0; r < model->rowCount(root); ++r)
            if (model->index(r, 0, root).data().toString() == name)
                return r;
        return -1;
    };
    // Both rows must exist before cells is used: row -1 makes an invalid index, whose texts are
    // empty.
    ASSERT_TRUE(test::waitUntil([&] { return row(QStringLiteral("clip.gif")) >= 0 && row(QStringLiteral("folder")) >= 0; }));
    // Starts at column 1, since the name in column 0 is the user's own and is not translated.
    // Element 0 is therefore the size and element 1 the type.
    const auto cells = [&](const QString& name) {
        QStringList texts;
        const QModelIndex root = browser.fileView()->rootIndex();
        for (int column = 1; column <= 3; ++column)
            texts.append(model->index(row(name), column, root).data().toString());
        return texts;
    };
    const QStringList english = cells(QStringLiteral("clip.gif"));
    EXPECT_EQ(english[1], QStringLiteral("GIF image"));

    ASSERT_TRUE(SetInterfaceLanguage(InterfaceLanguage::Russian));
    // Lets events posted by the language switch be handled before the cells are read again.
    QCoreApplication::processEvents();
    QStringList foreign;
    for (const QString& name : {QStringLiteral("clip.gif"), QStringLiteral("folder")})
        for (QString text : cells(name)) {
            // GIF is a format name that may stay in any language. After it is taken out, two Latin
            // letters in a row mean a text was left in English.
            text.remove(QStringLiteral("GIF"));
            if (text.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2}"))))
                foreign.append(name + QStringLiteral(": ") + text);
        }
    EXPECT_TRUE(foreign.isEmpty()) << foreign.join(QLatin1Char('\n')).toStdString();
    const QStringList russian = cells(QStringLiteral("clip.gif"));
    // The Russian form has a comma as the decimal sign and a translated unit.
    EXPECT_EQ(russian[0], QStringLiteral("2,93 КиБ"));
    EXPECT_NE(russian[1], english[1]);
}
