// readPicture: the content chooses the reader before the file name does, the
// pixel budget holds for Qt's formats too, and opening a PCX or PSD file as a
// document goes through it.
#include "document/AnimationDocument.h"
#include "import/OpenAnimation.h"
#include "import/PictureReader.h"
#include "import/PictureTestFiles.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// 2^26 is 67,108,864 pixels, far more than the pictures tested with it hold, so wherever this
// budget is passed it cannot be the reason for a refusal.
constexpr qint64 kBudget = qint64(1) << 26;

QByteArray pcxBytes() // 4 x 2, every pixel palette entry 3 = (30, 40, 50)
{
    test::PcxFile pcx;
    // The maxima are inclusive and the minima stay 0, so 3 and 1 give 4 columns and 2 rows.
    pcx.xMax = 3;
    pcx.yMax = 1;
    pcx.bytesPerLine = 4;
    pcx.scanlines = {QByteArray(4, 3), QByteArray(4, 3)};
    // The palette holds 256 triples of red, green and blue, so entry 3 starts at byte 3 * 3 = 9.
    // The other entries stay black, and a reader that looks up the wrong entry fails the colour
    // check.
    pcx.endPalette = QByteArray(768, '\0');
    pcx.endPalette[9] = 30;
    pcx.endPalette[10] = 40;
    pcx.endPalette[11] = 50;
    return pcx.bytes();
}

QByteArray psdBytes() // 3 x 2 RGB, every pixel (60, 70, 80)
{
    test::PsdFile psd;
    psd.width = 3;
    psd.height = 2;
    // Compression 1 makes PsdFile pack the rows and write a table of their lengths first. A row of
    // three bytes 60 becomes the two bytes FE 3C: a run of three, then the value.
    psd.compression = 1;
    // The outer list is the channels in the order red, green, blue; each holds its two rows of
    // three bytes.
    psd.rows = {{QByteArray(3, 60), QByteArray(3, 60)}, {QByteArray(3, 70), QByteArray(3, 70)},
                {QByteArray(3, 80), QByteArray(3, 80)}};
    return psd.bytes();
}

QByteArray pngBytes(int width, int height) // every pixel (90, 100, 110)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(90, 100, 110));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Returns the full path, or an empty string when the file cannot be opened or is written short.
// The file closes on return, so its bytes are on disk before a reader opens it. An existing file
// of that name is replaced.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

} // namespace

TEST(PictureReader, ContentChoosesTheReaderBeforeTheSuffix)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* name;
        QByteArray bytes;
        QSize size;
        QRgb colour;
    };
    // Suffixes that match, mislead, are missing or are in capitals stand beside the same bytes.
    // The sizes and colours differ between the three formats, so a picture from the wrong reader
    // would show.
    const Case cases[] = {
        {"picture.pcx", pcxBytes(), {4, 2}, qRgb(30, 40, 50)},
        {"pcx named.png", pcxBytes(), {4, 2}, qRgb(30, 40, 50)},
        {"pcx without suffix", pcxBytes(), {4, 2}, qRgb(30, 40, 50)},
        {"picture.PSD", psdBytes(), {3, 2}, qRgb(60, 70, 80)},
        {"psd named.pcx", psdBytes(), {3, 2}, qRgb(60, 70, 80)},
        {"picture.png", pngBytes(5, 3), {5, 3}, qRgb(90, 100, 110)},
        {"png named.pcx", pngBytes(5, 3), {5, 3}, qRgb(90, 100, 110)},
        {"png named.psd", pngBytes(5, 3), {5, 3}, qRgb(90, 100, 110)},
    };
    for (const Case& c : cases) {
        const QString path = writeFile(dir, QLatin1String(c.name), c.bytes);
        ASSERT_FALSE(path.isEmpty());
        // Starts non-empty so that the check below proves a successful read clears an old message.
        QString error = QStringLiteral("stale");
        const QImage image = readPicture(path, &error, kBudget);
        // An assertion, because the pixel check below needs a picture that is not null.
        ASSERT_FALSE(image.isNull()) << c.name << ": " << error.toStdString();
        EXPECT_TRUE(error.isEmpty()) << c.name;
        EXPECT_EQ(image.size(), c.size) << c.name;
        EXPECT_EQ(image.pixel(0, 0), c.colour) << c.name;
    }
}

TEST(PictureReader, UnrecognisedContentIsExplainedByTheReaderOfItsSuffix)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray text("this is a note, not a picture of any kind\n");
    struct Case {
        const char* name;
        // Any string contains the empty string, so for note.png the contains check passes by
        // itself and the check for a non-empty error does the work.
        const char* message; // part of the expected error; empty: any error
    };
    const Case cases[] = {
        {"note.pcx", "not a PCX picture"},
        {"note.PSD", "not a PSD picture"},
        {"note.psb", "not a PSD picture"},
        {"note.png", ""},
    };
    for (const Case& c : cases) {
        const QString path = writeFile(dir, QLatin1String(c.name), text);
        QString error;
        EXPECT_TRUE(readPicture(path, &error, kBudget).isNull()) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
        EXPECT_TRUE(error.contains(QLatin1String(c.message))) << c.name << ": " << error.toStdString();
    }
    QString error;
    // A file that does not exist must also give a null picture and an error, though there is no
    // content to look at.
    EXPECT_TRUE(readPicture(dir.filePath(QStringLiteral("missing.pcx")), &error, kBudget).isNull());
    EXPECT_FALSE(error.isEmpty());
}

TEST(PictureReader, PixelBudgetHoldsForEveryReader)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* name;
        QByteArray bytes;
        qint64 pixels;
    };
    // The last column is width times height: 40 * 30 = 1200, 4 * 2 = 8, 3 * 2 = 6. The budget is
    // inclusive, so exactly that many pixels are read and one fewer is refused.
    const Case cases[] = {
        {"big.png", pngBytes(40, 30), 1200},
        {"small.pcx", pcxBytes(), 8},
        {"small.psd", psdBytes(), 6},
    };
    for (const Case& c : cases) {
        const QString path = writeFile(dir, QLatin1String(c.name), c.bytes);
        QString error;
        EXPECT_FALSE(readPicture(path, &error, c.pixels).isNull()) << c.name << ": " << error.toStdString();
        EXPECT_TRUE(readPicture(path, &error, c.pixels - 1).isNull()) << c.name;
        EXPECT_TRUE(error.contains(QStringLiteral("too large"))) << c.name << ": " << error.toStdString();
    }
}

TEST(PictureReader, SidesBeyondWhatGifAndProjectsHoldAreRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The sizes are one exactly at the limit, one a single pixel too wide and one too high. Even 2
    // x 70000 is only 140,000 pixels against the budget of 16,777,216 passed below, so a refusal
    // has to come from the side limit.
    for (const QSize size : {QSize(kMaxPictureSide, 2), QSize(kMaxPictureSide + 1, 2), QSize(2, 70000)}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        const QString path = writeFile(dir, QStringLiteral("long.png"), pngBytes(size.width(), size.height()));
        QString error;
        const QImage picture = readPicture(path, &error, qint64(1) << 24);
        const bool fits = size.width() <= kMaxPictureSide && size.height() <= kMaxPictureSide;
        EXPECT_EQ(picture.isNull(), !fits) << error.toStdString();
        if (!fits)
            EXPECT_TRUE(error.contains(QStringLiteral("at most 65535 pixels wide and high"))) << error.toStdString();
    }
}

TEST(PictureReader, QtsOwnAllocationLimitDoesNotUndercutTheBudget)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = writeFile(dir, QStringLiteral("big.png"), pngBytes(600, 600)); // 1.4 MB decoded
    const int qtLimit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(1);
    // Control check: 600 * 600 * 4 bytes is 1,440,000, above the 1 MB just set. If a plain
    // QImageReader still decoded the file, the read below would prove nothing.
    ASSERT_TRUE(QImageReader(path).read().isNull()) << "Qt's limit no longer refuses this picture";
    QString error;
    const QImage image = readPicture(path, &error, 600 * 600);
    // The limit is static and shared by the whole process, so it is put back straight after the
    // read, before the result is judged.
    QImageReader::setAllocationLimit(qtLimit);
    EXPECT_FALSE(image.isNull()) << error.toStdString();
}

TEST(PictureReader, SuffixIsTheFileNamesOwn)
{
    // Letter case is ignored and psb counts as Psd. A dot in a folder's name does not count, nor
    // does a file name that is just "pcx" without a dot.
    EXPECT_EQ(pictureKindFromSuffix(QStringLiteral("/tmp/A.PCX")), PictureKind::Pcx);
    EXPECT_EQ(pictureKindFromSuffix(QStringLiteral("/tmp/b.psb")), PictureKind::Psd);
    EXPECT_EQ(pictureKindFromSuffix(QStringLiteral("/tmp/old.pcx/picture.png")), PictureKind::Other);
    EXPECT_EQ(pictureKindFromSuffix(QStringLiteral("/tmp/pcx")), PictureKind::Other);
}

TEST(PictureReader, OpeningAPcxOrPsdFileMakesAOneFrameDocument)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& [name, bytes, size] : {std::tuple{"frame.pcx", pcxBytes(), QSize(4, 2)},
                                            std::tuple{"frame.psd", psdBytes(), QSize(3, 2)}}) {
        const QString path = writeFile(dir, QLatin1String(name), bytes);
        AnimationDocument document;
        const OpenResult result = openAnimationFile(document, path);
        ASSERT_TRUE(result.ok()) << name << ": " << result.error.toStdString();
        ASSERT_EQ(document.frameCount(), 1);
        EXPECT_EQ(document.picture(0).size(), size);
    }

    // The whole file is 901 bytes: 128 of header, two scan lines coded in 2 bytes each, the marker
    // and 768 of palette. Keeping 60 cuts it inside the header.
    const QString damaged = writeFile(dir, QStringLiteral("damaged.pcx"), pcxBytes().left(60));
    AnimationDocument document;
    const OpenResult result = openAnimationFile(document, damaged);
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.error.contains(QStringLiteral("damaged.pcx"))) << result.error.toStdString();
    EXPECT_TRUE(result.error.contains(QStringLiteral("header is incomplete"))) << result.error.toStdString();
    // A failed open must not leave a half-made frame behind.
    EXPECT_EQ(document.frameCount(), 0);
}
