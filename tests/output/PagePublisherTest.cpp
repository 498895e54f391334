// Publishing as a web page: the page's exact bytes, the GIF that keeps what
// the document says (delays, comments, loop, interlacing), replacing earlier
// files, and cancels and failures that leave the folder as it was.
#include "document/AnimationDocument.h"
#include "editor/commands/CommandIds.h"
#include "editor/commands/CommandRegistry.h"
#include "output/PagePublisher.h"
#include "output/PublishCommands.h"
#include "output/WebPage.h"
#include "output/gif/GifReader.h"
#include "support/DocumentFixture.h"
#include "support/FileContents.h"
#include "undo/UndoJournal.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tessaly;
using tessaly::test::contents;
using tessaly::test::put;

namespace {

// Passed explicitly where a test is about the page's text, so those bytes do not depend on the
// default that webPageBytes uses when the argument is left out.
const QByteArray kAddress("https://tessaly.example.org/");

// Three frames of 200 × 100 with distinct delays, a frame comment, an
// animation comment and frame 1 interlaced.
void fillPublishable(AnimationDocument& doc)
{
    test::fillDocument(doc, 3, 200, 100);
    // Three different values, so delays that were swapped or copied from a neighbour are noticed.
    // PublishedGifKeepsDelaysCommentsInterlacingAndPixels repeats these numbers and must change
    // with them.
    const int delays[] = {25, 10, 7};
    for (int i = 0; i < 3; ++i) {
        // Parameters are edited on a copy and take effect through setParams; the animation
        // settings below work the same way with setAnimation.
        FrameParams p = doc.params(i);
        p.GIF_DelayTime = delays[i];
        p.GIF_Interlaced = i == 1;
        if (i == 2)
            p.GIF_Comments = {QStringLiteral("third frame")};
        doc.setParams(i, p);
    }
    AnimationSettings a = doc.animation();
    // The canvas matches the frame size given to fillDocument. The tests expect a page for
    // 200×100, so both have to change together.
    a.canvasWidth = 200;
    a.canvasHeight = 100;
    a.comment = {QStringLiteral("made for the web"), QStringLiteral("line two")};
    doc.setAnimation(a);
}

gif::GifReadResult readGif(const QString& path)
{
    // encodeName turns the QString into the platform's file name encoding, which the reader takes
    // as a std::string.
    return gif::GifReader().loadFromFile(QFile::encodeName(path).toStdString());
}

// Every line is closed with "|", so {"a", "b"} gives "a|b|" and a missing or merged line changes
// the result. Where one comment block ends and the next begins is not visible in it.
std::string joined(const std::vector<gif::GifComment>& comments)
{
    std::string out;
    for (const gif::GifComment& c : comments)
        for (const std::string& line : c.lines)
            out += line + "|";
    return out;
}

// Every file under `root`, relative, sorted.
QStringList filesUnder(const QString& root)
{
    QStringList files;
    // Folders and hidden entries are listed too, so an empty folder or a hidden temporary left
    // behind changes the list.
    QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(root).relativeFilePath(it.next()));
    // QDirIterator promises no order, and callers compare whole lists.
    files.sort();
    return files;
}

} // namespace

TEST(WebPage, MatchesTheGoldenPageByteForByte)
{
    // The title carries markup and non-ASCII text: it must come out as text.
    const QByteArray page = webPageBytes(200, 100, QString::fromUtf8("<script>alert(\"hi\")</script> & Тест"),
                                         QStringLiteral("temp.gif"), kAddress);
    const QByteArray golden = contents(QStringLiteral(TESSALY_TEST_DATA "/publish/index-200x100.html"));
    // Without this a golden file that could not be read would appear as a confusing difference in
    // the comparison below.
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(page, golden);
    // Checked apart from the golden file, so the rule still holds if that file is replaced.
    EXPECT_FALSE(page.contains("<script>"));
}

TEST(WebPage, TitleRules)
{
    // `shown` includes the title tags, so the whole title is matched and not just a part of it.
    // Carriage return, line feed and tab each become one space, which is why "\r\n" leaves two.
    const struct {
        QString title;
        QByteArray shown;
    } cases[] = {
        {QString(), "<title>Untitled Page</title>"},
        {QStringLiteral("clip.gif"), "<title>clip.gif</title>"},
        {QStringLiteral("a\r\nb\tc"), "<title>a  b c</title>"}, // the page keeps its line structure
        {QStringLiteral("it's \"x\""), "<title>it&#39;s &quot;x&quot;</title>"},
    };
    for (const auto& c : cases) {
        const QByteArray page = webPageBytes(3, 4, c.title, QStringLiteral("temp.gif"), kAddress);
        EXPECT_TRUE(page.contains(c.shown)) << c.title.toStdString();
        // The page itself has four CRLF line ends. A line break let through from the title would
        // make the count five.
        EXPECT_EQ(page.count("\r\n"), 4) << c.title.toStdString();
    }
}

TEST(PagePublisher, PublishedGifKeepsDelaysCommentsInterlacingAndPixels)
{
    AnimationDocument doc;
    fillPublishable(doc);
    QTemporaryDir dir;
    const PublishResult result = PagePublisher(doc).publish(dir.path(), QStringLiteral("Demo"));
    ASSERT_TRUE(result.published()) << result.error.toStdString();
    EXPECT_EQ(result.pagePath, dir.filePath(QStringLiteral("index.html")));
    // The page must equal what webPageBytes gives for the canvas size, the title and the bare
    // picture name, here with the default address.
    EXPECT_EQ(contents(result.pagePath), webPageBytes(200, 100, QStringLiteral("Demo"), QStringLiteral("temp.gif")));

    const gif::GifReadResult read = readGif(dir.filePath(QStringLiteral("images/temp.gif")));
    ASSERT_TRUE(read.ok()) << read.error.message;
    ASSERT_EQ(read.model.frames.size(), 3u); // the animation comment is no image of its own
    const uint16_t delays[] = {25, 10, 7};
    for (size_t i = 0; i < 3; ++i) {
        const gif::GifFrame& f = read.model.frames[i];
        // Stops before the control is dereferenced on the next line.
        ASSERT_TRUE(f.control) << i;
        EXPECT_EQ(f.control->delay, delays[i]) << i;
        EXPECT_EQ(f.interlaced, i == 1) << i;
        // One pixel per frame is compared, the top-left one. Row 0 is stored first in interlaced
        // order too, so index 0 stands for the same place in all three frames.
        const QColor expected = doc.picture(int(i)).pixelColor(0, 0);
        // colorTableFor picks the table that applies to this frame. The at() calls throw on an
        // empty frame or an index beyond the table, which fails the test instead of reading out of
        // bounds.
        const gif::Rgb shown = read.model.colorTableFor(f).at(f.indices.at(0));
        EXPECT_EQ(QColor(shown.r, shown.g, shown.b), expected) << i;
    }
    EXPECT_EQ(joined(read.model.frames[2].comments), "third frame|");
    EXPECT_EQ(joined(read.model.trailingComments), "made for the web|line two|");
}

TEST(PagePublisher, LoopSettingFollowsTheRepeatControls)
{
    // repeatForever gives loop count 0, which in a GIF means without end. A count of 5 is written
    // as 5, while counts 1 and 0 write no extension, so a zero count never turns into an endless
    // loop.
    const struct {
        bool repeatForever;
        int count;
        std::optional<uint16_t> loop; // nullopt: no looping extension
    } cases[] = {
        {true, 0, uint16_t(0)},
        {false, 5, uint16_t(5)},
        {false, 1, std::nullopt}, // plays once: no extension at all
        {false, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        AnimationDocument doc;
        fillPublishable(doc);
        AnimationSettings a = doc.animation();
        a.repeatForever = c.repeatForever;
        a.repeatCount = c.count;
        doc.setAnimation(a);
        QTemporaryDir dir;
        ASSERT_TRUE(PagePublisher(doc).publish(dir.path(), {}).published());
        const gif::GifReadResult read = readGif(dir.filePath(QStringLiteral("images/temp.gif")));
        ASSERT_TRUE(read.ok());
        // Presence is compared first; the counts are compared only when both sides have one, so an
        // empty optional is never dereferenced.
        EXPECT_EQ(read.model.loop.has_value(), c.loop.has_value()) << c.repeatForever << " " << c.count;
        if (read.model.loop && c.loop)
            EXPECT_EQ(read.model.loop->count, *c.loop);
    }
}

TEST(PagePublisher, PublishingTwiceReplacesBothFiles)
{
    QTemporaryDir dir;
    AnimationDocument first;
    fillPublishable(first);
    ASSERT_TRUE(PagePublisher(first).publish(dir.path(), QStringLiteral("First")).published());
    // Read now, because the second publication replaces the file under the same name.
    const QByteArray firstGif = contents(dir.filePath(QStringLiteral("images/temp.gif")));

    AnimationDocument second;
    // One frame of 30×20 against three of 200×100, so both the page and the picture must come out
    // different from the first run.
    test::fillDocument(second, 1, 30, 20);
    AnimationSettings a = second.animation();
    a.canvasWidth = 30;
    a.canvasHeight = 20;
    second.setAnimation(a);
    ASSERT_TRUE(PagePublisher(second).publish(dir.path(), QStringLiteral("Second")).published());

    EXPECT_EQ(contents(dir.filePath(QStringLiteral("index.html"))),
              webPageBytes(30, 20, QStringLiteral("Second"), QStringLiteral("temp.gif")));
    const gif::GifReadResult read = readGif(dir.filePath(QStringLiteral("images/temp.gif")));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.model.frames.size(), 1u);
    EXPECT_NE(contents(dir.filePath(QStringLiteral("images/temp.gif"))), firstGif);
    // Nothing else is left behind (no temporaries).
    EXPECT_EQ(filesUnder(dir.path()), (QStringList{"images", "images/temp.gif", "index.html"}));
}

TEST(PagePublisher, LinksPlantedAtItsNamesAreReplacedNotWrittenThrough)
{
    // The links stand in `dir` at the two names that publish() writes, and their targets lie in
    // `elsewhere`. Writing through a link would change the target's text; replacing the link
    // leaves it alone.
    QTemporaryDir dir, elsewhere;
    const QString page = elsewhere.filePath(QStringLiteral("page")), picture = elsewhere.filePath(QStringLiteral("pic"));
    test::put(page, "keep me");
    test::put(picture, "keep me too");
    ASSERT_TRUE(QFile::link(page, dir.filePath(QStringLiteral("index.html"))));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("images")));
    ASSERT_TRUE(QFile::link(picture, dir.filePath(QStringLiteral("images/temp.gif"))));
    QTemporaryDir other;
    const QString linkedFolder = other.filePath(QStringLiteral("images"));
    // Created empty, so anything found in it later can only have come through the folder link set
    // up below.
    ASSERT_TRUE(QDir().mkpath(linkedFolder));

    AnimationDocument doc;
    fillPublishable(doc);
    ASSERT_TRUE(PagePublisher(doc).publish(dir.path(), QStringLiteral("Page")).published());
    EXPECT_EQ(contents(page), QByteArray("keep me"));
    EXPECT_EQ(contents(picture), QByteArray("keep me too"));
    // The published name must now be a plain file. A readable page alone would not show this,
    // since reading follows links.
    EXPECT_FALSE(QFileInfo(dir.filePath(QStringLiteral("index.html"))).isSymLink());
    EXPECT_TRUE(readGif(dir.filePath(QStringLiteral("images/temp.gif"))).ok());

    // A link in place of the pictures' folder.
    QTemporaryDir third;
    ASSERT_TRUE(QFile::link(linkedFolder, third.filePath(QStringLiteral("images"))));
    ASSERT_TRUE(PagePublisher(doc).publish(third.path(), QStringLiteral("Page")).published());
    EXPECT_TRUE(QDir(linkedFolder).entryList(QDir::Files | QDir::Hidden).isEmpty()) << "nothing written through";
    // The link itself is replaced by a real folder, and the picture is then found inside that.
    EXPECT_FALSE(QFileInfo(third.filePath(QStringLiteral("images"))).isSymLink());
    EXPECT_TRUE(readGif(third.filePath(QStringLiteral("images/temp.gif"))).ok());
}

TEST(PagePublisher, CancelAtAnyCheckpointLeavesTheFolderAsItWas)
{
    AnimationDocument doc;
    fillPublishable(doc);
    // Every checkpoint: after each frame (3), after each image (3), after
    // the second pass (1).
    int checkpoints = 0;
    {
        QTemporaryDir dir;
        PagePublisher counting(doc);
        // The comma operator counts the call and then returns true, which means carry on. This
        // first run just measures how many checkpoints there are.
        counting.setCheckpoint([&] { return ++checkpoints, true; });
        ASSERT_TRUE(counting.publish(dir.path(), {}).published());
    }
    // The loop below uses this number as its upper bound, so a change in the number of checkpoints
    // stops the test here instead of leaving some of them untried.
    ASSERT_EQ(checkpoints, 7);

    for (const bool imagesExisted : {false, true}) {
        for (int stopAt = 1; stopAt <= checkpoints; ++stopAt) {
            // Each of the 2 × 7 combinations starts in a fresh folder, so nothing carries over
            // from an earlier cancelled run.
            QTemporaryDir dir;
            const QString site = dir.filePath(QStringLiteral("site"));
            ASSERT_TRUE(QDir().mkpath(site));
            put(site + QStringLiteral("/keep.txt"), "mine");
            if (imagesExisted) {
                ASSERT_TRUE(QDir().mkpath(site + QStringLiteral("/images")));
                put(site + QStringLiteral("/images/temp.gif"), "an older picture");
            }
            // Taken from the parent of `site`, so temporaries placed beside the target folder are
            // noticed as well as those inside it.
            const QStringList before = filesUnder(dir.path());
            int seen = 0;
            PagePublisher publisher(doc);
            // Answers false at call number stopAt. With stopAt 1 the first call already cancels;
            // with 7 six calls pass and the last one cancels.
            publisher.setCheckpoint([&] { return ++seen < stopAt; });
            const PublishResult result = publisher.publish(site, QStringLiteral("t"));
            EXPECT_EQ(result.status, PublishResult::Status::Cancelled) << stopAt;
            // A cancel has its own status and leaves the error text empty, which is how a caller
            // tells it from a failure.
            EXPECT_TRUE(result.error.isEmpty());
            EXPECT_EQ(filesUnder(dir.path()), before) << "stopped at " << stopAt << ", images existed " << imagesExisted;
            EXPECT_EQ(contents(site + QStringLiteral("/keep.txt")), "mine");
            if (imagesExisted)
                EXPECT_EQ(contents(site + QStringLiteral("/images/temp.gif")), "an older picture");

            // The next publication runs to the end.
            if (stopAt == checkpoints)
                EXPECT_TRUE(PagePublisher(doc).publish(site, {}).published());
        }
    }
}

TEST(PagePublisher, RefusesWithoutAFolderAndReportsWriteFailures)
{
    AnimationDocument doc;
    fillPublishable(doc);
    QTemporaryDir dir;
    const QString saved = QDir::currentPath();
    // A blank folder name could be taken as relative to the working folder. Moving into an empty
    // temporary folder makes any such write visible.
    QDir::setCurrent(dir.path());
    const PublishResult none = PagePublisher(doc).publish(QStringLiteral("  "), QStringLiteral("t"));
    // The working folder belongs to the whole process, so it is put back before any check and
    // before the temporary folder is removed.
    QDir::setCurrent(saved);
    EXPECT_EQ(none.status, PublishResult::Status::Failed);
    EXPECT_FALSE(none.error.isEmpty());
    EXPECT_TRUE(filesUnder(dir.path()).isEmpty()) << "nothing written in the working folder";

    // "images" is a file: the folder cannot be made.
    const QString blocked = dir.filePath(QStringLiteral("blocked"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    // A plain file already holds the name of the pictures' folder, so that folder cannot be
    // created. The error must name it, and no page may be written.
    put(blocked + QStringLiteral("/images"), "a file");
    const PublishResult noFolder = PagePublisher(doc).publish(blocked, {});
    EXPECT_EQ(noFolder.status, PublishResult::Status::Failed);
    EXPECT_TRUE(noFolder.error.contains(QStringLiteral("images"))) << noFolder.error.toStdString();
    EXPECT_FALSE(QFile::exists(blocked + QStringLiteral("/index.html")));

    // index.html is a folder: the page fails, and the picture this run
    // brought is taken back.
    const QString pageBlocked = dir.filePath(QStringLiteral("page"));
    // A folder named index.html keeps the page from being put there. The picture can still be made
    // first, so this tests the way back after a partly finished run.
    ASSERT_TRUE(QDir().mkpath(pageBlocked + QStringLiteral("/index.html")));
    const PublishResult noPage = PagePublisher(doc).publish(pageBlocked, {});
    EXPECT_EQ(noPage.status, PublishResult::Status::Failed);
    EXPECT_TRUE(noPage.error.contains(QStringLiteral("index.html"))) << noPage.error.toStdString();
    // The list includes folders, so the images folder made by this run has to be gone too, not
    // just the picture in it.
    EXPECT_EQ(filesUnder(pageBlocked), QStringList{"index.html"});
}

TEST(PagePublisher, PreviewTitleAndCancelRemovesThePreviewFolder)
{
    AnimationDocument doc;
    fillPublishable(doc);
    EXPECT_EQ(PagePublisher::previewTitle(doc), QStringLiteral("f0")); // fillDocument names frame 0 "f0"
    FrameParams p = doc.params(0);
    p.FileName = QStringLiteral("/some/where/clip.gif");
    doc.setParams(0, p);
    // Only the last part of the path becomes the title; the folders in front of it do not appear.
    EXPECT_EQ(PagePublisher::previewTitle(doc), QStringLiteral("clip.gif"));

    QTemporaryDir dir;
    const QString preview = dir.filePath(QStringLiteral("web_preview"));
    ASSERT_TRUE(PagePublisher(doc).publishPreview(preview).published());
    EXPECT_TRUE(contents(preview + QStringLiteral("/index.html")).contains("<title>clip.gif</title>"));

    // An old read-only leftover goes with the folder.
    put(preview + QStringLiteral("/images/old.gif"), "old");
    QFile::setPermissions(preview + QStringLiteral("/images/old.gif"), QFile::ReadOwner);
    PagePublisher cancelled(doc);
    // Stops at the first checkpoint, when the earlier preview and the read-only file are still in
    // the folder.
    cancelled.setCheckpoint([] { return false; });
    EXPECT_EQ(cancelled.publishPreview(preview).status, PublishResult::Status::Cancelled);
    // A cancelled preview removes its whole folder, including what an earlier preview left there.
    // This differs from publish(), which puts the folder back as it was.
    EXPECT_FALSE(QFileInfo::exists(preview));
}

TEST(PublishCommands, OpenThePageOnlyWhenItWasWritten)
{
    AnimationDocument doc;
    fillPublishable(doc);
    UndoJournal journal;
    CommandRegistry registry({doc, journal});
    auto services = std::make_shared<PublishServices>();
    QStringList opened;
    QList<bool> busy;
    bool cancel = false;
    // These callbacks capture local variables by reference, so commands must not run after this
    // test's scope has ended.
    services->openPage = [&](const QString& page) { opened.append(page); };
    services->busy = [&](bool running) { busy.append(running); };
    services->checkpoint = [&] {
        EXPECT_TRUE(doc.isBusy()) << "the document is held while events are served";
        return !cancel;
    };
    QTemporaryDir dir;
    services->previewFolder = [&] { return dir.filePath(QStringLiteral("preview")); };
    addPublishCommands(registry, services);

    CommandInput input;
    // The first line is the target folder and the second the page title.
    input.lines = {dir.filePath(QStringLiteral("site")), QStringLiteral("T")};
    EXPECT_TRUE(registry.run(CommandId::Publish, input).ran());
    EXPECT_EQ(opened, QStringList{dir.filePath(QStringLiteral("site/index.html"))});
    // One true before the work and one false after it, with no repeats in between.
    EXPECT_EQ(busy, (QList<bool>{true, false}));

    // Needs no input: the folder comes from the previewFolder callback instead of from the
    // command's lines.
    EXPECT_TRUE(registry.run(CommandId::PreviewInBrowser).ran());
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.last(), dir.filePath(QStringLiteral("preview/index.html")));

    // A cancel is no error and opens nothing; a failure is reported and
    // opens nothing.
    cancel = true;
    const CommandOutcome cancelled = registry.run(CommandId::Publish, input);
    // The command still counts as having run, so the user's own cancel is not reported as a
    // failure.
    EXPECT_TRUE(cancelled.ran());
    cancel = false;
    // An empty folder name makes publishing fail, this time with the checkpoint letting the work
    // go on.
    input.lines = {QString(), QStringLiteral("T")};
    const CommandOutcome failed = registry.run(CommandId::Publish, input);
    EXPECT_EQ(failed.status, CommandStatus::Failed);
    EXPECT_FALSE(failed.error.isEmpty());
    // Still the two pages from the successful runs above, so neither the cancel nor the failure
    // opened one.
    EXPECT_EQ(opened.size(), 2);

    // Both need frames.
    doc.clearDocument();
    EXPECT_FALSE(registry.isAvailable(CommandId::Publish));
    EXPECT_FALSE(registry.isAvailable(CommandId::PreviewInBrowser));
}
