// PCX decoding: header, palettes, RLE scan lines and the conversion of the
// plane layouts to a QImage.
#include "import/PcxReader.h"

#include "import/PictureReadError.h"
#include "import/PictureReader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QIODevice>
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace tessaly {

namespace {

using picture_reader::fail;
using picture_reader::tr;

constexpr uchar kManufacturer = 0x0A;
constexpr uchar kPaletteMarker = 0x0C;
// The marker byte and 256 RGB triples, 769 bytes in all.
constexpr int kEndPaletteSize = 1 + 256 * 3;
constexpr qint64 kChunkSize = 64 * 1024;

// The 16 colours of the EGA default palette, for headers that carry none.
constexpr std::array<QRgb, 16> kEgaColours = {
    0xff000000, 0xff0000aa, 0xff00aa00, 0xff00aaaa, 0xffaa0000, 0xffaa00aa, 0xffaa5500, 0xffaaaaaa,
    0xff555555, 0xff5555ff, 0xff55ff55, 0xff55ffff, 0xffff5555, 0xffff55ff, 0xffffff55, 0xffffffff,
};

enum class Layout {
    Indexed, // 1 plane of 1, 2, 4 or 8 bits: the bits are the colour index
    Planar,  // 2-4 planes of 1 bit: bit k of the index comes from plane k
    Rgb,     // 3 planes of 8 bits
    Rgba,    // 4 planes of 8 bits
};

// One plane is accepted at any depth because looksLikePcx() has already limited the depth to 1, 2,
// 4 or 8. On false *layout stays unset, so the caller must stop there; 4 planes of 2 bits end that
// way.
bool chooseLayout(int bitsPerPixel, int planes, Layout* layout)
{
    if (planes == 1) {
        *layout = Layout::Indexed;
        return true;
    }
    if (bitsPerPixel == 1 && planes >= 2 && planes <= 4) {
        *layout = Layout::Planar;
        return true;
    }
    if (bitsPerPixel == 8 && planes == 3) {
        *layout = Layout::Rgb;
        return true;
    }
    if (bitsPerPixel == 8 && planes == 4) {
        *layout = Layout::Rgba;
        return true;
    }
    return false;
}

// Low byte first: 0x80 0x02 gives 640. The uchar casts keep bytes above 0x7F from turning
// negative. Nothing checks the offset, so the full header must have been read before.
int le16(const QByteArray& bytes, int offset)
{
    return uchar(bytes[offset]) | (uchar(bytes[offset + 1]) << 8);
}

// count may be at most 16, the size of both the EGA table and the 48-byte header palette at offset
// 16. The callers pass 1 << 4 at most.
QList<QRgb> headerPalette(const QByteArray& header, int version, int count)
{
    const char* triples = header.constData() + 16;
    // Looks at all 16 triples even when fewer are used, so a 4-colour palette that is black in its
    // first entries still counts if a later one is not.
    const bool blank = std::all_of(triples, triples + 48, [](char c) { return c == 0; });
    QList<QRgb> colours;
    for (int i = 0; i < count; ++i) {
        if (version == 0 || version == 3 || blank)
            colours.append(kEgaColours[size_t(i)]);
        else
            colours.append(qRgb(uchar(triples[3 * i]), uchar(triples[3 * i + 1]), uchar(triples[3 * i + 2])));
    }
    return colours;
}

// Bytes from the device up to a limit, read in chunks.
class ByteStream {
public:
    // end is an absolute device offset, not a length, and reading starts wherever the device
    // stands, so the caller seeks first.
    ByteStream(QIODevice& device, qint64 end) : m_device(device), m_end(end) {}

    bool next(uchar* byte)
    {
        if (m_pos == m_chunk.size() && !refill())
            return false;
        *byte = uchar(m_chunk[m_pos++]);
        return true;
    }

    // May cross several chunks. On false, out can already hold part of the data, so the caller
    // must discard it.
    bool read(uchar* out, qint64 count)
    {
        while (count > 0) {
            if (m_pos == m_chunk.size() && !refill())
                return false;
            const qint64 n = std::min<qint64>(count, m_chunk.size() - m_pos);
            std::memcpy(out, m_chunk.constData() + m_pos, size_t(n));
            m_pos += n;
            out += n;
            count -= n;
        }
        return true;
    }

private:
    // Called once the chunk is used up, as it replaces it. The device position is then the end of
    // that chunk, so end minus position is what remains. A failed read gives an empty chunk and
    // counts as the end of the data.
    bool refill()
    {
        const qint64 left = m_end - m_device.pos();
        if (left <= 0)
            return false;
        m_chunk = m_device.read(std::min(left, kChunkSize));
        m_pos = 0;
        return !m_chunk.isEmpty();
    }

    QIODevice& m_device;
    qint64 m_end;
    QByteArray m_chunk;
    qint64 m_pos = 0;
};

} // namespace

bool looksLikePcx(const QByteArray& head)
{
    if (head.size() < 4)
        return false;
    const uchar version = uchar(head[1]);
    const uchar encoding = uchar(head[2]);
    const uchar bits = uchar(head[3]);
    return uchar(head[0]) == kManufacturer && (version == 0 || (version >= 2 && version <= 5))
        && encoding <= 1 && (bits == 1 || bits == 2 || bits == 4 || bits == 8);
}

QImage readPcx(QIODevice& device, QString* error, qint64 maxPixels)
{
    // Random access is needed because the palette at the end is read before the pixels that
    // precede it.
    if (!device.isReadable() || device.isSequential())
        return fail(error, tr("The PCX data cannot be read from this source."));
    const qint64 fileSize = device.size();
    if (!device.seek(0))
        return fail(error, tr("The PCX data cannot be read from this source."));
    const QByteArray header = device.read(kPcxHeaderSize);
    // Tested before the length, so a cut-off file with a valid start is reported as incomplete
    // rather than as another format.
    if (!looksLikePcx(header))
        return fail(error, tr("This is not a PCX picture."));
    if (header.size() != kPcxHeaderSize)
        return fail(error, tr("The PCX header is incomplete."));

    const int version = uchar(header[1]);
    const bool rle = header[2] == 1;
    const int bitsPerPixel = uchar(header[3]);
    const int xMin = le16(header, 4), yMin = le16(header, 6), xMax = le16(header, 8), yMax = le16(header, 10);
    const int planes = uchar(header[65]);
    const int bytesPerLine = le16(header, 66);

    if (xMax < xMin || yMax < yMin)
        return fail(error, tr("The PCX picture window is empty (from %1, %2 to %3, %4).")
                               .arg(xMin).arg(yMin).arg(xMax).arg(yMax));
    // Both window edges are inclusive: 0 to 639 is 640 pixels. With 16-bit edges neither side can
    // exceed 65536.
    const int width = xMax - xMin + 1;
    const int height = yMax - yMin + 1;
    Layout layout;
    if (!chooseLayout(bitsPerPixel, planes, &layout))
        return fail(error, tr("PCX pictures with %1 planes of %2 bits are not supported.").arg(planes).arg(bitsPerPixel));
    // Multiplied in 64 bits, since 65536 x 65536 does not fit an int.
    if (qint64(width) * height > maxPixels)
        return fail(error, pictureTooLargeMessage(width, height, maxPixels));
    // Bytes one plane needs for a row, rounded up: 10 pixels of 1 bit take (10 + 7) / 8 = 2.
    // Longer lines are padding and allowed; shorter ones are refused, which keeps the unpacking
    // loops below inside the line buffer.
    const qint64 neededBytes = (qint64(width) * bitsPerPixel + 7) / 8;
    if (bytesPerLine < neededBytes)
        return fail(error, tr("The PCX scan lines hold %1 bytes; a width of %2 pixels needs %3.")
                               .arg(bytesPerLine).arg(width).arg(neededBytes));

    // The 256-colour palette sits in the last bytes of the file, after the
    // pixel data; the RLE data must not run into it.
    qint64 dataEnd = fileSize;
    QList<QRgb> colours;
    if (layout == Layout::Indexed && bitsPerPixel == 8) {
        QByteArray tail;
        if (fileSize >= kPcxHeaderSize + kEndPaletteSize && device.seek(fileSize - kEndPaletteSize))
            tail = device.read(kEndPaletteSize);
        // Without the marker the last 769 bytes are taken as pixel data, and dataEnd stays at the
        // file size.
        const bool hasPalette = tail.size() == kEndPaletteSize && uchar(tail[0]) == kPaletteMarker;
        if (hasPalette)
            dataEnd = fileSize - kEndPaletteSize;
        // Triple i starts at byte 1 + 3 * i, past the marker; the last one ends at byte 768, the
        // end of the tail.
        for (int i = 0; i < 256; ++i)
            colours.append(hasPalette ? qRgb(uchar(tail[1 + 3 * i]), uchar(tail[2 + 3 * i]), uchar(tail[3 + 3 * i]))
                                      : qRgb(i, i, i));
    } else if (layout == Layout::Indexed && bitsPerPixel == 1) {
        // The header palette is not consulted here: bit 0 is black and bit 1 white.
        colours = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    } else if (layout == Layout::Indexed) {
        colours = headerPalette(header, version, 1 << bitsPerPixel);
    } else if (layout == Layout::Planar) {
        colours = headerPalette(header, version, 1 << planes);
    }

    const QImage::Format format = layout == Layout::Rgb  ? QImage::Format_RGB32
                                  : layout == Layout::Rgba ? QImage::Format_ARGB32
                                                           : QImage::Format_Indexed8;
    QImage image(width, height, format);
    if (image.isNull())
        return fail(error, tr("There is not enough memory for a picture of %1 x %2 pixels.").arg(width).arg(height));
    // The table has an entry for each index the bits can form, such as 8 for 3 planes, so no pixel
    // can point past it.
    if (format == QImage::Format_Indexed8)
        image.setColorTable(colours);

    // Reading the header, and perhaps the palette, has moved the device.
    if (!device.seek(kPcxHeaderSize))
        return fail(error, tr("The PCX pixel data cannot be read."));
    ByteStream in(device, dataEnd);
    // One scan line holds its planes one after another, each bytesPerLine long with its padding.
    const size_t lineSize = size_t(planes) * size_t(bytesPerLine);
    std::vector<uchar> line(lineSize);
    // Kept outside the row loop so that the rest of a run carries over to the next row.
    int runLeft = 0;
    uchar runValue = 0;
    const int valueMask = (1 << bitsPerPixel) - 1;

    for (int y = 0; y < height; ++y) {
        bool complete = true;
        if (rle) {
            size_t filled = 0;
            while (filled < lineSize) {
                if (runLeft > 0) {
                    // With 10 bytes of the line free and a run of 25, 10 are written here and 15
                    // stay in runLeft.
                    const size_t n = std::min(size_t(runLeft), lineSize - filled);
                    std::memset(line.data() + filled, runValue, n);
                    filled += n;
                    runLeft -= int(n);
                    continue;
                }
                uchar code;
                if (!in.next(&code)) {
                    complete = false;
                    break;
                }
                // Two set top bits mark a run, with its length in the low six: 0xC5 0x07 means
                // five bytes of 7. A single byte of 0xC0 or more therefore needs a run of one. A
                // zero length writes nothing but still consumes two bytes, so the loop always
                // moves towards the end of the input.
                if ((code & 0xC0) == 0xC0) {
                    runLeft = code & 0x3F;
                    if (!in.next(&runValue)) {
                        complete = false;
                        break;
                    }
                } else {
                    line[filled++] = code;
                }
            }
        } else {
            complete = in.read(line.data(), qint64(lineSize));
        }
        if (!complete)
            return fail(error, tr("The PCX pixel data ends in scan line %1 of %2.").arg(y + 1).arg(height));

        const uchar* src = line.data();
        switch (layout) {
        case Layout::Indexed: {
            uchar* dst = image.scanLine(y);
            if (bitsPerPixel == 8) {
                // Copies width bytes, not bytesPerLine: the padding could be longer than the
                // image's own row.
                std::memcpy(dst, src, size_t(width));
                break;
            }
            for (int x = 0; x < width; ++x) {
                const int bit = x * bitsPerPixel;
                // The leftmost pixel is in the highest bits. For 2 bits and x = 5, bit is 10: byte
                // 1, shifted right by 8 - 2 - 2 = 4.
                dst[x] = uchar((src[bit >> 3] >> (8 - bitsPerPixel - (bit & 7))) & valueMask);
            }
            break;
        }
        case Layout::Planar: {
            uchar* dst = image.scanLine(y);
            for (int x = 0; x < width; ++x) {
                int index = 0;
                // Plane 0 gives the lowest bit. At x = 10 each plane's byte 1 is shifted by 5;
                // bits set in planes 0 and 2 make index 5.
                for (int k = 0; k < planes; ++k)
                    index |= ((src[k * bytesPerLine + (x >> 3)] >> (7 - (x & 7))) & 1) << k;
                dst[x] = uchar(index);
            }
            break;
        }
        case Layout::Rgb:
        case Layout::Rgba: {
            QRgb* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
            const uchar* r = src;
            const uchar* g = src + bytesPerLine;
            const uchar* b = src + 2 * bytesPerLine;
            // Null for three planes, which makes each pixel opaque in the loop below.
            const uchar* a = layout == Layout::Rgba ? src + 3 * bytesPerLine : nullptr;
            for (int x = 0; x < width; ++x)
                dst[x] = qRgba(r[x], g[x], b[x], a ? a[x] : 255);
            break;
        }
        }
    }
    if (error)
        error->clear();
    return image;
}

// The buffer can end with this call because the returned image holds its own pixels.
QImage readPcx(const QByteArray& bytes, QString* error, qint64 maxPixels)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readPcx(buffer, error, maxPixels);
}

} // namespace tessaly
