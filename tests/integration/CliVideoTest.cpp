// tessaly-cli import-video and export on files made at test time.
#include "document/AnimationDocument.h"
#include "import/OpenAnimation.h"
#include "support/CliRun.h"
#include "support/DocumentFixture.h"
#include "support/TestClips.h"
#include "output/DocumentGifExport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tessaly {
namespace {

using test::cli;

// Imports part of a clip of 40 frames at 25 per second, 64 x 48, then tries an unreadable clip, a
// bad argument and too large a size. Failures in the work exit with 1 and bad arguments with 2,
// and no failed import may leave a GIF.
TEST(CliVideo, ImportVideoKeepsTheRangeAtTheAskedSize)
{
    QTemporaryDir dir;
    const QString clip = dir.filePath("clip.avi");
    ASSERT_TRUE(test::writeTestClip(clip, 40, 25, 64, 48));
    const QString out = dir.filePath("out.gif");
    const test::CliRun run = cli({"import-video", clip, out, "--from", "10", "--to", "20", "--width", "32"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    AnimationDocument doc;
    ASSERT_TRUE(openAnimationFile(doc, out).ok());
    // Both ends of the range count, so 10 to 20 makes 11 frames.
    ASSERT_EQ(doc.frameCount(), 11);
    // Only the width was given; the height follows the clip's shape, 48 * 32 / 64 = 24.
    EXPECT_EQ(doc.picture(0).size(), QSize(32, 24));
    // GIF delays are in hundredths of a second, and at 25 frames per second each lasts 100 / 25 =
    // 4.
    EXPECT_EQ(doc.params(0).GIF_DelayTime, 4);
    EXPECT_EQ(doc.params(0).GIF_Action, DisposalBackground);
    // The last picture must be frame 20 of the clip, known by its grey. The margin of 6 leaves
    // room for the losses of video coding and colour reduction.
    EXPECT_NEAR(qGray(doc.picture(10).pixel(16, 12)), test::greyOfFrame(20), 6);

    const QString bad = dir.filePath("bad.avi");
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(1000, 'q'));
    }
    const test::CliRun failed = cli({"import-video", bad, dir.filePath("x.gif")});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.err.contains("File open error: ")) << failed.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("x.gif")));
    EXPECT_EQ(cli({"import-video", clip, out, "--from", "x"}).exitCode, 2);

    // A size above the clip's names the clip's size.
    const test::CliRun tooWide = cli({"import-video", clip, dir.filePath("wide.gif"), "--width", "65535"});
    EXPECT_EQ(tooWide.exitCode, 1);
    EXPECT_TRUE(tooWide.err.contains("The animation cannot be larger than the video (64 x 48).")) << tooWide.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("wide.gif")));
}

TEST(CliVideo, ExportWritesPicturesAndVideos)
{
    QTemporaryDir dir;
    AnimationDocument doc;
    test::fillDocument(doc, 4, 20, 10);
    const QString in = dir.filePath("anim.gif");
    ASSERT_TRUE(savePlainGif(doc, in).isEmpty());

    const test::CliRun pictures = cli({"export", in, "--pictures", "png", dir.filePath("p"), "--frames", "1,3"});
    ASSERT_EQ(pictures.exitCode, 0) << pictures.err.toStdString();
    // Two files show that "1,3" is a list and not a range, which would give three. The output is
    // numbered anew from 000, whatever the frames' own numbers were.
    EXPECT_EQ(QDir(dir.filePath("p")).entryList(QDir::Files), QStringList({"anim_000.png", "anim_001.png"}));

    ASSERT_EQ(cli({"export", in, "--avi", dir.filePath("a.avi")}).exitCode, 0);
    const test::ProbedMedia avi = test::probeMedia(dir.filePath("a.avi"));
    EXPECT_EQ(avi.videoCodec, "h264");
    // The times are in microseconds: four frames, each shown for a tenth of a second.
    EXPECT_EQ(avi.videoTimesUs, (std::vector<int64_t>{0, 100000, 200000, 300000}));

    ASSERT_EQ(cli({"export", in, "--swf", dir.filePath("a.swf")}).exitCode, 0);
    EXPECT_EQ(test::probeMedia(dir.filePath("a.swf")).videoCodec, "flv1");

    EXPECT_EQ(cli({"export", in, "--pictures", "tiff", dir.filePath("p")}).exitCode, 2);
    // A missing sound file fails the whole export, and no video without sound may be left in its
    // place.
    EXPECT_EQ(cli({"export", in, "--avi", dir.filePath("b.avi"), "--audio", dir.filePath("none.wav")}).exitCode, 1);
    EXPECT_FALSE(QFile::exists(dir.filePath("b.avi")));
}

// The video libraries and their many dependencies cost start-up time, so
// they are loaded by the commands that read or write a clip and by no other.
TEST(CliVideo, OnlyClipCommandsLoadTheVideoLibraries)
{
    QTemporaryDir dir;
    AnimationDocument doc;
    test::fillDocument(doc, 2, 8, 8);
    const QString in = dir.filePath("anim.gif");
    ASSERT_TRUE(savePlainGif(doc, in).isEmpty());
    // The dynamic loader names every library it opens on stderr.
    auto librariesLoaded = [](const QStringList& arguments) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LD_DEBUG", "files");
        process.setProcessEnvironment(env);
        process.start(test::kCli, arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << arguments.join(' ').toStdString();
        return QString::fromUtf8(process.readAllStandardError());
    };
    const QString save = librariesLoaded({"save", in, dir.filePath("out.gif")});
    // An empty trace would satisfy the two checks for absence below, so a library that must be
    // there is looked for first.
    EXPECT_TRUE(save.contains("libQt6Core")) << "the loader's trace is empty";
    EXPECT_FALSE(save.contains("libavformat"));
    EXPECT_FALSE(save.contains("tessaly-video"));
    // The opposite case shows that the names searched for do appear when the libraries are loaded.
    const QString video = librariesLoaded({"export", in, "--avi", dir.filePath("a.avi")});
    EXPECT_TRUE(video.contains("tessaly-video"));
    EXPECT_TRUE(video.contains("libavformat"));
}

} // namespace
} // namespace tessaly
