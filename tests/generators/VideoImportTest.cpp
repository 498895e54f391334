// Video import on clips written at test time: the kept range, the frames'
// values, the limits, and the document left alone by every failure.
#include "generators/VideoImport.h"

#include "document/AnimationDocument.h"
#include "support/DocumentFixture.h"
#include "support/TestClips.h"
#include "undo/UndoJournal.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tessaly {
namespace {

// Imports small clips written into a temporary folder and checks the animation that results. The
// grey at a picture's centre is compared with greyOfFrame to tell which clip frame it came from.
// importVideo goes from clip to document in one call, while the cancel and limit tests extract
// first and then apply the result themselves. Where a failure must change nothing, the document
// and journal are filled beforehand and checked afterwards. The last tests cover the file filter
// and the size and time helpers, which need no clip.
int greyAt(const QImage& picture) { return qGray(picture.pixel(picture.width() / 2, picture.height() / 2)); }

struct VideoImportFixture : ::testing::Test {
    QTemporaryDir dir;
    AnimationDocument doc;
    UndoJournal journal;

    VideoImportFixture() { journal.attach(&doc); }

    QString clip(const QString& name, int frames, int fps, int width = 64, int height = 48)
    {
        const QString path = dir.filePath(name);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(test::writeTestClip(path, frames, fps, width, height));
        return path;
    }
    // A document with an undo step, to see that failures leave both alone.
    void fillWithHistory()
    {
        test::fillDocument(doc, 3);
        journal.AddUndoStep(0, QStringLiteral("FrameInfo"), 1);
        ASSERT_EQ(int(journal.UndoList().size()), 1);
    }
    void expectUntouched()
    {
        EXPECT_EQ(doc.frameCount(), 3);
        EXPECT_EQ(doc.params(0).FileName, QStringLiteral("f0"));
        EXPECT_EQ(int(journal.UndoList().size()), 1);
    }
};

TEST_F(VideoImportFixture, TheMarkedRangeBecomesTheAnimation)
{
    const QString path = clip("a.avi", 50, 25);
    fillWithHistory();
    // Starts as true so that the import has to clear it: 11 frames stay below the limit.
    bool limit = true;
    const QString error = importVideo(doc, journal, {path, 10, 20, QSize(32, 24)}, &limit);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_FALSE(limit);
    // Both marks belong to the range, so 10 to 20 gives 11 frames.
    ASSERT_EQ(doc.frameCount(), 11);
    for (int i = 0; i < doc.frameCount(); ++i) {
        const FrameParams& p = doc.params(i);
        EXPECT_EQ(p.GIF_DelayTime, 4) << i;
        EXPECT_EQ(p.GIF_Action, DisposalBackground) << i;
        EXPECT_FALSE(p.GIF_FlagTranspColor) << i;
        EXPECT_TRUE(p.FileName.isEmpty()) << i;
        EXPECT_EQ(doc.picture(i).size(), QSize(32, 24)) << i;
        // The frames are clip frames 10..20, in order.
        EXPECT_NEAR(greyAt(doc.picture(i)), test::greyOfFrame(10 + i), 6) << i;
    }
    EXPECT_EQ(doc.animation().canvasWidth, 32);
    // Black, whatever colour the first frame's palette starts with.
    EXPECT_EQ(doc.animation().background, RgbTriple{});
    EXPECT_TRUE(doc.flags().DocumentModified);
    // A successful import empties the undo history, whose step belonged to the replaced frames.
    EXPECT_EQ(int(journal.UndoList().size()), 0);
}

TEST_F(VideoImportFixture, ARangeFromTheFirstFrameKeepsBothEnds)
{
    const QString path = clip("a.avi", 30, 25);
    ASSERT_TRUE(importVideo(doc, journal, {path, 0, 20, QSize(64, 48)}).isEmpty());
    ASSERT_EQ(doc.frameCount(), 21);
    EXPECT_NEAR(greyAt(doc.picture(0)), test::greyOfFrame(0), 6);
    EXPECT_NEAR(greyAt(doc.picture(20)), test::greyOfFrame(20), 6);
}

TEST_F(VideoImportFixture, TheClipsRateGivesFrameCountAndDelay)
{
    struct Case { int fps; int frames; int interval; int delay; };
    // The delay is in hundredths of a second. At 30 frames a second a frame lasts 33.3 ms, which
    // is cut to 33 and gives a delay of 3.
    for (const Case c : {Case{25, 50, 40, 4}, Case{30, 30, 33, 3}, Case{10, 7, 100, 10}}) {
        VideoClip info;
        const QString path = clip(QStringLiteral("r%1.avi").arg(c.fps), c.frames, c.fps);
        ASSERT_TRUE(probeVideoClip(path, info).isEmpty()) << c.fps;
        EXPECT_EQ(info.frameCount, c.frames) << c.fps;
        EXPECT_EQ(info.intervalMs, c.interval) << c.fps;
        EXPECT_EQ(info.frameDelay(), c.delay) << c.fps;
        EXPECT_EQ(info.size(), QSize(64, 48));
        EXPECT_TRUE(info.seekable);
    }
}

TEST_F(VideoImportFixture, FailuresLeaveTheDocumentAndItsJournal)
{
    const QString good = clip("a.avi", 30, 25);
    const QString garbage = dir.filePath("garbage.avi");
    {
        // The inner block closes the file, and so writes out its buffer, before the import opens
        // it.
        QFile f(garbage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    const QString sound = dir.filePath("sound.wav");
    ASSERT_TRUE(test::writeTestWav(sound, 1));
    fillWithHistory();

    struct Case { VideoImportRequest request; const char* message; };
    // Equal marks are refused as well as reversed ones, so a range needs at least two frames. 65 x
    // 48 exceeds the 64 x 48 clip by one pixel, in width alone.
    const Case cases[] = {
        {{garbage, 0, 5, QSize(8, 8)}, "File open error: "},
        {{dir.filePath("missing.avi"), 0, 5, QSize(8, 8)}, "File open error: "},
        {{sound, 0, 5, QSize(8, 8)}, "The file holds no video stream."},
        {{good, 5, 5, QSize(8, 8)}, "End frame should be higher then start one!"},
        {{good, 6, 2, QSize(8, 8)}, "End frame should be higher then start one!"},
        {{good, 0, 5, QSize(65, 48)}, "The animation cannot be larger than the video (64 x 48)."},
        {{good, 0, 5, QSize(0, 48)}, "The size of the animation must be at least 1 x 1."},
    };
    for (const Case& c : cases) {
        const QString error = importVideo(doc, journal, c.request);
        EXPECT_TRUE(error.startsWith(QLatin1String(c.message))) << error.toStdString();
        expectUntouched();
    }
}

TEST_F(VideoImportFixture, OnlyLocalFilesAreRead)
{
    // Names the video libraries would take as a URL or a protocol name a
    // file here, or none at all.
    const QString good = clip("a.avi", 10, 25);
    ASSERT_TRUE(QFile::copy(good, dir.filePath("concat:b.avi")));
    fillWithHistory();
    // The first two names wrap the path of a real clip, so a library that obeyed the prefix could
    // open it and the import would succeed.
    for (const QString& name : {QStringLiteral("concat:") + good, QStringLiteral("subfile,,start,0,end,0,,:") + good,
                                QStringLiteral("http://127.0.0.1:9/a.avi")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(importVideo(doc, journal, {name, 0, 5, QSize(8, 8)}).startsWith(QLatin1String("File open error: ")));
        expectUntouched();
    }
    // A local file whose name looks like a protocol is that file.
    const QString cwd = QDir::currentPath();
    // Only a relative name can begin with the prefix, so the current folder is changed for one
    // call. It belongs to the whole process and is put back before the checks, so a failed check
    // cannot leave it changed.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const QString error = importVideo(doc, journal, {QStringLiteral("concat:b.avi"), 0, 5, QSize(8, 8)});
    QDir::setCurrent(cwd);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(doc.frameCount(), 6);
}

TEST_F(VideoImportFixture, ACancelKeepsTheOldDocument)
{
    const QString path = clip("a.avi", 30, 25);
    fillWithHistory();
    int polls = 0;
    VideoImportCallbacks callbacks;
    // True on the third poll alone, so the extraction must act on that one answer.
    callbacks.cancelRequested = [&] { return ++polls == 3; };
    VideoExtraction x = extractVideoFrames({path, 0, 20, QSize(16, 12)}, callbacks);
    EXPECT_TRUE(x.cancelled);
    // Applying a cancelled extraction returns no error and does nothing, so an empty text alone
    // does not prove that frames came in.
    EXPECT_TRUE(applyVideoExtraction(doc, journal, x).isEmpty());
    expectUntouched();
}

TEST_F(VideoImportFixture, TheFrameLimitStopsTheExtraction)
{
    const QString path = clip("long.avi", kVideoImportMaxFrames + 20, 25, 16, 16);
    int last = 0;
    VideoImportCallbacks callbacks;
    callbacks.progress = [&](int frames) { last = frames; };
    // The range asks for kVideoImportMaxFrames + 11 frames and the clip holds more, so the limit
    // alone ends the extraction. That is no error: the frames read so far can still be applied.
    VideoExtraction x = extractVideoFrames({path, 0, kVideoImportMaxFrames + 10, QSize(16, 16)}, callbacks);
    EXPECT_TRUE(x.limitReached);
    EXPECT_EQ(x.frames, kVideoImportMaxFrames);
    EXPECT_EQ(last, kVideoImportMaxFrames);
    ASSERT_TRUE(applyVideoExtraction(doc, journal, x).isEmpty());
    EXPECT_EQ(doc.frameCount(), kVideoImportMaxFrames);
    EXPECT_EQ(videoLimitQuestion(x.frames), QStringLiteral("The selected interval is too large. 1200 frames will be added."));
}

TEST(VideoImportValues, TheFileFilterOffersTheCommonContainers)
{
    const QString filter = videoImportFilter();
    // A space or bracket must follow the suffix, so a longer one such as movie cannot pass for
    // mov.
    for (const char* suffix : {"avi", "mp4", "mkv", "webm", "mov", "mpg", "wmv"})
        EXPECT_TRUE(filter.contains(QRegularExpression(QStringLiteral("\\*\\.%1[ )]").arg(QLatin1String(suffix)))))
            << suffix;
}

TEST(VideoImportValues, SizesAndTimes)
{
    // The width is capped at 400 and the height follows in proportion: 1080 x 400 / 1920 = 225. A
    // narrower clip keeps its size.
    EXPECT_EQ(defaultVideoImportSize({1920, 1080}), QSize(400, 225));
    EXPECT_EQ(defaultVideoImportSize({1920, 1082}), QSize(400, 225)); // 225.42 rounds down
    EXPECT_EQ(defaultVideoImportSize({320, 240}), QSize(320, 240));
    EXPECT_EQ(defaultVideoImportSize({3000, 2}), QSize(400, 1)); // never 0
    EXPECT_EQ(videoHeightForWidth(100, {200, 101}), 50);           // 50.5 to the even 50
    EXPECT_EQ(videoWidthForHeight(75, {200, 100}), 150);
    // The times are in microseconds. 3723 s are 1 h, 2 min and 3 s, and the remaining 999999 are
    // cut, not rounded up to a fourth second.
    EXPECT_EQ(videoTimeText(3723999999), QStringLiteral("01:02:03"));
    EXPECT_EQ(videoPreciseTimeText(3723004000), QStringLiteral("01:02:03.004"));
    // A negative time is shown as zero.
    EXPECT_EQ(videoPreciseTimeText(-5000), QStringLiteral("00:00:00.000"));
}

} // namespace
} // namespace tessaly
