// GIF LZW decoding and encoding.
#include "output/gif/Lzw.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tessaly::gif {

namespace {

constexpr uint32_t kMaxCodes = 4096;

inline uint64_t loadLe64(const uint8_t* p)
{
    uint64_t v;
    std::memcpy(&v, p, 8);
    if constexpr (std::endian::native == std::endian::big)
        v = __builtin_bswap64(v);
    return v;
}

inline void storeLe32(uint8_t* p, uint32_t v)
{
    if constexpr (std::endian::native == std::endian::big)
        v = __builtin_bswap32(v);
    std::memcpy(p, &v, 4);
}

// The codes a string takes at successive pixels, for the last pixels
// walked (a ring of 64 covers the look-ahead from any pixel asked about).
struct Walk {
    uint32_t ring[64];
    size_t first = 1, last = 0; // pixels held; none when last < first
    bool ended = false;         // the string stops after `last`

    uint32_t at(size_t pos) const { return ring[pos & 63]; }
    bool holds(size_t pos, uint32_t code) const { return first <= pos && pos <= last && at(pos) == code; }
    void start(size_t pos, uint32_t code)
    {
        first = last = pos;
        ring[pos & 63] = code;
        ended = false;
    }
    void push(uint32_t code)
    {
        ++last;
        ring[last & 63] = code;
        if (last - first >= 64)
            first = last - 63;
    }
    void clear()
    {
        first = 1;
        last = 0;
        ended = false;
    }
    void forgetAfter(uint32_t code)
    {
        for (size_t pos = first; pos <= last && first <= last; ++pos)
            if (at(pos) == code) {
                last = pos;
                ended = false;
                return;
            }
    }
};

} // namespace

LzwDecoder::Result LzwDecoder::decode(const uint8_t* data, size_t size, int minCodeSize, uint8_t* out,
    size_t outSize)
{
    if (minCodeSize < kLzwMinCodeSizeLow || minCodeSize > kLzwMinCodeSizeHigh)
        return {Status::BadCodeSize, 0};

    const uint32_t clear = 1u << minCodeSize;
    const uint32_t endCode = clear + 1;
    uint32_t codeSize = minCodeSize + 1;
    uint32_t codeMask = (1u << codeSize) - 1;
    uint32_t nextFree = clear + 2;
    // No previous code right after a clear: the next code must be a colour.
    bool havePrev = false;
    size_t prevPos = 0;
    uint32_t prevLen = 0;

    const uint8_t* p = data;
    const uint8_t* const end = data + size;
    uint64_t bitBuf = 0;
    uint32_t bitCount = 0;
    size_t pos = 0;

    while (pos < outSize) {
        if (bitCount < codeSize) {
            if (end - p >= 8) {
                bitBuf |= loadLe64(p) << bitCount;
                p += (63 - bitCount) >> 3;
                bitCount |= 56;
            } else {
                while (bitCount <= 56 && p < end) {
                    bitBuf |= uint64_t(*p++) << bitCount;
                    bitCount += 8;
                }
                if (bitCount < codeSize)
                    return {Status::DataEnded, pos};
            }
        }
        const uint32_t code = uint32_t(bitBuf) & codeMask;
        bitBuf >>= codeSize;
        bitCount -= codeSize;

        if (code < clear) {
            if (code > 0xFF)
                return {Status::BadCode, pos};
            if (havePrev && nextFree < kMaxCodes) {
                offset_[nextFree] = uint32_t(prevPos);
                length_[nextFree] = uint16_t(prevLen + 1);
                if (++nextFree == (1u << codeSize) && codeSize < 12) {
                    ++codeSize;
                    codeMask = (1u << codeSize) - 1;
                }
            }
            out[pos] = uint8_t(code);
            prevPos = pos;
            prevLen = 1;
            havePrev = true;
            ++pos;
            continue;
        }
        if (code == clear) {
            codeSize = minCodeSize + 1;
            codeMask = (1u << codeSize) - 1;
            nextFree = clear + 2;
            havePrev = false;
            continue;
        }
        if (code == endCode)
            return {Status::DataEnded, pos};
        // A string code needs a previous code, and may be at most the entry
        // being defined right now (the string-plus-its-own-first-byte case).
        if (!havePrev || code > nextFree)
            return {Status::BadCode, pos};
        if (nextFree < kMaxCodes) {
            offset_[nextFree] = uint32_t(prevPos);
            length_[nextFree] = uint16_t(prevLen + 1);
            if (++nextFree == (1u << codeSize) && codeSize < 12) {
                ++codeSize;
                codeMask = (1u << codeSize) - 1;
            }
        }
        // With a full table no entry is added (a deferred clear); codes then
        // all lie below 4096 = nextFree, so `code` is defined here.
        const size_t src = offset_[code];
        const uint32_t len = length_[code];
        const size_t room = outSize - pos;
        uint8_t* dst = out + pos;
        if (src + len <= pos && len <= 16 && room >= 16) {
            // Copies 16 bytes at once; bytes beyond len are overwritten later.
            uint64_t a, b;
            std::memcpy(&a, out + src, 8);
            std::memcpy(&b, out + src + 8, 8);
            std::memcpy(dst, &a, 8);
            std::memcpy(dst + 8, &b, 8);
        } else if (src + len <= pos) {
            std::memcpy(dst, out + src, len <= room ? len : room);
        } else {
            // The entry just defined overlaps its own output: byte by byte.
            const uint8_t* s = out + src;
            const uint32_t n = len <= room ? len : uint32_t(room);
            for (uint32_t i = 0; i < n; ++i)
                dst[i] = s[i];
        }
        prevPos = pos;
        prevLen = len;
        pos += len <= room ? len : room;
    }
    return {Status::Complete, pos};
}

constexpr uint32_t kFree = 0xFFFFFFFFu; // no string has prefix 4095 and byte 255

LzwEncoder::LzwEncoder()
    : slots_(new uint32_t[size_t(1) << kSlotBits]), trialSlots_(new uint32_t[size_t(1) << kSlotBits])
{
}

LzwEncoder::~LzwEncoder() = default;

void LossyNeighbours::build(const std::vector<Rgb>& table, int level)
{
    entries_.clear();
    std::fill(std::begin(start_), std::end(start_), 0u);
    level = std::clamp(level, 0, kMaxLossyLevel);
    if (level == 0 || table.size() < 2)
        return;
    // Level n allows an RGB distance of n / 2 (squared: n * n / 4): at the
    // top level 100 of the 441 between black and white.
    const int limit = level * level / 4;
    limit_ = limit;
    const size_t n = std::min<size_t>(table.size(), 256);
    for (size_t i = 0; i < n; ++i)
        rgb_[i] = table[i];
    std::vector<std::pair<int, uint8_t>> near;
    for (size_t i = 0; i < 256; ++i) {
        start_[i] = uint32_t(entries_.size());
        if (i >= n)
            continue;
        near.clear();
        for (size_t j = 0; j < n; ++j) {
            const int dr = table[i].r - table[j].r, dg = table[i].g - table[j].g, db = table[i].b - table[j].b;
            const int d = dr * dr + dg * dg + db * db;
            if (j != i && d <= limit)
                near.emplace_back(d, uint8_t(j));
        }
        std::sort(near.begin(), near.end());
        for (const auto& [d, j] : near)
            entries_.push_back(j);
    }
    start_[256] = uint32_t(entries_.size());
}

size_t LzwEncoder::bitsWithFullTable(const uint8_t* indices, const uint8_t* alternates, size_t i, size_t end,
                                     size_t limit) const
{
    size_t codes = 1;
    const size_t codeLimit = limit / 12 + 1;
    uint32_t cur = indices[i];
    for (size_t j = i + 1; j < end; ++j) {
        uint32_t next = find((cur << 8) | indices[j]);
        if (next == kFree && alternates && alternates[j] != indices[j])
            next = find((cur << 8) | alternates[j]);
        if (next == kFree) {
            if (++codes > codeLimit)
                break;
            cur = indices[j];
        } else {
            cur = next;
        }
    }
    return codes * 12;
}

LzwEncoder::FreshSpan LzwEncoder::afterClear(const uint8_t* indices, const uint8_t* alternates, size_t i, size_t count,
                                              int minCodeSize)
{
    uint32_t* const slots = trialSlots_.get();
    std::fill(slots, slots + (size_t(1) << kSlotBits), kFree);
    uint32_t nextFree = (1u << minCodeSize) + 2;
    uint32_t codeSize = minCodeSize + 1;
    size_t bits = 12; // the clear code, at the full table's width
    uint32_t cur = indices[i];
    for (size_t j = i + 1; j < count; ++j) {
        const uint32_t key = (cur << 8) | indices[j];
        uint32_t g;
        uint32_t found = probe(slots, key, g);
        if (found == kFree && alternates && alternates[j] != indices[j]) {
            uint32_t other;
            found = probe(slots, (cur << 8) | alternates[j], other);
        }
        if (found != kFree) {
            cur = found;
            continue;
        }
        bits += codeSize;
        if (nextFree >= (1u << codeSize) && codeSize < 12)
            ++codeSize;
        if (nextFree == kMaxCodes)
            return {j, bits};
        slots[g] = (key << 12) | nextFree++;
        cur = indices[j];
    }
    return {count, bits + codeSize};
}

void LzwEncoder::encode(const uint8_t* indices, size_t count, int minCodeSize, std::vector<uint8_t>& out,
                        const LossyNeighbours* lossy, int keep, const uint8_t* alternates)
{
    if (lossy && lossy->empty())
        lossy = nullptr;
    const uint32_t clear = 1u << minCodeSize;
    const uint32_t endCode = clear + 1;
    valueLimit_ = clear;
    uint32_t codeSize = minCodeSize + 1;
    uint32_t nextFree = clear + 2;

    // Worst case: one 12-bit code per pixel plus clear codes.
    const size_t worst = count * 2 + 64;
    if (bytes_.size() < worst)
        bytes_.resize(worst);
    uint8_t* w = bytes_.data();
    uint64_t bitBuf = 0;
    uint32_t bitCount = 0;

    // The width grows after the code that fills the current range is written,
    // so the decoder, whose table lags one entry behind, switches in step.
    auto emit = [&](uint32_t code) {
        bitBuf |= uint64_t(code) << bitCount;
        bitCount += codeSize;
        if (bitCount >= 32) {
            storeLe32(w, uint32_t(bitBuf));
            w += 4;
            bitBuf >>= 32;
            bitCount -= 32;
        }
        if (nextFree >= (1u << codeSize) && codeSize < 12)
            ++codeSize;
    };
    uint32_t* const slots = slots_.get();
    constexpr uint32_t slotMask = (1u << kSlotBits) - 1;
    auto reset = [&] {
        std::fill(slots, slots + (size_t(1) << kSlotBits), kFree);
        codeSize = minCodeSize + 1;
        nextFree = clear + 2;
    };

    // The code of string `key` (prefix << 8 | byte), or kFree.
    auto lookup = [this](uint32_t key) { return find(key); };
    // How many pixels from `i` on a string starting with a given code at i
    // would cover with the table as it is, looking a bounded way ahead: at
    // each pixel the string goes on with the pixel's index, else with its
    // alternate. Comparing two such reaches walks both strings side by side
    // and stops once the answer is known; the winner's walk is kept, since
    // the string being written mostly follows it, and is cut back where the
    // table gains an entry it would have looked up.
    constexpr size_t kLookAhead = 48;
    auto step = [&](uint32_t code, size_t j) {
        uint32_t next = lookup((code << 8) | indices[j]);
        if (next == kFree && alternates[j] != indices[j])
            next = lookup((code << 8) | alternates[j]);
        return next;
    };
    Walk walks[2];
    Walk* kept = &walks[0];
    Walk* spare = &walks[1];
    auto advance = [&](Walk& wk) {
        const uint32_t next = step(wk.at(wk.last), wk.last + 1);
        if (next == kFree)
            wk.ended = true;
        else
            wk.push(next);
    };
    // Whether the string from `x` at pixel i reaches further than the one
    // from `y`; the walk of the one chosen (x when so, else y) is kept.
    auto reachesFurther = [&](size_t i, uint32_t x, uint32_t y) {
        const size_t stop = std::min(count, i + kLookAhead);
        Walk* wy = kept->holds(i, y) ? kept : spare;
        Walk* wx = wy == kept ? spare : kept;
        if (!wx->holds(i, x))
            wx->start(i, x);
        if (!wy->holds(i, y))
            wy->start(i, y);
        bool further;
        for (;;) {
            const size_t rx = std::min(wx->last + 1, stop) - i, ry = std::min(wy->last + 1, stop) - i;
            const bool doneX = wx->ended || wx->last + 1 >= stop, doneY = wy->ended || wy->last + 1 >= stop;
            if (doneX && (doneY || ry >= rx)) {
                further = doneY && rx > ry;
                break;
            }
            if (doneY && rx > ry) {
                further = true;
                break;
            }
            advance(!doneX && (doneY || rx <= ry) ? *wx : *wy);
        }
        kept = further ? wx : wy;
        spare = further ? wy : wx;
        return further;
    };
    // The value a new string at pixel i starts with.
    auto startAt = [&](size_t i) -> uint32_t {
        const uint32_t a = indices[i];
        if (!alternates || alternates[i] == a)
            return a;
        const uint32_t b = alternates[i];
        return reachesFurther(i, b, a) ? b : a;
    };
    // A new entry changes a kept walk from the first pixel where it stands
    // at the entry's prefix; a cleared table changes all of them.
    auto added = [&](uint32_t prefix) {
        if (alternates) {
            walks[0].forgetAfter(prefix);
            walks[1].forgetAfter(prefix);
        }
    };

    reset();
    emit(clear);
    filledTable_ = false;
    size_t nextCheck = 0;
    int clearsUnchecked = 0;
    if (count > 0) {
        uint32_t cur = startAt(0);
        for (size_t i = 1; i < count; ++i) {
            uint32_t px = indices[i];
            uint32_t key = (cur << 8) | px;
            uint32_t h = (key * 2654435761u) >> (32 - kSlotBits);
            uint32_t found = kFree;
            for (;;) {
                const uint32_t e = slots[h];
                if (e == kFree)
                    break;
                if ((e >> 12) == key) {
                    found = e & 0xFFF;
                    break;
                }
                h = (h + 1) & slotMask;
            }
            if (found != kFree) {
                if (alternates && alternates[i] != px) {
                    // Both may go on: the one that goes further.
                    const uint32_t other = lookup((cur << 8) | alternates[i]);
                    if (other != kFree && reachesFurther(i, other, found))
                        found = other;
                }
                cur = found;
                continue;
            }
            if (alternates && alternates[i] != px) {
                found = lookup((cur << 8) | alternates[i]);
                if (found != kFree) {
                    cur = found;
                    continue;
                }
            }
            if (lossy && int(px) != keep) {
                // Pixels written as near neighbours carry the string on; the
                // decoder sees only the string's code.
                const LossyReach r = lossyReach(cur, i, indices, count, *lossy, keep, alternates);
                if (r.end > i) {
                    cur = r.code;
                    i = r.end - 1;
                    continue;
                }
            }
            emit(cur);
            if (alternates && alternates[i] != px) {
                const uint32_t start = startAt(i);
                if (start != px) {
                    px = start;
                    key = (cur << 8) | px;
                    h = (key * 2654435761u) >> (32 - kSlotBits);
                    while (slots[h] != kFree)
                        h = (h + 1) & slotMask;
                }
            }
            if (nextFree < kMaxCodes) {
                slots[h] = (key << 12) | nextFree++;
                added(cur);
            }
            // A full table is kept (no entry added) while the pixels ahead
            // are estimated to code shorter with it than after a clear, and
            // looked at again once past the span compared. The
            // estimate favours the clear (it follows strings less cleverly
            // through a full table than the encoder does), so a clear must
            // win by a tenth. Where a clear wins by far, as over noise, the
            // next fills clear unchecked.
            if (nextFree == kMaxCodes && i >= nextCheck) {
                filledTable_ = true;
                bool clearNow = true;
                size_t span = 0;
                if (clearsUnchecked > 0) {
                    --clearsUnchecked;
                } else {
                    const FreshSpan fresh = afterClear(indices, alternates, i, count, minCodeSize);
                    span = fresh.end - i;
                    const size_t kept = bitsWithFullTable(indices, alternates, i, fresh.end, 3 * fresh.bits);
                    clearNow = 100 * kept > size_t(100 + clearMargin_) * fresh.bits;
                    if (kept > 3 * fresh.bits)
                        clearsUnchecked = 7;
                }
                if (clearNow) {
                    emit(clear);
                    reset();
                    walks[0].clear();
                    walks[1].clear();
                    nextCheck = 0;
                } else {
                    nextCheck = i + std::max<size_t>(1, span);
                }
            }
            cur = px;
            if (lossy && int(px) != keep && i + 1 < count) {
                // A lossy string looks for its longest continuation from its
                // start, not only where the exact pixels stop matching.
                const LossyReach r = lossyReach(cur, i + 1, indices, count, *lossy, keep, alternates);
                cur = r.code;
                i = r.end - 1;
            }
        }
        emit(cur);
    }
    emit(endCode);
    while (bitCount > 0) {
        *w++ = uint8_t(bitBuf);
        bitBuf >>= 8;
        bitCount = bitCount > 8 ? bitCount - 8 : 0;
    }

    const size_t n = size_t(w - bytes_.data());
    out.reserve(out.size() + 2 + n + n / 255 + 1);
    out.push_back(uint8_t(minCodeSize));
    for (size_t at = 0; at < n; at += 255) {
        const size_t chunk = n - at < 255 ? n - at : 255;
        out.push_back(uint8_t(chunk));
        out.insert(out.end(), bytes_.data() + at, bytes_.data() + at + chunk);
    }
    out.push_back(0);
}

} // namespace tessaly::gif
