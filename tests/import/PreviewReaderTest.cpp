// Reading previews and thumbnails on worker threads: the frames a load would
// make, a placeholder for a file that cannot be read, the pixel budget
// checked before decoding, missing files skipped.
#include "import/PreviewReader.h"
#include "support/FileContents.h"
#include "support/PlainGif.h"
#include "support/WaitUntil.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// Owns the temporary folder, which is removed with this object, so it has to outlive whatever
// still reads the paths it hands out.
struct Files {
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    QString plainGif(const QString& name, int images) { return test::writePlainGif(path(name), images, 40, 30); }
    QString bytes(const QString& name, const QByteArray& content)
    {
        test::put(path(name), content);
        return path(name);
    }
    QString png(const QString& name, int width, int height)
    {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning QString does not allow.
        EXPECT_TRUE(picture.save(path(name)));
        return path(name);
    }
};

// The CRC that PNG chunks carry, worked out bit by bit, low bit first. It must be right, or the
// reader could reject the chunk for its checksum before it looks at the size. For "IEND" the
// result is AE426082.
quint32 crc32(const QByteArray& data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char byte : data) {
        crc ^= quint8(byte);
        // The bracket is all ones when the low bit is set and zero otherwise, so the polynomial is
        // mixed in only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void putBe32(QByteArray& out, quint32 value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char(value >> shift));
}

// A PNG whose header claims width x height pixels, with an empty image.
QByteArray pngHeaderOnly(quint32 width, quint32 height)
{
    // The type is part of this array because the CRC covers type and data, but not the length
    // written before them.
    QByteArray chunk("IHDR");
    putBe32(chunk, width);
    putBe32(chunk, height);
    // 8 bits per sample, colour type 2 (RGB), then default compression and filter and no
    // interlacing. With the two sizes this makes the 13 data bytes announced below.
    chunk.append(char(8)).append(char(2)).append(char(0)).append(char(0)).append(char(0));
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    putBe32(png, 13);
    png.append(chunk);
    putBe32(png, crc32(chunk));
    // Both chunks have length 0, so the CRC covers the four letters of the type alone. There are
    // no pixels to decode, and only the header speaks of a size.
    for (const char* empty : {"IDAT", "IEND"}) {
        putBe32(png, 0);
        png.append(empty);
        putBe32(png, crc32(QByteArray(empty)));
    }
    return png;
}

} // namespace

TEST(PreviewReader, PreviewEntriesAreTheFramesALoadMakes)
{
    Files f;
    // Blocks without a graphic control extension.
    const QList<PreviewEntry> entries = readPreviewEntries(f.plainGif(QStringLiteral("plain.gif"), 3), 115);
    ASSERT_EQ(entries.size(), 3);
    for (const PreviewEntry& e : entries) {
        EXPECT_FALSE(e.failed());
        // The file states neither delay nor disposal, so these values are the ones a load fills
        // in.
        EXPECT_EQ(e.params.GIF_DelayTime, 30);
        EXPECT_EQ(e.params.GIF_Action, DisposalBackground);
        EXPECT_FALSE(e.params.GIF_FlagTranspColor);
        EXPECT_EQ(QSize(e.params.Width, e.params.Height), QSize(40, 30)) << "the full logical screen";
        EXPECT_EQ(e.thumbnail.size(), QSize(40, 30)) << "small pictures are not enlarged";
    }
    // Counted from 0, so the third image has index 2.
    EXPECT_EQ(entries[2].frameInFile, 2);

    const QList<PreviewEntry> big = readPreviewEntries(f.png(QStringLiteral("wide.png"), 460, 240), 115);
    ASSERT_EQ(big.size(), 1);
    // The longer side shrinks to 115, a quarter of 460, and the height follows: 240 / 4 = 60.
    EXPECT_EQ(big[0].thumbnail.size(), QSize(115, 60));
}

TEST(PreviewReader, AFileThatCannotBeReadGetsAPlaceholder)
{
    Files f;
    // Made with the same size as the previews below, because the images are compared as a whole.
    const QImage placeholder = placeholderPicture(115);
    struct Case {
        const char* name;
        QString path;
    } cases[] = {
        {"not a picture", f.bytes(QStringLiteral("bad.png"), "not a picture at all")},
        {"a GIF cut in its header", f.bytes(QStringLiteral("cut.gif"), "GIF89a\x10")},
        {"above the pixel budget", f.bytes(QStringLiteral("huge.png"), pngHeaderOnly(100000, 100000))},
        {"a folder", f.dir.path()},
    };
    for (const Case& c : cases) {
        // The two calls report failure differently: the preview still returns one entry, marked as
        // failed and showing the placeholder, while readThumbnail returns a null image and an
        // error.
        const QList<PreviewEntry> entries = readPreviewEntries(c.path, 115);
        ASSERT_EQ(entries.size(), 1) << c.name;
        EXPECT_TRUE(entries[0].failed()) << c.name;
        EXPECT_EQ(entries[0].thumbnail, placeholder) << c.name;

        QString error;
        EXPECT_TRUE(readThumbnail(c.path, 96, &error).isNull()) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
    }
    QString error;
    // The header claims 10,000,000,000 pixels. The wording proves that the size was refused, and
    // not the empty image data that a decoder would meet later.
    readThumbnail(f.path(QStringLiteral("huge.png")), 96, &error);
    EXPECT_TRUE(error.contains(QLatin1String("too large"))) << error.toStdString();
}

TEST(PreviewReader, WorkersDeliverPreviewsAndThumbnailsInOrder)
{
    Files f;
    const QString gif = f.plainGif(QStringLiteral("two.gif"), 2);
    const QString bad = f.bytes(QStringLiteral("bad.gif"), "GIF89a");
    const QString png = f.png(QStringLiteral("p.png"), 300, 150);
    // Declared after the folder, so it is destroyed first and the files still exist while it shuts
    // down.
    PreviewReader reader;

    QList<PreviewEntry> got;
    bool finished = false;
    QObject::connect(&reader, &PreviewReader::previewFileRead,
                     [&](int, const QList<PreviewEntry>& entries) { got.append(entries); });
    QObject::connect(&reader, &PreviewReader::previewFinished, [&](int, bool) { finished = true; });
    reader.startPreview({gif, f.path(QStringLiteral("missing.gif")), bad, png}, 115);
    // The start returns before the work is reported as finished, so the job must already count as
    // running here.
    EXPECT_TRUE(reader.previewRunning());
    ASSERT_TRUE(test::waitUntil([&] { return finished; }));
    EXPECT_FALSE(reader.previewRunning());
    ASSERT_EQ(got.size(), 4) << "two frames, a placeholder, a picture; the missing file is skipped";
    // Entries arrive in the order of the file list, and both frames of the GIF come before
    // anything from the next file.
    EXPECT_EQ(got[0].file, gif);
    EXPECT_EQ(got[1].file, gif);
    EXPECT_TRUE(got[2].failed());
    EXPECT_EQ(got[3].file, png);

    // A second start ends the first: only the new job reports.
    got.clear();
    // Reset before the new starts, otherwise the wait below would end at once on the result of the
    // first job.
    finished = false;
    reader.startPreview({gif}, 115);
    reader.startPreview({png}, 115);
    ASSERT_TRUE(test::waitUntil([&] { return finished && !reader.previewRunning(); }));
    // Lets work of the replaced job come to an end before counting. Had the GIF still been
    // reported, there would be two entries more than the one expected.
    reader.waitForIdle();
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].file, png);

    // Thumbnails: nothing at first, then the cached picture or the placeholder.
    QStringList ready;
    QObject::connect(&reader, &PreviewReader::thumbnailReady, [&](const QString& path) { ready.append(path); });
    // The first request returns a null image and starts the reading; thumbnailReady then tells
    // that a second request will find a result.
    EXPECT_TRUE(reader.thumbnail(png, 96).isNull());
    EXPECT_TRUE(reader.thumbnail(bad, 96).isNull());
    // Waits for both paths, so a file that cannot be read must be announced as well.
    ASSERT_TRUE(test::waitUntil([&] { return ready.size() == 2; }));
    // 300 x 150 scaled to a longer side of 96 gives 96 x 48.
    EXPECT_EQ(reader.thumbnail(png, 96).size(), QSize(96, 48));
    EXPECT_EQ(reader.thumbnail(bad, 96), placeholderPicture(96));
}
