// Save As as an operation without widgets: how often it encodes and decodes,
// that the file holds exactly the previewed bytes, that OK with options
// changed after the last Apply writes those options, and that the reloaded
// document keeps the current frame on the canvas.
#include "output/SaveAsOperation.h"
#include "output/gif/CodecCounters.h"
#include "output/gif/GifCompositor.h"
#include "output/gif/GifReader.h"
#include "support/DocumentFixture.h"
#include "undo/UndoJournal.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// Differences between two counter readings, held as signed 64-bit values so that they compare with
// plain int literals.
struct Codec {
    int64_t encodes;
    int64_t decodes;
};

// Codec runs since `start`.
Codec since(const gif::CodecCounts& start)
{
    // Subtracts a snapshot from the counters as they stand now, so `start` has to be taken right
    // before the step being measured. Otherwise the runs of earlier steps are counted too.
    const gif::CodecCounts now = gif::codecCounts();
    return {int64_t(now.encodes - start.encodes), int64_t(now.decodes - start.decodes)};
}

// A file that can't be opened records a failure but doesn't stop the caller; readAll then gives
// nothing and the result is empty.
std::vector<uint8_t> fileBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    return {bytes.begin(), bytes.end()};
}

} // namespace

TEST(SaveAsOperation, EncodesOnceToBuildAndOnceAndDecodesOncePerApply)
{
    QTemporaryDir dir;
    AnimationDocument doc;
    UndoJournal journal;
    test::fillDocument(doc, 5, 40, 30);
    SaveAsOperation saveAs(doc, journal);

    // Taken after the document is filled and the operation constructed, so that the count covers
    // build() alone.
    gif::CodecCounts start = gif::codecCounts();
    ASSERT_TRUE(saveAs.build()) << saveAs.error().toStdString();
    Codec runs = since(start);
    EXPECT_EQ(runs.encodes, 1);
    EXPECT_EQ(runs.decodes, 0) << "the built model is what the bytes read as";

    SaveAsOptions options;
    options.colourEntry = 4; // 16 colours
    options.crop = true;
    // The colour entry changes at the end of a pass: the first Apply runs with 4, the second with
    // 5. The second pass then assigns 5 again, so after the loop `options` still equals what was
    // last applied. The step below depends on that, because different options would make
    // bringUpToDate encode again.
    for (int apply = 1; apply <= 2; ++apply) {
        // A new snapshot per pass keeps the expected count at 1; with the one from before the
        // loop, the second pass would read 2.
        start = gif::codecCounts();
        ASSERT_TRUE(saveAs.preview().apply(options));
        runs = since(start);
        EXPECT_EQ(runs.encodes, 1) << "Apply " << apply;
        EXPECT_EQ(runs.decodes, 1) << "Apply " << apply;
        options.colourEntry = 5;
    }
    // OK with the options of the last Apply: nothing more to build.
    start = gif::codecCounts();
    // Falls in the same measured span as save(), so the zero counts below cover both calls
    // together.
    ASSERT_TRUE(saveAs.bringUpToDate(options));
    const QString path = dir.filePath(QStringLiteral("out.gif"));
    const SaveAsOperation::Outcome outcome = saveAs.save(path);
    runs = since(start);
    ASSERT_TRUE(outcome.error.isEmpty()) << outcome.error.toStdString();
    EXPECT_TRUE(outcome.written && outcome.reloaded);
    EXPECT_EQ(runs.encodes, 0) << "write, check and reload use the bytes and model in hand";
    EXPECT_EQ(runs.decodes, 0);
    EXPECT_EQ(fileBytes(path), saveAs.preview().result());
}

// Compares two routes to the same pictures without any Apply: the model held by the preview, and
// the model read back from the bytes. One frame is interlaced because its rows are stored in a
// different order from the one shown, so a mix-up on either route would show as differing pixels.
TEST(SaveAsOperation, PreviewOfTheBuiltGifIsWhatItsBytesShow)
{
    AnimationDocument doc;
    UndoJournal journal;
    test::fillDocument(doc, 3, 20, 12);
    FrameParams p = doc.params(1);
    p.GIF_Interlaced = true;
    // `p` is a copy, so the flag reaches the document only through setParams.
    doc.setParams(1, p);
    SaveAsOperation saveAs(doc, journal);
    ASSERT_TRUE(saveAs.build());
    const gif::GifReadResult read = gif::GifReader().loadFromBuffer(saveAs.preview().result());
    ASSERT_TRUE(read.ok());
    const auto fromBytes = gif::compositeAll(read.model);
    const auto shown = gif::compositeAll(saveAs.preview().shownModel());
    // Stops here on a mismatch, since the loop indexes both lists by the length of one.
    ASSERT_EQ(shown.size(), fromBytes.size());
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i].pixels, fromBytes[i].pixels) << "frame " << i;
    EXPECT_TRUE(saveAs.preview().shownModel().frames[1].interlaced);
}

TEST(SaveAsOperation, OptionsChangedAfterTheLastApplyAreAppliedBeforeWriting)
{
    QTemporaryDir dir;
    AnimationDocument doc;
    UndoJournal journal;
    test::fillDocument(doc, 3, 24, 16);
    SaveAsOperation saveAs(doc, journal);
    ASSERT_TRUE(saveAs.build());
    EXPECT_TRUE(saveAs.preview().shows(SaveAsOptions{})) << "the built GIF stands for the defaults";

    SaveAsOptions mono;
    mono.colourEntry = 7;
    EXPECT_FALSE(saveAs.preview().shows(mono));
    // Stands for pressing OK without Apply: the new options have not been built yet, which the
    // check before it confirms.
    ASSERT_TRUE(saveAs.bringUpToDate(mono));
    EXPECT_TRUE(saveAs.preview().shows(mono));
    const QString path = dir.filePath(QStringLiteral("mono.gif"));
    ASSERT_TRUE(saveAs.save(path).error.isEmpty());

    // Reads the file from disk instead of asking the preview, so the check covers what was really
    // written. encodeName turns the Qt path into the form the file system expects.
    const gif::GifReadResult read = gif::GifReader().loadFromFile(QFile::encodeName(path).toStdString());
    ASSERT_TRUE(read.ok());
    for (const gif::RgbaImage& frame : gif::compositeAll(read.model))
        for (size_t i = 0; i < frame.pixels.size(); i += 4) {
            const uint8_t r = frame.pixels[i];
            ASSERT_TRUE(r == 0 || r == 255) << "black and white only";
        }
}

TEST(SaveAsOperation, ReloadKeepsTheCurrentFrameOnStripAndCanvas)
{
    QTemporaryDir dir;
    AnimationDocument doc;
    UndoJournal journal;
    test::fillDocument(doc, 3, 24, 16);
    // Frame 1 rather than 0, so that a reload falling back to the first frame would be noticed.
    doc.setCurrentIndex(1);
    doc.loadFrameLayer(1);
    // The modified flag and the undo step are set beforehand so that the checks at the end can see
    // the save clear them.
    doc.flags().DocumentModified = true;
    journal.AddUndoStep(0, QString(), 1);

    SaveAsOperation saveAs(doc, journal);
    ASSERT_TRUE(saveAs.build());
    const QString path = dir.filePath(QStringLiteral("saved.gif"));
    const SaveAsOperation::Outcome outcome = saveAs.save(path);
    ASSERT_TRUE(outcome.reloaded) << outcome.error.toStdString();

    ASSERT_EQ(doc.frameCount(), 3);
    EXPECT_EQ(doc.currentIndex(), 1);
    EXPECT_EQ(doc.selectedIndexes(), QList<int>{1});
    EXPECT_EQ(doc.canvas().bitmap(), doc.layer(1).bitmap()) << "the canvas shows the current frame";
    // Guards the line above: if frames 0 and 1 had the same picture, matching frame 1 would prove
    // nothing about which frame is on the canvas.
    EXPECT_NE(doc.canvas().bitmap(), doc.layer(0).bitmap());
    EXPECT_EQ(doc.params(0).FileName, path);
    EXPECT_FALSE(doc.flags().DocumentModified);
    EXPECT_TRUE(journal.UndoList().empty());
}

TEST(SaveAsOperation, FailedWriteLeavesTheDocumentAsItWas)
{
    QTemporaryDir dir;
    AnimationDocument doc;
    UndoJournal journal;
    test::fillDocument(doc, 2, 24, 16);
    doc.flags().DocumentModified = true;
    // Gives the failing save something it could wrongly drop; the journal must still hold this one
    // step afterwards.
    journal.AddUndoStep(0, QString(), 1);
    SaveAsOperation saveAs(doc, journal);
    ASSERT_TRUE(saveAs.build());
    // The folder was not created, so the file can't be opened for writing. The error has to name
    // the file, and file name, modified flag and journal must all stay as set up above.
    const SaveAsOperation::Outcome outcome = saveAs.save(dir.filePath(QStringLiteral("missing folder/x.gif")));
    EXPECT_FALSE(outcome.written);
    EXPECT_TRUE(outcome.error.contains(QStringLiteral("x.gif"))) << outcome.error.toStdString();
    EXPECT_EQ(doc.params(0).FileName, QStringLiteral("f0"));
    EXPECT_TRUE(doc.flags().DocumentModified);
    EXPECT_EQ(journal.UndoList().size(), 1u);
}
