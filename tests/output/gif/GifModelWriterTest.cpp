// Serialising a GifModel: table padding, block order, interlacing, and the
// errors that keep invalid models from being written.
#include "output/gif/GifModelWriter.h"

#include "output/gif/GifReader.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tessaly::gif;

namespace {

// Base model for the round trip and for the refusal cases. Frame 0 draws from the global table and
// has a graphic control; frame 1 has its own table and no control. The refusal cases depend on
// both facts.
GifModel sampleModel()
{
    GifModel m;
    m.version = GifVersion::Gif87a;
    m.screenWidth = 5;
    m.screenHeight = 11;
    // Ten entries, deliberately not a power of two, so the written table needs padding. The
    // largest component is 20 * 9 = 180, which still fits a byte.
    for (int i = 0; i < 10; ++i)
        m.globalColorTable.push_back(Rgb{uint8_t(i), uint8_t(10 * i), uint8_t(20 * i)});
    m.backgroundIndex = 9;
    m.aspectRatio = 49;
    // 70000 does not fit in 16 bits, so the round trip fails if the second loop value is cut to
    // two bytes.
    m.loop = GifLoop{12, 70000u};

    GifFrame a;
    a.width = 5;
    a.height = 11;
    // With 11 rows, all four interlace passes have rows to carry: 0 and 8, then 4, then 2, 6 and
    // 10, then the odd ones.
    a.interlaced = true;
    for (int i = 0; i < 55; ++i)
        a.indices.push_back(uint8_t(i / 5 % 10)); // each row one colour: shows row order
    a.control = GifGraphicControl{DisposalPrevious, true, 40, true, 3};
    a.comments.push_back(GifComment{{"one", "two"}});
    a.extensions.push_back(GifExtension{0xFF, {"XMP DataXMP", "payload"}});
    m.frames.push_back(a);

    GifFrame b;
    b.left = 1;
    b.top = 2;
    b.width = 2;
    b.height = 2;
    // Three entries are written as four. Index 3 therefore exists in the padded table but not in
    // the model, which the refusal test relies on.
    b.localColorTable = {Rgb{1, 1, 1}, Rgb{2, 2, 2}, Rgb{3, 3, 3}};
    b.indices = {0, 1, 2, 1};
    m.frames.push_back(b);
    m.trailingComments.push_back(GifComment{{"bye"}});
    return m;
}

} // namespace

TEST(GifModelWriter, RoundTripsEveryFieldAndPadsTables)
{
    const GifModel m = sampleModel();
    std::vector<uint8_t> out;
    ASSERT_FALSE(writeGifModel(m, out));

    // Extensions force 89a; the 10-entry global table is written as 16
    // entries with size field 3 (colour resolution 4 bits).
    EXPECT_EQ(std::string(out.begin(), out.begin() + 6), "GIF89a");
    // The packed byte comes to 0x80 | 0x30 | 3 = 0xB3. It follows the 6-byte signature and two
    // 2-byte screen dimensions, hence offset 10.
    EXPECT_EQ(out[10], 0x80 | (3 << 4) | 3);
    EXPECT_EQ(out[11], 9);
    EXPECT_EQ(out[12], 49);

    const auto r = GifReader().loadFromBuffer(out);
    ASSERT_TRUE(r.ok()) << r.error.message;
    EXPECT_TRUE(r.warnings.empty());
    // Padding cannot be told from real entries once written, so the reader returns the longer
    // tables. Apart from the version and these black entries, the model must come back equal.
    GifModel expected = m;
    expected.version = GifVersion::Gif89a;
    expected.globalColorTable.resize(16, Rgb{0, 0, 0});
    expected.frames[1].localColorTable.resize(4, Rgb{0, 0, 0});
    EXPECT_EQ(r.model, expected);
}

TEST(GifModelWriter, WritesBlocksInOrder)
{
    GifModel m;
    m.screenWidth = 1;
    m.screenHeight = 1;
    m.globalColorTable = {Rgb{0, 0, 0}, Rgb{255, 255, 255}};
    // Without the second value, the loop extension holds just its 3-byte count sub-block.
    m.loop = GifLoop{0, std::nullopt};
    GifFrame f;
    f.width = 1;
    f.height = 1;
    f.indices = {1};
    f.control = GifGraphicControl{DisposalBackground, false, 5, true, 0};
    f.comments.push_back(GifComment{{"c"}});
    m.frames.push_back(f);
    std::vector<uint8_t> out;
    ASSERT_FALSE(writeGifModel(m, out));
    // The graphic control's packed byte is disposal 2 shifted left by 2, plus the transparency
    // flag: 8 + 1 = 0x09. The frame's comment goes between that block and the image descriptor.
    // Codes are packed from the low bit up: 4 + (1 << 3) + (5 << 6) = 332 = 0x014C, stored as
    // 0x4C, 0x01.
    const std::vector<uint8_t> expected = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 255, 255,
        255, 0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0, 0x21, 0xF9, 4,
        0x09, 5, 0, 0, 0, 0x21, 0xFE, 1, 'c', 0, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0,
        // code size 2: codes 4, 1, 5 in 3 bits
        2, 2, 0x4C, 0x01, 0, 0x3B};
    EXPECT_EQ(out, expected);
}

TEST(GifModelWriter, RefusesInvalidModels)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*damage)(GifModel&);
        GifErrorCode code;
    };
    // Index 3 must be refused against the model's three entries, not the four that would be
    // written. Frame 1 has no graphic control, so its case assigns a whole one, while the disposal
    // case can edit the one frame 0 has.
    const Case cases[] = {
        {"index beyond table", [](GifModel& m) { m.frames[1].indices[0] = 3; }, GifErrorCode::IndexOutOfRange},
        {"transparent index beyond table",
            [](GifModel& m) { m.frames[1].control = GifGraphicControl{0, false, 0, true, 3}; },
            GifErrorCode::IndexOutOfRange},
        {"no table at all",
            [](GifModel& m) {
                // Frame 1 keeps its local table, so a single frame without colours is enough for
                // the refusal.
                m.globalColorTable.clear();
                m.frames[0].localColorTable.clear();
            },
            GifErrorCode::NoColorTable},
        {"pixel count mismatch", [](GifModel& m) { m.frames[1].indices.pop_back(); }, GifErrorCode::BadParameter},
        {"zero size", [](GifModel& m) { m.frames[1].width = 0; }, GifErrorCode::BadParameter},
        {"table too big", [](GifModel& m) { m.frames[1].localColorTable.resize(257); }, GifErrorCode::BadColorTable},
        {"bad disposal", [](GifModel& m) { m.frames[0].control->disposal = 5; }, GifErrorCode::BadParameter},
    };
    for (const Case& c : cases) {
        GifModel m = sampleModel();
        c.damage(m);
        // The marker byte shows whether a failed write touched the caller's buffer.
        std::vector<uint8_t> out = {7};
        const GifError e = writeGifModel(m, out);
        EXPECT_EQ(e.code, c.code) << c.name;
        EXPECT_FALSE(e.message.empty());
        EXPECT_EQ(out, std::vector<uint8_t>{7}) << c.name << ": nothing written";
    }
}

TEST(GifModelWriter, ManyLargeFramesRoundTripInOrder)
{
    // Enough pixels for the frames to be encoded on two threads; each frame
    // differs (own pattern, own table size, some interlaced), so a block
    // joined out of order or encoded with the wrong code size shows.
    GifModel m;
    m.screenWidth = 300;
    m.screenHeight = 200;
    for (int k = 0; k < 24; ++k) {
        GifFrame f;
        f.width = 300;
        f.height = 200;
        f.interlaced = k % 3 == 1;
        // Table sizes run from 2 (k = 0) to 256 (k = 7) and then repeat, so the LZW code size
        // changes from frame to frame.
        const size_t colours = size_t(2) << (k % 8);
        for (size_t c = 0; c < colours; ++c)
            f.localColorTable.push_back({uint8_t(c), uint8_t(k), uint8_t(c * 7)});
        f.indices.resize(size_t(f.width) * f.height);
        for (size_t i = 0; i < f.indices.size(); ++i)
            f.indices[i] = uint8_t(((i / 300) * (k + 1) + (i % 300) / (k + 1)) % colours);
        m.frames.push_back(std::move(f));
    }
    std::vector<uint8_t> bytes;
    ASSERT_FALSE(writeGifModel(m, bytes));
    GifReadResult r = GifReader().loadFromBuffer(bytes);
    ASSERT_TRUE(r.ok()) << r.error.message;
    ASSERT_EQ(r.model.frames.size(), m.frames.size());
    for (size_t k = 0; k < m.frames.size(); ++k) {
        EXPECT_EQ(r.model.frames[k].interlaced, m.frames[k].interlaced) << k;
        // Comparing inside EXPECT_TRUE reports the frame number rather than the contents of two
        // 60000-entry vectors.
        EXPECT_TRUE(r.model.frames[k].indices == m.frames[k].indices) << "frame " << k;
    }
}

namespace {

// A noisy 2-frame picture over a ramp of close greys plus a far red: the
// noise only shortens exact strings, so lossy encoding has room to work.
GifModel noisyModel()
{
    GifModel m;
    m.screenWidth = 96;
    m.screenHeight = 64;
    for (int i = 0; i < 64; ++i)
        m.globalColorTable.push_back(Rgb{uint8_t(2 * i), uint8_t(2 * i), uint8_t(2 * i)});
    m.globalColorTable.push_back(Rgb{255, 0, 0}); // 64: far from every grey
    // The fixed seed gives the same picture on each run, which keeps the size comparisons
    // repeatable.
    uint32_t seed = 12345;
    // Unsigned overflow wraps by definition. The shift drops the low bits, which repeat after
    // short periods in this kind of generator.
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int k = 0; k < 2; ++k) {
        GifFrame f;
        f.width = 96;
        f.height = 64;
        f.interlaced = k == 1;
        f.control = GifGraphicControl{DisposalLeave, false, 10, true, 5};
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 96; ++x) {
                // 0 gives the transparent entry and 1 gives red; the rest move the ramp by -2 to
                // 2. At x = 40, r = 9 gives 20 + 4 - 2 = 22. Near the left edge the ramp can land
                // on 5 as well, making that pixel transparent too.
                const uint32_t r = next() % 16;
                f.indices.push_back(r == 0 ? 5 : r == 1 ? 64 : uint8_t(std::clamp(x / 2 + int(r % 5) - 2, 0, 63)));
            }
        m.frames.push_back(std::move(f));
    }
    return m;
}

int distanceSquared(Rgb a, Rgb b)
{
    // The byte components are promoted to int, so negative differences survive. Neighbouring greys
    // are 3 * 2 * 2 = 12 apart.
    const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

} // namespace

TEST(GifModelWriter, LossyStaysWithinItsColourErrorAndKeepsTransparency)
{
    const GifModel model = noisyModel();
    std::vector<uint8_t> exact;
    ASSERT_FALSE(writeGifModel(model, exact));

    size_t previous = exact.size();
    // The levels must stay in ascending order, since each size is compared with the one before.
    // Level 0 must match the default writer byte for byte.
    for (const int level : {0, 20, 80, 200}) {
        SCOPED_TRACE(level);
        GifModelWriter writer;
        writer.setLossy(level);
        std::vector<uint8_t> bytes;
        ASSERT_FALSE(writer.write(model, bytes));
        if (level == 0)
            EXPECT_EQ(bytes, exact);
        else
            EXPECT_LT(bytes.size(), previous) << "a higher level should give a smaller stream here";
        previous = bytes.size();

        const GifReadResult read = GifReader().loadFromBuffer(bytes);
        ASSERT_TRUE(read.ok()) << read.error.message;
        ASSERT_EQ(read.model.frames.size(), model.frames.size());
        // Neither frame has a local table, so the global one gives the colours of both.
        const ColorTable& table = model.globalColorTable;
        for (size_t k = 0; k < model.frames.size(); ++k) {
            const std::vector<uint8_t>& want = model.frames[k].indices;
            const std::vector<uint8_t>& got = read.model.frames[k].indices;
            ASSERT_EQ(got.size(), want.size());
            int worst = 0;
            for (size_t p = 0; p < want.size(); ++p) {
                // The transparent entry is never traded, in either direction.
                ASSERT_EQ(got[p] == 5, want[p] == 5) << "frame " << k << " pixel " << p;
                worst = std::max(worst, distanceSquared(table[want[p]], table[got[p]]));
            }
            // Level 20 allows 100, so a grey may move two entries (48) but not three (108). Level
            // 200 allows 10000, still far below the distance from red to its closest grey, 43353.
            // Level 0 allows no change.
            EXPECT_LE(worst, level * level / 4) << "frame " << k;
        }
    }
}

namespace {

// One frame of scattered changed pixels whose unchanged pixels carry both the
// transparent index (0) and their colour. Flat: those pixels have one colour
// (written in colour, the changes that repeat it join the runs). Noisy: each
// has its own (the encoder's choice codes shorter). Banded: the changes lie
// in every fourth band of rows, which shows a regular pattern, and long runs
// of unchanged noise lie between them (transparency over those runs and the
// pattern in colour code shortest).
enum class Unchanged { Flat, Noisy, Banded };

GifModel alternatesModel(Unchanged kind)
{
    GifModel m;
    m.screenWidth = 120;
    m.screenHeight = 90;
    for (int i = 0; i < 16; ++i)
        m.globalColorTable.push_back(Rgb{uint8_t(16 * i), uint8_t(100 + i), uint8_t(255 - 16 * i)});
    GifFrame f;
    f.width = 120;
    f.height = 90;
    f.control = GifGraphicControl{DisposalLeave, false, 10, true, 0};
    uint32_t seed = 99;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x) {
            const bool inBand = kind == Unchanged::Banded && (y / 6) % 4 == 0;
            const bool changed = kind == Unchanged::Banded ? inBand && next() % 3 == 0 : next() % 23 == 0;
            const uint8_t pattern = uint8_t(1 + (x / 3) % 15);
            const uint8_t drawn = inBand ? pattern : uint8_t(1 + next() % 15);
            const uint8_t colour = kind == Unchanged::Flat ? 1 : inBand ? pattern : uint8_t(1 + next() % 15);
            f.indices.push_back(changed ? drawn : 0);
            f.alternates.push_back(changed ? f.indices.back() : colour);
        }
    m.frames.push_back(std::move(f));
    return m;
}

// The frame's colours with the transparent index over every run of 16 or
// more pixels that may take it.
std::vector<uint8_t> transparentOverLongRuns(const GifFrame& f)
{
    std::vector<uint8_t> out = f.alternates;
    for (size_t i = 0; i < out.size();) {
        size_t end = i;
        while (end < out.size() && f.indices[end] != f.alternates[end])
            ++end;
        if (end - i >= 16)
            std::copy(f.indices.begin() + ptrdiff_t(i), f.indices.begin() + ptrdiff_t(end), out.begin() + ptrdiff_t(i));
        i = std::max(end, i + 1);
    }
    return out;
}

size_t lzwSize(const std::vector<uint8_t>& indices, const uint8_t* alternates)
{
    std::vector<uint8_t> out;
    LzwEncoder().encode(indices.data(), indices.size(), 4, out, nullptr, 0, alternates);
    return out.size();
}

} // namespace

TEST(GifModelWriter, FrameWithChoiceForUnchangedPixelsTakesTheShortestWay)
{
    for (const Unchanged kind : {Unchanged::Flat, Unchanged::Noisy, Unchanged::Banded}) {
        SCOPED_TRACE(int(kind));
        const GifModel m = alternatesModel(kind);
        const GifFrame& f = m.frames[0];
        const size_t opaque = lzwSize(f.alternates, nullptr);
        const size_t mixed = lzwSize(f.indices, f.alternates.data());
        const size_t runs = lzwSize(transparentOverLongRuns(f), nullptr);
        // Each picture codes shortest another way, so every way is taken.
        const size_t shortest = std::min({opaque, mixed, runs});
        EXPECT_EQ(shortest, kind == Unchanged::Flat ? opaque : kind == Unchanged::Noisy ? mixed : runs)
            << opaque << " / " << mixed << " / " << runs;

        GifModel plain = m;
        plain.frames[0].indices = f.alternates;
        plain.frames[0].alternates.clear();
        std::vector<uint8_t> bytes, plainBytes;
        ASSERT_FALSE(writeGifModel(m, bytes));
        ASSERT_FALSE(writeGifModel(plain, plainBytes));
        EXPECT_EQ(bytes.size(), plainBytes.size() - opaque + shortest);

        GifReadResult r = GifReader().loadFromBuffer(bytes);
        ASSERT_TRUE(r.ok()) << r.error.message;
        const std::vector<uint8_t>& read = r.model.frames[0].indices;
        ASSERT_EQ(read.size(), f.indices.size());
        for (size_t i = 0; i < read.size(); ++i)
            ASSERT_TRUE(read[i] == f.indices[i] || read[i] == f.alternates[i]) << "pixel " << i;
    }
}

namespace {

// Three frames of a gradient ordered-dithered to a 3-3-2 palette: red and
// green in steps of 36, blue in steps of 85, so every lossy level from 72
// to 101 allows exactly the one-step red or green neighbours.
GifModel ditheredModel()
{
    GifModel m;
    m.screenWidth = 160;
    m.screenHeight = 120;
    for (int i = 0; i < 256; ++i)
        m.globalColorTable.push_back(Rgb{uint8_t(36 * (i >> 5)), uint8_t(36 * ((i >> 2) & 7)), uint8_t(85 * (i & 3))});
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    for (int k = 0; k < 3; ++k) {
        GifFrame f;
        f.width = 160;
        f.height = 120;
        f.control = GifGraphicControl{DisposalLeave, false, 10, false, 0};
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 160; ++x) {
                const double t = (bayer[y % 4][x % 4] + 0.5) / 16.0 - 0.5;
                const int r = std::clamp(int((x + 3 * k) * 7.0 / 160 + t + 0.5), 0, 7);
                const int g = std::clamp(int(y * 7.0 / 120 + t + 0.5), 0, 7);
                const int b = std::clamp(int((x + y) * 3.0 / 280 + t + 0.5), 0, 3);
                f.indices.push_back(uint8_t(r << 5 | g << 2 | b));
            }
        m.frames.push_back(std::move(f));
    }
    return m;
}

} // namespace

// With one set of neighbours allowed, the level still sets how much may
// change: a change is taken only where it saves enough, so each higher level
// trades a little more error for a shorter file, instead of every level
// changing all it can.
TEST(GifModelWriter, LossyLevelTradesErrorForSizeStepByStep)
{
    const GifModel model = ditheredModel();
    const ColorTable& table = model.globalColorTable;
    size_t previousBytes = SIZE_MAX;
    double previousError = 0;
    for (const int level : {72, 80, 90, 100}) {
        SCOPED_TRACE(level);
        GifModelWriter writer;
        writer.setLossy(level);
        std::vector<uint8_t> bytes;
        ASSERT_FALSE(writer.write(model, bytes));
        const GifReadResult read = GifReader().loadFromBuffer(bytes);
        ASSERT_TRUE(read.ok()) << read.error.message;
        double error = 0;
        size_t changed = 0, pixels = 0;
        for (size_t k = 0; k < model.frames.size(); ++k) {
            const std::vector<uint8_t>& want = model.frames[k].indices;
            const std::vector<uint8_t>& got = read.model.frames[k].indices;
            ASSERT_EQ(got.size(), want.size());
            for (size_t p = 0; p < want.size(); ++p, ++pixels) {
                const int d = distanceSquared(table[want[p]], table[got[p]]);
                ASSERT_LE(d, level * level / 4);
                error += d;
                changed += d > 0;
            }
        }
        EXPECT_LT(bytes.size(), previousBytes);
        EXPECT_GT(error, previousError);
        if (level == 72)
            EXPECT_LT(changed, pixels / 5) << "the first lossy level should change only the pixels that pay";
        previousBytes = bytes.size();
        previousError = error;
    }
}

// A frame whose second half repeats the pattern of the first in other
// colours: the full code table still serves it a little, but a clear pays
// more, by less than the margin the usual write asks of its estimate.
TEST(GifModelWriter, ThoroughWriteAlsoTriesAClearWhereverOneMayPay)
{
    GifModel m;
    m.screenWidth = 200;
    m.screenHeight = 400;
    for (int i = 0; i < 16; ++i)
        m.globalColorTable.push_back(Rgb{uint8_t(16 * i), uint8_t(255 - 16 * i), uint8_t(8 * i)});
    GifFrame f;
    f.width = 200;
    f.height = 400;
    uint32_t seed = 7;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int half = 0; half < 2; ++half)
        for (int i = 0; i < 40000; ++i) {
            const int v = (i / 3 + (next() % 4 == 0 ? next() % 4 : 0)) % 4;
            f.indices.push_back(uint8_t(half ? v + 2 : v));
        }
    m.frames.push_back(f);

    std::vector<uint8_t> usual, both;
    ASSERT_FALSE(writeGifModel(m, usual));
    GifModelWriter writer;
    writer.setThorough(true);
    ASSERT_FALSE(writer.write(m, both));
    EXPECT_LT(both.size(), usual.size());
    const GifReadResult read = GifReader().loadFromBuffer(both);
    ASSERT_TRUE(read.ok()) << read.error.message;
    ASSERT_EQ(read.model.frames.size(), 1u);
    EXPECT_EQ(read.model.frames[0].indices, f.indices);
}
