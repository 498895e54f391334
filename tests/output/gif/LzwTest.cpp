// LZW codec: round trips, streams from an independent reference encoder (no
// clear codes, so the table fills and stays full), and damaged data.
#include "output/gif/Lzw.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

using namespace tessaly::gif;

namespace {

// Packs codes LSB first, each with its own width.
struct BitPacker {
    std::vector<uint8_t> bytes;
    uint32_t acc = 0;
    int n = 0;
    void put(uint32_t code, int width)
    {
        acc |= code << n;
        n += width;
        while (n >= 8) {
            bytes.push_back(uint8_t(acc));
            acc >>= 8;
            n -= 8;
        }
    }
    std::vector<uint8_t> finish()
    {
        if (n > 0)
            bytes.push_back(uint8_t(acc));
        return bytes;
    }
};

// A plain dictionary encoder written straight from the format description.
// It sends one clear code at the start and never again, so long inputs run
// into the full table (the "deferred clear" that decoders must accept).
// With `clearWhenFull` it sends a clear code instead each time the table fills.
std::vector<uint8_t> referenceEncodeNoReset(const std::vector<uint8_t>& px, int minCodeSize, bool clearAtEnd = false,
                                            bool clearWhenFull = false)
{
    const uint32_t clear = 1u << minCodeSize;
    std::map<std::string, uint32_t> dict;
    uint32_t nextFree = clear + 2;
    int width = minCodeSize + 1;
    BitPacker out;
    auto emit = [&](uint32_t code) {
        out.put(code, width);
        if (nextFree >= (1u << width) && width < 12)
            ++width;
    };
    emit(clear);
    std::string cur(1, char(px[0]));
    auto codeOf = [&](const std::string& s) { return s.size() == 1 ? uint32_t(uint8_t(s[0])) : dict.at(s); };
    for (size_t i = 1; i < px.size(); ++i) {
        std::string next = cur + char(px[i]);
        if (next.size() == 1 || dict.count(next)) {
            cur = next;
            continue;
        }
        emit(codeOf(cur));
        if (nextFree < 4096) {
            dict[next] = nextFree++;
        } else if (clearWhenFull) {
            emit(clear);
            dict.clear();
            nextFree = clear + 2;
            width = minCodeSize + 1;
        }
        cur = std::string(1, char(px[i]));
    }
    emit(codeOf(cur));
    if (clearAtEnd)
        emit(clear);
    emit(clear + 1);
    return out.finish();
}

// Strips the code size byte and the sub-block framing of encoder output.
std::vector<uint8_t> joinSubBlocks(const std::vector<uint8_t>& framed)
{
    std::vector<uint8_t> data;
    size_t at = 1;
    while (at < framed.size() && framed[at] != 0) {
        const size_t n = framed[at];
        EXPECT_LE(at + 1 + n, framed.size());
        data.insert(data.end(), framed.begin() + ptrdiff_t(at + 1), framed.begin() + ptrdiff_t(at + 1 + n));
        at += 1 + n;
    }
    EXPECT_EQ(at, framed.size() - 1) << "terminator must be the last byte";
    return data;
}

std::vector<uint8_t> randomPixels(size_t n, int colors, unsigned seed, int runLength)
{
    std::mt19937 rng(seed);
    std::vector<uint8_t> px(n);
    uint8_t v = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i % size_t(runLength) == 0)
            v = uint8_t(rng() % unsigned(colors));
        px[i] = v;
    }
    return px;
}

} // namespace

TEST(Lzw, RoundTripsAcrossCodeSizesAndTableResets)
{
    LzwEncoder enc;
    LzwDecoder dec;
    struct Case {
        int minCodeSize;
        int colors;
        int run;
        size_t count;
    };
    // Noise forces many table resets; runs grow long strings; 1 pixel and
    // odd sizes exercise the tail handling.
    const Case cases[] = {{2, 2, 1, 1}, {2, 4, 1, 100000}, {4, 16, 3, 77777}, {8, 256, 1, 300000},
        {8, 256, 40, 300000}, {8, 1, 1, 200000}, {3, 8, 2, 5}, {11, 256, 1, 50000}};
    for (const Case& c : cases) {
        const auto px = randomPixels(c.count, c.colors, unsigned(c.count + c.minCodeSize), c.run);
        std::vector<uint8_t> framed;
        enc.encode(px.data(), px.size(), c.minCodeSize, framed);
        ASSERT_EQ(framed[0], c.minCodeSize);
        const auto data = joinSubBlocks(framed);
        std::vector<uint8_t> out(px.size());
        const auto res = dec.decode(data.data(), data.size(), c.minCodeSize, out.data(), out.size());
        EXPECT_EQ(res.status, LzwDecoder::Status::Complete) << c.minCodeSize << "/" << c.count;
        EXPECT_EQ(res.written, px.size());
        EXPECT_EQ(out, px) << "code size " << c.minCodeSize << ", " << c.count << " pixels";
    }
}

TEST(Lzw, EncoderMatchesReferenceUntilTheTableFills)
{
    // Up to the first reset both encoders must produce identical codes.
    const auto px = randomPixels(600, 4, 7, 1);
    LzwEncoder enc;
    std::vector<uint8_t> framed;
    enc.encode(px.data(), px.size(), 2, framed);
    EXPECT_EQ(joinSubBlocks(framed), referenceEncodeNoReset(px, 2));
}

TEST(Lzw, DecodesDeferredClearAndFullTable)
{
    // 200000 noisy pixels fill all 4096 entries early; the reference encoder
    // keeps sending 12-bit codes without a clear, and ends with a late clear.
    const auto px = randomPixels(200000, 256, 3, 1);
    for (bool clearAtEnd : {false, true}) {
        const auto data = referenceEncodeNoReset(px, 8, clearAtEnd);
        LzwDecoder dec;
        std::vector<uint8_t> out(px.size());
        const auto res = dec.decode(data.data(), data.size(), 8, out.data(), out.size());
        EXPECT_EQ(res.status, LzwDecoder::Status::Complete);
        EXPECT_EQ(out, px);
    }
}

TEST(Lzw, RejectsDamagedData)
{
    LzwDecoder dec;
    std::vector<uint8_t> out(64, 0xEE);

    // Code size outside 2..11.
    const uint8_t some[] = {0x00, 0x01};
    for (int bad : {0, 1, 12, 255})
        EXPECT_EQ(dec.decode(some, sizeof some, bad, out.data(), out.size()).status,
            LzwDecoder::Status::BadCodeSize);

    // Code size 2: clear 4, end 5, first free 6. After clear, "1", then 7
    // (one beyond the next free entry 6) must be refused.
    {
        BitPacker b;
        b.put(4, 3);
        b.put(1, 3);
        b.put(7, 3);
        const auto d = b.finish();
        const auto res = dec.decode(d.data(), d.size(), 2, out.data(), out.size());
        EXPECT_EQ(res.status, LzwDecoder::Status::BadCode);
        EXPECT_EQ(res.written, 1u);
    }
    // A string code straight after a clear has no previous string.
    {
        BitPacker b;
        b.put(4, 3);
        b.put(6, 3);
        const auto d = b.finish();
        EXPECT_EQ(dec.decode(d.data(), d.size(), 2, out.data(), out.size()).status, LzwDecoder::Status::BadCode);
    }
    // Code size 9 allows colour codes up to 511, but an index is one byte.
    {
        BitPacker b;
        b.put(512, 10);
        b.put(300, 10);
        const auto d = b.finish();
        EXPECT_EQ(dec.decode(d.data(), d.size(), 9, out.data(), out.size()).status, LzwDecoder::Status::BadCode);
    }
    // The code "defined right now" (string + its own first byte) is valid.
    {
        BitPacker b;
        b.put(4, 3);
        b.put(1, 3);
        b.put(6, 3); // 1,1
        b.put(5, 3);
        const auto d = b.finish();
        const auto res = dec.decode(d.data(), d.size(), 2, out.data(), out.size());
        EXPECT_EQ(res.status, LzwDecoder::Status::DataEnded);
        ASSERT_EQ(res.written, 3u);
        EXPECT_EQ(out[0], 1);
        EXPECT_EQ(out[1], 1);
        EXPECT_EQ(out[2], 1);
    }
}

TEST(Lzw, SurvivesTruncationAndOverlongData)
{
    const auto px = randomPixels(5000, 16, 11, 2);
    LzwEncoder enc;
    std::vector<uint8_t> framed;
    enc.encode(px.data(), px.size(), 4, framed);
    const auto data = joinSubBlocks(framed);
    LzwDecoder dec;
    // Every prefix of the data decodes to a prefix of the pixels.
    for (size_t cut = 0; cut < data.size(); cut += 97) {
        std::vector<uint8_t> out(px.size(), 0xEE);
        const auto res = dec.decode(data.data(), cut, 4, out.data(), out.size());
        ASSERT_EQ(res.status, LzwDecoder::Status::DataEnded) << cut;
        ASSERT_LT(res.written, px.size());
        EXPECT_TRUE(std::equal(out.begin(), out.begin() + ptrdiff_t(res.written), px.begin())) << cut;
    }
    // More data than the image holds: the output stops at its size.
    std::vector<uint8_t> small(1234, 0xEE);
    std::vector<uint8_t> guarded(small.size() + 16, 0xEE);
    const auto res = dec.decode(data.data(), data.size(), 4, guarded.data(), small.size());
    EXPECT_EQ(res.status, LzwDecoder::Status::Complete);
    EXPECT_EQ(res.written, small.size());
    EXPECT_TRUE(std::equal(guarded.begin(), guarded.begin() + 1234, px.begin()));
    for (size_t i = small.size(); i < guarded.size(); ++i)
        EXPECT_EQ(guarded[i], 0xEE) << "wrote past the output at " << i;
}

TEST(Lzw, AlternatesDecodeToOneOfTheTwoValuesAndCodeShorter)
{
    // Runs of one colour broken by pixels that may be either that colour or
    // 0 (as transparent pixels over a picture of that colour may), written
    // as 0 in the indexes: taking the alternative keeps the runs whole.
    LzwEncoder enc;
    LzwDecoder dec;
    for (const int minCodeSize : {2, 8}) {
        const int colours = 1 << minCodeSize;
        auto px = randomPixels(200000, colours - 1, 7u + unsigned(minCodeSize), 60);
        std::vector<uint8_t> alternates(px.size());
        std::mt19937 rng(3);
        for (size_t i = 0; i < px.size(); ++i) {
            px[i] = uint8_t(px[i] + 1); // 0 stays free for the "transparent" value
            alternates[i] = px[i];
            if (rng() % 3 == 0)
                px[i] = 0;
        }
        std::vector<uint8_t> plain, chosen;
        enc.encode(px.data(), px.size(), minCodeSize, plain);
        enc.encode(px.data(), px.size(), minCodeSize, chosen, nullptr, -1, alternates.data());
        EXPECT_LT(chosen.size() * 2, plain.size()) << "code size " << minCodeSize;

        const auto data = joinSubBlocks(chosen);
        std::vector<uint8_t> out(px.size());
        const auto res = dec.decode(data.data(), data.size(), minCodeSize, out.data(), out.size());
        ASSERT_EQ(res.status, LzwDecoder::Status::Complete);
        size_t wrong = 0;
        for (size_t i = 0; i < px.size(); ++i)
            wrong += out[i] != px[i] && out[i] != alternates[i];
        EXPECT_EQ(wrong, 0u) << "code size " << minCodeSize;
    }
}

// When the code table fills, the encoder keeps it while the pixels ahead
// repeat what it holds and clears it where they no longer do; either way
// the data decodes to the pixels.
TEST(Lzw, KeepsAFullTableWhileItFitsThePixelsAheadAndClearsItWhereNot)
{
    auto encodedSize = [](const std::vector<uint8_t>& px) {
        LzwEncoder enc;
        std::vector<uint8_t> framed;
        enc.encode(px.data(), px.size(), 4, framed);
        const auto data = joinSubBlocks(framed);
        LzwDecoder dec;
        std::vector<uint8_t> out(px.size());
        EXPECT_EQ(dec.decode(data.data(), data.size(), 4, out.data(), out.size()).status, LzwDecoder::Status::Complete);
        EXPECT_EQ(out, px);
        return framed.size();
    };
    // A block of noise over and over: kept full, the table codes every
    // further copy with the strings learnt from the earlier ones, where a
    // table cleared when full would learn them again.
    const auto block = randomPixels(3000, 16, 5, 1);
    std::vector<uint8_t> repeated;
    for (int k = 0; k < 20; ++k)
        repeated.insert(repeated.end(), block.begin(), block.end());
    EXPECT_LT(encodedSize(repeated), referenceEncodeNoReset(repeated, 4, false, true).size() * 90 / 100);

    // Noise of colours 0..7, then of colours 8..15: the strings of the
    // first half are no use in the second, which a fresh table codes
    // shorter than the full one.
    auto halves = randomPixels(60000, 8, 9, 1);
    const auto upper = randomPixels(60000, 8, 10, 1);
    for (uint8_t v : upper)
        halves.push_back(uint8_t(v + 8));
    EXPECT_LT(encodedSize(halves), referenceEncodeNoReset(halves, 4).size() * 95 / 100);
}
