// The open dialog's browsing rules without widgets: the back and forward
// lists, the file types, the file-name box, the new-folder name checks and
// the preview decision of a click into the file list.
#include "import/BrowseHistory.h"
#include "import/BrowsePlaces.h"
#include "import/FileNameBox.h"
#include "import/FileTypeFilter.h"
#include "import/NewFolder.h"
#include "import/PreviewPlan.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tessaly;

// Calls the logic behind the open dialog directly and compares its answers with lists and texts
// written out in full. The history, file type, file-name box and preview tests work on made-up
// paths that need not exist. The places and new-folder tests use temporary folders, because they
// depend on what is on disk. The history's back list ends with the folder being shown, so going
// back moves that entry to the end of the forward list and returns the one before it.
TEST(BrowseHistory, KeepsTenFoldersAndMovesBackAndForward)
{
    BrowseHistory history;
    for (int i = 1; i <= 11; ++i)
        history.visit(QStringLiteral("/f%1").arg(i));
    ASSERT_EQ(history.backList().size(), 10);
    EXPECT_EQ(history.backList().first(), QStringLiteral("/f2")) << "the eleventh folder drops the first";
    EXPECT_EQ(history.current(), QStringLiteral("/f11"));

    // Revisiting the folder shown adds nothing and drops nothing.
    history.visit(QStringLiteral("/f11/"));
    EXPECT_EQ(history.backList().first(), QStringLiteral("/f2"));

    EXPECT_EQ(history.back(), QStringLiteral("/f10"));
    history.visit(QStringLiteral("/f10")); // the path bar reports the folder it went to
    // /f9 and not /f10: the repeated visit above added no second /f10 to step back over.
    EXPECT_EQ(history.back(), QStringLiteral("/f9"));
    EXPECT_EQ(history.forwardList(), (QStringList{QStringLiteral("/f11"), QStringLiteral("/f10")}));
    EXPECT_TRUE(history.canGoForward());

    // A new folder keeps the forward list; Forward then takes its newest entry.
    history.visit(QStringLiteral("/elsewhere"));
    EXPECT_EQ(history.forwardList().size(), 2);
    // The forward list is taken from its end: /f10 was left last, so it comes back first and /f11
    // remains.
    EXPECT_EQ(history.forward(), QStringLiteral("/f10"));
    EXPECT_EQ(history.forwardList(), QStringList{QStringLiteral("/f11")});

    BrowseHistory single;
    single.visit(QStringLiteral("/only"));
    // The one folder in the list is the one being shown, so there is nothing to go back to and
    // back() returns an empty string.
    EXPECT_FALSE(single.canGoBack());
    EXPECT_TRUE(single.back().isEmpty());
    EXPECT_TRUE(single.forward().isEmpty());
}

TEST(BrowsePlaces, DesktopAndDocumentsFallBackToTheHomeFolder)
{
    QTemporaryDir home;
    // The user-dirs file lives in the configuration folder: none here, so
    // the places are the home folder's Desktop and Documents.
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    const QDir homeDir(home.path());
    // Neither folder exists yet, so both places give the home folder. Comparing as QDir ignores
    // differences in how the same path is written.
    EXPECT_EQ(QDir(placeFolder(BrowsePlace::Desktop)), homeDir);
    EXPECT_EQ(QDir(placeFolder(BrowsePlace::Documents)), homeDir);
    // Once the folders exist, the same calls must find them, so the answer is not remembered from
    // before.
    ASSERT_TRUE(homeDir.mkpath(QStringLiteral("Desktop")));
    ASSERT_TRUE(homeDir.mkpath(QStringLiteral("Documents")));
    EXPECT_EQ(QDir(placeFolder(BrowsePlace::Desktop)), QDir(home.filePath(QStringLiteral("Desktop"))));
    EXPECT_EQ(QDir(placeFolder(BrowsePlace::Documents)), QDir(home.filePath(QStringLiteral("Documents"))));
    qputenv("HOME", oldHome);
    // qgetenv returns a null array for an unset variable. Putting that back with qputenv would
    // leave the variable set but empty.
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
}

TEST(FileTypeFilter, EntriesSetMasksThatMatchInAnyCase)
{
    const QList<FileTypeEntry> open = fileTypeEntries(FrameLoader::Kind::OpenAnimation);
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open[0].patterns, QStringList{QStringLiteral("*.gif")});

    const QList<FileTypeEntry> add = fileTypeEntries(FrameLoader::Kind::AddImage);
    ASSERT_EQ(add.size(), 10);
    // Mixed case tests the matching, and e.cur.txt has the pattern's extension in the middle,
    // where it must not count.
    const QStringList folder = {QStringLiteral("a.gif"), QStringLiteral("B.CUR"), QStringLiteral("c.cur"),
                                QStringLiteral("d.ico"), QStringLiteral("e.cur.txt"), QStringLiteral("f.Png"),
                                QStringLiteral("notes.txt"), QStringLiteral("pack.zip")};
    // The listed names stand in the order of the folder, which the filter has to keep.
    struct Case {
        const char* entry;
        QStringList listed;
    } cases[] = {
        {"Cursors (*.cur)", {QStringLiteral("B.CUR"), QStringLiteral("c.cur")}},
        {"All supported", {QStringLiteral("a.gif"), QStringLiteral("B.CUR"), QStringLiteral("c.cur"),
                           QStringLiteral("d.ico"), QStringLiteral("f.Png")}},
        {"Portable network graphics", {QStringLiteral("f.Png")}},
        {"Compuserve GIF Image", {QStringLiteral("a.gif")}},
    };
    for (const Case& c : cases) {
        // Entries are found by the start of their text, so their wording after that may differ.
        const auto entry = std::find_if(add.begin(), add.end(),
                                        [&](const FileTypeEntry& e) { return e.text.startsWith(QLatin1String(c.entry)); });
        // Stops the test before the end iterator could be dereferenced below.
        ASSERT_NE(entry, add.end()) << c.entry;
        EXPECT_EQ(FileTypeFilter(entry->patterns).filter(folder), c.listed) << c.entry;
    }

    // The extension decides, in any case: a file merely named zip with another extension is no
    // archive.
    EXPECT_TRUE(isArchive(QStringLiteral("/x/Pack.ZIP")));
    EXPECT_FALSE(isArchive(QStringLiteral("/x/zip.gif")));
}

TEST(FileNameBox, QuotesNamesAndReadsThemBack)
{
    const QStringList paths = {QStringLiteral("/a/one.gif"), QStringLiteral("/a/two words.png"),
                               QStringLiteral("/a/three.bmp")};
    const QString text = fileNameBoxText(paths);
    // The quotes keep a name with a blank in one piece. The folder is left out of the text and
    // added again on reading.
    EXPECT_EQ(text, QStringLiteral("\"one.gif\" \"two words.png\" \"three.bmp\""));
    EXPECT_EQ(fileNameBoxPaths(QStringLiteral("/a"), text), paths);
    EXPECT_TRUE(fileNameBoxText({}).isEmpty());

    // Typed by hand: a bare name, blanks and an unclosed quote.
    EXPECT_EQ(fileNameBoxNames(QStringLiteral("  plain name.gif ")), QStringList{QStringLiteral("plain name.gif")});
    EXPECT_TRUE(fileNameBoxNames(QStringLiteral("   ")).isEmpty());
    // The empty pair of quotes gives no name, and a quote left open runs to the end of the text.
    EXPECT_EQ(fileNameBoxNames(QStringLiteral("\"a.gif\" \"\" \"b.gif")),
              (QStringList{QStringLiteral("a.gif"), QStringLiteral("b.gif")}));
    // A typed absolute path is used as it is and not joined to the folder shown.
    EXPECT_EQ(fileNameBoxPaths(QStringLiteral("/a"), QStringLiteral("/else/x.gif")),
              QStringList{QStringLiteral("/else/x.gif")});
}

TEST(NewFolder, CreatesExactlyOneFolderInsideTheFolderShown)
{
    QTemporaryDir dir;
    // One level below the temporary folder, so that a folder made by "../escape" would land where
    // the test can look for it.
    const QString parent = dir.filePath(QStringLiteral("shown"));
    ASSERT_TRUE(QDir().mkdir(parent));
    // Blank names, the dot names and anything with a slash are refused. So is the backslash,
    // although Linux allows it in a file name.
    const char* refused[] = {"", "   ", "/", ".", "..", "../escape", "a/b", "a\\b", "/tmp/absolute"};
    for (const char* name : refused) {
        const NewFolderResult result = NewFolder::create(parent, QString::fromUtf8(name));
        EXPECT_FALSE(result.ok()) << name;
        EXPECT_FALSE(result.error.isEmpty()) << name;
    }
    // Checked after the whole list, so a name that was refused but still left a folder behind is
    // noticed.
    EXPECT_TRUE(QDir(parent).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("escape"))));

    const NewFolderResult made = NewFolder::create(parent, QStringLiteral("New Folder"));
    ASSERT_TRUE(made.ok()) << made.error.toStdString();
    EXPECT_EQ(made.path, QDir(parent).filePath(QStringLiteral("New Folder")));
    EXPECT_TRUE(QFileInfo(made.path).isDir());

    // The same name again, and a parent that is gone.
    const NewFolderResult again = NewFolder::create(parent, QStringLiteral("New Folder"));
    // An existing folder counts as a failure, not as success.
    EXPECT_FALSE(again.ok());
    EXPECT_TRUE(again.error.contains(QLatin1String("New Folder \"New Folder\" could not be created.")));
    EXPECT_FALSE(NewFolder::create(dir.filePath(QStringLiteral("gone")), QStringLiteral("x")).ok());
    // A missing parent must not be created along the way.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("gone"))));
}

namespace {

// These two functions answer decidePreview()'s question about a path, so the cases need no files
// on disk.
bool always(const QString&)
{
    return true;
}
bool notMissing(const QString& path)
{
    return !path.contains(QLatin1String("missing"));
}

} // namespace

TEST(PreviewPlan, AClickDecidesWhatTheStripAndTheFileNameBoxShow)
{
    const QString a = QStringLiteral("/d/a.gif"), b = QStringLiteral("/d/b.gif"), c = QStringLiteral("/d/c.png");
    const QString missing = QStringLiteral("/d/missing.gif");
    const QString three = QStringLiteral("\"a.gif\" \"b.gif\" \"c.png\"");
    struct Case {
        const char* name;
        // In order: the selected files, whether the preview is on, whether all selected files are
        // previewed, and the file behind each picture now in the strip. {a, a, b, c} is therefore
        // two pictures of a followed by one each of b and c.
        PreviewRequest request;
        PreviewStep step;
        QString box;
        QStringList files;
        // The number of leading pictures to leave in the strip. Selecting a while {a, a, b, c} is
        // shown keeps 2, and nothing is loaded again.
        int keep;
    } cases[] = {
        {"nothing selected", {{}, true, false, {a}}, PreviewStep::Clear, {}, {}, 0},
        {"preview off lists the names", {{a, b, c}, false, false, {a}}, PreviewStep::NamesOnly, three, {}, 0},
        {"three files, one at a time", {{a, b, c}, true, false, {a, a}}, PreviewStep::Keep, {}, {}, 0},
        {"three files, all of them", {{c, a, b}, true, true, {a}}, PreviewStep::Rebuild,
         QStringLiteral("\"c.png\" \"a.gif\" \"b.gif\""), {c, a, b}, 0},
        {"the first of an all-files preview", {{a}, true, true, {a, a, b, c}}, PreviewStep::Trim, {}, {}, 2},
        {"the file already shown", {{a}, true, false, {a, a}}, PreviewStep::Keep, {}, {}, 0},
        {"another file", {{b}, true, false, {a, a}}, PreviewStep::Rebuild, QStringLiteral("\"b.gif\""), {b}, 0},
        {"a second file of an all-files preview", {{b}, true, true, {a, b}}, PreviewStep::Rebuild,
         QStringLiteral("\"b.gif\""), {b}, 0},
    };
    for (const Case& c : cases) {
        const PreviewDecision d = decidePreview(c.request, &always);
        EXPECT_EQ(d.step, c.step) << c.name;
        // An empty box is expected for Keep and Trim too, so those steps carry no new text for it.
        EXPECT_EQ(d.fileNameBox, c.box) << c.name;
        EXPECT_EQ(d.files, c.files) << c.name;
        // The other steps do not use the number, so it is compared for Trim alone.
        if (c.step == PreviewStep::Trim)
            EXPECT_EQ(d.keep, c.keep) << c.name;
    }

    // The missing file lies between two good ones: it must vanish from both the files and the box,
    // and the others keep their order.
    const PreviewDecision skipped = decidePreview({{a, missing, b}, true, true, {}}, &notMissing);
    EXPECT_EQ(skipped.files, (QStringList{a, b}));
    EXPECT_EQ(skipped.fileNameBox, QStringLiteral("\"a.gif\" \"b.gif\""));
}
