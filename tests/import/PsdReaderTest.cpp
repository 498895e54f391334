// PSD/PSB merged image reader: each supported colour mode and depth raw and
// PackBits-coded, the merged transparency rule, CMYK conversion, and damaged
// files that must fail cleanly.
#include "import/PictureTestFiles.h"
#include "import/PsdReader.h"

#include <QImage>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tessaly;
using tessaly::test::PsdFile;

namespace {

// 67,108,864 pixels. The small pictures fit easily, while the damage cases of 30000 x 30000 and
// 300000 x 300000 exceed it.
constexpr qint64 kBudget = qint64(1) << 26;

// The values go straight into the mode field of the header. 5 is left out on purpose of use: the
// damage cases write it as an unknown mode.
enum Mode { Bitmap = 0, Grayscale = 1, Indexed = 2, Rgb = 3, Cmyk = 4, Multichannel = 7, Duotone = 8, Lab = 9 };

// Row 1 starts with a run so that PackBits has repeats to code.
int sample(int x, int y, int channel) { return y == 1 && x < 6 ? 0xab : (x * 37 + y * 11 + channel * 71 + 5) & 255; }
// A set bit stands for black. The pattern moves by one pixel from row to row, so a swapped row or
// a reversed bit order changes the picture.
bool bitmapBit(int x, int y) { return (x + y) % 3 == 0; }

// The three parts differ, so swapped palette planes are noticed. The mask keeps green within a
// byte: entry 100 is (100, 300 & 255 = 44, 155).
QRgb indexedColour(int i) { return qRgb(i, (i * 3) & 255, 255 - i); }

QByteArray indexedPalette()
{
    QByteArray palette(768, '\0');
    for (int i = 0; i < 256; ++i) {
        // The palette is stored in planes: 256 reds, then 256 greens, then 256 blues. Entry 10
        // therefore lies at offsets 10, 266 and 522.
        palette[i] = char(qRed(indexedColour(i)));
        palette[256 + i] = char(qGreen(indexedColour(i)));
        palette[512 + i] = char(qBlue(indexedColour(i)));
    }
    return palette;
}

// Makes one decoded row of one channel in the layout of the file. The tests compare against
// sample() and bitmapBit() directly, so expected colours do not depend on this packing.
QByteArray channelRow(int depth, int width, int y, int channel)
{
    QByteArray row;
    if (depth == 1) {
        // Rounds up to whole bytes: 13 pixels take (13 + 7) / 8 = 2 bytes, and the three spare
        // bits stay zero.
        row.fill('\0', (width + 7) / 8);
        // The leftmost pixel is the highest bit. Row 0 sets pixels 0, 3, 6, 9 and 12, which gives
        // the bytes 92 48.
        for (int x = 0; x < width; ++x)
            if (bitmapBit(x, y))
                row[x / 8] = char(uchar(row[x / 8]) | (0x80 >> (x % 8)));
        return row;
    }
    for (int x = 0; x < width; ++x) {
        row.append(char(sample(x, y, channel)));
        // Samples are stored high byte first. The low byte changes with x, so a reader that takes
        // the wrong byte, or steps one byte per pixel instead of two, gets other colours.
        if (depth == 16)
            row.append(char(0x5a ^ x)); // the low byte must not matter
    }
    return row;
}

struct ModeCase {
    // Also becomes the last part of the test name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    // 1 for PSD, 2 for PSB, where the layer section length has eight bytes and each entry of the
    // row table four instead of two.
    int version;
    int mode;
    int depth;
    int channels;
};

// Has no state of its own; it only ties the test body to the list of cases instantiated below, and
// the body runs once for each of them.
class PsdModes : public ::testing::TestWithParam<ModeCase> {};

} // namespace

TEST_P(PsdModes, DecodesEveryPixelRawAndPackBits)
{
    const ModeCase c = GetParam();
    // 13 is not a multiple of 8, so the bitmap case ends in a partly used byte. Three rows include
    // row 1, whose six equal samples become the run FB AB at 8 bits.
    const int width = 13, height = 3;
    PsdFile psd;
    psd.version = c.version;
    psd.mode = c.mode;
    psd.depth = c.depth;
    psd.channels = c.channels;
    psd.width = width;
    psd.height = height;
    // Sections the reader must step over by their lengths.
    psd.colourData = c.mode == Indexed ? indexedPalette() : c.mode == Duotone ? QByteArray(40, '\x11') : QByteArray();
    // One resource block: signature, id, empty name, length 2 and two data bytes. The size is
    // passed because the literal contains zero bytes, where a plain conversion would stop.
    psd.resources = QByteArray("8BIM\x04\x04\0\0\0\0\0\x02zz", 14);
    psd.hasLayerInfo = true;
    // A positive count, so extra channels must not be taken as transparency; the case with five
    // channels relies on it.
    psd.layerCount = 2;
    psd.layerRecords = QByteArray(30, '\x7f');
    // Rows are written for the extra channels too, as the file must hold data for each channel it
    // declares, even those that do not show in the picture.
    for (int ch = 0; ch < c.channels; ++ch) {
        QList<QByteArray> rows;
        for (int y = 0; y < height; ++y)
            rows.append(channelRow(c.depth, width, y, ch));
        psd.rows.append(rows);
    }

    // Derives the colour from the sample functions and not from the file bytes. The default branch
    // serves grayscale and duotone: a duotone is expected as plain grey, whatever its 40 bytes of
    // colour data say.
    auto expected = [&](int x, int y) -> QRgb {
        switch (c.mode) {
        case Bitmap: return bitmapBit(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        case Indexed: return indexedColour(sample(x, y, 0));
        case Rgb: return qRgb(sample(x, y, 0), sample(x, y, 1), sample(x, y, 2));
        default: return qRgb(sample(x, y, 0), sample(x, y, 0), sample(x, y, 0));
        }
    };

    // The same pixels in both codings must give the same picture.
    for (int compression : {0, 1}) {
        psd.compression = compression;
        // A leftover message, which a successful read has to clear.
        QString error = QStringLiteral("stale");
        const QImage image = readPsdMergedImage(psd.bytes(), &error, kBudget);
        ASSERT_FALSE(image.isNull()) << "compression " << compression << ": " << error.toStdString();
        EXPECT_TRUE(error.isEmpty());
        ASSERT_EQ(image.size(), QSize(width, height));
        EXPECT_FALSE(image.hasAlphaChannel());
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(image.pixel(x, y), expected(x, y)) << "compression " << compression << " at " << x << "," << y;
    }
}

// Lists the combinations that must decode; refused modes and depths are among the damage cases
// further down. The five-channel case has two channels beyond RGB, which must leave the picture
// opaque.
INSTANTIATE_TEST_SUITE_P(Modes, PsdModes,
                         ::testing::Values(ModeCase{"bitmap", 1, Bitmap, 1, 1}, ModeCase{"grayscale_8", 1, Grayscale, 8, 1},
                                           ModeCase{"grayscale_16", 1, Grayscale, 16, 1}, ModeCase{"duotone", 1, Duotone, 8, 1},
                                           ModeCase{"indexed", 1, Indexed, 8, 1}, ModeCase{"rgb_8", 1, Rgb, 8, 3},
                                           ModeCase{"rgb_16", 1, Rgb, 16, 3},
                                           ModeCase{"rgb_with_saved_selections", 1, Rgb, 8, 5},
                                           ModeCase{"psb_rgb_8", 2, Rgb, 8, 3}, ModeCase{"psb_grayscale_16", 2, Grayscale, 16, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PsdReader, CmykIsConvertedWithoutProfile)
{
    // Samples are stored as 255 - ink: white, cyan, black, and half K over half M.
    PsdFile psd;
    psd.mode = Cmyk;
    psd.channels = 4;
    psd.width = 4;
    // One row per channel in the order C, M, Y, K. Read downwards, the last pixel is FF 80 FF 80.
    psd.rows = {{QByteArray::fromHex("ff00ffff")}, {QByteArray::fromHex("ffffff80")}, {QByteArray::fromHex("ffffffff")},
                {QByteArray::fromHex("ffff0080")}};
    for (int compression : {0, 1}) {
        psd.compression = compression;
        QString error;
        const QImage image = readPsdMergedImage(psd.bytes(), &error, kBudget);
        ASSERT_FALSE(image.isNull()) << error.toStdString();
        EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(1, 0), qRgb(0, 255, 255));
        EXPECT_EQ(image.pixel(2, 0), qRgb(0, 0, 0));
        // Each colour is the stored ink sample times the stored K sample, divided by 255: 255 *
        // 128 / 255 = 128 for red and blue, 128 * 128 / 255 = 64 for green.
        EXPECT_EQ(image.pixel(3, 0), qRgb(128, 64, 128));
    }
}

TEST(PsdReader, FirstExtraChannelIsTransparencyOnlyWhenTheLayerCountSaysSo)
{
    PsdFile rgb;
    rgb.channels = 4;
    rgb.width = 2;
    // Three colour channels of two pixels, then a fourth with 00 and C8, which is either the alpha
    // or a saved selection depending on the layer count alone.
    rgb.rows = {{QByteArray::fromHex("1020")}, {QByteArray::fromHex("3040")}, {QByteArray::fromHex("5060")},
                {QByteArray::fromHex("00c8")}};
    PsdFile grey;
    grey.mode = Grayscale;
    grey.channels = 2;
    grey.width = 2;
    grey.rows = {{QByteArray::fromHex("7f80")}, {QByteArray::fromHex("ff40")}};

    for (int compression : {0, 1}) {
        rgb.compression = grey.compression = compression;
        QString error;
        rgb.hasLayerInfo = grey.hasLayerInfo = true;
        // Written as the 16-bit value FFFF. A negative count marks the first channel after the
        // colour channels as the transparency of the merged picture.
        rgb.layerCount = grey.layerCount = -1;
        QImage image = readPsdMergedImage(rgb.bytes(), &error, kBudget);
        ASSERT_FALSE(image.isNull()) << error.toStdString();
        // The colour must survive even at alpha 0, which rules out a premultiplied image format,
        // where it would be lost.
        EXPECT_EQ(image.pixel(0, 0), qRgba(0x10, 0x30, 0x50, 0x00));
        EXPECT_EQ(image.pixel(1, 0), qRgba(0x20, 0x40, 0x60, 0xc8));
        image = readPsdMergedImage(grey.bytes(), &error, kBudget);
        ASSERT_FALSE(image.isNull()) << error.toStdString();
        EXPECT_EQ(image.pixel(0, 0), qRgba(0x7f, 0x7f, 0x7f, 0xff));
        EXPECT_EQ(image.pixel(1, 0), qRgba(0x80, 0x80, 0x80, 0x40));

        // A positive count, or no layers at all: the extra channel is a saved
        // selection and the picture stays opaque.
        for (bool layers : {true, false}) {
            // When this is false the layer section is written with length 0, so the count set on
            // the next line does not reach the file.
            rgb.hasLayerInfo = layers;
            rgb.layerCount = 1;
            image = readPsdMergedImage(rgb.bytes(), &error, kBudget);
            ASSERT_FALSE(image.isNull()) << error.toStdString();
            EXPECT_FALSE(image.hasAlphaChannel());
            EXPECT_EQ(image.pixel(0, 0), qRgb(0x10, 0x30, 0x50));
        }
    }
}

TEST(PsdReader, PixelBudgetIsInclusive)
{
    PsdFile psd;
    psd.mode = Grayscale;
    psd.channels = 1;
    psd.width = 4;
    psd.height = 2;
    // Rows for one channel of 4 x 2 pixels, 8 in total: a budget of 8 lets it through and 7
    // refuses it.
    psd.rows = {{QByteArray(4, 1), QByteArray(4, 2)}};
    QString error;
    EXPECT_FALSE(readPsdMergedImage(psd.bytes(), &error, 8).isNull()) << error.toStdString();
    EXPECT_TRUE(readPsdMergedImage(psd.bytes(), &error, 7).isNull());
    EXPECT_TRUE(error.contains(QStringLiteral("too large"))) << error.toStdString();
}

// Both compressions: the data a header promises must be in the file before
// the picture is allocated. Run in a child process so that its peak memory
// shows what the read cost.
TEST(PsdReader, AHeaderAloneDoesNotCostTheMemoryItsSizeClaims)
{
    for (int compression : {0, 1}) {
        PsdFile psd;
        // 8192 * 8192 = 67,108,864 pixels. The budget of 1 << 27 passed below is twice that, so
        // the budget cannot be what refuses the file.
        psd.width = psd.height = 8192; // 256 MB as RGB32
        psd.compression = compression;
        const QByteArray bytes = psd.bytes();
        // No rows were set, so the file consists of 40 bytes of header, empty sections and
        // compression field.
        ASSERT_LT(bytes.size(), 100);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // ru_maxrss is a high-water mark, in kilobytes on Linux. It does not fall when memory
            // is freed, so even an image allocated and dropped during the read is caught.
            auto peakKb = [] {
                rusage usage{};
                ::getrusage(RUSAGE_SELF, &usage);
                return usage.ru_maxrss;
            };
            // Taken before the read, so that memory the child already uses is not counted against
            // it.
            const long before = peakKb();
            QString error;
            const bool refused = readPsdMergedImage(bytes, &error, qint64(1) << 27).isNull();
            // Growth above 64 MB, a quarter of the full picture, ends in exit code 1; a picture
            // that was read gives 2 and a cheap refusal 0. Leaving through _exit keeps the child
            // from running the rest of the tests or the parent's exit handlers.
            const long grownKb = peakKb() - before;
            ::_exit(!refused ? 2 : grownKb > 64 * 1024 ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child killed by a signal has no exit code, so this must hold before the status is
        // read.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "compression " << compression
                                          << (WEXITSTATUS(status) == 1 ? ": the picture was allocated" : ": read");
        QString error;
        // Repeated in the parent, because the error text of the child stays in its own memory. Raw
        // data would need 3 * 8192 * 8192 bytes and the PackBits row table 3 * 8192 * 2 = 49,152,
        // so the two codings fail with different messages.
        EXPECT_TRUE(readPsdMergedImage(bytes, &error, qint64(1) << 27).isNull());
        EXPECT_TRUE(error.contains(compression == 0 ? QLatin1String("ends before the last row")
                                                    : QLatin1String("row table is longer")))
            << error.toStdString();
    }
}

namespace {

// A valid 4 x 3 RGB file with layers, PackBits-coded, for the damage cases.
PsdFile healthy()
{
    // Colour data and resources stay empty, which fixes the offsets of the section lengths that
    // the damage cases patch.
    PsdFile psd;
    psd.width = 4;
    psd.height = 3;
    psd.compression = 1;
    psd.hasLayerInfo = true;
    psd.layerCount = 1;
    psd.layerRecords = QByteArray(20, '\x01');
    // Three rows for each of three channels. Row 1 is four equal bytes and is coded as a run.
    for (int c = 0; c < 3; ++c)
        psd.rows.append({channelRow(8, 4, 0, c), channelRow(8, 4, 1, c), channelRow(8, 4, 2, c)});
    return psd;
}

// Replaces the coded bytes of a single row and keeps the other eight valid. The row table gets the
// true length of the replacement, so the fault lies inside the row and not in the table.
PsdFile withPackedRow(const QByteArray& packed)
{
    PsdFile psd = healthy();
    // Without this, bytes() would pack the rows a second time and the damaged codes would arrive
    // as ordinary pixels.
    psd.rowsArePacked = true;
    for (auto& channel : psd.rows)
        for (QByteArray& row : channel)
            row = tessaly::test::packBits(row);
    // Channel 1, row 2 counted from 0, which the message calls row 3 of channel 2. A row needs 4
    // bytes: FB 07 repeats one byte 6 times, 04 announces 5 literals, 02 01 02 03 yields only 3,
    // and 03 01 announces 4 literals but holds one. A row of 500 bytes of 80 produces nothing, as
    // that code is a no-op.
    psd.rows[1][2] = packed;
    return psd;
}

// Overwrites four bytes, highest first, and leaves the rest alone, so a section length no longer
// agrees with the file around it.
QByteArray patched32(QByteArray bytes, int offset, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char(value >> (24 - 8 * i));
    return bytes;
}

struct Damage {
    const char* name;
    // A function, so that each file is built only when its case runs.
    std::function<QByteArray()> bytes;
    const char* message; // part of the expected error
};

} // namespace

TEST(PsdReader, DamagedFilesFailWithAClearError)
{
    QString healthyError;
    // The undamaged file must be read first; otherwise the cases below could fail for a reason
    // they all share.
    ASSERT_FALSE(readPsdMergedImage(healthy().bytes(), &healthyError, kBudget).isNull()) << healthyError.toStdString();
    // 66 bytes, ending with the compression field. Cutting 2 bytes before this point removes that
    // field; cutting 10 after it leaves a part of the row table, which needs 9 rows * 2 = 18
    // bytes.
    const qint64 headSize = healthy().head().size();
    // Offsets of the section lengths: colour data at 26, resources at 30
    // (both sections empty), the layer section at 34.

    auto with = [](auto change) {
        // Captured by value, because the parameter is gone by the time the returned function is
        // called.
        return [change] {
            PsdFile psd = healthy();
            // The change comes before the file is built, so lengths and row coding follow the
            // changed fields, unlike in the cases that patch or cut finished bytes.
            change(psd);
            return psd.bytes();
        };
    };
    // Some cases break more than one thing, so the message also fixes the order of the checks: the
    // huge pictures still have only three rows per channel, but must be refused for their size. A
    // width of 30001 with height 3 is only 90,003 pixels, within the budget, so it is the format's
    // limit of 30000 that refuses it.
    const Damage cases[] = {
        {"empty", [] { return QByteArray(); }, "not a PSD"},
        {"truncated header", [] { return healthy().bytes().left(20); }, "header is incomplete"},
        {"other signature", [] { QByteArray b = healthy().bytes(); b[3] = 'T'; return b; }, "not a PSD"},
        {"version 3", with([](PsdFile& p) { p.version = 3; }), "version 3"},
        {"no channels", with([](PsdFile& p) { p.channels = 0; }), "declares 0 channels"},
        {"57 channels", with([](PsdFile& p) { p.channels = 57; }), "declares 57 channels"},
        {"zero width", with([](PsdFile& p) { p.width = 0; }), "is empty"},
        {"zero height", with([](PsdFile& p) { p.height = 0; }), "is empty"},
        {"wider than PSD allows", with([](PsdFile& p) { p.width = 30001; }), "beyond what the format allows"},
        {"huge PSD", with([](PsdFile& p) { p.width = p.height = 30000; }), "too large"},
        {"huge PSB", with([](PsdFile& p) { p.version = 2; p.width = p.height = 300000; }), "too large"},
        {"32-bit", with([](PsdFile& p) { p.depth = 32; }), "32 bits"},
        {"7-bit", with([](PsdFile& p) { p.depth = 7; }), "depth of 7"},
        {"Lab", with([](PsdFile& p) { p.mode = Lab; }), "Lab colour"},
        {"multichannel", with([](PsdFile& p) { p.mode = Multichannel; }), "multichannel colour"},
        {"unknown mode", with([](PsdFile& p) { p.mode = 5; }), "colour mode 5 is unknown"},
        {"8-bit bitmap", with([](PsdFile& p) { p.mode = Bitmap; }), "bitmap must have 1 bit"},
        {"1-bit grayscale", with([](PsdFile& p) { p.mode = Grayscale; p.depth = 1; }), "Only PSD bitmaps"},
        {"RGB with 2 channels", with([](PsdFile& p) { p.channels = 2; }), "has 2 channels"},
        {"indexed without palette", with([](PsdFile& p) { p.mode = Indexed; p.channels = 1; p.colourData = QByteArray(100, 0); }),
         "no complete palette"},
        {"colour data beyond the file", [] { return patched32(healthy().bytes(), 26, 0xfffffff0u); },
         "colour mode data is longer"},
        {"resources beyond the file", [] { return patched32(healthy().bytes(), 30, 0x7fffffffu); },
         "image resources are longer"},
        {"layers beyond the file", [] { return patched32(healthy().bytes(), 34, 0x00ffffffu); },
         "layer section is longer"},
        {"no image data", [headSize] { return healthy().bytes().left(headSize - 2); }, "no merged image data"},
        {"ZIP", with([](PsdFile& p) { p.compression = 2; }), "ZIP"},
        {"unknown compression", with([](PsdFile& p) { p.compression = 7; }), "compression method 7"},
        {"raw data ends early", [] { PsdFile p = healthy(); p.compression = 0; return p.bytes().chopped(1); },
         "ends before the last row"},
        {"row table beyond the file", [headSize] { return healthy().bytes().left(headSize + 10); },
         "row table is longer"},
        {"packed data ends early", [] { return healthy().bytes().chopped(1); }, "ends before the last row"},
        {"run past the row end", [] { return withPackedRow(QByteArray::fromHex("fb07")).bytes(); },
         "Row 3 of PSD channel 2 is damaged"},
        {"literal past the row end", [] { return withPackedRow(QByteArray::fromHex("0401020304")).bytes(); },
         "Row 3 of PSD channel 2 is damaged"},
        {"short row", [] { return withPackedRow(QByteArray::fromHex("02010203")).bytes(); },
         "Row 3 of PSD channel 2 is damaged"},
        {"literal beyond its row data", [] { return withPackedRow(QByteArray::fromHex("0301")).bytes(); },
         "Row 3 of PSD channel 2 is damaged"},
        {"row count beyond any packing", [] { return withPackedRow(QByteArray(500, '\x80')).bytes(); },
         "Row 3 of PSD channel 2 is damaged"},
    };
    for (const Damage& c : cases) {
        QString error;
        const QImage image = readPsdMergedImage(c.bytes(), &error, kBudget);
        // Not fatal, so one failing case does not hide the ones after it.
        EXPECT_TRUE(image.isNull()) << c.name;
        EXPECT_TRUE(error.contains(QLatin1String(c.message))) << c.name << ": " << error.toStdString();
    }
}
