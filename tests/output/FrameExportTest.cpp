// Frames as picture files: names, the frames chosen, every format read back,
// see-through pixels in the formats with and without alpha.
#include "output/FrameExport.h"

#include "document/AnimationDocument.h"
#include "output/gif/GifCompositor.h"
#include "output/gif/GifReader.h"
#include "support/DocumentFixture.h"

#include <QFile>

#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tessaly {
namespace {

// Exports the frames of small in-memory documents into temporary folders and judges the result
// from the files themselves, read back through Qt or through the GIF reader and compositor. The
// naming helpers are checked first without touching the disk, since the later tests predict file
// names from them. The tests on ordinary documents then cover numbering, existing links and a
// failure partway through a set. The last three share a fixture whose single exported frame mixes
// clear, faint, strong and opaque pixels, so alpha can be told apart from the transparent colour.
TEST(FrameExport, NamesFollowTheChosenFileAndTheFrameNumber)
{
    // The ending is dropped only when it matches the chosen extension, ignoring case: "clip.PNG"
    // loses it, while "my.clip" keeps its dot because ".clip" is not ".png".
    EXPECT_EQ(pictureExportBaseName("/d/clip.png", ".png"), "/d/clip");
    EXPECT_EQ(pictureExportBaseName("/d/clip", ".png"), "/d/clip");
    EXPECT_EQ(pictureExportBaseName("/d/clip.PNG", ".png"), "/d/clip");
    EXPECT_EQ(pictureExportBaseName("/d/my.clip", ".png"), "/d/my.clip");
    // Three digits are a minimum width, not a limit: 42 is padded to 042, and 1000 simply takes a
    // fourth digit.
    EXPECT_EQ(exportedPictureName("b", 0, ".png"), "b_000.png");
    EXPECT_EQ(exportedPictureName("b", 42, ".png"), "b_042.png");
    EXPECT_EQ(exportedPictureName("b", 999, ".png"), "b_999.png");
    EXPECT_EQ(exportedPictureName("b", 1000, ".png"), "b_1000.png");
    const QStringList extensions = {".gif", ".png", ".jpg", ".jpeg", ".bmp"};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(pictureExportExtension(i), extensions[i - 1]);
        // Indexes start at 1, hence the i - 1 into the list, and the two lookups must stay inverse
        // to each other.
        EXPECT_EQ(pictureExportIndex(extensions[i - 1]), i);
    }
    // Five formats joined by ";;" give four separators.
    EXPECT_EQ(pictureExportFilter().count(";;"), 4);
}

TEST(FrameExport, AllFramesInEveryFormatReadBack)
{
    QTemporaryDir dir;
    AnimationDocument doc;
    test::fillDocument(doc, 12, 9, 7);
    for (const QString ext : {".png", ".gif", ".jpg", ".jpeg", ".bmp"}) {
        // The extension is removed here and added again after the number, so "clip.png" becomes
        // "clip" and then "clip_000.png".
        const QString base = pictureExportBaseName(dir.filePath("clip" + ext), ext);
        QList<int> all;
        for (int i = 0; i < 12; ++i)
            all.append(i);
        const PictureExportResult result = exportFramePictures(doc, all, base, ext);
        ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
        ASSERT_EQ(result.written.size(), 12);
        EXPECT_EQ(result.written.back(), dir.filePath("clip_011" + ext));
        // The first and last files are enough to show that numbers and frames stay in step over
        // the whole run.
        for (int i : {0, 11}) {
            QImageReader reader(result.written[i]);
            const QImage image = reader.read();
            ASSERT_FALSE(image.isNull()) << result.written[i].toStdString();
            EXPECT_EQ(image.size(), QSize(9, 7));
            const QColor want = doc.picture(i).pixelColor(4, 3);
            const QColor got = image.pixelColor(4, 3);
            // One tolerance serves all the formats because JPEG does not keep colours exactly.
            EXPECT_NEAR(got.red(), want.red(), 12) << ext.toStdString() << i;
            EXPECT_NEAR(got.blue(), want.blue(), 12) << ext.toStdString() << i;
        }
    }
}

TEST(FrameExport, SelectedFramesAreNumberedInTheirOrder)
{
    QTemporaryDir dir;
    AnimationDocument doc;
    test::fillDocument(doc, 9);
    const PictureExportResult result = exportFramePictures(doc, {3, 7}, dir.filePath("base"), ".bmp");
    ASSERT_TRUE(result.error.isEmpty());
    EXPECT_EQ(result.written, QStringList({dir.filePath("base_000.bmp"), dir.filePath("base_001.bmp")}));
    // The second file must hold frame 7: the number in the name is the position in the list {3,
    // 7}, not the frame's index in the document.
    EXPECT_EQ(QImage(result.written[1]).pixelColor(0, 0), doc.picture(7).pixelColor(0, 0));
    // Nothing but the two pictures may remain, so a leftover working file would fail here too.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

TEST(FrameExport, ALinkPlantedAtANumberedNameIsReplacedNotWrittenThrough)
{
    QTemporaryDir dir, elsewhere;
    const QString outside = elsewhere.filePath("precious");
    {
        QFile f(outside);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("precious");
    }
    // The link sits at exactly the name the export gives its first picture, so opening that name
    // for writing would follow it and overwrite the file outside.
    ASSERT_TRUE(QFile::link(outside, dir.filePath("base_000.bmp")));
    AnimationDocument doc;
    test::fillDocument(doc, 1);
    ASSERT_TRUE(exportFramePictures(doc, {0}, dir.filePath("base"), ".bmp").error.isEmpty());
    QFile f(outside);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("precious"));
    EXPECT_FALSE(QFileInfo(dir.filePath("base_000.bmp")).isSymLink());
    EXPECT_EQ(QImage(dir.filePath("base_000.bmp")).pixelColor(0, 0), doc.picture(0).pixelColor(0, 0));
}

TEST(FrameExport, AFailedWriteKeepsTheEarlierExportWhole)
{
    QTemporaryDir dir;
    AnimationDocument doc;
    test::fillDocument(doc, 3);
    {
        // The old content is plain text rather than a picture, so any overwriting shows at once.
        QFile old(dir.filePath("x_000.png"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an earlier export");
    }
    // A folder in the place of the second file.
    ASSERT_TRUE(QDir(dir.path()).mkdir("x_001.png"));
    const PictureExportResult result = exportFramePictures(doc, {0, 1, 2}, dir.filePath("x"), ".png");
    EXPECT_TRUE(result.error.startsWith("Cannot write " + dir.filePath("x_001.png"))) << result.error.toStdString();
    // Frame 0 has no obstacle of its own, yet it is not reported as written: one failing name
    // fails the whole set.
    EXPECT_TRUE(result.written.isEmpty());
    QFile old(dir.filePath("x_000.png"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("an earlier export"));
    // Hidden entries are listed as well, so neither temporary files nor an x_002.png may be left
    // behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"x_000.png", "x_001.png"}));
}

// Frame 0 (32 x 32): the left half see-through with magenta kept under it,
// the right half red, with one visible pixel of magenta, the frame's
// transparent colour, and two half-transparent pixels on either side of the
// threshold. The background is green.
class SeeThroughExport : public ::testing::Test {
protected:
    // The same red, green and blue as the hidden pixels of the left half; only alpha separates the
    // two.
    static constexpr QRgb kKey = 0xFFFF00FF;
    static constexpr QRgb kRed = 0xFFFF0000;
    static constexpr QPoint kVisibleKey{30, 12};
    static constexpr QPoint kFaint{20, 3};  // alpha 100: see-through
    static constexpr QPoint kStrong{21, 3}; // alpha 200: shown

    void SetUp() override
    {
        test::fillDocument(doc, 2, 32, 32);
        QImage picture(32, 32, QImage::Format_ARGB32);
        picture.fill(kRed);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 16; ++x)
                picture.setPixel(x, y, qRgba(255, 0, 255, 0));
        picture.setPixel(kVisibleKey, kKey);
        picture.setPixel(kFaint, qRgba(0, 0, 255, 100));
        picture.setPixel(kStrong, qRgba(0, 0, 255, 200));
        // The alpha goes in through the layer, and flattening then carries it into the strip
        // picture that the tests compare with.
        doc.layer(0).setBitmapWithAlpha(picture);
        doc.flattenFrameToStrip(0);
        FrameParams p = doc.params(0);
        p.GIF_Background = RgbTriple{0, 128, 0};
        p.GIF_FlagTranspColor = true;
        p.GIF_TranspColor = RgbTriple::fromQColor(QColor::fromRgb(kKey));
        doc.setParams(0, p);
    }

    // Uses EXPECT because a function returning a value cannot use ASSERT. When nothing was
    // written, value(0) gives an empty name, so the caller's own size or open check fails instead
    // of an index running out of range.
    QString exportFrame0(const QString& ext)
    {
        const PictureExportResult result = exportFramePictures(doc, {0}, dir.filePath("frame"), ext);
        EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
        return result.written.value(0);
    }

    // GoogleTest builds a new fixture object for each test, so folder and document are never
    // shared between them.
    QTemporaryDir dir;
    AnimationDocument doc;
};

TEST_F(SeeThroughExport, FormatsWithAlphaKeepThemTransparent)
{
    // Guards the premise: had flattening dropped the alpha, the checks below would say nothing
    // about the export.
    ASSERT_EQ(doc.picture(0).format(), QImage::Format_ARGB32);
    for (const QString ext : {".png", ".gif"}) {
        SCOPED_TRACE(ext.toStdString());
        // Loaders may return different pixel formats, so both files are brought to one before
        // exact values are compared.
        const QImage image = QImage(exportFrame0(ext)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(32, 32));
        EXPECT_EQ(qAlpha(image.pixel(3, 4)), 0);
        EXPECT_EQ(qAlpha(image.pixel(kFaint)), 0) << "below the threshold counts as see-through";
        // Alpha 200 comes back as 255 with the blue unchanged.
        EXPECT_EQ(image.pixel(kStrong), 0xFF0000FFu) << "above it is shown, opaque";
        EXPECT_EQ(image.pixel(24, 24), kRed);
        EXPECT_EQ(image.pixel(kVisibleKey), kKey) << "the transparent colour alone is not see-through";
    }
}

TEST_F(SeeThroughExport, TheGifFrameMarksThemWithAColourNoVisiblePixelHas)
{
    QFile file(exportFrame0(".gif"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const gif::GifReadResult read =
        gif::GifReader().loadFromBuffer(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    ASSERT_TRUE(read.ok()) << read.error.message;
    ASSERT_EQ(read.model.frames.size(), 1u);
    ASSERT_TRUE(read.model.frames[0].control.has_value());
    EXPECT_TRUE(read.model.frames[0].control->transparent);
    const gif::RgbaImage shown = gif::compositeAll(read.model).at(0);
    // Four bytes per pixel with alpha last: kVisibleKey at (30, 12) is byte 4 * (12 * 32 + 30) + 3
    // = 1659.
    auto alphaAt = [&](QPoint p) { return shown.pixels[4 * (size_t(p.y()) * shown.width + p.x()) + 3]; };
    EXPECT_EQ(alphaAt({0, 0}), 0);
    // Both pixels were magenta in the source, so they can differ here only if the clear one uses
    // another colour table entry.
    EXPECT_EQ(alphaAt(kVisibleKey), 255);
}

TEST_F(SeeThroughExport, FormatsWithoutAlphaShowTheBackground)
{
    const QRgb green = qRgb(0, 128, 0);
    for (const QString ext : {".bmp", ".jpg", ".jpeg"}) {
        SCOPED_TRACE(ext.toStdString());
        const QImage image(exportFrame0(ext));
        ASSERT_EQ(image.size(), QSize(32, 32));
        EXPECT_FALSE(image.hasAlphaChannel());
        // JPEG is lossy; a 16 x 16 block of one colour (with its colour
        // planes at half size) stays close to it.
        const int tolerance = ext == ".bmp" ? 0 : 12;
        // Each point lies well inside an area of one colour, away from the edge at x = 16 and from
        // the three special pixels.
        for (const auto& [at, want] : {std::pair{QPoint(5, 5), green}, std::pair{QPoint(24, 24), kRed}}) {
            const QRgb got = image.pixel(at);
            EXPECT_NEAR(qRed(got), qRed(want), tolerance) << at.x() << "," << at.y();
            EXPECT_NEAR(qGreen(got), qGreen(want), tolerance) << at.x() << "," << at.y();
            EXPECT_NEAR(qBlue(got), qBlue(want), tolerance) << at.x() << "," << at.y();
        }
        // Single pixels are compared only in BMP, since JPEG would smear them into their
        // neighbours.
        if (ext == ".bmp") {
            // The faint pixel becomes pure background and the strong one pure blue; neither is
            // blended with the green.
            EXPECT_EQ(image.pixel(kFaint), green);
            EXPECT_EQ(image.pixel(kStrong), 0xFF0000FFu);
            EXPECT_EQ(image.pixel(kVisibleKey), kKey);
        }
    }
}

} // namespace
} // namespace tessaly
