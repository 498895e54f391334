// The animation as AVI and SWF, probed back with libavformat; the pictures
// are the frames as they play, over the background.
#include "output/VideoExport.h"

#include "document/AnimationDocument.h"
#include "support/DocumentFixture.h"
#include "support/TestClips.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tessaly {
namespace {

// Makes one frame for each delay, in hundredths of a second as GIF counts them. The canvas is set
// to the same odd size as the frames.
void setDelays(AnimationDocument& doc, const std::vector<int>& delays)
{
    test::fillDocument(doc, int(delays.size()), 33, 21); // odd sides: the encoder needs even ones
    for (int i = 0; i < doc.frameCount(); ++i) {
        FrameParams p = doc.params(i);
        p.GIF_DelayTime = delays[size_t(i)];
        doc.setParams(i, p);
    }
    doc.setCanvasSize(33, 21);
}

TEST(VideoExport, FramesStartAtTheSumOfTheDelaysBefore)
{
    struct Case { std::vector<int> delays; int unit; std::vector<int64_t> starts; };
    // The unit is the largest step that divides every delay, and a start is the sum of the earlier
    // delays in that unit. For 10, 20, 10 the unit is 10 and the starts are 0, 10 / 10 = 1 and 30
    // / 10 = 3. For 3 and 5 only 1 divides both, so the second frame starts at 3.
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
    // An empty string means success; a failed export returns its message, which the assertion then
    // prints.
    ASSERT_EQ(exportVideo(doc, {VideoExportKind::Avi, path, {}}), QString());
    const test::ProbedMedia media = test::probeMedia(path);
    ASSERT_TRUE(media.opened);
    EXPECT_EQ(media.format, "avi");
    EXPECT_EQ(media.videoCodec, "h264");
    EXPECT_EQ(media.audioCodec, "");
    // Starts of 0, 1 and 3 tenths of a second, in microseconds. The 20 of the middle frame shows
    // as the longer gap before the last one.
    EXPECT_EQ(media.videoTimesUs, (std::vector<int64_t>{0, 100000, 300000}));

    video::VideoDecoder decoder;
    ASSERT_TRUE(decoder.open(path.toStdString()));
    // 33 x 21 grows by one on each side to 34 x 22.
    EXPECT_EQ(decoder.info().width, 34);
    EXPECT_EQ(decoder.info().height, 22);
}

TEST(VideoExport, AnAudioFileBecomesAnMp2Stream)
{
    QTemporaryDir dir;
    AnimationDocument doc;
    setDelays(doc, {10, 10, 10});
    const QString sound = dir.filePath("s.wav");
    // One second of sound against 0.3 seconds of pictures. At about 20 packets a second, a stream
    // cut to the pictures would have some 6, so the check for more than 10 also shows that the
    // sound runs on.
    ASSERT_TRUE(test::writeTestWav(sound, 1));
    const QString path = dir.filePath("a.avi");
    ASSERT_EQ(exportVideo(doc, {VideoExportKind::Avi, path, sound}), QString());
    const test::ProbedMedia media = test::probeMedia(path);
    EXPECT_EQ(media.videoCodec, "h264");
    EXPECT_EQ(media.audioCodec, "mp2");
    EXPECT_GT(media.audioPackets, 10); // a second at 1152 samples a packet: about 20
    // Adding a sound stream must leave the picture times as they are without one.
    EXPECT_EQ(media.videoTimesUs, (std::vector<int64_t>{0, 100000, 200000}));
}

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
    // SWF plays at one fixed rate, so the frame lasting 20 is written twice to keep its time.
    EXPECT_EQ(media.videoTimesUs.size(), 4u); // 1 + 2 + 1 tenths of a second
}

TEST(VideoExport, FailuresKeepTheOldFile)
{
    QTemporaryDir dir;
    AnimationDocument doc;
    setDelays(doc, {10, 10});
    // The old file is put in place first, and each export below aims at its path. The inner blocks
    // close the files, so their bytes are on disk before an export runs.
    const QString path = dir.filePath("a.avi");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    const QString notAudio = dir.filePath("noise.mp3");
    {
        QFile f(notAudio);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 3000 equal bytes under an audio file's name, so the failure has to come from the content
        // and not from a missing file.
        f.write(QByteArray(3000, '\x7f'));
    }
    EXPECT_TRUE(exportVideo(doc, {VideoExportKind::Avi, path, notAudio}).startsWith("File open error: "));

    VideoExportJob job = makeVideoExportJob(doc, {VideoExportKind::Avi, path, {}});
    bool cancelled = false;
    VideoExportCallbacks callbacks;
    callbacks.cancelRequested = [] { return true; };
    // Cancelling is not an error: the message stays empty and only the flag tells it from success.
    // A caller that looks at the text alone would take it for a finished export.
    EXPECT_EQ(runVideoExport(job, callbacks, &cancelled), QString());
    EXPECT_TRUE(cancelled);

    // A document without frames has nothing to encode and must give a message.
    AnimationDocument empty;
    EXPECT_FALSE(exportVideo(empty, {VideoExportKind::Avi, path, {}}).isEmpty());

    // Read once at the end, so it covers the bad sound, the cancelled run and the empty document
    // together.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old"));
}

// H.264 takes up to 16384 pixels a side: beyond that the export says so
// before encoding, with the size this animation needs; SWF has no such limit.
TEST(VideoExport, AviRefusesSidesBeyondTheEncodersLimitAndNamesIt)
{
    struct Case {
        int width, height;
        VideoExportKind kind;
        const char* error; // empty: written
    };
    // The limit itself passes: 16384 is written, while 16385 is rounded up to 16386 before the
    // comparison and refused. The message names the rounded size. Each side is tried alone, since
    // one long side is enough to refuse.
    const Case cases[] = {
        {32, 65312, VideoExportKind::Avi,
         "The AVI video can be at most 16384 x 16384 pixels; this animation needs 32 x 65312."},
        {16385, 16, VideoExportKind::Avi, // odd sides grow by one
         "The AVI video can be at most 16384 x 16384 pixels; this animation needs 16386 x 16."},
        {16384, 16, VideoExportKind::Avi, ""},
        {16, 16384, VideoExportKind::Avi, ""},
        {32, 16386, VideoExportKind::Swf, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        QTemporaryDir dir;
        AnimationDocument doc;
        test::fillDocument(doc, 1, c.width, c.height);
        doc.setCanvasSize(c.width, c.height);
        // The extension fits neither format, so the kind in the request has to decide what is
        // written.
        const QString path = dir.filePath("a.video");
        EXPECT_EQ(exportVideo(doc, {c.kind, path, {}}).toStdString(), c.error);
        // An empty error text starts with its closing zero, so the right side is true just for the
        // cases that are written. A refused export must leave no file behind.
        EXPECT_EQ(QFile::exists(path), *c.error == 0);
    }
}

// Three 64 x 48 frames over a green background, each with see-through pixels
// that keep magenta under them: red with its left half see-through (left in
// place), blue with its top rows see-through (cleared to the background
// afterwards), yellow with its right half see-through.
class SeeThroughVideo : public ::testing::Test {
protected:
    // Opaque colours, with alpha in the top byte, so they can be compared directly with what
    // QImage::pixel returns.
    static constexpr QRgb kGreen = 0xFF008000;
    static constexpr QRgb kRed = 0xFFFF0000;
    static constexpr QRgb kBlue = 0xFF0000FF;
    static constexpr QRgb kYellow = 0xFFFFFF00;

    void SetUp() override
    {
        test::fillDocument(doc, 3, 64, 48);
        doc.setCanvasSize(64, 48);
        // The three disposals differ on purpose: one frame stays under the next, one is cleared,
        // and the last has no follower.
        const struct {
            QRgb colour;
            QRect seeThrough;
            Disposal disposal;
        } frames[] = {
            {kRed, QRect(0, 0, 32, 48), DisposalLeave},
            {kBlue, QRect(0, 0, 64, 8), DisposalBackground},
            {kYellow, QRect(32, 0, 32, 48), DisposalNone},
        };
        for (int i = 0; i < 3; ++i) {
            QImage picture(64, 48, QImage::Format_ARGB32);
            picture.fill(frames[i].colour);
            // QRect::bottom() and right() name the last row and column inside, so the loops
            // include them. A width of 32 from 0 ends at x = 31.
            for (int y = frames[i].seeThrough.top(); y <= frames[i].seeThrough.bottom(); ++y)
                for (int x = frames[i].seeThrough.left(); x <= frames[i].seeThrough.right(); ++x)
                    picture.setPixel(x, y, qRgba(255, 0, 255, 0));
            doc.layer(i).setBitmapWithAlpha(picture);
            doc.flattenFrameToStrip(i);
            // Magenta is also named as the transparent colour. A step that ignored the
            // transparency would show it, and no expected colour is close to it.
            FrameParams p = doc.params(i);
            p.GIF_Action = frames[i].disposal;
            p.GIF_Background = RgbTriple::fromQColor(QColor::fromRgb(kGreen));
            p.GIF_FlagTranspColor = true;
            p.GIF_TranspColor = RgbTriple{255, 0, 255};
            doc.setParams(i, p);
        }
    }

    AnimationDocument doc;
};

TEST_F(SeeThroughVideo, PicturesAreTheFramesAsTheyPlayOverTheBackground)
{
    ASSERT_EQ(doc.picture(0).format(), QImage::Format_ARGB32);
    // The path is empty because only the composer reads this job; nothing is encoded or written.
    const VideoExportJob job = makeVideoExportJob(doc, {VideoExportKind::Avi, {}, {}});
    VideoFrameComposer frames(job);
    struct Expect {
        QPoint at;
        QRgb colour;
        const char* why;
    };
    // At (48, 4) frame 1 is see-through over frame 0's red half, which was left in place, so red
    // shows. At (48, 24) frame 1 was blue, but its area is cleared before frame 2, whose right
    // half is see-through, so green shows and not blue or red.
    const std::vector<Expect> expected[] = {
        {{{8, 24}, kGreen, "nothing under the see-through half"}, {{48, 24}, kRed, "the frame"}},
        {{{8, 4}, kGreen, "see-through over see-through"},
         {{48, 4}, kRed, "the frame before shows through"},
         {{8, 24}, kBlue, "the frame"}},
        {{{48, 24}, kGreen, "the frame before was cleared"}, {{8, 24}, kYellow, "the frame"}},
    };
    for (int i = 0; i < 3; ++i) {
        ASSERT_FALSE(frames.atEnd());
        const QImage& shown = frames.next();
        ASSERT_EQ(shown.size(), QSize(64, 48));
        // The encoder gets opaque pictures, so the see-through places must already be filled with
        // the background here.
        ASSERT_FALSE(shown.hasAlphaChannel());
        for (const Expect& e : expected[i])
            EXPECT_EQ(shown.pixel(e.at), e.colour) << "frame " << i << ": " << e.why;
    }
    EXPECT_TRUE(frames.atEnd());
}

TEST_F(SeeThroughVideo, TheEncodedPictureShowsTheBackgroundThere)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.avi");
    ASSERT_EQ(exportVideo(doc, {VideoExportKind::Avi, path, {}}), QString());
    video::VideoDecoder decoder;
    ASSERT_TRUE(decoder.open(path.toStdString())) << decoder.error();
    video::Picture picture;
    ASSERT_TRUE(decoder.next(picture)) << decoder.error();
    // The width is checked before it serves as the row length below. The pixel at (8, 24) starts
    // at byte 3 x (24 x 64 + 8) = 4632.
    ASSERT_EQ(picture.width, 64);
    // Inside the see-through half of frame 0, away from the red edge the
    // encoder blurs.
    const uint8_t* p = &picture.rgb[3 * (size_t(24) * size_t(picture.width) + 8)];
    // The limits are wide because the encoding is lossy. The background is (0, 128, 0): magenta
    // would give about 255 in red and blue, and black would give about 0 in green.
    EXPECT_LT(p[0], 60) << "not magenta";
    EXPECT_GT(p[1], 80) << "green, not black";
    EXPECT_LT(p[2], 60) << "not magenta";
}

} // namespace
} // namespace tessaly
