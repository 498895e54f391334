// PSD/PSB merged image decoding: header checks, the walk over the colour
// mode, resource and layer sections, raw or PackBits channel data, and the
// conversion of the colour modes to a QImage.
#include "import/PsdReader.h"

#include "import/PictureReadError.h"
#include "import/PictureReader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QIODevice>
#include <cstring>
#include <vector>

namespace tessaly {

namespace {

using picture_reader::fail;
using picture_reader::tr;

// Decodes the flattened picture at the end of a PSD or PSB file in a single forward pass. The
// header fixes size, depth and colour mode; the sections after it are skipped by their lengths,
// except for an indexed palette and the sign of the layer count. Sizes are checked against the
// pixel budget and the bytes left in the file before the image is allocated. The data holds one
// whole channel after another, so rows are decoded one at a time and merged into the image channel
// by channel.
constexpr int kHeaderSize = 26;
constexpr int kMaxChannels = 56;

// The enumerators carry the numbers stored in the file, so header fields are compared with them
// directly.
enum ColourMode : int { Bitmap = 0, Grayscale = 1, Indexed = 2, Rgb = 3, Cmyk = 4, Multichannel = 7, Duotone = 8, Lab = 9 };
enum Compression : int { Raw = 0, PackBits = 1, Zip = 2, ZipPredicted = 3 };

// Numbers in the file are big-endian; assembling them from bytes works on any machine and at any
// alignment.
quint32 be16(const uchar* p) { return quint32(p[0]) << 8 | p[1]; }
quint32 be32(const uchar* p) { return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3]; }

// Reads from a random-access device; every read and skip is checked against
// the bytes that remain.
class Input {
public:
    // The size is taken once, here. Position is left to the device, so reads made on the device
    // directly also move this reader.
    explicit Input(QIODevice& device) : m_device(device), m_size(device.size()) {}

    qint64 remaining() const { return m_size - m_device.pos(); }
    qint64 pos() const { return m_device.pos(); }

    bool read(uchar* out, quint64 count)
    {
        // Compared as unsigned before the cast to a signed type, so a huge 64-bit length from a
        // PSB file is refused instead of turning negative.
        if (count > quint64(remaining()))
            return false;
        return m_device.read(reinterpret_cast<char*>(out), qint64(count)) == qint64(count);
    }
    bool skip(quint64 count)
    {
        if (count > quint64(remaining()))
            return false;
        return m_device.seek(m_device.pos() + qint64(count));
    }
    // The end itself is a valid target, since a section may finish exactly there.
    bool seek(qint64 offset) { return offset >= 0 && offset <= m_size && m_device.seek(offset); }

    bool u16(quint32* value)
    {
        uchar b[2];
        if (!read(b, 2))
            return false;
        *value = be16(b);
        return true;
    }
    bool u32(quint64* value)
    {
        uchar b[4];
        if (!read(b, 4))
            return false;
        *value = be32(b);
        return true;
    }
    // Section lengths are 4 bytes in PSD and 8 in PSB for some sections.
    bool length(int size, quint64* value)
    {
        // The 4-byte form shares u32(); otherwise two big-endian halves are joined, the high one
        // first.
        if (size == 4)
            return u32(value);
        uchar b[8];
        if (!read(b, 8))
            return false;
        *value = quint64(be32(b)) << 32 | be32(b + 4);
        return true;
    }

private:
    QIODevice& m_device;
    qint64 m_size;
};

// PackBits: the whole input must decode to exactly `outSize` bytes.
bool unpackBits(const uchar* in, size_t inSize, uchar* out, size_t outSize)
{
    // Both positions stay within their buffers, so the subtractions in the checks below cannot
    // wrap around.
    size_t i = 0, o = 0;
    while (i < inSize) {
        const int header = static_cast<signed char>(in[i++]);
        if (header >= 0) {
            // A header of 0 to 127 is followed by that many bytes plus one, copied as they are: 2
            // copies 3 bytes.
            const size_t n = size_t(header) + 1;
            if (n > inSize - i || n > outSize - o)
                return false;
            std::memcpy(out + o, in + i, n);
            i += n;
            o += n;
        } else if (header != -128) {
            // A negative header repeats the next byte: 0xFE is -2 and gives 3 copies. The value
            // -128 is skipped and produces nothing.
            const size_t n = size_t(1 - header);
            if (i >= inSize || n > outSize - o)
                return false;
            std::memset(out + o, in[i++], n);
            o += n;
        }
    }
    // Input that runs out early leaves the row short, and that counts as damage too.
    return o == outSize;
}

QString modeName(quint32 mode)
{
    switch (mode) {
    case Multichannel: return tr("multichannel");
    case Lab: return tr("Lab");
    default: return QString::number(mode);
    }
}

} // namespace

// Both PSD and PSB start with these four bytes; the version number tells them apart later.
bool looksLikePsd(const QByteArray& head)
{
    return head.startsWith("8BPS");
}

// Each failure returns a null image with its own message. The checks build on each other: later
// size calculations rely on the limits set by earlier ones.
QImage readPsdMergedImage(QIODevice& device, QString* error, qint64 maxPixels)
{
    // Seeking is required because sections are skipped and the image rows are addressed by offset.
    if (!device.isReadable() || device.isSequential() || !device.seek(0))
        return fail(error, tr("The PSD data cannot be read from this source."));
    Input in(device);

    const QByteArray head = device.read(kHeaderSize);
    // The signature is tested before the length, so a short file of another kind is called no PSD
    // rather than an incomplete one.
    if (!looksLikePsd(head))
        return fail(error, tr("This is not a PSD picture."));
    if (head.size() != kHeaderSize)
        return fail(error, tr("The PSD header is incomplete."));
    const uchar* header = reinterpret_cast<const uchar*>(head.constData());
    const quint32 version = be16(header + 4);
    if (version != 1 && version != 2)
        return fail(error, tr("PSD version %1 is not supported.").arg(version));
    const bool psb = version == 2;
    const quint32 channels = be16(header + 12);
    const quint32 height = be32(header + 14);
    const quint32 width = be32(header + 18);
    const quint32 depth = be16(header + 22);
    const quint32 mode = be16(header + 24);

    if (channels < 1 || channels > kMaxChannels)
        return fail(error, tr("The PSD file declares %1 channels; 1 to %2 are possible.").arg(channels).arg(kMaxChannels));
    if (width == 0 || height == 0)
        return fail(error, tr("The PSD picture is empty (%1 x %2 pixels).").arg(width).arg(height));
    // This limit also keeps both sides well inside the int range that QImage takes.
    const quint32 maxSide = psb ? 300000 : 30000;
    if (width > maxSide || height > maxSide)
        return fail(error, tr("The PSD picture size %1 x %2 is beyond what the format allows.").arg(width).arg(height));
    // Multiplied in 64 bits: 300000 x 300000 is 90,000,000,000, which does not fit in 32.
    if (qint64(width) * height > maxPixels)
        return fail(error, pictureTooLargeMessage(width, height, maxPixels));
    if (depth == 32)
        return fail(error, tr("PSD pictures with 32 bits per channel are not supported."));
    if (depth != 1 && depth != 8 && depth != 16)
        return fail(error, tr("A PSD depth of %1 bits per channel is not possible.").arg(depth));

    // One channel serves bitmap, grey, duotone and indexed pictures. Duotone is decoded as plain
    // grey, as its colour mode data is skipped.
    int colourChannels = 1;
    switch (mode) {
    case Bitmap:
        if (depth != 1)
            return fail(error, tr("A PSD bitmap must have 1 bit per pixel, not %1.").arg(depth));
        break;
    case Grayscale:
    case Duotone:
        break;
    case Indexed:
        if (depth != 8)
            return fail(error, tr("An indexed PSD picture must have 8 bits per pixel, not %1.").arg(depth));
        break;
    case Rgb:
        colourChannels = 3;
        break;
    case Cmyk:
        colourChannels = 4;
        break;
    case Multichannel:
    case Lab:
        return fail(error, tr("PSD pictures in %1 colour are not supported.").arg(modeName(mode)));
    default:
        return fail(error, tr("The PSD colour mode %1 is unknown.").arg(mode));
    }
    // The switch above lets a depth of 1 through for grey, duotone, RGB and CMYK; it is refused
    // here for all of them.
    if (depth == 1 && mode != Bitmap)
        return fail(error, tr("Only PSD bitmaps can have 1 bit per pixel."));
    if (channels < quint32(colourChannels))
        return fail(error, tr("The PSD picture has %1 channels; its colour mode needs %2.").arg(channels).arg(colourChannels));

    // Colour mode data: the palette of indexed pictures, skipped otherwise.
    quint64 length = 0;
    if (!in.u32(&length) || length > quint64(in.remaining()))
        return fail(error, tr("The PSD colour mode data is longer than the file."));
    uchar palette[768];
    if (mode == Indexed) {
        // The palette takes 768 bytes, 256 for each of red, green and blue. Whatever follows it in
        // the section is skipped below.
        if (length < sizeof palette)
            return fail(error, tr("The indexed PSD picture has no complete palette."));
        if (!in.read(palette, sizeof palette))
            return fail(error, tr("The PSD colour mode data is longer than the file."));
        length -= sizeof palette;
    }
    if (!in.skip(length))
        return fail(error, tr("The PSD colour mode data is longer than the file."));

    if (!in.u32(&length) || !in.skip(length))
        return fail(error, tr("The PSD image resources are longer than the file."));

    // Layer and mask section: only the layer count matters here, because a
    // negative count says the first extra channel is the merged transparency.
    const int lengthSize = psb ? 8 : 4;
    if (!in.length(lengthSize, &length) || length > quint64(in.remaining()))
        return fail(error, tr("The PSD layer section is longer than the file."));
    // Noted before looking inside the section, so that reading can go on at its end however much
    // of it was read.
    const qint64 layersEnd = in.pos() + qint64(length);
    bool mergedAlpha = false;
    // Room for the inner length and the count is required first, which also keeps `length -
    // lengthSize` below from wrapping around.
    if (length >= quint64(lengthSize) + 2) {
        quint64 infoLength = 0;
        quint32 count = 0;
        // The count is a signed 16-bit number, so its top bit means negative: 0xFFFF is -1 and
        // announces transparency. A bad inner length is no error; the picture is then simply read
        // as opaque.
        if (in.length(lengthSize, &infoLength) && infoLength >= 2 && infoLength <= length - lengthSize && in.u16(&count))
            mergedAlpha = (count & 0x8000) != 0;
    }
    if (!in.seek(layersEnd))
        return fail(error, tr("The PSD layer section is longer than the file."));

    quint32 compression = 0;
    if (!in.u16(&compression))
        return fail(error, tr("The PSD file has no merged image data."));
    if (compression == Zip || compression == ZipPredicted)
        return fail(error, tr("ZIP-compressed PSD image data is not supported."));
    if (compression != Raw && compression != PackBits)
        return fail(error, tr("The PSD compression method %1 is unknown.").arg(compression));

    // Bitmap and indexed pictures are decoded to 8-bit indices, which have no place for a separate
    // alpha channel.
    const bool alphaUsable = mode == Grayscale || mode == Duotone || mode == Rgb || mode == Cmyk;
    const bool useAlpha = mergedAlpha && alphaUsable && channels > quint32(colourChannels);
    // Channels beyond these are never decoded. RGB with merged transparency needs 4, without it 3.
    const int needed = colourChannels + (useAlpha ? 1 : 0);
    // One-bit rows are padded to whole bytes: 10 pixels take 2 bytes at depth 1, 10 at depth 8 and
    // 20 at depth 16.
    const size_t rowBytes = depth == 1 ? (size_t(width) + 7) / 8 : size_t(width) * (depth / 8);

    // The file must hold the image data before the picture is allocated: a
    // header alone must not cost the memory its size claims.
    const int entrySize = psb ? 4 : 2;
    std::vector<uchar> table;
    if (compression == Raw) {
        // The sides and channel count are limited above, so this product stays far within 64 bits.
        if (quint64(needed) * height * rowBytes > quint64(in.remaining()))
            return fail(error, tr("The PSD image data ends before the last row."));
    } else {
        // One byte count per row of every channel, then the packed rows in
        // channel order; only the counts of the channels used are kept.
        const quint64 tableBytes = quint64(channels) * height * entrySize;
        if (tableBytes > quint64(in.remaining()))
            return fail(error, tr("The PSD row table is longer than the file."));
        // For an RGB file of 4 channels and 100 rows without merged transparency, the PSD table
        // has 800 bytes; 600 are kept and 200 skipped, which leaves the position at the first
        // packed row.
        table.resize(size_t(needed) * height * entrySize);
        if (!in.read(table.data(), table.size()) || !in.skip(tableBytes - table.size()))
            return fail(error, tr("The PSD row table is longer than the file."));
        // PackBits shrinks a row at most to 2 bytes per 128; a packed row never
        // needs more than about 1/128 over its size, and the margin allows
        // wasteful writers and bounds the buffer.
        const quint64 minPacked = 2 * ((quint64(rowBytes) + 127) / 128);
        const quint64 maxPacked = 2 * quint64(rowBytes) + 2;
        quint64 packedTotal = 0;
        for (int c = 0; c < needed; ++c) {
            for (quint32 y = 0; y < height; ++y) {
                const uchar* entry = table.data() + (size_t(c) * height + y) * entrySize;
                const quint64 count = psb ? be32(entry) : be16(entry);
                if (count < minPacked || count > maxPacked)
                    return fail(error, tr("Row %1 of PSD channel %2 is damaged.").arg(y + 1).arg(c + 1));
                packedTotal += count;
            }
        }
        // Together with the minimum per row, this ties the size of the picture to the real size of
        // the file before memory is taken for it.
        if (packedTotal > quint64(in.remaining()))
            return fail(error, tr("The PSD image data ends before the last row."));
    }

    // Grey pictures use one byte per pixel only when opaque; with transparency they need the
    // 32-bit format.
    QImage::Format format = QImage::Format_RGB32;
    if (mode == Bitmap || mode == Indexed)
        format = QImage::Format_Indexed8;
    else if (useAlpha)
        format = QImage::Format_ARGB32;
    else if (mode == Grayscale || mode == Duotone)
        format = QImage::Format_Grayscale8;
    QImage image(int(width), int(height), format);
    if (image.isNull())
        return fail(error, tr("There is not enough memory for a picture of %1 x %2 pixels.").arg(width).arg(height));
    if (mode == Bitmap) {
        // A set bit means black, so index 0 is white and index 1 black.
        image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    } else if (mode == Indexed) {
        QList<QRgb> colours;
        // The palette is stored by component: the colour of index 5 comes from bytes 5, 261 and
        // 517.
        for (int i = 0; i < 256; ++i)
            colours.append(qRgb(palette[i], palette[256 + i], palette[512 + i]));
        image.setColorTable(colours);
    } else if (format != QImage::Format_Grayscale8) {
        // Starts as opaque black, because storeRow() replaces only the bits of its own channel.
        // Without merged transparency the alpha set here is final.
        image.fill(0xff000000);
    }

    // Puts one decoded row of channel `c` into the picture.
    const bool grey = mode == Grayscale || mode == Duotone;
    auto storeRow = [&](int c, int y, const uchar* src) {
        // Only the high byte of a 16-bit sample is used: 0x1234 becomes 0x12.
        const int step = depth == 16 ? 2 : 1; // 16-bit samples are big-endian: the high byte comes first
        if (format == QImage::Format_Indexed8) {
            uchar* dst = image.scanLine(y);
            if (mode == Bitmap) {
                // The leftmost pixel is the highest bit: pixel 10 is in byte 1, at bit 5.
                for (quint32 x = 0; x < width; ++x)
                    dst[x] = (src[x >> 3] >> (7 - (x & 7))) & 1;
            } else {
                std::memcpy(dst, src, width);
            }
            return;
        }
        if (format == QImage::Format_Grayscale8) {
            uchar* dst = image.scanLine(y);
            for (quint32 x = 0; x < width; ++x)
                dst[x] = src[x * step];
            return;
        }
        QRgb* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Has to come first, as the index of the alpha channel depends on the mode: it is 1 for
        // grey, 3 for RGB and 4 for CMYK, and for RGB it would otherwise be treated as black ink.
        if (c == colourChannels) { // the merged transparency
            for (quint32 x = 0; x < width; ++x)
                dst[x] = (dst[x] & 0x00ffffff) | QRgb(src[x * step]) << 24;
        } else if (grey) {
            for (quint32 x = 0; x < width; ++x) {
                const QRgb v = src[x * step];
                dst[x] = (dst[x] & 0xff000000) | v << 16 | v << 8 | v;
            }
        } else if (c < 3) {
            // CMYK samples are stored as 255 - ink, so C, M and Y are already
            // R, G and B before black is applied.
            const int shift = 16 - 8 * c;
            // Channels 0, 1 and 2 use shifts of 16, 8 and 0, which are the red, green and blue
            // bytes of a QRgb.
            for (quint32 x = 0; x < width; ++x)
                dst[x] = (dst[x] & ~(QRgb(0xff) << shift)) | QRgb(src[x * step]) << shift;
        } else { // K of CMYK
            // Scales the colour already in the picture, so the three channels before it must be
            // complete. A sample of 255 means no black and changes nothing, 0 gives black, and
            // adding 127 rounds to nearest: 200 with 128 becomes 100.
            for (quint32 x = 0; x < width; ++x) {
                const QRgb p = dst[x];
                const uint k = src[x * step];
                const uint r = (qRed(p) * k + 127) / 255, g = (qGreen(p) * k + 127) / 255, b = (qBlue(p) * k + 127) / 255;
                dst[x] = (p & 0xff000000) | r << 16 | g << 8 | b;
            }
        }
    };

    std::vector<uchar> row(rowBytes);
    if (compression == Raw) {
        // Raw channels all have the same size, so channel `c` starts `c` times height times row
        // length after this point.
        const qint64 start = in.pos();
        for (int c = 0; c < needed; ++c) {
            if (!in.seek(start + qint64(c) * height * qint64(rowBytes)))
                return fail(error, tr("The PSD image data ends before the last row."));
            for (quint32 y = 0; y < height; ++y) {
                if (!in.read(row.data(), rowBytes))
                    return fail(error, tr("The PSD image data ends before the last row."));
                storeRow(c, int(y), row.data());
            }
        }
    } else {
        // One buffer is reused for all rows; the counts were checked above, so it never grows past
        // the largest packed row allowed.
        std::vector<uchar> packed;
        for (int c = 0; c < needed; ++c) {
            for (quint32 y = 0; y < height; ++y) {
                // The table runs through all rows of one channel before the next: with 100 rows,
                // row 5 of channel 2 is entry 205.
                const uchar* entry = table.data() + (size_t(c) * height + y) * entrySize;
                const quint64 count = psb ? be32(entry) : be16(entry);
                packed.resize(size_t(count));
                if (!in.read(packed.data(), count))
                    return fail(error, tr("The PSD image data ends before the last row."));
                // A row must unpack to its exact length, since storeRow() reads all of it.
                if (!unpackBits(packed.data(), packed.size(), row.data(), rowBytes))
                    return fail(error, tr("Row %1 of PSD channel %2 is damaged.").arg(y + 1).arg(c + 1));
                storeRow(c, int(y), row.data());
            }
        }
    }
    if (error)
        error->clear();
    return image;
}

// Wraps the bytes in a QBuffer, which can seek as the device version requires, so both share one
// decoder.
QImage readPsdMergedImage(const QByteArray& bytes, QString* error, qint64 maxPixels)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readPsdMergedImage(buffer, error, maxPixels);
}

} // namespace tessaly
