// Encoding a picture into a block: a palette and an index plane where the
// picture has at most 256 distinct pixel values, else its packed rows; then
// zstd at its fastest level, which decodes a 640x480 index plane in a
// fraction of a millisecond.
#include "document/PictureBlock.h"

#include "document/PictureCache.h"
#include "document/SeeThrough.h"

#include <zstd.h>

#include <atomic>
#include <cstring>
#include <stdexcept>

namespace tessaly {

namespace {

// Turns a picture into a PictureBlock and back. makePictureBlock() brings it to ARGB32 or RGB888,
// keeps small ones plain, and otherwise tries indexPlane(), falling back on packed rows when there
// are too many distinct values. decode() tells the forms apart by the members: a non-null `plain`
// is returned as it is, a non-empty `palette` means that `packed` holds indexes, and an empty one
// means pixel rows. Keys count up from 1, so 0 marks a block that makePictureBlock() did not
// number.
std::atomic<uint64_t> g_nextKey{1};

// Below this many pixels a picture is kept as it is.
constexpr qint64 kSmallPixels = 4096;
constexpr int kZstdLevel = 1;

// Any format but ARGB32 counts as 3 bytes, so pictures must be in one of the block's two formats
// before they get here.
int bytesPerPixel(QImage::Format format) { return format == QImage::Format_ARGB32 ? 4 : 3; }

// A pixel as one 32-bit value: ARGB as it is, 24-bit with alpha 255.
inline uint32_t valueAt(const uchar* line, int x, int bpp)
{
    if (bpp == 4)
        return reinterpret_cast<const uint32_t*>(line)[x];
    const uchar* p = line + 3 * x;
    // Bytes 16, 32, 48 give 0xFF102030, the same value as that colour opaque in ARGB32, so one
    // palette type serves both formats.
    return 0xFF000000u | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

// Up to 256 distinct values in an open-addressed table; false once a 257th
// turns up.
class PaletteBuilder {
public:
    // Clearing m_used is enough: the other two arrays are read just at slots it marks.
    PaletteBuilder() { std::memset(m_used, 0, sizeof m_used); }
    bool indexOf(uint32_t value, uint8_t& index)
    {
        // The product wraps at 32 bits and the shift by 22 keeps its top ten, a slot from 0 to
        // 1023.
        uint32_t slot = (value * 2654435761u) >> (32 - kBits);
        // The search ends because at most 256 of the 1024 slots are ever taken, so a free one
        // turns up.
        while (m_used[slot]) {
            if (m_values[slot] == value) {
                index = m_indexes[slot];
                return true;
            }
            slot = (slot + 1) & (kSlots - 1);
        }
        // Tested after the search, so values already known are still found when the palette is
        // full.
        if (palette.size() == 256)
            return false;
        m_used[slot] = 1;
        m_values[slot] = value;
        // Taken before the push, so indexes run from 0 to 255 and fit a byte.
        m_indexes[slot] = uint8_t(palette.size());
        index = m_indexes[slot];
        palette.push_back(value);
        return true;
    }
    std::vector<QRgb> palette;

private:
    static constexpr int kBits = 10;
    static constexpr uint32_t kSlots = 1u << kBits;
    uint8_t m_used[kSlots];
    uint32_t m_values[kSlots];
    uint8_t m_indexes[kSlots];
};

bool indexPlane(const QImage& picture, std::vector<QRgb>& palette, std::vector<uint8_t>& plane, bool& seeThrough)
{
    const int w = picture.width(), h = picture.height(), bpp = bytesPerPixel(picture.format());
    PaletteBuilder builder;
    plane.resize(size_t(w) * size_t(h));
    uint32_t last = 0;
    uint8_t lastIndex = 0;
    bool haveLast = false;
    uint32_t alphaAnd = 0xFF000000u;
    for (int y = 0; y < h; ++y) {
        const uchar* line = picture.constScanLine(y);
        uint8_t* out = &plane[size_t(y) * size_t(w)];
        for (int x = 0; x < w; ++x) {
            const uint32_t v = valueAt(line, x, bpp);
            // A run of equal pixels is looked up once. Without haveLast, a first pixel of value 0
            // would match the initial `last` and get index 0 with no palette entry behind it.
            if (!haveLast || v != last) {
                // `palette` and `seeThrough` are left untouched on this way out; the plane is
                // partly filled and of no use.
                if (!builder.indexOf(v, lastIndex))
                    return false;
                last = v;
                haveLast = true;
                // The top byte stays 0xFF just while each value has alpha 255; a single 0x80
                // clears bits in it for good.
                alphaAnd &= v;
            }
            out[x] = lastIndex;
        }
    }
    seeThrough = (alphaAnd & 0xFF000000u) != 0xFF000000u;
    palette = std::move(builder.palette);
    return true;
}

std::vector<uint8_t> compressBytes(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> out(ZSTD_compressBound(size));
    const size_t n = ZSTD_compress(out.data(), out.size(), data, size, kZstdLevel);
    if (ZSTD_isError(n))
        throw std::runtime_error(std::string("picture compression failed: ") + ZSTD_getErrorName(n));
    out.resize(n);
    // The buffer was sized for the worst case, and the block keeps this vector for its whole life.
    out.shrink_to_fit();
    return out;
}

void decompressInto(const std::vector<uint8_t>& packed, uint8_t* out, size_t size)
{
    const size_t n = ZSTD_decompress(out, size, packed.data(), packed.size());
    // A shorter result counts as damage too, since the rest of the output would not hold picture
    // data.
    if (ZSTD_isError(n) || n != size)
        throw std::runtime_error("a stored picture is damaged");
}

} // namespace

PictureBlock::~PictureBlock()
{
    // A plain block is passed over: decode() hands out `plain` itself, so there is no separate
    // decoded picture to forget.
    if (key != 0 && plain.isNull())
        PictureCache::forget(key);
}

size_t PictureBlock::storedBytes() const
{
    return sizeof(PictureBlock) + (plain.isNull() ? 0 : size_t(plain.sizeInBytes())) + palette.size() * sizeof(QRgb)
        + packed.size();
}

QImage PictureBlock::decode() const
{
    // A block made from a null picture has an empty size and gives back a null image.
    if (!plain.isNull() || size.isEmpty())
        return plain;
    QImage out(size, format);
    if (out.isNull())
        throw std::bad_alloc();
    const int w = size.width(), h = size.height(), bpp = bytesPerPixel(format);
    if (!palette.empty()) {
        std::vector<uint8_t> plane(size_t(w) * size_t(h));
        decompressInto(packed, plane.data(), plane.size());
        for (int y = 0; y < h; ++y) {
            const uint8_t* in = &plane[size_t(y) * size_t(w)];
            uchar* line = out.scanLine(y);
            if (bpp == 4) {
                auto* px = reinterpret_cast<QRgb*>(line);
                for (int x = 0; x < w; ++x)
                    px[x] = palette[in[x]];
            } else {
                for (int x = 0; x < w; ++x) {
                    const QRgb v = palette[in[x]];
                    line[3 * x] = uchar(qRed(v));
                    line[3 * x + 1] = uchar(qGreen(v));
                    line[3 * x + 2] = uchar(qBlue(v));
                }
            }
        }
        return out;
    }
    const size_t row = size_t(w) * size_t(bpp);
    // QImage pads rows to 4 bytes, the packed data does not. At 24 bits a width of 100 gives 300
    // bytes both ways and is unpacked in place; a width of 101 gives 303 against 304 and goes
    // through `rows`.
    if (size_t(out.bytesPerLine()) == row) {
        decompressInto(packed, out.bits(), row * size_t(h));
        return out;
    }
    std::vector<uint8_t> rows(row * size_t(h));
    decompressInto(packed, rows.data(), rows.size());
    for (int y = 0; y < h; ++y)
        std::memcpy(out.scanLine(y), &rows[size_t(y) * row], row);
    return out;
}

std::shared_ptr<const PictureBlock> makePictureBlock(const QImage& picture, bool compress)
{
    auto made = std::make_shared<PictureBlock>();
    PictureBlock& block = *made;
    block.key = g_nextKey.fetch_add(1, std::memory_order_relaxed);
    if (picture.isNull())
        return made;
    // The format decides here, not the pixels: an ARGB32 picture that is fully opaque stays
    // ARGB32, with seeThrough false.
    const QImage::Format format = picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB888;
    const QImage normal = picture.format() == format ? picture : picture.convertToFormat(format);
    block.size = normal.size();
    block.format = format;
    const qint64 pixels = qint64(normal.width()) * normal.height();
    // 64x63 is 4032 pixels and stays plain; 64x64 is 4096 and is compressed.
    if (!compress || pixels < kSmallPixels) {
        block.plain = normal;
        block.seeThrough = format == QImage::Format_ARGB32 && hasSeeThroughPixels(normal);
        return made;
    }
    std::vector<uint8_t> plane;
    bool seeThrough = false;
    if (indexPlane(normal, block.palette, plane, seeThrough)) {
        block.seeThrough = seeThrough;
        block.packed = compressBytes(plane.data(), plane.size());
        return made;
    }
    // Must be empty for packed rows, or decode() would take them for indexes.
    block.palette.clear();
    block.seeThrough = format == QImage::Format_ARGB32 && hasSeeThroughPixels(normal);
    const int bpp = bytesPerPixel(format);
    const size_t row = size_t(normal.width()) * size_t(bpp);
    std::vector<uint8_t> rows;
    const uint8_t* data = normal.constBits();
    // Padding is stripped so that the layout matches what decode() expects; `rows` has to live
    // until the compression below is done.
    if (size_t(normal.bytesPerLine()) != row) {
        rows.resize(row * size_t(normal.height()));
        for (int y = 0; y < normal.height(); ++y)
            std::memcpy(&rows[size_t(y) * row], normal.constScanLine(y), row);
        data = rows.data();
    }
    block.packed = compressBytes(data, row * size_t(normal.height()));
    // Noise that does not compress stays as it is: decoding it would only
    // cost time.
    if (block.packed.size() > row * size_t(normal.height()) * 9 / 10) {
        // For 100x100 at 24 bits the rows take 30,000 bytes, so a result above 27,000 is thrown
        // away. Emptying `packed` also keeps it out of storedBytes().
        block.packed.clear();
        block.packed.shrink_to_fit();
        block.plain = normal;
    }
    return made;
}

} // namespace tessaly
