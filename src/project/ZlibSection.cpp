// zlib compression of the object section, with a bounded inflate.
#include "project/ZlibSection.h"

#include "document/ProgrammingError.h"

#include <zlib.h>

#include <algorithm>

namespace tessaly {

QByteArray deflateSection(const QByteArray& plain)
{
    uLongf length = compressBound(uLong(plain.size()));
    QByteArray out(qsizetype(length), Qt::Uninitialized);
    // compress() writes a zlib stream with window bits 15 at the default level.
    const int status = compress2(reinterpret_cast<Bytef*>(out.data()), &length,
                                 reinterpret_cast<const Bytef*>(plain.constData()), uLong(plain.size()),
                                 Z_DEFAULT_COMPRESSION);
    if (status != Z_OK)
        throw ProgrammingError("deflateSection: zlib failed with status " + std::to_string(status));
    out.truncate(qsizetype(length));
    return out;
}

InflateStatus inflateSection(const char* data, qsizetype size, qsizetype maxOutput, QByteArray& out)
{
    out.clear();
    z_stream stream{};
    if (inflateInit2(&stream, 15) != Z_OK)
        return InflateStatus::Damaged;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    stream.avail_in = uInt(std::min<qsizetype>(size, qsizetype(UINT32_MAX)));
    const qsizetype inputEnd = size;

    // Grows in steps so the output never exceeds what the stream really holds
    // by more than one step.
    constexpr qsizetype kStep = 64 * 1024;
    InflateStatus result = InflateStatus::Ok;
    for (;;) {
        const qsizetype used = out.size();
        if (used >= maxOutput + 1) {
            result = InflateStatus::TooLarge;
            break;
        }
        const qsizetype grow = std::min(kStep, maxOutput + 1 - used);
        out.resize(used + grow);
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + used);
        stream.avail_out = uInt(grow);
        const int status = inflate(&stream, Z_NO_FLUSH);
        out.resize(used + grow - qsizetype(stream.avail_out));
        if (status == Z_STREAM_END) {
            if (out.size() > maxOutput)
                result = InflateStatus::TooLarge;
            else if (qsizetype(stream.total_in) != inputEnd)
                result = InflateStatus::TrailingBytes;
            break;
        }
        if (status == Z_BUF_ERROR && stream.avail_out != 0) {
            // All input consumed and more is needed: the stream is cut short.
            result = InflateStatus::Damaged;
            break;
        }
        if (status != Z_OK && status != Z_BUF_ERROR) {
            result = InflateStatus::Damaged;
            break;
        }
    }
    inflateEnd(&stream);
    if (result != InflateStatus::Ok)
        out.clear();
    return result;
}

} // namespace tessaly
