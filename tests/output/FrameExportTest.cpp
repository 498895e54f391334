// Frames as picture files: names, the frames chosen, every format read back.
#include "output/FrameExport.h"

#include "document/AnimationDocument.h"
#include "support/DocumentFixture.h"

#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tessaly {
namespace {

// Checks how exported pictures are named and that the files hold the right frames. The chosen path
// is first cut to a base name, then exportFramePictures adds a number and the extension for each
// frame and returns the paths written along with any error. The tests read those files back from a
// temporary folder and compare them with the document.
TEST(FrameExport, NamesFollowTheChosenFileAndTheFrameNumber)
{
    EXPECT_EQ(pictureExportBaseName("/d/clip.png", ".png"), "/d/clip");
    EXPECT_EQ(pictureExportBaseName("/d/clip", ".png"), "/d/clip");
    // The extension is matched without regard to case, and only the one asked for is cut:
    // "my.clip" below keeps its ending.
    EXPECT_EQ(pictureExportBaseName("/d/clip.PNG", ".png"), "/d/clip");
    EXPECT_EQ(pictureExportBaseName("/d/my.clip", ".png"), "/d/my.clip");
    EXPECT_EQ(exportedPictureName("b", 0, ".png"), "b_000.png");
    EXPECT_EQ(exportedPictureName("b", 42, ".png"), "b_042.png");
    EXPECT_EQ(exportedPictureName("b", 999, ".png"), "b_999.png");
    // Three digits are a minimum width, not a limit, so frame 1000 simply gets a longer name.
    EXPECT_EQ(exportedPictureName("b", 1000, ".png"), "b_1000.png");
    const QStringList extensions = {".gif", ".png", ".jpg", ".jpeg", ".bmp"};
    // Format numbers start at 1 while the list starts at 0, hence i - 1. The two functions must be
    // inverses.
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(pictureExportExtension(i), extensions[i - 1]);
        EXPECT_EQ(pictureExportIndex(extensions[i - 1]), i);
    }
    // Five filter entries are joined by four separators.
    EXPECT_EQ(pictureExportFilter().count(";;"), 4);
}

TEST(FrameExport, AllFramesInEveryFormatReadBack)
{
    QTemporaryDir dir;
    AnimationDocument doc;
    test::fillDocument(doc, 12, 9, 7);
    for (const QString ext : {".png", ".gif", ".jpg", ".jpeg", ".bmp"}) {
        const QString base = pictureExportBaseName(dir.filePath("clip" + ext), ext);
        QList<int> all;
        for (int i = 0; i < 12; ++i)
            all.append(i);
        const PictureExportResult result = exportFramePictures(doc, all, base, ext);
        ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
        ASSERT_EQ(result.written.size(), 12);
        EXPECT_EQ(result.written.back(), dir.filePath("clip_011" + ext));
        for (int i : {0, 11}) {
            QImageReader reader(result.written[i]);
            const QImage image = reader.read();
            ASSERT_FALSE(image.isNull()) << result.written[i].toStdString();
            EXPECT_EQ(image.size(), QSize(9, 7));
            const QColor want = doc.picture(i).pixelColor(4, 3);
            const QColor got = image.pixelColor(4, 3);
            // JPEG is lossy, so a channel may be off by up to 12; the same margin serves all the
            // formats.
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
    // The number in the name is the position in the selection, not in the document: frame 3
    // becomes 000 and frame 7 becomes 001.
    const PictureExportResult result = exportFramePictures(doc, {3, 7}, dir.filePath("base"), ".bmp");
    ASSERT_TRUE(result.error.isEmpty());
    EXPECT_EQ(result.written, QStringList({dir.filePath("base_000.bmp"), dir.filePath("base_001.bmp")}));
    // BMP keeps these colours exactly, so no margin is needed to prove that the second file is
    // frame 7.
    EXPECT_EQ(QImage(result.written[1]).pixelColor(0, 0), doc.picture(7).pixelColor(0, 0));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

TEST(FrameExport, AFailedWriteStopsAndKeepsTheFilesBefore)
{
    QTemporaryDir dir;
    AnimationDocument doc;
    test::fillDocument(doc, 3);
    // A folder in the place of the second file.
    ASSERT_TRUE(QDir(dir.path()).mkdir("x_001.png"));
    // File 000 is written, 001 is blocked by the folder, and 002 must not be tried. The written
    // list therefore names just the first file.
    const PictureExportResult result = exportFramePictures(doc, {0, 1, 2}, dir.filePath("x"), ".png");
    EXPECT_TRUE(result.error.startsWith("Cannot write ")) << result.error.toStdString();
    EXPECT_EQ(result.written, QStringList({dir.filePath("x_000.png")}));
    EXPECT_FALSE(QFile::exists(dir.filePath("x_002.png")));
}

} // namespace
} // namespace tessaly
