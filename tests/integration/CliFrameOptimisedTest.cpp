// tessaly-cli edit on frame-optimised GIFs: resampling every frame of a file
// made of partial frames with a transparent colour plays as the same resize
// of its frames as they are seen (the composed twin, tests/support/ComposedTwin.h).
#include "document/AnimationDocument.h"
#include "editor/SizeCommands.h"
#include "import/OpenAnimation.h"
#include "support/CliRun.h"
#include "support/ComposedTwin.h"
#include "undo/UndoJournal.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tessaly;

// Each file goes two ways. In this process its frames are composed into full pictures, and those
// are resized and saved; the tool resizes the file as it is. Both results are then compared as
// they are shown, not by their bytes.
TEST(CliFrameOptimised, CanvasSizeOfEveryFramePlaysAsTheComposedFramesResized)
{
    QTemporaryDir dir;
    for (const char* name : {"ffmpeg-testsrc.gif", "gifsicle-O2.gif", "magick-optimize.gif",
                             "magick-optimize-previous.gif"}) {
        SCOPED_TRACE(name);
        const QString input = QStringLiteral(TESSALY_TEST_DATA "/optimised/") + QLatin1String(name);
        AnimationDocument twin;
        UndoJournal journal;
        journal.attach(&twin);
        {
            // The opened document ends with this block, and only the twin is used from here on.
            AnimationDocument opened;
            const OpenResult result = openAnimationFile(opened, input);
            ASSERT_TRUE(result.ok()) << result.error.toStdString();
            test::makeComposedTwin(opened, twin);
        }
        // Integer division drops a half pixel, so 75 becomes 37. Both ways take their size from
        // this one value and cannot round differently.
        const QSize half(twin.animation().canvasWidth / 2, twin.animation().canvasHeight / 2);
        // The filter has to be the one named in the tool's argument below, or the pictures would
        // differ for that reason alone. An empty text means success.
        ASSERT_TRUE(resizeCanvas({twin, journal}, CanvasResize{half, false, ResampleFilter::Lanczos3, false, false})
                        .isEmpty());
        std::string error;
        // The twin is also taken as it looks after saving, so that losses from the GIF format are
        // not counted against the tool alone.
        const test::Shown expected = test::shownAsSaved(twin, error);
        ASSERT_TRUE(error.empty()) << error;

        const QString output = dir.filePath(QStringLiteral("out.gif"));
        const QString size = QStringLiteral("%1x%2,Lanczos3").arg(half.width()).arg(half.height());
        const test::CliRun run = test::cli({"edit", input, output, "--all-frames", "--canvas-size", size});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        QFile file(output);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const test::Shown shown =
            test::shownFrames(std::vector<uint8_t>(bytes.begin(), bytes.end()), error);
        ASSERT_TRUE(error.empty()) << error;
        // front() on an empty list is undefined, hence the check before it.
        ASSERT_FALSE(shown.empty());
        ASSERT_EQ(shown.front().picture.width, half.width());

        const test::ShownComparison c = test::compareShown(shown, expected);
        // Recorded ahead of the checks, so the report has the figure even when one of them ends
        // the test.
        RecordProperty(std::string("min_psnr_") + name, std::to_string(c.minPsnr));
        ASSERT_TRUE(c.sameLength) << shown.size() << " frames against " << expected.size() << "; " << c.text();
        EXPECT_GE(c.minPsnr, 35) << name << ": " << c.text();
    }
}
