// Loading files: replace or append, one undo step with the real count, Stop
// keeps frames, Cancel removes them, a bad file ends the load cleanly, frames
// of other sizes come to the canvas size with a transparent border.
#include "app/FileFlows.h"
#include "document/SeeThrough.h"
#include "import/FrameLoader.h"
#include "output/gif/GifModelWriter.h"
#include "support/DocumentFixture.h"
#include "undo/UndoJournal.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <set>

using namespace tessaly;

namespace {

// A looping GIF of `frames` solid 12 x 8 frames.
QString writeGif(const QTemporaryDir& dir, const QString& name, int frames, int loopCount)
{
    gif::GifModel model;
    model.screenWidth = 12;
    model.screenHeight = 8;
    model.globalColorTable = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    // A loop count of 0 stands for endless repetition in a GIF; the tests rely on it to get
    // repeatForever.
    model.loop = gif::GifLoop{uint16_t(loopCount), std::nullopt};
    for (int i = 0; i < frames; ++i) {
        gif::GifFrame f;
        f.width = 12;
        f.height = 8;
        f.indices.assign(96, uint8_t(i % 3));
        // Disposal 1, no transparency and a delay of 20, which the opening test expects to find
        // again as the document's default delay.
        f.control = gif::GifGraphicControl{1, false, 20, false, 0};
        model.frames.push_back(f);
    }
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(gif::writeGifModel(model, bytes));
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is not closed by hand: QFile flushes and closes when it is destroyed on return, so
    // the caller gets the name of a complete file.
    file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    return file.fileName();
}

QString writePng(const QTemporaryDir& dir, const QString& name, QSize size, QColor colour)
{
    // The format has no alpha channel, so any see-through pixel found after loading was made by
    // the loader and not by this file.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path));
    return path;
}

// 64 x 48 pixels, every one a colour of its own; a square of `block`
// pixels at the top left is grey.
QString writeFullColourPng(const QTemporaryDir& dir, const QString& name, int block)
{
    QImage image(64, 48, QImage::Format_RGB888);
    // The formula stays in range for the whole picture: hue runs from 0 to 126, saturation from 80
    // to 221 and value from 255 down to 145 at the last pixel. A larger picture would need these
    // limits checked again. With block 0 no pixel is grey; with 12, 144 are.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, x < block && y < block ? QColor(128, 128, 128)
                                                             : QColor::fromHsv(x * 2, 80 + y * 3, 255 - x - y));
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path));
    return path;
}

// Like writeFullColourPng, with the 16 columns at the left see-through
// (alpha 0, hiding black) and one pixel at alpha 60.
QString writeSeeThroughPng(const QTemporaryDir& dir, const QString& name, int shift)
{
    QImage image(64, 48, QImage::Format_ARGB32);
    // Columns 0 to 15 are see-through and column 16 is the first visible one. The shift turns the
    // hues, so two pictures written with different shifts have different colours.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, x < 16 ? QColor(0, 0, 0, 0)
                                             : QColor::fromHsv((x * 2 + shift) % 360, 80 + y * 3, 255 - x - y));
    image.setPixel(40, 40, qRgba(10, 200, 10, 60));
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path));
    return path;
}

// The colours of the pixels at or above kSeeThroughAlpha.
std::set<QRgb> visibleColoursOf(const QImage& picture)
{
    std::set<QRgb> colours;
    // Alpha is forced to full before a colour is stored, so pixels that differ only in how opaque
    // they are count as one colour.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) >= kSeeThroughAlpha)
                colours.insert(picture.pixel(x, y) | 0xFF000000u);
    return colours;
}

std::set<QRgb> coloursOf(const QImage& picture)
{
    std::set<QRgb> colours;
    // The whole pixel value is stored, alpha included, so see-through pixels would count as a
    // colour of their own here.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            colours.insert(picture.pixel(x, y));
    return colours;
}

// The colours of all frames together; each frame holds at most 256.
std::set<QRgb> coloursOfFrames(const AnimationDocument& doc)
{
    std::set<QRgb> all;
    // The limit of 256 is checked for each frame by itself, while the union goes back to the
    // caller: its size tells whether the frames share a palette.
    for (int i = 0; i < doc.frameCount(); ++i) {
        const std::set<QRgb> own = coloursOf(doc.picture(i));
        EXPECT_LE(own.size(), 256u) << i;
        all.insert(own.begin(), own.end());
    }
    return all;
}

} // namespace

TEST(FrameLoader, OpenAnimationReplacesTheDocumentAndFitsPicturesToTheCanvas)
{
    QTemporaryDir dir;
    AnimationDocument doc;
    UndoJournal journal;
    test::fillDocument(doc, 2);
    // A step is recorded beforehand so that the empty list after the load shows it was cleared,
    // not that it had been empty from the start.
    journal.AddUndoStep(0, UndoOp::FrameInfo, 1);

    // A text file dropped beside a GIF is not taken at all.
    QFile text(dir.filePath("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    const QStringList dropped = FileFlows::acceptedDroppedFiles(
        {text.fileName(), writeGif(dir, "a.gif", 3, 7), writePng(dir, "wide.png", {24, 4}, Qt::black)});
    ASSERT_EQ(dropped.size(), 2);

    FrameLoader loader(doc, journal);
    const FrameLoader::Outcome outcome = loader.load(FrameLoader::Kind::OpenAnimation, dropped);
    EXPECT_EQ(outcome.error, "");
    // Three frames come from the GIF and one from the picture.
    EXPECT_EQ(outcome.framesAdded, 4);
    EXPECT_EQ(doc.frameCount(), 4);
    EXPECT_TRUE(journal.UndoList().empty()) << "opening replaces the document and its journal";
    // The GIF comes first and supplies the loop setting: a count of 7 is kept as a limited repeat.
    EXPECT_EQ(doc.flags().LoopCountFromFile, 7);
    EXPECT_FALSE(doc.animation().repeatForever);
    EXPECT_EQ(doc.animation().repeatCount, 7);
    EXPECT_TRUE(doc.flags().DocumentOpen);
    EXPECT_EQ(doc.flags().DefaultDelay, 20);

    // The wide picture is scaled to 12 x 2 and centred on the 12 x 8 canvas.
    const QImage fitted = doc.picture(3);
    // At 12 x 2 the picture leaves 8 - 2 = 6 rows free, three above and three below. It covers
    // rows 3 and 4, so (6, 4) is black while (0, 0) lies in the border.
    ASSERT_EQ(fitted.size(), QSize(12, 8));
    const FrameParams& p = doc.params(3);
    ASSERT_TRUE(p.GIF_FlagTranspColor);
    EXPECT_EQ(qAlpha(fitted.pixel(0, 0)), 0) << "the border is see-through";
    EXPECT_EQ(fitted.pixelColor(6, 4), QColor(Qt::black));
    // A load must hand back a document that is no longer busy and a journal that records again;
    // otherwise later edits would be affected.
    EXPECT_FALSE(doc.isBusy());
    EXPECT_FALSE(journal.UndoSuppressed());
}

TEST(FrameLoader, AddImageRecordsOneStepWithTheFramesAdded)
{
    QTemporaryDir dir;
    AnimationDocument doc;
    UndoJournal journal;
    FrameLoader loader(doc, journal);
    // This GIF is written with loop count 0, so the document repeats forever. The added one
    // carries 5, which must not replace that.
    loader.load(FrameLoader::Kind::OpenAnimation, {writeGif(dir, "a.gif", 2, 0)});
    ASSERT_EQ(doc.frameCount(), 2);

    loader.load(FrameLoader::Kind::AddImage, {writeGif(dir, "b.gif", 3, 5), dir.filePath("missing.png")});
    ASSERT_EQ(doc.frameCount(), 5);
    ASSERT_EQ(journal.UndoList().size(), 1u);
    EXPECT_EQ(journal.UndoList().front()->Operation, "Insert");
    // The two frames already there put the first added one at index 2. The count is what really
    // arrived, 3, with nothing for the missing file.
    EXPECT_EQ(journal.UndoList().front()->fidx, 2);
    EXPECT_EQ(journal.UndoList().front()->UndoCountForOneTime, 3);
    EXPECT_TRUE(doc.animation().repeatForever) << "an added file does not change the loop setting";

    loader.load(FrameLoader::Kind::AddImage, {dir.filePath("missing.png")});
    EXPECT_EQ(journal.UndoList().size(), 1u) << "nothing added, nothing recorded";
}

TEST(FrameLoader, CancelRemovesAddedFramesStopKeepsThem)
{
    QTemporaryDir dir;
    const QString gif = writeGif(dir, "a.gif", 4, 0);
    AnimationDocument doc;
    UndoJournal journal;
    test::fillDocument(doc, 2);
    doc.setCanvasSize(12, 8);

    FrameLoader loader(doc, journal);
    int served = 0;
    // The event callback stands in for the user pressing a button during the load. The GIF has
    // four frames, so a press on the second call comes while frames are still outstanding.
    loader.serveEvents = [&] {
        if (++served == 2)
            loader.CancelClicked = true;
    };
    FrameLoader::Outcome outcome = loader.load(FrameLoader::Kind::AddImage, {gif});
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(doc.frameCount(), 2);
    EXPECT_EQ(doc.layerCount(), 2);
    EXPECT_TRUE(journal.UndoList().empty());

    // The same loader is used again after a cancelled load, so this part also depends on the
    // earlier CancelClicked not carrying over into the next call.
    served = 0;
    loader.serveEvents = [&] {
        if (++served == 2)
            loader.AbortClicked = true;
    };
    outcome = loader.load(FrameLoader::Kind::AddImage, {gif});
    EXPECT_TRUE(outcome.stopped);
    // Stop on the second call leaves exactly two frames: the frame being loaded at that moment is
    // kept, and the remaining two are never added. The undo step must hold this number and not the
    // file's four.
    EXPECT_EQ(outcome.framesAdded, 2);
    EXPECT_EQ(doc.frameCount(), 4);
    ASSERT_EQ(journal.UndoList().size(), 1u);
    EXPECT_EQ(journal.UndoList().front()->UndoCountForOneTime, 2);
}

TEST(FrameLoader, UnreadableFileNamesItselfAndEndsTheLoadLikeStop)
{
    QTemporaryDir dir;
    QFile broken(dir.filePath("broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture at all");
    // Closed before loading so that the text is on disk; otherwise the loader could meet an empty
    // file instead of a damaged one.
    broken.close();
    AnimationDocument doc;
    UndoJournal journal;
    FrameLoader loader(doc, journal);
    const FrameLoader::Outcome outcome = loader.load(
        FrameLoader::Kind::OpenAnimation, {writeGif(dir, "a.gif", 2, 0), broken.fileName(), writeGif(dir, "c.gif", 2, 0)});
    EXPECT_TRUE(outcome.error.contains("broken.png")) << outcome.error.toStdString();
    EXPECT_TRUE(outcome.stopped);
    // Two and not four: c.gif, which is sound, comes after the bad file and is no longer read.
    EXPECT_EQ(doc.frameCount(), 2) << "frames before the bad file stay";
    EXPECT_FALSE(doc.isBusy());
    EXPECT_FALSE(journal.UndoSuppressed());
    EXPECT_TRUE(doc.flags().DocumentOpen);
}

TEST(FrameLoader, FullColourPicturesAddedTogetherShareOnePaletteWhenItLosesLittle)
{
    QTemporaryDir dir;
    AnimationDocument doc;
    UndoJournal journal;
    FrameLoader loader(doc, journal);
    const QStringList pictures = {writeFullColourPng(dir, "a.png", 0), writeFullColourPng(dir, "b.png", 6),
                                  writeFullColourPng(dir, "c.png", 12)};
    // With 256 colours or fewer there would be nothing to reduce, and the palette checks below
    // would pass without testing anything.
    ASSERT_GT(coloursOf(QImage(pictures[0])).size(), 256u);
    loader.load(FrameLoader::Kind::AddImage, pictures);
    ASSERT_EQ(doc.frameCount(), 3);
    EXPECT_LE(coloursOfFrames(doc).size(), 256u) << "the three pictures differ little: one palette serves them";

    // Pictures added one at a time keep a palette each.
    AnimationDocument single;
    FrameLoader one(single, journal);
    // One load call per picture is what matters here. The pictures are the same as above, but each
    // call sees just one of them, so it has no others to share a palette with.
    for (const QString& path : pictures)
        one.load(FrameLoader::Kind::AddImage, {path});
    ASSERT_EQ(single.frameCount(), 3);
    EXPECT_GT(coloursOfFrames(single).size(), 256u);
}

TEST(FrameLoader, AddedPicturesKeepTheirSeeThroughPixelsThroughTheColourReduction)
{
    QTemporaryDir dir;
    const QString a = writeSeeThroughPng(dir, "a.png", 0);
    const QString b = writeSeeThroughPng(dir, "b.png", 9);
    // The visible colours alone must exceed what a palette can hold, so that the reduction really
    // runs over a picture with see-through parts.
    ASSERT_GT(visibleColoursOf(QImage(a)).size(), 256u);
    // One picture is reduced alone, several together; one added after a
    // frame without transparency takes that frame's timing, not its
    // transparency off.
    const struct {
        QStringList files;
        int existing;
    } cases[] = {{{a}, 0}, {{a, b}, 0}, {{a}, 1}};
    for (const auto& c : cases) {
        // The trace number names the case: 1 for one picture, 2 for two together, 11 for one
        // picture after an existing frame.
        SCOPED_TRACE(c.files.size() + 10 * c.existing);
        AnimationDocument doc;
        UndoJournal journal;
        if (c.existing > 0) {
            // The existing frame and the canvas have the size of the pictures, so no fitting
            // border is added and see-through pixels can come only from the picture itself.
            test::fillDocument(doc, c.existing, 64, 48);
            doc.setCanvasSize(64, 48);
        }
        FrameLoader loader(doc, journal);
        loader.load(FrameLoader::Kind::AddImage, c.files);
        ASSERT_EQ(doc.frameCount(), c.existing + c.files.size());
        // Starts after the existing frames, which have no transparency and would fail these
        // checks.
        for (int i = c.existing; i < doc.frameCount(); ++i) {
            const QImage& picture = doc.picture(i);
            EXPECT_EQ(qAlpha(picture.pixel(2, 2)), 0) << i;
            // (15, 47) and (16, 0) lie in the last see-through column and the first visible one,
            // so an edge that moved by one column would be noticed.
            EXPECT_EQ(qAlpha(picture.pixel(15, 47)), 0) << i;
            EXPECT_EQ(qAlpha(picture.pixel(40, 40)), 0) << i << ": mostly see-through is see-through";
            EXPECT_EQ(qAlpha(picture.pixel(16, 0)), 255) << i;
            EXPECT_EQ(qAlpha(picture.pixel(63, 47)), 255) << i;
            EXPECT_LE(visibleColoursOf(picture).size(), 255u) << i << ": one entry stays for the key";
            // The layer, the picture and the frame's flag each have to show the transparency, as
            // one could be right while another was lost.
            EXPECT_TRUE(doc.layer(i).hasSeeThroughPixels()) << i;
            EXPECT_TRUE(doc.params(i).GIF_FlagTranspColor) << i;
        }
    }
}

// One picture added after frames takes the timing of the frame before it;
// several pictures added together keep the pictures' own default, whether
// they come straight in or through the choice of frames.
TEST(FrameLoader, SeveralAddedPicturesKeepTheDefaultTimingOnePictureTakesTheFrameBefore)
{
    QTemporaryDir dir;
    const QString a = writePng(dir, "a.png", {12, 8}, Qt::red);
    const QString b = writePng(dir, "b.png", {12, 8}, Qt::green);
    const QString c = writePng(dir, "c.png", {12, 8}, Qt::blue);
    const struct {
        QStringList files;
        bool throughPreview;
        int delay;
        int disposal;
    } cases[] = {
        {{a}, false, 10, 0},
        {{a, b, c}, false, 30, int(DisposalBackground)},
        {{a}, true, 10, 0},
        {{a, b, c}, true, 30, int(DisposalBackground)},
    };
    for (const auto& k : cases) {
        // Gives 1 and 3 for the direct loads, 11 and 13 for those through the preview.
        SCOPED_TRACE(k.files.size() + (k.throughPreview ? 10 : 0));
        AnimationDocument doc;
        UndoJournal journal;
        test::fillDocument(doc, 2, 12, 8);
        doc.setCanvasSize(12, 8);
        FrameLoader loader(doc, journal);
        if (k.throughPreview) {
            // The preview is a separate document that ends with this branch, so the frames added
            // to doc have to stand without it when they are checked below.
            AnimationDocument preview;
            loader.loadPreview(k.files, preview);
            QList<int> all;
            for (int i = 0; i < preview.frameCount(); ++i)
                all.append(i);
            loader.addPreviewFrames(preview, all);
        } else {
            loader.load(FrameLoader::Kind::AddImage, k.files);
        }
        ASSERT_EQ(doc.frameCount(), 2 + k.files.size());
        // Frames 0 and 1 were there before the load, so only those from index 2 on are compared.
        for (int i = 2; i < doc.frameCount(); ++i) {
            EXPECT_EQ(doc.params(i).GIF_DelayTime, k.delay) << i;
            EXPECT_EQ(int(doc.params(i).GIF_Action), k.disposal) << i;
        }
    }
}
