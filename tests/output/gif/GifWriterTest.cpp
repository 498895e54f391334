// GifWriter: exact bytes of the stream layouts, the graphic control and
// comment rules, histogram reduction, transparency through reduction, and
// round trips through the reader.
#include "output/gif/GifWriter.h"

#include "output/gif/GifReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>

using namespace tessaly::gif;

namespace {

using Bytes = std::vector<uint8_t>;

// Values are given as int so that hex literals and sizes can be listed without casts. Each one is
// cut to its low 8 bits, so a 16-bit field has to be passed as two bytes, low byte first.
void append(Bytes& b, std::initializer_list<int> v)
{
    for (int x : v)
        b.push_back(uint8_t(x));
}
// Adds the characters alone, with no length byte and no terminating zero, so sub-block lengths
// have to be appended separately.
void append(Bytes& b, const std::string& s)
{
    b.insert(b.end(), s.begin(), s.end());
}
// Pads an expected colour table. The layout tests expect 256 entries of 3 bytes (768 bytes)
// however few colours the picture has, and 0x80 in all three channels for the unused ones.
void greys(Bytes& b, int entries)
{
    for (int i = 0; i < entries; ++i)
        append(b, {0x80, 0x80, 0x80});
}

RgbImage solid(int w, int h, Rgb c)
{
    RgbImage img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.set(x, y, c);
    return img;
}

const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

// 1x1 frame of colour index 0: code size 2 (the highest index written is 0,
// whatever the table's size), codes 4, 0, 5 in 3 bits.
const std::initializer_list<int> kOnePixelData = {0x02, 0x02, 0x44, 0x01, 0x00};

// Uses EXPECT rather than ASSERT because a function that returns a value cannot use ASSERT. After
// a failed save the test is marked as failed but goes on with whatever is in the buffer.
Bytes save(GifWriter& w)
{
    Bytes out;
    const GifError e = w.saveToBuffer(out);
    EXPECT_FALSE(e) << e.message;
    return out;
}

// Offset of the first occurrence of `needle` in `hay`, or npos.
size_t find(const Bytes& hay, const Bytes& needle, size_t from = 0)
{
    // `from` must not exceed the size of `hay`, otherwise the start iterator is invalid.
    auto it = std::search(hay.begin() + ptrdiff_t(from), hay.end(), needle.begin(), needle.end());
    return it == hay.end() ? std::string::npos : size_t(it - hay.begin());
}

} // namespace

// Pins every byte of the smallest useful file. With no extension in the stream the signature stays
// 87a, even though looping was asked for.
TEST(GifWriterBytes, SingleFrameIs87aWithGlobalTable)
{
    RgbImage img(2, 1);
    img.set(0, 0, kRed);
    img.set(1, 0, kBlue);
    GifWriter w;
    w.addFrame(img);
    w.setLooping(true); // one frame: no looping extension

    Bytes expected;
    append(expected, "GIF87a");
    // Width 2 and height 1, low byte first. 0xF7 is 1 111 0 111 in bits: a global table is
    // present, and the low three bits give 2^(7+1) = 256 entries. The two zeros are the background
    // index and the aspect byte.
    append(expected, {0x02, 0x00, 0x01, 0x00, 0xF7, 0x00, 0x00});
    // Red and blue occur once each, so their order in the table is the order in which they are
    // met, left to right.
    append(expected, {0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF});
    greys(expected, 254);
    // Left and top are 0, then come width 2 and height 1. The last byte is 0 because the frame
    // uses the global table and carries none of its own.
    append(expected, {0x2C, 0, 0, 0, 0, 0x02, 0x00, 0x01, 0x00, 0x00});
    // Code size 2 (indexes 0 and 1 only): codes 4, 0, 1, 5 in 3 bits each.
    append(expected, {0x02, 0x02, 0x44, 0x0A, 0x00});
    append(expected, {0x3B});
    EXPECT_EQ(save(w), expected);
}

// Fixes the order of the blocks: global table, looping extension, then the frames. Neither frame
// has a delay, disposal or transparent colour, so no graphic control extension stands between
// them.
TEST(GifWriterBytes, TwoFramesLoopingForever)
{
    GifWriter w;
    w.addFrame(solid(1, 1, kRed));
    w.addFrame(solid(1, 1, kGreen));
    w.setLooping(true);
    w.setRepeatCount(0);

    Bytes expected;
    append(expected, "GIF89a");
    append(expected, {0x01, 0x00, 0x01, 0x00, 0xF7, 0x00, 0x00});
    append(expected, {0xFF, 0x00, 0x00});
    greys(expected, 255);
    append(expected, {0x21, 0xFF, 0x0B});
    append(expected, "NETSCAPE2.0");
    // A sub-block of 3 bytes: the fixed 1, the repeat count 0 in two bytes, which means endless,
    // and then the block terminator.
    append(expected, {0x03, 0x01, 0x00, 0x00, 0x00});
    append(expected, {0x2C, 0, 0, 0, 0, 0x01, 0x00, 0x01, 0x00, 0x00});
    // The codes are packed from the lowest bit up: 4 + (0 << 3) + (5 << 6) = 324 = 0x0144, which
    // gives the bytes 0x44, 0x01.
    append(expected, kOnePixelData);
    // The second frame repeats its map as a local table.
    append(expected, {0x2C, 0, 0, 0, 0, 0x01, 0x00, 0x01, 0x00, 0x87});
    // The 0x87 just before has the top bit set for a local table and 7 in the low bits, so 256
    // entries follow here: green and 255 greys.
    append(expected, {0x00, 0xFF, 0x00});
    greys(expected, 255);
    append(expected, kOnePixelData);
    append(expected, {0x3B});
    EXPECT_EQ(save(w), expected);
}

// Shows that the repeat count is limited to 30000 and that it has no effect while looping is off.
TEST(GifWriterBytes, RepeatCountsAndLoopingFlag)
{
    struct Case {
        bool looping;
        uint16_t repeat;
        Bytes block; // empty = no looping extension expected
    };
    // 200 is 0xC8, stored as C8 00. 30000 is 0x7530, stored as 30 75, and 40000 has to give the
    // same bytes because it is cut to that limit.
    const Case cases[] = {
        {true, 200, {0x03, 0x01, 0xC8, 0x00, 0x00}},
        {true, 40000, {0x03, 0x01, 0x30, 0x75, 0x00}},
        {true, 30000, {0x03, 0x01, 0x30, 0x75, 0x00}},
        {false, 5, {}},
    };
    for (const Case& c : cases) {
        GifWriter w;
        w.addFrame(solid(1, 1, kRed));
        w.addFrame(solid(1, 1, kGreen));
        w.setLooping(c.looping);
        w.setRepeatCount(c.repeat);
        const Bytes out = save(w);
        Bytes ident = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
        const size_t at = find(out, ident);
        if (c.block.empty()) {
            EXPECT_EQ(at, std::string::npos);
            continue;
        }
        ASSERT_NE(at, std::string::npos) << c.repeat;
        // 13 bytes of signature and screen descriptor, 768 of table, then the 3 bytes 21 FF 0B
        // that precede the identifier.
        EXPECT_EQ(at, 13u + 768u + 3u) << "right after the global table";
        // The identifier is 11 bytes long, so the sub-block with the count takes up the 5 bytes
        // after it.
        EXPECT_EQ(Bytes(out.begin() + ptrdiff_t(at + 11), out.begin() + ptrdiff_t(at + 16)), c.block) << c.repeat;
    }
}

// The extension appears as soon as one of delay, disposal or transparent colour is set, and its
// presence alone moves the signature from 87a to 89a.
TEST(GifWriterBytes, GraphicControlExtensionRules)
{
    struct Case {
        const char* name;
        uint16_t intervalMs;
        uint8_t disposal;
        std::optional<Rgb> transparent;
        Bytes gce; // empty = no extension
    };
    // The frame is red on the left, green on the right; transparent green is
    // reserved at index 1 (after the one visible colour).
    const Case cases[] = {
        {"nothing set", 0, 0, std::nullopt, {}},
        {"delay only, integer division", 259, 0, std::nullopt, {0x21, 0xF9, 0x04, 0x00, 0x19, 0x00, 0x00, 0x00}},
        {"disposal only", 0, 2, std::nullopt, {0x21, 0xF9, 0x04, 0x08, 0x00, 0x00, 0x00, 0x00}},
        {"restore previous", 0, 3, std::nullopt, {0x21, 0xF9, 0x04, 0x0C, 0x00, 0x00, 0x00, 0x00}},
        {"transparent", 10, 1, kGreen, {0x21, 0xF9, 0x04, 0x05, 0x01, 0x00, 0x01, 0x00}},
        {"long delay", 65535, 0, std::nullopt, {0x21, 0xF9, 0x04, 0x00, 0x99, 0x19, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        RgbImage img(2, 1);
        img.set(0, 0, kRed);
        img.set(1, 0, kGreen);
        GifWriter w;
        w.addFrame(img);
        w.setAnimateInterval(0, c.intervalMs);
        w.setDisposal(0, c.disposal);
        w.setTransparentColor(0, c.transparent);
        const Bytes out = save(w);
        // With one frame and no looping, the first block after the 256-entry table starts at byte
        // 781.
        const size_t image = 13 + 768;
        if (c.gce.empty()) {
            EXPECT_EQ(out[image], 0x2C) << c.name;
            EXPECT_EQ(out[3], '8') << c.name << ": no extension keeps 87a";
            EXPECT_EQ(out[4], '7') << c.name;
        } else {
            // The extension is 8 bytes long including its terminator, so the image separator has
            // to follow directly at offset 8.
            EXPECT_EQ(Bytes(out.begin() + image, out.begin() + image + 8), c.gce) << c.name;
            EXPECT_EQ(out[image + 8], 0x2C) << c.name;
            EXPECT_EQ(out[4], '9') << c.name << ": an extension forces 89a";
        }
    }

    // A transparent colour that a full palette picture lacks: the extension
    // is written, but without the transparency flag.
    IndexedImage pal;
    pal.width = 1;
    pal.height = 1;
    pal.indices = {0};
    // All 256 entries are taken by shades of red, so the palette neither contains green nor has
    // room to add it.
    for (int i = 0; i < 256; ++i)
        pal.palette.push_back(Rgb{uint8_t(i), 0, 0});
    GifWriter w;
    w.addFrame(pal);
    w.setTransparentColor(0, kGreen);
    const Bytes out = save(w);
    // 781 is again 13 + 768. The flag byte and the index are both 0, so a reader treats no pixel
    // as transparent.
    EXPECT_EQ(Bytes(out.begin() + 781, out.begin() + 789), (Bytes{0x21, 0xF9, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00}));
}

// A frame's comment is written before its image, the comment of the whole file just before the
// trailer.
TEST(GifWriterBytes, CommentsAreSubBlocksPerLine)
{
    GifWriter w;
    w.addFrame(solid(1, 1, kRed));
    // Covers three line lengths: a normal one, an empty one that must be skipped, since a zero
    // length would end the block early, and one too long for a sub-block.
    w.setComment(0, {"hi", "", std::string(300, 'x')});
    w.setComment({"end"});
    const Bytes out = save(w);
    EXPECT_EQ(out[4], '9');
    const size_t image = 13 + 768;
    // 0xFF is the length of the third line, cut from 300 to 255 characters. The zero follows at
    // once, so the other 45 characters are dropped and not carried over into another sub-block.
    Bytes comment = {0x21, 0xFE, 0x02, 'h', 'i', 0xFF};
    comment.insert(comment.end(), 255, 'x');
    comment.push_back(0x00);
    EXPECT_EQ(Bytes(out.begin() + image, out.begin() + ptrdiff_t(image + comment.size())), comment);
    // Compared from the end of the stream, so the test does not depend on the size of the image
    // data. 0x3B is the trailer.
    const Bytes tail = {0x21, 0xFE, 0x03, 'e', 'n', 'd', 0x00, 0x3B};
    EXPECT_EQ(Bytes(out.end() - ptrdiff_t(tail.size()), out.end()), tail);

    // Comments with no text are dropped and do not force 89a.
    GifWriter empty;
    empty.addFrame(solid(1, 1, kRed));
    empty.setComment(0, {"", ""});
    empty.setComment(std::vector<std::string>{""});
    const Bytes plain = save(empty);
    EXPECT_EQ(plain[4], '7');
    // Signature and screen descriptor, table, image descriptor, one-pixel data and trailer: 797
    // bytes, which leaves no room for an empty comment block.
    EXPECT_EQ(plain.size(), 13u + 768u + 10u + 5u + 1u);
}

// Red is used twice and blue once, so blue lands at index 1.
TEST(GifWriterBytes, BackgroundIndexIsFirstMatchingGlobalEntry)
{
    RgbImage img(3, 1);
    img.set(0, 0, kRed);
    img.set(1, 0, kRed);
    img.set(2, 0, kBlue);
    GifWriter w;
    w.addFrame(img);
    w.setBackgroundColor(kBlue);
    // Byte 11 is the background index: 6 bytes of signature, 4 of width and height and 1 of flags
    // come before it.
    EXPECT_EQ(save(w)[11], 1);
    // A colour that is not in the table falls back to index 0 and is no error. The second save
    // also shows that a changed setting takes effect on a writer that has already saved.
    w.setBackgroundColor(Rgb{1, 2, 3});
    EXPECT_EQ(save(w)[11], 0);
}

// These faults are reported by saveToBuffer, so an unusable frame can be added and only shows when
// the stream is asked for.
TEST(GifWriterErrors, NothingToWrite)
{
    GifWriter w;
    Bytes out = {1, 2, 3};
    EXPECT_EQ(w.saveToBuffer(out).code, GifErrorCode::NoFrames);
    // An empty picture still counts as a frame, which is why the code changes from NoFrames to
    // NoImage.
    w.addFrame(RgbImage());
    const GifError e = w.saveToBuffer(out);
    EXPECT_EQ(e.code, GifErrorCode::NoImage);
    EXPECT_EQ(e.message, "no image");

    GifWriter big;
    big.addFrame(solid(2, 2, kRed));
    // The right edge would be 65535 + 2 = 65537, more than the 16-bit screen width can hold.
    big.setOrigin(0, 65535, 0);
    EXPECT_EQ(big.saveToBuffer(out).code, GifErrorCode::BadParameter);

    IndexedImage bad;
    bad.width = 2;
    bad.height = 1;
    // Index 3 points past the two palette entries.
    bad.indices = {0, 3};
    bad.palette = {kRed, kGreen};
    GifWriter idx;
    idx.addFrame(bad);
    EXPECT_EQ(idx.saveToBuffer(out).code, GifErrorCode::IndexOutOfRange);
}

// Ten colours fit without loss, so the masks stay at 255 and each pixel must come back exactly.
TEST(HistogramReduction, TenColoursFillTheRestWithGrey)
{
    // Colour k appears k+1 times; the bottom row is counted first.
    RgbImage img(11, 5);
    std::vector<Rgb> colours;
    for (int k = 0; k < 10; ++k)
        colours.push_back(Rgb{uint8_t(20 * k), uint8_t(200 - 10 * k), uint8_t(7 * k)});
    int pos = 0;
    // The counts 10 + 9 + ... + 1 make 55, the size of the 11x5 picture. Position 0 is the left
    // pixel of row 4 and position 12 is x = 1 in row 3, so the most frequent colour is also the
    // first one counted.
    for (int k = 9; k >= 0; --k)
        for (int n = 0; n <= k; ++n, ++pos)
            img.set(pos % 11, 4 - pos / 11, colours[size_t(k)]); // fill from the bottom row up
    for (; pos < 55; ++pos)
        img.set(pos % 11, 4 - pos / 11, colours[9]);

    HistogramReducer reducer;
    const HistogramResult r = reducer.reduce(img);
    ASSERT_EQ(r.image.palette.size(), 256u);
    EXPECT_EQ(r.distinctColors, 10u);
    EXPECT_EQ(r.maskBlue, 255);
    // Most used first: colour 9 (10 + 9 extra uses), then 8, 7, ...
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(r.image.palette[size_t(k)], colours[size_t(9 - k)]) << k;
    for (size_t i = 10; i < 256; ++i)
        EXPECT_EQ(r.image.palette[i], (Rgb{128, 128, 128})) << i;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 11; ++x)
            EXPECT_EQ(r.image.palette[r.image.indices[size_t(y * 11 + x)]], img.at(x, y));
}

// Both colours occur once, so only the order of counting decides. The layout tests depend on this
// rule for their table order.
TEST(HistogramReduction, EqualCountsKeepTheBottomRowFirst)
{
    RgbImage img(1, 2);
    img.set(0, 0, kRed);  // top
    img.set(0, 1, kBlue); // bottom: counted first
    HistogramReducer reducer;
    const auto r = reducer.reduce(img);
    EXPECT_EQ(r.image.palette[0], kBlue);
    EXPECT_EQ(r.image.palette[1], kRed);
}

// Blue loses its low bit first, then red. 3000 colours become 1500 after the first step, which is
// enough. 4400 become 2200, which is still too many, and the red step brings them to 1100.
TEST(HistogramReduction, TooManyColoursCoarsenMasksInTurn)
{
    struct Case {
        int variants; // 2: blue low bit only; 4: blue and red low bits
        int bases;
        uint8_t maskRed, maskGreen, maskBlue;
        size_t distinct;
    };
    const Case cases[] = {{2, 1500, 255, 255, 254, 1500}, {4, 1100, 254, 255, 254, 1100}};
    for (const Case& c : cases) {
        const int n = c.variants * c.bases;
        RgbImage img(n, 1);
        for (int i = 0; i < n; ++i) {
            const int base = i / c.variants, v = i % c.variants;
            // Green runs through 250 values and blue moves on by 2 per run, so bases stay distinct
            // while the low bit of blue is free for the variant. With two variants, i = 1003 has
            // base 501 and v = 1: green 1, blue 2 * 2 + 100 + 1 = 105, which the mask turns into
            // 104.
            const uint8_t g = uint8_t(base % 250);
            const uint8_t b = uint8_t(2 * (base / 250) + 100 + (v & 1));
            // 40 is even, so masking the low bit of red joins exactly the two red variants and
            // nothing else.
            const uint8_t r = uint8_t(40 + (v >> 1));
            img.set(i, 0, Rgb{r, g, b});
        }
        HistogramReducer reducer;
        const auto res = reducer.reduce(img);
        EXPECT_EQ(res.maskRed, c.maskRed) << n;
        EXPECT_EQ(res.maskGreen, c.maskGreen) << n;
        EXPECT_EQ(res.maskBlue, c.maskBlue) << n;
        // The count is taken after masking, so it equals the number of bases and not the number of
        // colours in the picture.
        EXPECT_EQ(res.distinctColors, c.distinct) << n;
        // Every pixel maps to the nearest of the 256 entries (or better).
        for (int i = 0; i < n; i += 37) {
            const Rgb p = img.at(i, 0);
            const Rgb q = res.image.palette[res.image.indices[size_t(i)]];
            const int d = (p.r - q.r) * (p.r - q.r) + (p.g - q.g) * (p.g - q.g) + (p.b - q.b) * (p.b - q.b);
            // A squared distance of 300 allows about 17 levels in a single channel. The step of 37
            // is odd, so the sample includes every variant.
            EXPECT_LE(d, 300) << i;
        }
    }
}

TEST(HistogramReduction, TransparentColourKeepsAnEntryOfItsOwn)
{
    // 3000 colours with the transparent colour among the masked values:
    // (40, 0, 100) also arises from the visible (40, 0, 101) once blue is
    // masked, and must not share the transparent entry.
    const Rgb t{40, 0, 100};
    // 3000 distinct colours, one more pixel of t and ten more of its neighbour. Pixel 0 is t as
    // well, so t occurs twice and (40, 0, 101) eleven times.
    RgbImage img(3011, 1);
    for (int i = 0; i < 3000; ++i) {
        const int base = i / 2;
        img.set(i, 0, Rgb{40, uint8_t(base % 250), uint8_t(2 * (base / 250) + 100 + (i & 1))});
    }
    img.set(3000, 0, t);
    // The visible neighbour of t is the most frequent colour, so its masked
    // value (equal to t) is taken first and must be moved off t.
    for (int i = 3001; i < 3011; ++i)
        img.set(i, 0, Rgb{40, 0, 101});
    HistogramReducer reducer;
    const auto r = reducer.reduce(img, t);
    EXPECT_EQ(r.maskBlue, 254);
    // The mask turns blue 101 into 100, which is t. The entry is moved back to 101 so that visible
    // pixels do not become transparent.
    EXPECT_EQ(r.image.palette[0], (Rgb{40, 0, 101}));
    ASSERT_GE(r.transparentIndex, 0);
    EXPECT_EQ(r.image.palette[size_t(r.transparentIndex)], t);
    // Look-up by colour finds the transparent entry first.
    const auto first = std::find(r.image.palette.begin(), r.image.palette.end(), t);
    // A writer that finds the transparent index by searching for the colour gets the right entry
    // only if no earlier one is equal to it.
    EXPECT_EQ(int(first - r.image.palette.begin()), r.transparentIndex);
    for (int i = 0; i < 3011; ++i) {
        const bool isT = img.at(i, 0) == t;
        // Checked both ways: each pixel of colour t uses the transparent entry, and no other pixel
        // does.
        EXPECT_EQ(r.image.indices[size_t(i)] == r.transparentIndex, isT) << i;
    }
}

// The grey palette is a ramp in which the index equals the level, so the expected indices can be
// read as brightness.
TEST(HistogramReduction, GreyRampWithTransparency)
{
    RgbImage img(4, 1);
    img.set(0, 0, Rgb{0, 0, 0});
    img.set(1, 0, Rgb{100, 100, 100});
    img.set(2, 0, Rgb{101, 101, 101});
    img.set(3, 0, Rgb{255, 0, 0});
    HistogramReducer reducer;
    auto r = reducer.reduceToGrey(img);
    EXPECT_EQ(r.image.palette[100], (Rgb{100, 100, 100}));
    // Pure red gives 0.299 * 255 = 76.2, hence level 76.
    EXPECT_EQ(r.image.indices, (std::vector<uint8_t>{0, 100, 101, 76}));

    // A grey transparent colour takes its own level; the visible pixel of
    // that level moves to the next one.
    img.set(0, 0, Rgb{100, 100, 100});
    img.set(1, 0, Rgb{100, 100, 100});
    img.set(2, 0, Rgb{110, 110, 110});
    // 0.299 * 111 + 0.587 * 110 + 0.114 * 109 = 110.2, so this pixel would fall on the transparent
    // level and has to move to 111.
    img.set(3, 0, Rgb{111, 110, 109}); // luminance 110 but visible
    r = reducer.reduceToGrey(img, Rgb{110, 110, 110});
    EXPECT_EQ(r.transparentIndex, 110);
    EXPECT_EQ(r.image.indices, (std::vector<uint8_t>{100, 100, 110, 111}));

    // A colour transparent colour takes an unused level.
    img.set(2, 0, Rgb{255, 0, 0});
    r = reducer.reduceToGrey(img, Rgb{255, 0, 0});
    ASSERT_GE(r.transparentIndex, 0);
    // The entry holds the real colour and not a grey, so the level it replaces must be one that no
    // visible pixel needs.
    EXPECT_EQ(r.image.palette[size_t(r.transparentIndex)], (Rgb{255, 0, 0}));
    EXPECT_EQ(r.image.indices[2], r.transparentIndex);
    EXPECT_NE(r.image.indices[0], r.transparentIndex);
}

TEST(GifWriterRoundTrip, ReaderSeesWhatWasWritten)
{
    // The fixed seed makes each run use the same pictures.
    std::mt19937 rng(42);
    GifWriter w;
    const int n = 5;
    std::vector<RgbImage> pictures;
    for (int i = 0; i < n; ++i) {
        RgbImage img(7 + i, 5);
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                img.set(x, y, Rgb{uint8_t(rng() % 4 * 60), uint8_t(rng() % 3 * 100), uint8_t(i * 40)});
        pictures.push_back(img);
        w.addFrame(img);
        w.setAnimateInterval(size_t(i), uint16_t(100 * i));
        w.setDisposal(size_t(i), uint8_t(i % 4));
        w.setOrigin(size_t(i), uint16_t(i), uint16_t(2 * i));
        if (i == 2)
            w.setTransparentColor(size_t(i), img.at(0, 0));
        if (i == 3)
            w.setComment(size_t(i), {"frame three"});
    }
    w.setLooping(true);
    w.setRepeatCount(3);
    w.setComment({"animation"});
    const Bytes out = save(w);

    const auto r = GifReader().loadFromBuffer(out);
    ASSERT_TRUE(r.ok()) << r.error.message;
    EXPECT_TRUE(r.warnings.empty());
    const GifModel& m = r.model;
    // The screen must hold every frame at its origin. The last one reaches furthest: 4 + 11 = 15
    // across and 8 + 5 = 13 down.
    EXPECT_EQ(m.screenWidth, 7 + 4 + 4);
    EXPECT_EQ(m.screenHeight, 5 + 8);
    ASSERT_TRUE(m.loop);
    EXPECT_EQ(m.loop->count, 3);
    ASSERT_EQ(m.trailingComments.size(), 1u);
    ASSERT_EQ(m.frames.size(), size_t(n));
    for (int i = 0; i < n; ++i) {
        const GifFrame& f = m.frames[size_t(i)];
        EXPECT_EQ(f.left, i);
        EXPECT_EQ(f.top, 2 * i);
        EXPECT_EQ(f.localColorTable.empty(), i == 0);
        // Frame 0 has delay 0, disposal 0 and no transparent colour, so it gets no extension.
        // Frame 4 also has disposal 0, since 4 % 4 = 0, but its delay is enough to need one.
        EXPECT_EQ(bool(f.control), i != 0 || false) << i;
        if (f.control) {
            // 100 * i milliseconds are stored as 10 * i hundredths of a second.
            EXPECT_EQ(f.control->delay, 10 * i);
            EXPECT_EQ(f.control->disposal, i % 4);
            EXPECT_EQ(f.control->transparent, i == 2);
        }
        EXPECT_EQ(f.comments.size(), i == 3 ? 1u : 0u);
        const ColorTable& table = m.colorTableFor(f);
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x) {
                const uint8_t v = f.indices[size_t(y * f.width + x)];
                if (f.hasTransparency() && v == f.control->transparentIndex) {
                    // Only frame 2 has a transparent colour, taken from its own corner pixel, so a
                    // transparent index must stand for a pixel of that colour.
                    EXPECT_EQ(pictures[size_t(i)].at(x, y), pictures[2].at(0, 0));
                    continue;
                }
                EXPECT_EQ(table[v], pictures[size_t(i)].at(x, y)) << i << " " << x << "," << y;
            }
    }
}

TEST(GifWriterRoundTrip, LoadedModelSavesTheSamePixels)
{
    // A model whose visible pixels share the transparent entry's colour:
    // decoding picks a transparent colour that no visible pixel has, so the
    // visible black survives the colour-keyed round trip.
    GifModel m;
    m.screenWidth = 3;
    m.screenHeight = 1;
    // Entries 0 and 2 are both black, and only index 2 is transparent. Matching by colour alone
    // would make the visible black pixel of index 0 transparent too.
    m.globalColorTable = {Rgb{0, 0, 0}, Rgb{9, 9, 9}, Rgb{0, 0, 0}, Rgb{1, 2, 3}};
    GifFrame f;
    f.width = 3;
    f.height = 1;
    f.indices = {0, 2, 1};
    f.control = GifGraphicControl{DisposalLeave, false, 7, true, 2};
    m.frames.push_back(f);
    m.frames.push_back(f);

    GifWriter w;
    w.loadFromModel(m);
    w.decodeAllFrames();
    ASSERT_TRUE(w.frame(0).transparentColor);
    // Black is still needed for the visible pixel, so the transparent colour chosen on decoding
    // has to be a different one.
    EXPECT_NE(*w.frame(0).transparentColor, (Rgb{0, 0, 0}));
    // Frame 1 is reduced again from its decoded picture, frame 0 keeps its
    // encoded form.
    const auto t = w.frame(1).transparentColor;
    // The colour ends up as it was, but the two calls make frame 1 lose its encoded form. The save
    // below thus covers both a frame written as loaded and one reduced anew.
    w.setTransparentColor(1, std::nullopt);
    w.setTransparentColor(1, t);
    EXPECT_FALSE(w.frame(1).encoded);
    EXPECT_TRUE(w.frame(0).encoded);

    const Bytes out = save(w);
    const auto r = GifReader().loadFromBuffer(out);
    ASSERT_TRUE(r.ok()) << r.error.message;
    for (const GifFrame& g : r.model.frames) {
        const ColorTable& t = r.model.colorTableFor(g);
        ASSERT_TRUE(g.hasTransparency());
        EXPECT_EQ(t[g.indices[0]], (Rgb{0, 0, 0}));
        EXPECT_EQ(g.indices[1], g.control->transparentIndex);
        EXPECT_EQ(t[g.indices[2]], (Rgb{9, 9, 9}));
        EXPECT_NE(g.indices[0], g.control->transparentIndex);
        EXPECT_EQ(g.control->delay, 7);
    }
}

TEST(GifWriterRoundTrip, ModelEqualsTheParsedStream)
{
    // The claim callers rely on when they skip writing and parsing: the
    // model the writer builds is what the reader makes of its stream.
    std::mt19937 rng(5);
    // The same settings reach the writer in two ways: reduced when the frame is added, or kept as
    // a bitmap and reduced on saving. Both have to give the same stream. An ASSERT in here leaves
    // only the lambda, not the test.
    auto fill = [&](GifWriter& w, bool reduceAtOnce) {
        for (int i = 0; i < 4; ++i) {
            RgbImage img(9, 6);
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 9; ++x)
                    img.set(x, y, Rgb{uint8_t(x * 20), uint8_t(y * 30 + i), uint8_t(i * 50)});
            const std::optional<Rgb> t = i == 1 ? std::optional<Rgb>(img.at(2, 2)) : std::nullopt;
            if (reduceAtOnce) {
                ASSERT_FALSE(w.addReducedFrame(img, t, i == 3));
            } else {
                w.addFrame(img);
                w.setTransparentColor(size_t(i), t);
                w.setGrayscale(size_t(i), i == 3);
            }
            w.setAnimateInterval(size_t(i), uint16_t(i * 70));
            w.setDisposal(size_t(i), uint8_t(3 - i));
            w.setComment(size_t(i), {"frame " + std::to_string(i)});
        }
        w.setLooping(true);
        w.setRepeatCount(9);
        // This is the pixel at x = 0, y = 1 of frame 0, so the colour is in the global table and
        // the background index comes from a real match.
        w.setBackgroundColor(Rgb{0, 30, 0});
        w.setComment({"end"});
    };
    GifWriter byBitmap, atOnce;
    fill(byBitmap, false);
    fill(atOnce, true);
    const Bytes stream = save(byBitmap);
    EXPECT_EQ(save(atOnce), stream);
    EXPECT_EQ(save(byBitmap), stream) << "saving twice gives the same bytes";

    const auto parsed = GifReader().loadFromBuffer(stream);
    ASSERT_TRUE(parsed.ok());
    GifModel built, taken;
    ASSERT_FALSE(byBitmap.buildModel(built));
    // takeModel hands over the frames and leaves the writer empty, so it has to come after the
    // last save of `atOnce`. buildModel carries no such check.
    ASSERT_FALSE(atOnce.takeModel(taken));
    EXPECT_EQ(built, parsed.model);
    EXPECT_EQ(taken, parsed.model);
    EXPECT_EQ(atOnce.frameCount(), 0u);

    GifWriter bad;
    // Unlike addFrame, which accepts an empty picture and lets the save fail, this call reduces at
    // once, so it reports the error itself and adds no frame.
    EXPECT_EQ(bad.addReducedFrame(RgbImage()).code, GifErrorCode::NoImage);
    EXPECT_EQ(bad.frameCount(), 0u);
}

TEST(GifWriter, ManyLargeFramesKeepTheirOwnColoursInOrder)
{
    // Enough pixels for the frames to be reduced on two threads; every frame
    // has its own colours, so a palette given to the wrong frame shows.
    GifWriter writer;
    std::vector<RgbImage> pictures;
    // 20 frames of 300 x 200 make 1.2 million pixels.
    for (int k = 0; k < 20; ++k) {
        RgbImage picture(300, 200);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x)
                picture.set(x, y, {uint8_t((x / 20) * 16), uint8_t(k * 12), uint8_t((y / 25) * 30)});
        pictures.push_back(picture);
        writer.addFrame(picture);
    }
    std::vector<uint8_t> bytes;
    ASSERT_FALSE(writer.saveToBuffer(bytes));
    GifReadResult r = GifReader().loadFromBuffer(bytes);
    ASSERT_TRUE(r.ok()) << r.error.message;
    ASSERT_EQ(r.model.frames.size(), pictures.size());
    for (size_t k = 0; k < pictures.size(); ++k) {
        const GifFrame& f = r.model.frames[k];
        const ColorTable& table = r.model.colorTableFor(f);
        // Mismatches are counted and checked once per frame, so a swapped palette gives one
        // message and not 60000.
        size_t wrong = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x)
                wrong += !(table[f.indices[size_t(y) * 300 + size_t(x)]] == pictures[k].at(x, y));
        EXPECT_EQ(wrong, 0u) << "frame " << k;
    }
}
