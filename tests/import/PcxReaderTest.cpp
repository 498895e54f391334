// PCX reader: each supported plane layout raw and RLE-coded, the palettes,
// runs that cross scan lines, and damaged files that must fail cleanly.
#include "import/PcxReader.h"
#include "import/PictureTestFiles.h"

#include <QImage>
#include <functional>
#include <gtest/gtest.h>

using namespace tessaly;
using tessaly::test::PcxFile;

namespace {

// The budget counts pixels, not bytes: 2^26 is far above the small pictures here and far below the
// 2^32 pixels of the "huge window" case.
constexpr qint64 kBudget = qint64(1) << 26;

// Builds 16 entries of three bytes in the order red, green, blue. No two entries are alike, so a
// wrong index shows as a wrong colour.
QByteArray sixteenColours()
{
    QByteArray palette;
    for (int i = 0; i < 16; ++i) {
        palette.append(char(i * 16));
        palette.append(char(255 - i * 8));
        palette.append(char(i * 5 + 3));
    }
    return palette;
}

// Must follow the same formula as sixteenColours(), since the tests compare decoded pixels with
// it.
QRgb sixteenColour(int i) { return qRgb(i * 16, 255 - i * 8, i * 5 + 3); }

// Builds 256 entries of three bytes, the counterpart of endColour(). Entry 200, for example, is
// red 200, green 55 and blue 1400 & 255 = 120.
QByteArray endPalette()
{
    QByteArray palette;
    for (int i = 0; i < 256; ++i) {
        palette.append(char(i));
        palette.append(char(255 - i));
        palette.append(char((i * 7) & 255));
    }
    return palette;
}

QRgb endColour(int i) { return qRgb(i, 255 - i, (i * 7) & 255); }

// One channel sample or colour index per pixel; row 1 starts with a run so
// that the RLE coding has repeats, and values >= 0xC0 need escaping.
int sample(int x, int y, int plane) { return y == 1 && x < 9 ? 0xc5 : (x * 37 + y * 11 + plane * 71 + 200) & 255; }

// One plane layout to decode. Bits times planes gives the width of a colour index, except with 8
// bits in three or four planes, where each plane is a colour channel. The name becomes part of the
// test name, so it is limited to letters, digits and underscores.
struct LayoutCase {
    const char* name;
    int version;
    int bits;
    int planes;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LayoutCase; otherwise a failure would print the raw bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class PcxLayouts : public ::testing::TestWithParam<LayoutCase> {};

} // namespace

TEST(PcxReader, DecodesHandCodedRleWithEndPalette)
{
    // 3 x 2 pixels, 8 bits in one plane, 4 bytes per line (one pad byte).
    PcxFile pcx;
    // The window limits are inclusive, so 2 means three pixels across and a yMax of 1 means two
    // lines.
    pcx.xMax = 2;
    pcx.yMax = 1;
    pcx.bytesPerLine = 4;
    pcx.pixelData = QByteArray::fromHex("c405" "01c1c80200");
    pcx.endPalette = endPalette();

    // Starts with old text to show that a successful read clears the error.
    QString error = QStringLiteral("stale");
    const QImage image = readPcx(pcx.bytes(), &error, kBudget);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    ASSERT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(image.pixel(0, 0), endColour(5));
    EXPECT_EQ(image.pixel(2, 0), endColour(5));
    EXPECT_EQ(image.pixel(0, 1), endColour(1));
    EXPECT_EQ(image.pixel(1, 1), endColour(0xc8));
    EXPECT_EQ(image.pixel(2, 1), endColour(2));
}

TEST(PcxReader, RunThatCrossesTheScanLineEndContinuesOnTheNextLine)
{
    // One run of 5 fills line 0 (2 bytes) and line 1, and 1 byte of line 2.
    PcxFile pcx;
    pcx.xMax = 1;
    pcx.yMax = 2;
    pcx.bytesPerLine = 2;
    // c5 07 yields five sevens and 09 stands for itself: six bytes for three lines of two, so the
    // last pixel is the only one with colour 9.
    pcx.pixelData = QByteArray::fromHex("c507" "09");
    pcx.endPalette = endPalette();
    QString error;
    const QImage image = readPcx(pcx.bytes(), &error, kBudget);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(image.pixel(x, y), endColour(y == 2 && x == 1 ? 9 : 7)) << x << "," << y;
}

TEST_P(PcxLayouts, DecodesEveryPixelRawAndRle)
{
    const LayoutCase c = GetParam();
    // A width of 13 is not a multiple of 8, 4 or 2, so each packed layout ends its line in a
    // partly used byte.
    const int width = 13, height = 3;
    const bool truecolour = c.bits == 8 && c.planes >= 3;
    const int indexBits = c.bits * c.planes;
    // Rounds up to whole bytes and then to an even count: 13 pixels take 2 bytes at 1 bit, 4 at 2
    // bits, 7 and so 8 at 4 bits, and 13 and so 14 at 8 bits.
    const int bytesPerLine = (((width * c.bits + 7) / 8) + 1) & ~1; // writers pad to even

    // Works out the colour from the sample alone, without going through the file bytes. A single
    // index bit means black or white whatever the header palette says, eight bits use the palette
    // at the end of the file, and the widths between use the header's.
    auto expected = [&](int x, int y) -> QRgb {
        if (truecolour)
            return qRgba(sample(x, y, 0), sample(x, y, 1), sample(x, y, 2), c.planes == 4 ? sample(x, y, 3) : 255);
        const int index = sample(x, y, 0) % (1 << indexBits);
        if (indexBits == 1)
            return index ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        return indexBits == 8 ? endColour(index) : sixteenColour(index);
    };

    PcxFile pcx;
    pcx.version = c.version;
    pcx.bits = c.bits;
    pcx.planes = c.planes;
    pcx.xMin = 7; // the window need not start at 0
    pcx.yMin = 100;
    pcx.xMax = 7 + width - 1;
    pcx.yMax = 100 + height - 1;
    pcx.bytesPerLine = bytesPerLine;
    pcx.headerPalette = sixteenColours();
    if (indexBits == 8)
        pcx.endPalette = endPalette();
    for (int y = 0; y < height; ++y) {
        // A scan line holds its planes one after another, so plane p starts at p * bytesPerLine.
        // The zero fill matters because the bits are combined with OR below.
        QByteArray line(c.planes * bytesPerLine, '\0');
        for (int x = 0; x < width; ++x) {
            if (truecolour) {
                for (int p = 0; p < c.planes; ++p)
                    line[p * bytesPerLine + x] = char(sample(x, y, p));
                continue;
            }
            const int index = sample(x, y, 0) % (1 << indexBits);
            if (c.planes == 1) { // packed, most significant bits first
                const int bit = x * c.bits;
                // With 2 bits per pixel, x = 5 starts at bit 10: byte 1, shifted left by 8 - 2 - 2
                // = 4, so index 3 adds 0x30.
                line[bit / 8] = char(uchar(line[bit / 8]) | (index << (8 - c.bits - bit % 8)));
            } else { // one bit of the index per plane
                // Plane 0 carries the lowest bit of the index: index 5 sets planes 0 and 2. For x
                // = 9 the bit is 0x80 >> 1 = 0x40 in byte 1 of the plane.
                for (int p = 0; p < c.planes; ++p)
                    if (index & (1 << p))
                        line[p * bytesPerLine + x / 8] = char(uchar(line[p * bytesPerLine + x / 8]) | (0x80 >> (x % 8)));
            }
        }
        pcx.scanlines.append(line);
    }

    // The same scan lines are written in both codings and must decode to the same pixels.
    for (bool rle : {false, true}) {
        pcx.rle = rle;
        QString error;
        const QImage image = readPcx(pcx.bytes(), &error, kBudget);
        ASSERT_FALSE(image.isNull()) << (rle ? "rle: " : "raw: ") << error.toStdString();
        ASSERT_EQ(image.size(), QSize(width, height));
        // Alpha belongs to the layout with four 8-bit planes; four 1-bit planes are still an
        // index.
        EXPECT_EQ(image.hasAlphaChannel(), truecolour && c.planes == 4);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(image.pixel(x, y), expected(x, y)) << (rle ? "rle " : "raw ") << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, PcxLayouts,
                         ::testing::Values(LayoutCase{"mono", 5, 1, 1}, LayoutCase{"cga_2bit", 5, 2, 1},
                                           LayoutCase{"packed_4bit", 5, 4, 1}, LayoutCase{"planar_8colours", 2, 1, 3},
                                           LayoutCase{"ega_4planes", 5, 1, 4}, LayoutCase{"ega_2planes", 4, 1, 2},
                                           LayoutCase{"palette_256", 5, 8, 1}, LayoutCase{"rgb_3planes", 5, 8, 3},
                                           LayoutCase{"rgba_4planes", 5, 8, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PcxReader, HeadersWithoutColoursGetTheEgaPaletteAndEightBitsWithoutPaletteAreGrey)
{
    PcxFile ega;
    ega.bits = 1;
    ega.planes = 4;
    ega.xMax = 15;
    ega.bytesPerLine = 2;
    // Pixel x has index x: plane p holds bit p of x.
    QByteArray line(8, '\0');
    // Four planes of two bytes each. Pixel 10 is binary 1010, so it sets bit 0x20 in the second
    // byte of planes 1 and 3, which are bytes 3 and 7 of the line.
    for (int x = 0; x < 16; ++x)
        for (int p = 0; p < 4; ++p)
            if (x & (1 << p))
                line[p * 2 + x / 8] = char(uchar(line[p * 2 + x / 8]) | (0x80 >> (x % 8)));
    ega.scanlines = {line};
    // Entry 6 breaks the regular pattern: it is the brown aa5500 of the standard palette and not
    // aaaa00.
    const QList<QRgb> egaColours = {0xff000000, 0xff0000aa, 0xff00aa00, 0xff00aaaa, 0xffaa0000, 0xffaa00aa,
                                    0xffaa5500, 0xffaaaaaa, 0xff555555, 0xff5555ff, 0xff55ff55, 0xff55ffff,
                                    0xffff5555, 0xffff55ff, 0xffffff55, 0xffffffff};
    for (int version : {3, 5}) { // version 3 carries no palette; version 5 here has an all-black one
        ega.version = version;
        // Version 3 gets a filled header palette on purpose, to show that the reader ignores it
        // there.
        ega.headerPalette = version == 3 ? sixteenColours() : QByteArray();
        QString error;
        const QImage image = readPcx(ega.bytes(), &error, kBudget);
        ASSERT_FALSE(image.isNull()) << error.toStdString();
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(image.pixel(x, 0), egaColours[x]) << "version " << version << " x " << x;
    }

    PcxFile grey;
    grey.xMax = 2;
    grey.bytesPerLine = 4;
    // One plane of 8 bits and no end palette, so each sample is its own grey level. The fourth
    // byte is padding and lies outside the three pixels.
    grey.scanlines = {QByteArray::fromHex("00 80 ff 00")};
    QString error;
    const QImage image = readPcx(grey.bytes(), &error, kBudget);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(1, 0), qRgb(0x80, 0x80, 0x80));
    EXPECT_EQ(image.pixel(2, 0), qRgb(0xff, 0xff, 0xff));
}

TEST(PcxReader, PixelBudgetIsInclusive)
{
    PcxFile pcx;
    pcx.xMax = 3;
    pcx.yMax = 2;
    pcx.bytesPerLine = 4;
    pcx.scanlines = {QByteArray(4, 1), QByteArray(4, 2), QByteArray(4, 3)};
    QString error;
    // The picture has 4 x 3 = 12 pixels, so a budget of 12 is just enough and 11 is one too few.
    EXPECT_FALSE(readPcx(pcx.bytes(), &error, 12).isNull()) << error.toStdString();
    EXPECT_TRUE(readPcx(pcx.bytes(), &error, 11).isNull());
    EXPECT_TRUE(error.contains(QStringLiteral("too large"))) << error.toStdString();
}

namespace {

// A valid 4 x 3 8-bit RLE file with its palette, for the damage cases.
PcxFile healthy()
{
    PcxFile pcx;
    pcx.xMax = 3;
    pcx.yMax = 2;
    pcx.bytesPerLine = 4;
    // The repeated 05 gives the coder a run, and the values from c8 up need escaping, so a whole
    // read covers both forms.
    pcx.scanlines = {QByteArray::fromHex("01020304"), QByteArray::fromHex("05050505"), QByteArray::fromHex("c8c9cacb")};
    pcx.endPalette = endPalette();
    return pcx;
}

struct Damage {
    const char* name;
    // Builds the file when its case runs, from a fresh healthy() that it may change freely.
    std::function<QByteArray()> bytes;
    const char* message; // part of the expected error
};

} // namespace

TEST(PcxReader, DamagedFilesFailWithAClearError)
{
    QString healthyError;
    // Shows first that the undamaged file reads, so that each failure below comes from its one
    // change.
    ASSERT_FALSE(readPcx(healthy().bytes(), &healthyError, kBudget).isNull()) << healthyError.toStdString();

    // Several cases rest on exact sizes. The first line is four literal bytes, so 128 + 5 leaves
    // at most one byte for the second. Cases that cut the data at the end of the file also clear
    // the palette, which would otherwise follow it. Where the palette stays and the last line is
    // missing, the reader must not take palette bytes for pixels.
    const Damage cases[] = {
        {"empty", [] { return QByteArray(); }, "not a PCX"},
        {"truncated header", [] { return healthy().bytes().left(100); }, "header is incomplete"},
        {"other manufacturer", [] { QByteArray b = healthy().bytes(); b[0] = 0x0b; return b; }, "not a PCX"},
        {"unknown version", [] { PcxFile p = healthy(); p.version = 1; return p.bytes(); }, "not a PCX"},
        {"unknown encoding", [] { QByteArray b = healthy().bytes(); b[2] = 2; return b; }, "not a PCX"},
        {"inverted window", [] { PcxFile p = healthy(); p.xMin = 5; return p.bytes(); }, "window is empty"},
        {"huge window", [] { PcxFile p = healthy(); p.xMax = p.yMax = 65535; return p.bytes(); }, "too large"},
        {"scan lines too short", [] { PcxFile p = healthy(); p.bytesPerLine = 3; return p.bytes(); }, "hold 3 bytes"},
        {"zero bytes per line", [] { PcxFile p = healthy(); p.bytesPerLine = 0; return p.bytes(); }, "hold 0 bytes"},
        {"two 8-bit planes", [] { PcxFile p = healthy(); p.planes = 2; return p.bytes(); }, "not supported"},
        {"four 4-bit planes", [] { PcxFile p = healthy(); p.bits = 4; p.planes = 4; return p.bytes(); }, "not supported"},
        {"no planes", [] { PcxFile p = healthy(); p.planes = 0; return p.bytes(); }, "not supported"},
        {"rle data ends in the second line",
         [] { PcxFile p = healthy(); p.endPalette.clear(); return p.bytes().left(128 + 5); }, "scan line 2 of 3"},
        {"run without its value", [] { PcxFile p = healthy(); p.endPalette.clear(); p.pixelData = "\xc5"; return p.bytes(); },
         "scan line 1 of 3"},
        {"rle data stops before the palette",
         [] { PcxFile p = healthy(); p.scanlines.removeLast(); return p.bytes(); }, "scan line 3 of 3"},
        {"raw data ends early",
         [] { PcxFile p = healthy(); p.rle = false; p.endPalette.clear(); return p.bytes().chopped(1); }, "scan line 3 of 3"},
    };
    for (const Damage& c : cases) {
        QString error;
        const QImage image = readPcx(c.bytes(), &error, kBudget);
        // A failed read has to give both a null image and a message; the fragment checked next
        // shows that the intended check refused the file and not another one.
        EXPECT_TRUE(image.isNull()) << c.name;
        EXPECT_TRUE(error.contains(QLatin1String(c.message))) << c.name << ": " << error.toStdString();
    }
}
