// The animation as AVI and SWF, probed back with libavformat.
#include "output/VideoExport.h"

#include "document/AnimationDocument.h"
#include "support/DocumentFixture.h"
#include "support/TestClips.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tessaly {
namespace {

// Builds one frame per entry of delays, in hundredths of a second: 10 becomes 100000 microseconds
// in the probed file. Frames and canvas are both 33 by 21, so the tests built on this helper go
// through the odd-size path.
void setDelays(AnimationDocument& doc, const std::vector<int>& delays)
{
    test::fillDocument(doc, int(delays.size()), 33, 21); // odd sides: the encoder needs even ones
    for (int i = 0; i < doc.frameCount(); ++i) {
        // p is a copy, so the new delay only reaches the document through setParams.
        FrameParams p = doc.params(i);
        p.GIF_DelayTime = delays[size_t(i)];
        doc.setParams(i, p);
    }
    doc.setCanvasSize(33, 21);
}

TEST(VideoExport, FramesStartAtTheSumOfTheDelaysBefore)
{
    // unit is the greatest common divisor of the delays, and starts counts in that unit. For 10,
    // 20, 10 the unit is 10 and the frames begin at 0, 10/10 = 1 and (10+20)/10 = 3. The last
    // delay never shows up in starts, since no frame follows it.
    struct Case { std::vector<int> delays; int unit; std::vector<int64_t> starts; };
    const Case cases[] = {
        {{10, 20, 10}, 10, {0, 1, 3}},
        {{4, 4, 4}, 4, {0, 1, 2}},
        {{3, 5}, 1, {0, 3}},
        {{0, 0, 6}, 1, {0, 1, 2}}, // a delay of 0 counts as 1
    };
    for (const Case& c : cases) {
        EXPECT_EQ(videoTimeUnit(c.delays), c.unit);
        EXPECT_EQ(videoFrameStarts(c.delays, c.unit), c.starts);
    }
}

TEST(VideoExport, AviHoldsH264AtTheCumulativeDelays)
{
    QTemporaryDir dir;
    AnimationDocument doc;
    setDelays(doc, {10, 20, 10});
    const QString path = dir.filePath("a.avi");
    ASSERT_EQ(exportVideo(doc, {VideoExportKind::Avi, path, {}}), QString());
    const test::ProbedMedia media = test::probeMedia(path);
    ASSERT_TRUE(media.opened);
    EXPECT_EQ(media.format, "avi");
    EXPECT_EQ(media.videoCodec, "h264");
    EXPECT_EQ(media.audioCodec, "");
    // Stream times are in microseconds: the third frame starts after 10 + 20 hundredths, which is
    // 300000.
    EXPECT_EQ(media.videoTimesUs, (std::vector<int64_t>{0, 100000, 300000}));

    video::VideoDecoder decoder;
    ASSERT_TRUE(decoder.open(path.toStdString()));
    // 33 by 21 is rounded up to the next even size, so no picture row or column is lost.
    EXPECT_EQ(decoder.info().width, 34);
    EXPECT_EQ(decoder.info().height, 22);
}

TEST(VideoExport, AnAudioFileBecomesAnMp2Stream)
{
    QTemporaryDir dir;
    AnimationDocument doc;
    setDelays(doc, {10, 10, 10});
    const QString sound = dir.filePath("s.wav");
    ASSERT_TRUE(test::writeTestWav(sound, 1));
    const QString path = dir.filePath("a.avi");
    ASSERT_EQ(exportVideo(doc, {VideoExportKind::Avi, path, sound}), QString());
    const test::ProbedMedia media = test::probeMedia(path);
    EXPECT_EQ(media.videoCodec, "h264");
    EXPECT_EQ(media.audioCodec, "mp2");
    EXPECT_GT(media.audioPackets, 10); // a second at 1152 samples a packet: about 20
    // The sound must not shift the pictures: they keep the times that the delays alone give.
    EXPECT_EQ(media.videoTimesUs, (std::vector<int64_t>{0, 100000, 200000}));
}

// Here a longer delay is expressed by repeating the picture rather than by a later timestamp, so
// the test counts frames instead of comparing their times.
TEST(VideoExport, SwfRepeatsFramesForLongerDelays)
{
    QTemporaryDir dir;
    AnimationDocument doc;
    setDelays(doc, {10, 20, 10});
    const QString sound = dir.filePath("s.wav");
    ASSERT_TRUE(test::writeTestWav(sound, 1));
    const QString path = dir.filePath("a.swf");
    ASSERT_EQ(exportVideo(doc, {VideoExportKind::Swf, path, sound}), QString());
    const test::ProbedMedia media = test::probeMedia(path);
    ASSERT_TRUE(media.opened);
    EXPECT_EQ(media.format, "swf");
    EXPECT_EQ(media.videoCodec, "flv1");
    EXPECT_EQ(media.audioCodec, "mp3");
    EXPECT_EQ(media.videoTimesUs.size(), 4u); // 1 + 2 + 1 tenths of a second
}

// Three exports that produce no file are aimed at the same path: unreadable sound, cancellation
// and an empty document. The content is compared once at the end, so a change made by any of them
// is caught.
TEST(VideoExport, FailuresKeepTheOldFile)
{
    QTemporaryDir dir;
    AnimationDocument doc;
    setDelays(doc, {10, 10});
    const QString path = dir.filePath("a.avi");
    {
        // The inner block closes the file, which flushes Qt's buffer, before the export looks at
        // the path.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    const QString notAudio = dir.filePath("noise.mp3");
    {
        QFile f(notAudio);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 3000 equal bytes hold no audio stream, so the .mp3 name alone must not be enough to get
        // the file accepted.
        f.write(QByteArray(3000, '\x7f'));
    }
    EXPECT_TRUE(exportVideo(doc, {VideoExportKind::Avi, path, notAudio}).startsWith("File open error: "));

    VideoExportJob job = makeVideoExportJob(doc, {VideoExportKind::Avi, path, {}});
    bool cancelled = false;
    VideoExportCallbacks callbacks;
    // Answers yes from the first poll, so the job stops as early as it checks.
    callbacks.cancelRequested = [] { return true; };
    // A cancelled run returns the empty string just as a successful one does. Only the cancelled
    // flag tells the two apart.
    EXPECT_EQ(runVideoExport(job, callbacks, &cancelled), QString());
    EXPECT_TRUE(cancelled);

    // A document without frames has nothing to encode and must give an error text, not an empty
    // video.
    AnimationDocument empty;
    EXPECT_FALSE(exportVideo(empty, {VideoExportKind::Avi, path, {}}).isEmpty());

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old"));
}

} // namespace
} // namespace tessaly
