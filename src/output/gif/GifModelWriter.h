// Writes a GifModel as a GIF stream. Used for the final write of the
// optimizer and by the GifWriter once it has reduced its frames to a model.
#pragma once

#include "output/gif/GifModel.h"
#include "output/gif/Lzw.h"

#include <cstdint>
#include <vector>

namespace tessaly::gif {

// Block layout: signature and version ("89a" whenever the model carries any
// extension, else the model's version); logical screen descriptor; global
// table; the NETSCAPE2.0 looping extension when `loop` is set; per frame its
// graphic control extension, comments, other extensions, descriptor, local
// table and LZW data (rows in 4-pass order when interlaced); the trailing
// comments; the trailer. Colour tables are padded with black to the next
// power of two (at least 2) and the size fields match the padded size.
class GifModelWriter {
public:
    // Replaces `out` with the stream. Nothing is written on error: an image
    // without a colour table, an index or transparent index not below its
    // table's size, a table of more than 256 entries, or an image whose index
    // count does not match its size.
    GifError write(const GifModel& model, std::vector<uint8_t>& out);

    // Lossy LZW for the following writes: 0 (exact, the default) up to
    // kMaxLossyLevel. A lossy stream decodes to pixels within a colour
    // distance of the model's that grows with the level; transparency and
    // everything outside the image data stay exact.
    void setLossy(int level) { lossy_ = level < 0 ? 0 : (level > kMaxLossyLevel ? kMaxLossyLevel : level); }
    int lossy() const { return lossy_; }

    // Frames that carry their image data as read (GifFrame::dataAsRead)
    // are written with it instead of being encoded: for frames whose indexes
    // and interlacing are exactly as read. Off by default.
    void setWriteDataAsRead(bool on) { dataAsRead_ = on; }

    // For writes where size matters more than time: each frame that fills
    // its code table is encoded a second time with a clear wherever one is
    // estimated to pay, and the shorter kept (exact writes only); and a
    // frame whose unchanged
    // pixels may be written either way has every way encoded in full up to
    // four times the size above which it is otherwise judged on sample
    // rows. Off by default.
    void setThorough(bool on) { thorough_ = on; }

private:
    LzwEncoder lzw_;
    int lossy_ = 0;
    bool dataAsRead_ = false;
    bool thorough_ = false;
};

// Convenience for one-off writes.
GifError writeGifModel(const GifModel& model, std::vector<uint8_t>& out);

// Whether the model needs the 89a version (any extension present).
bool modelNeeds89a(const GifModel& model);

// Bits per pixel of a table of `entries` colours as written: the smallest
// n >= 1 with 2^n >= entries.
int colorTableBits(size_t entries);

// Bits that hold the highest index a frame writes (its indexes and their
// alternatives): the LZW code size need be no larger, whatever the size of
// its table, since decoders take the code size from the data. A frame that
// uses only the first entries of a large table codes in fewer bits.
int indexBits(const GifFrame& f);

} // namespace tessaly::gif
