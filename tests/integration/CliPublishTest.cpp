// tessaly-cli publish from a GIF file to the page and its GIF: delays, the
// comment and the loop count of the file survive, the title is shown as
// text, and a bad call writes nothing.
#include "output/gif/GifModelWriter.h"
#include "output/gif/GifReader.h"
#include "support/CliRun.h"
#include "support/FileContents.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tessaly;
using tessaly::test::cli;
using tessaly::test::contents;

namespace {

// Three 12 × 8 frames with delays 25, 40, 7, looping 3 times, with an
// animation comment.
std::vector<uint8_t> sourceGif()
{
    gif::GifModel model;
    model.screenWidth = 12;
    model.screenHeight = 8;
    model.globalColorTable = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    // Count 3 differs from no loop block at all, so the round trip shows that the number itself is
    // carried over.
    model.loop = gif::GifLoop{3, std::nullopt};
    // GIF delays are hundredths of a second, so 25 is 250 ms. Three unequal values reveal swapped
    // frames or one delay used for all.
    const uint16_t delays[] = {25, 40, 7};
    for (int i = 0; i < 3; ++i) {
        gif::GifFrame f;
        f.width = 12;
        f.height = 8;
        // 96 is 12 × 8, one index per pixel. Frame i is filled with entry i + 1, so the frames are
        // plain red, green and blue and no two are alike.
        f.indices.assign(96, uint8_t(i + 1));
        gif::GifGraphicControl c;
        c.delay = delays[i];
        c.disposal = 1;
        f.control = c;
        model.frames.push_back(std::move(f));
    }
    model.trailingComments.push_back(gif::GifComment{{"a comment"}});
    std::vector<uint8_t> bytes;
    // A returned error converts to true, so success is the false case. EXPECT is used because
    // ASSERT returns without a value and cannot stand in a function that returns bytes.
    EXPECT_FALSE(gif::writeGifModel(model, bytes));
    return bytes;
}

} // namespace

// Writes the bytes of sourceGif() to disk, publishes them, then checks the page as text and the
// published GIF through GifReader, comparing with the same delays, loop count and comment that
// sourceGif() put in.
TEST(CliPublish, PublishesTheFileKeepingDelaysCommentAndLoop)
{
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.gif"));
    const std::vector<uint8_t> source = sourceGif();
    test::put(in, QByteArray(reinterpret_cast<const char*>(source.data()), qsizetype(source.size())));
    // Neither new nor site exists yet, so publishing has to create both levels.
    const QString site = dir.filePath(QStringLiteral("new/site"));

    // The title holds an ampersand and both angle brackets, the characters that would be read as
    // markup if they reached the page unescaped.
    const test::CliRun run = cli({"publish", in, site, "--title", "Tom & <Jerry>"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("index.html"))) << run.out.toStdString();
    const QByteArray page = contents(site + QStringLiteral("/index.html"));
    EXPECT_TRUE(page.contains("<title>Tom &amp; &lt;Jerry&gt;</title>"));
    EXPECT_TRUE(page.contains("width:12px;height:8px"));

    const gif::GifReadResult read =
        gif::GifReader().loadFromFile(QFile::encodeName(site + QStringLiteral("/images/temp.gif")).toStdString());
    ASSERT_TRUE(read.ok()) << read.error.message;
    ASSERT_EQ(read.model.frames.size(), 3u);
    const uint16_t delays[] = {25, 40, 7};
    for (size_t i = 0; i < 3; ++i) {
        // The control block is optional, so its presence is asserted before the delay is read
        // through it.
        ASSERT_TRUE(read.model.frames[i].control);
        EXPECT_EQ(read.model.frames[i].control->delay, delays[i]) << i;
    }
    ASSERT_TRUE(read.model.loop);
    EXPECT_EQ(read.model.loop->count, 3);
    ASSERT_EQ(read.model.trailingComments.size(), 1u);
    EXPECT_EQ(read.model.trailingComments[0].lines, std::vector<std::string>{"a comment"});
}

// Exit code 2 stands for a call with missing arguments or option values, 1 for a well-formed call
// that cannot be carried out, such as an empty folder name or an absent source.
TEST(CliPublish, BadCallsWriteNothing)
{
    QTemporaryDir dir;
    const QString source = QStringLiteral(TESSALY_TEST_DATA "/made-by-another-tool.gif");
    EXPECT_EQ(cli({"publish", source}).exitCode, 2);
    EXPECT_EQ(cli({"publish", source, dir.path(), "--title"}).exitCode, 2);
    const test::CliRun empty = cli({"publish", source, ""});
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_FALSE(empty.err.isEmpty());
    const test::CliRun missing = cli({"publish", dir.filePath(QStringLiteral("none.gif")), dir.path()});
    EXPECT_EQ(missing.exitCode, 1);
    // The calls that name a folder all name this one, so a single listing at the end covers them
    // together.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST(CliAssociate, RunsXdgMimeWithTheAssociation)
{
    // A stand-in xdg-mime first on the PATH records its arguments.
    QTemporaryDir bin;
    const QString script = bin.filePath(QStringLiteral("xdg-mime"));
    // The script writes its arguments one per line to a file named args in its own folder, found
    // through $0, so the test can compare them as one string.
    test::put(script, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args\"\n");
    // Without the execute permission the search along PATH would pass over the script.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray oldPath = qgetenv("PATH");
    // The child process inherits this environment. The old PATH stays behind the new folder
    // because the script itself needs dirname.
    qputenv("PATH", QFile::encodeName(bin.path()) + ":" + oldPath);
    const test::CliRun run = cli({"associate"});
    // PATH is put back before the first ASSERT, which could otherwise leave the test early with
    // the changed value still set for later tests.
    qputenv("PATH", oldPath);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(contents(bin.filePath(QStringLiteral("args"))),
              "default\ntessaly.desktop\napplication/x-tessaly-project\nimage/gif\n");
    EXPECT_EQ(cli({"associate", "extra"}).exitCode, 2);
}
