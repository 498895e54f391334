// The settings files as outside input: options values with their defaults and
// ranges, damaged files, the recent-documents lines, the recent list's rules,
// and what start-up reads and writes back.
#include "app/RecentDocuments.h"
#include "app/SettingsFiles.h"
#include "app/SettingsSession.h"
#include "support/FileContents.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace tessaly;
using tessaly::test::contents;
using tessaly::test::put;

namespace {

// Feeds good, odd and damaged settings to the readers and writers and checks what is left of them.
// A reader does not fail: it returns usable values together with a list of problems. One bad value
// costs only itself, while a file damaged as a whole costs all its values. The early tests work on
// bytes in memory, later ones on real files in a temporary folder, and the session tests join the
// stored list with RecentDocuments as start-up does. Writers return an error text, empty on
// success.
const QString kDocs = QStringLiteral("/home/u/Documents/");

// Literal bytes, NULs included.
template <size_t N>
QByteArray raw(const char (&text)[N])
{
    // N counts the closing NUL of the literal, hence N - 1. The length is passed explicitly
    // because a QByteArray made from a bare pointer would end at the first NUL inside the text.
    return QByteArray(text, qsizetype(N - 1));
}

} // namespace

TEST(SettingsFiles, OptionsValuesFallBackOneByOne)
{
    const AppOptions defaults = AppOptions::defaults(kDocs);
    // These values are pinned one by one because the cases below use the defaults as their
    // starting point and would not notice a changed default themselves.
    EXPECT_EQ(defaults.language, 0) << "a first run is in Russian";
    EXPECT_TRUE(defaults.hints);
    EXPECT_FALSE(defaults.autoUpdate) << "the updater stays off unless chosen";
    EXPECT_EQ(defaults.autoUpdateIndex, 1);
    EXPECT_TRUE(defaults.preview);
    EXPECT_EQ(defaults.openDialogView, 4) << "Report";
    EXPECT_EQ(defaults.path, kDocs);

    const struct {
        const char* text;
        int problems;
        // Changes a copy of the defaults, so a case names only what its text should alter. An
        // empty body means that each value falls back.
        std::function<void(AppOptions&)> expected; // from the defaults
    } cases[] = {
        {"", 0, [](AppOptions&) {}},
        {"[Options]\r\nLanguage=1\r\nHints=0\r\nAutoUpdate=1\r\nAutoUpdateIndex=2\r\nPreview=0\r\n"
         "PreviewAll=1\r\nAddAll=1\r\nFullColour=1\r\nPath=/data/gifs/\r\n[OpenDlg]\r\nView=0\r\n[Help]\r\nIndex=27\r\n",
         0,
         [](AppOptions& o) {
             // Language, the hints, the updater values, the preview and the dialog view all differ
             // from their defaults here, so a key that was ignored would show.
             o.language = 1, o.hints = false, o.autoUpdate = true, o.autoUpdateIndex = 2, o.preview = false;
             o.previewAll = true, o.addAll = true, o.fullColour = 1, o.path = "/data/gifs/", o.openDialogView = 0;
             o.helpIndex = 27;
         }},
        // Names in any case, spaces around "=", unknown keys and sections, stray lines.
        {"junk line\n[options]\n  language = 1 \nColour=red\n[Elsewhere]\nHints=0\n", 0,
         [](AppOptions& o) { o.language = 1; }},
        // Any integer other than 0 is true; a word is not a boolean.
        {"[Options]\nHints=7\nPreview=yes\n", 1, [](AppOptions&) {}},
        {"[Options]\nLanguage=2\nAutoUpdateIndex=-1\nFullColour=2\n[OpenDlg]\nView=5\n[Help]\nIndex=100000\n", 5,
         [](AppOptions&) {}},
        {"[Options]\nLanguage=99999999999999999999\n", 1, [](AppOptions&) {}},
        // A folder must be a full path; one without its trailing slash gets it.
        {"[Options]\nPath=relative/dir\n", 1, [](AppOptions&) {}},
        {"[Options]\nPath=/srv/pictures\n", 0, [](AppOptions& o) { o.path = "/srv/pictures/"; }},
        // The first value of a key counts.
        {"[Options]\nLanguage=1\nLanguage=0\n", 0, [](AppOptions& o) { o.language = 1; }},
    };
    for (const auto& c : cases) {
        const OptionsRead read = optionsFromBytes(QByteArray(c.text), kDocs);
        AppOptions expected = defaults;
        c.expected(expected);
        EXPECT_EQ(read.options, expected) << c.text;
        // A problem is counted for each rejected value. Language=2, AutoUpdateIndex=-1,
        // FullColour=2, View=5 and Index=100000 make five, and a number too long for an integer
        // makes one. Unknown keys and stray lines make none.
        EXPECT_EQ(read.problems.size(), c.problems) << c.text << "\n" << read.problems.join('\n').toStdString();
    }
}

TEST(SettingsFiles, DamagedOptionsFileGivesAllDefaultsAndOneProblem)
{
    QByteArray huge = "[Options]\nLanguage=1\n";
    // The text before the padding is valid and takes 21 bytes, so the whole is 21 bytes over the
    // limit and only its size can be the reason for refusal.
    huge += QByteArray(kMaxSettingsFileBytes, ';');
    const QByteArray damaged[] = {
        raw("[Options]\nLanguage=1\n\0\0\xff"),
        QByteArray("[Options]\nLanguage=1\nPath=/a/\xc3\x28\n"), // not UTF-8
        huge,
    };
    for (const QByteArray& bytes : damaged) {
        const OptionsRead read = optionsFromBytes(bytes, kDocs);
        // Each of the three inputs holds a readable Language=1, yet the result must have the
        // default 0: nothing is taken from a damaged file, not even the lines before the damage.
        EXPECT_EQ(read.options, AppOptions::defaults(kDocs));
        EXPECT_EQ(read.problems.size(), 1);
    }
}

TEST(SettingsFiles, OnlyRegularFilesAreReadOrWritten)
{
    // A FIFO (no writer: reading it would wait for ever) and a link to a
    // device in place of the settings files.
    QTemporaryDir dir;
    const QString options = dir.filePath(kOptionsFileName);
    ASSERT_EQ(::mkfifo(QFile::encodeName(options).constData(), 0600), 0);
    // Opening a FIFO for reading normally blocks until a writer comes, so the kind of file has to
    // be settled before the reading. A mistake here would show as a test that hangs.
    const OptionsRead read = readOptionsFile(options, kDocs);
    EXPECT_EQ(read.options, AppOptions::defaults(kDocs));
    ASSERT_EQ(read.problems.size(), 1);
    EXPECT_FALSE(writeOptionsFile(options, AppOptions::defaults(kDocs)).isEmpty()) << "refused, not written";
    // A writer that renames a finished temporary file over the target would have put a regular
    // file here.
    EXPECT_TRUE(QFileInfo(options).isSymLink() || !QFileInfo(options).isFile()) << "still the FIFO";

    const QString recent = dir.filePath(QStringLiteral("ldoc.ldc"));
    // The link leads to a device that never reaches an end of file, so looking at the link alone
    // is not enough: its target decides.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), recent));
    EXPECT_FALSE(readRecentList(recent).problems.isEmpty());
    EXPECT_FALSE(writeRecentList(recent, {QStringLiteral("/a.gif")}).isEmpty());
    EXPECT_EQ(QFileInfo(recent).symLinkTarget(), QStringLiteral("/dev/zero")) << "the link stays";
}

TEST(SettingsFiles, OptionsSurviveWriteAndRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kOptionsFileName);
    AppOptions options = AppOptions::defaults(kDocs);
    options.language = 1;
    options.hints = false;
    // Non-ASCII letters and spaces test the encoding both ways. The trailing slash is needed for
    // the comparison below, because the reader adds one where it is missing.
    options.path = QStringLiteral("/mnt/Диск с пробелами/");
    options.openDialogView = 2;
    options.helpIndex = 5;
    options.fullColour = 1;
    ASSERT_EQ(writeOptionsFile(path, options), QString());
    const OptionsRead read = readOptionsFile(path, kDocs);
    EXPECT_EQ(read.options, options);
    EXPECT_TRUE(read.problems.isEmpty());

    // A folder name with a line break would split the file; it is not stored.
    options.path = QStringLiteral("/tmp/a\n[Options]\nLanguage=0/");
    ASSERT_EQ(writeOptionsFile(path, options), QString());
    // The unusable folder is left out and read back as the default. The language is still 1, so
    // the Language=0 hidden in the folder name did not become a line of its own.
    EXPECT_EQ(readOptionsFile(path, kDocs).options.path, kDocs);
    EXPECT_EQ(readOptionsFile(path, kDocs).options.language, 1);
}

TEST(SettingsFiles, ParamsFileWritesTheVersionAndKeepsTheUpdaterDate)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kParamsFileName);
    // Three fates in one file: Version is replaced, LDate is carried over, and the unknown key
    // Other is dropped.
    put(path, "[Update]\nVersion=0.1\nLDate=2026-01-02\nOther=1\n");
    ASSERT_EQ(writeParamsFile(path, "2.0"), QString());
    EXPECT_EQ(contents(path), "[Update]\nVersion=2.0\nLDate=2026-01-02\n");
    // The first bytes are not valid UTF-8, so no date can be carried over. The old content is no
    // reason to refuse the write: the result is no error and a file with the version alone.
    put(path, QByteArray("\xff\xfe garbage", 10));
    ASSERT_EQ(writeParamsFile(path, "2.0"), QString());
    EXPECT_EQ(contents(path), "[Update]\nVersion=2.0\n");
}

TEST(SettingsFiles, RecentListLines)
{
    const struct {
        QByteArray bytes;
        QStringList paths;
        // Blank lines, CR LF endings and repeated paths are dealt with silently. A relative path,
        // a control character, a Unicode line separator or bytes that are not UTF-8 cost one
        // problem for each line, and the good lines around them are kept.
        int problems;
    } cases[] = {
        {"", {}, 0},
        {"/a/one.gif\n/b/two.tsproj\n", {"/a/one.gif", "/b/two.tsproj"}, 0},
        {"/a/one.gif\r\n\r\n/b/two.gif", {"/a/one.gif", "/b/two.gif"}, 0},
        {"/a/one.gif\n/a/one.gif\n", {"/a/one.gif"}, 0},
        {"relative.gif\n/a/ok.gif\n", {"/a/ok.gif"}, 1},
        {raw("/a/tab\there.gif\n/a/bell\a.gif\n/a/nul\0.gif\n/a/ok.gif\n"), {"/a/ok.gif"}, 3},
        {"/a/line\xe2\x80\xa8sep.gif\n/a/bad\xff.gif\n", {}, 2},
        {"/a/\xd0\xba\xd0\xbe\xd1\x82.gif\n", {QStringLiteral("/a/кот.gif")}, 0},
    };
    for (const auto& c : cases) {
        const RecentListRead read = parseRecentList(c.bytes);
        EXPECT_EQ(read.paths, c.paths) << c.bytes.toStdString();
        EXPECT_EQ(read.problems.size(), c.problems) << c.bytes.toStdString();
    }
    // The path with a line break is left out when writing; stored as it is, it would come back as
    // two lines, /a/y and z.gif.
    EXPECT_EQ(recentListBytes({"/a/x.gif", "/a/y\nz.gif", "/b/w.tsproj"}), "/a/x.gif\n/b/w.tsproj\n");
}

TEST(RecentDocuments, TakesOnlyGifAndProjectPathsComparedExactly)
{
    RecentDocuments recent;
    EXPECT_FALSE(recent.AddRecentDocuments("/d/picture.png"));
    // The ending is matched in any case, but whole paths are compared exactly: /d/a.gif and
    // /d/A.gif are two files on a case-sensitive file system and get an entry each.
    EXPECT_TRUE(recent.AddRecentDocuments("/d/CLIP.GIF"));
    EXPECT_TRUE(recent.AddRecentDocuments("/d/a.gif"));
    EXPECT_TRUE(recent.AddRecentDocuments("/d/A.gif"));
    EXPECT_FALSE(recent.AddRecentDocuments("/d/new\nline.gif"));
    EXPECT_FALSE(recent.AddRecentDocuments(QStringLiteral("/d/esc\x1b.gif")));
    EXPECT_EQ(recent.paths(), QStringList({"/d/A.gif", "/d/a.gif", "/d/CLIP.GIF"}));

    recent.AddRecentDocuments("/d/A.gif");
    EXPECT_EQ(recent.paths(), QStringList({"/d/A.gif", "/d/a.gif", "/d/CLIP.GIF"})) << "the first stays first";
    recent.AddRecentDocuments("/d/CLIP.GIF");
    EXPECT_EQ(recent.paths(), QStringList({"/d/CLIP.GIF", "/d/A.gif", "/d/a.gif"}));
    // With true as the second argument the path goes to the end and not to the top, so a list
    // stored newest first keeps its order while it is loaded line by line.
    recent.AddRecentDocuments("/d/last.gif", true);
    EXPECT_EQ(recent.paths().last(), "/d/last.gif") << "the stored list loads in file order";
}

TEST(SettingsSession, StartUpDropsGoneFilesAndKeepsTheFirstFourteen)
{
    QTemporaryDir dir;
    SettingsSession session(dir.path());
    QStringList stored;
    for (int i = 0; i < 20; ++i) {
        stored.append(dir.filePath(QStringLiteral("f%1.gif").arg(i)));
        // f3 is listed but never created, which makes it the one well-formed path whose file is
        // gone.
        if (i != 3)
            put(stored.last(), "GIF89a");
    }
    put(session.recentFile(), stored.join('\n').toUtf8() + "\nnot a path\n");

    RecentDocuments recent;
    session.loadRecent(recent);
    // Missing files are dropped before the limit is applied. The first 15 paths are f0 to f14;
    // without f3 they are exactly 14, so f14 still gets in and f15 to f19 do not. Cutting to 14
    // first would have left 13.
    QStringList expected = stored.mid(0, 15);
    expected.removeAt(3);
    EXPECT_EQ(recent.paths(), expected) << "f3 is gone; the next 14 in file order";
    EXPECT_EQ(contents(session.recentFile()), expected.join('\n').toUtf8() + '\n') << "the cleaned list is stored";

    // Clearing empties the list in memory and deletes its file. The second call finds no file,
    // which is already the state asked for.
    ASSERT_EQ(session.clearRecent(recent), QString());
    EXPECT_TRUE(recent.entries().isEmpty());
    EXPECT_FALSE(QFile::exists(session.recentFile()));
    EXPECT_EQ(session.clearRecent(recent), QString()) << "clearing without a file is no error";
}

TEST(SettingsSession, UnwritableFolderIsReportedNotThrown)
{
    QTemporaryDir dir;
    // With a plain file where the folder should be, neither the folder nor a file inside it can be
    // created. Unlike a permission check, this also holds when the tests run as root.
    put(dir.filePath("plain"), "x");
    // The per-user folder's place is taken by a file.
    SettingsSession session(dir.filePath("plain"));
    EXPECT_FALSE(session.saveOptions(AppOptions::defaults(kDocs)).isEmpty());
    RecentDocuments recent;
    recent.AddRecentDocuments("/a/b.gif");
    EXPECT_FALSE(session.saveRecent(recent).isEmpty());
    // Reading from the same unusable place still gives a full set of options, so start-up can go
    // on.
    EXPECT_EQ(session.readOptions(kDocs), AppOptions::defaults(kDocs));
}
