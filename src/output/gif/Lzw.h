// The variable-length LZW code of GIF image data: a hardened, table-based
// decoder and an encoder. Both keep their tables between calls, so one
// instance serves a whole animation without allocating per frame.
#pragma once

#include "output/gif/PixelBuffers.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tessaly::gif {

// Smallest and largest minimum code size a GIF stream may declare. Below 2 the
// code cannot hold clear and end codes beside two colours; above 11 the clear
// code would not fit in 12 bits.
inline constexpr int kLzwMinCodeSizeLow = 2;
inline constexpr int kLzwMinCodeSizeHigh = 11;

class LzwDecoder {
public:
    enum class Status : uint8_t {
        Complete,    // the output is full (data after that is ignored)
        DataEnded,   // end code or end of data came before the output was full
        BadCode,     // a code beyond the next free entry, or a colour code above 255
        BadCodeSize, // minimum code size outside 2..11
    };
    struct Result {
        Status status = Status::Complete;
        size_t written = 0; // pixels written to the output
    };

    // Decodes `size` bytes of LZW data (the sub-blocks already joined, without
    // the leading code size byte) into at most `outSize` indices.
    Result decode(const uint8_t* data, size_t size, int minCodeSize, uint8_t* out, size_t outSize);

private:
    // Every table entry's string already lies in the output: an entry is the
    // previous code's string plus the first byte that followed it, so storing
    // where that run starts and how long it is lets decoding copy whole runs.
    uint32_t offset_[4096];
    uint16_t length_[4096];
};

// Highest lossy level a save option takes; 0 means exact encoding.
inline constexpr int kMaxLossyLevel = 200;

// For lossy encoding: per entry of a colour table, the other entries a pixel
// of that entry may be written as, nearest first. The allowed RGB distance
// grows with the level, so level 0 leaves every list empty.
class LossyNeighbours {
public:
    void build(const std::vector<Rgb>& table, int level);
    bool empty() const { return entries_.empty(); }
    const uint8_t* begin(uint8_t entry) const { return entries_.data() + start_[entry]; }
    const uint8_t* end(uint8_t entry) const { return entries_.data() + start_[entry + 1]; }
    const Rgb& colour(uint8_t entry) const { return rgb_[entry]; }
    int limit() const { return limit_; }

private:
    uint32_t start_[257] = {};
    Rgb rgb_[256] = {};
    int limit_ = 0;
    std::vector<uint8_t> entries_;
};

class LzwEncoder {
public:
    LzwEncoder();
    ~LzwEncoder();
    LzwEncoder(const LzwEncoder&) = delete;
    LzwEncoder& operator=(const LzwEncoder&) = delete;

    // Appends the image data block for `count` indices: the minimum code size
    // byte, data sub-blocks of at most 255 bytes and the terminator 0. Every
    // index must be below 2^minCodeSize (the caller checks the colour table).
    //
    // A full code table is kept, with no entry added, for as long as that is
    // estimated to code shorter than a clear code and a fresh table (a
    // deferred clear, which the format allows): pictures whose lower part
    // repeats their upper part gain most.
    //
    // With `lossy`, a pixel that does not extend the current string may be
    // written as a neighbour of its entry that does, so strings run longer
    // at the cost of a bounded colour error; `keep` (the transparent entry)
    // is never written for another entry nor replaced by one.
    //
    // With `alternates` (count entries), pixel i may be written as
    // indices[i] or alternates[i]: the string goes on with whichever
    // continues it, and a new string starts with the one that runs longer.
    void encode(const uint8_t* indices, size_t count, int minCodeSize, std::vector<uint8_t>& out,
                const LossyNeighbours* lossy = nullptr, int keep = -1, const uint8_t* alternates = nullptr);

    // How much shorter (in percent) the pixels ahead must be estimated to
    // code after a clear than with the full table for the encoder to clear
    // it. The estimate favours the clear, so 0 clears more often than is
    // best on most images, and on some it is right.
    static constexpr int kDefaultClearMargin = 10;
    void setClearMargin(int percent) { clearMargin_ = percent; }
    // Whether the last encode filled its code table at least once (only
    // then does the margin change anything).
    bool filledTable() const { return filledTable_; }

private:
    // Lossy search: where a string that stands at `code` before pixel `i`
    // ends when each pixel may be written exactly or as one of its nearest
    // neighbours. Depth first, exact values first; trying another value
    // where one already continued costs one unit of a small budget, so a
    // long exact run is followed whole and time per pixel stays bounded.
    // Of the ends found, the one taken lets the exact string after it reach
    // furthest, less a price for the colour error of the pixels changed.
    struct LossyReach {
        uint32_t code;
        size_t end; // first pixel not covered
    };
    LossyReach lossyReach(uint32_t code, size_t i, const uint8_t* indices, size_t count,
                          const LossyNeighbours& near, int keep, const uint8_t* alternates);
    // The code of string `key` (prefix << 8 | byte) in a table of slots, or
    // 0xFFFFFFFF when undefined; `slot` ends where the search stopped (the
    // free slot a new entry takes).
    static uint32_t probe(const uint32_t* table, uint32_t key, uint32_t& slot);
    uint32_t find(uint32_t key) const;
    // When the table is full: the bits pixels [i, end) take with it as it
    // stands, and those a fresh table would take from i (with the clear
    // code) until it fills in turn or the pixels end, at `end`. A string goes
    // on with a pixel's index, else with its alternate; near neighbours are
    // not tried. An estimate, so the choice needs no copy of the table.
    // Counting stops once past `limit`.
    size_t bitsWithFullTable(const uint8_t* indices, const uint8_t* alternates, size_t i, size_t end,
                             size_t limit) const;
    struct FreshSpan {
        size_t end;
        size_t bits;
    };
    FreshSpan afterClear(const uint8_t* indices, const uint8_t* alternates, size_t i, size_t count, int minCodeSize);
    struct SearchNode {
        uint32_t code;
        uint32_t pos;
        uint16_t next; // the candidate to try next at `pos`
        bool branched; // a candidate already continued from here
        uint32_t error; // squared colour error of the pixels changed so far
    };
    std::vector<SearchNode> searchStack_;
    struct End {
        uint32_t code;
        size_t pos;
        uint32_t error;
    };
    std::vector<End> ends_;
    std::vector<size_t> reachMemo_;

    // Open-addressing table of the strings defined so far: each slot holds
    // (prefix code << 8 | byte) << 12 | code, or kFree. 16384 slots for at
    // most 4093 strings keep probes short and the table in the fast caches.
    static constexpr int kSlotBits = 14;
    std::unique_ptr<uint32_t[]> slots_;
    std::unique_ptr<uint32_t[]> trialSlots_; // afterClear's table
    std::vector<uint8_t> bytes_;
    int clearMargin_ = kDefaultClearMargin;
    uint32_t valueLimit_ = 256; // values the current code size can write (lossy neighbours above are skipped)
    bool filledTable_ = false;
};

// In the header so that the lossy search, in a file of its own, inlines the
// lookups it spends most of its time in.
inline uint32_t LzwEncoder::probe(const uint32_t* table, uint32_t key, uint32_t& slot)
{
    constexpr uint32_t free = 0xFFFFFFFFu; // no string has prefix 4095 and byte 255
    constexpr uint32_t mask = (1u << kSlotBits) - 1;
    for (slot = (key * 2654435761u) >> (32 - kSlotBits);; slot = (slot + 1) & mask) {
        const uint32_t e = table[slot];
        if (e == free)
            return free;
        if ((e >> 12) == key)
            return e & 0xFFF;
    }
}

inline uint32_t LzwEncoder::find(uint32_t key) const
{
    uint32_t slot;
    return probe(slots_.get(), key, slot);
}

} // namespace tessaly::gif
