// PNG streams: writing through Qt's PNG writer, and a chunk walk that bounds
// every length before the picture is decoded.
#include "project/PngStream.h"

#include "document/ProgrammingError.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QImageWriter>

namespace tessaly {

namespace {

constexpr char kSignature[8] = {char(0x89), 'P', 'N', 'G', '\r', '\n', char(0x1A), '\n'};
// PNG limits chunk lengths to 2^31 - 1; the header limits width and height the same way.
constexpr uint32_t kMaxChunkLength = 0x7FFFFFFFu;

uint32_t bigEndian32(const char* p)
{
    const auto* u = reinterpret_cast<const uint8_t*>(p);
    return (uint32_t(u[0]) << 24) | (uint32_t(u[1]) << 16) | (uint32_t(u[2]) << 8) | uint32_t(u[3]);
}

QString tr(const char* text)
{
    return QCoreApplication::translate("ProjectFile", text);
}

} // namespace

QByteArray encodePng(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(picture))
        throw ProgrammingError("encodePng: " + writer.errorString().toStdString());
    return bytes;
}

PngExtent findPngStream(const char* data, qsizetype size)
{
    PngExtent extent;
    if (size < 8 || !std::equal(kSignature, kSignature + 8, data)) {
        extent.error = tr("a picture does not start with the PNG signature");
        return extent;
    }
    qsizetype pos = 8;
    bool first = true;
    for (;;) {
        if (size - pos < 12) {
            extent.error = tr("a picture is cut short");
            return extent;
        }
        const uint32_t length = bigEndian32(data + pos);
        const QByteArray type(data + pos + 4, 4);
        if (length > kMaxChunkLength || qsizetype(length) > size - pos - 12) {
            extent.error = tr("a picture chunk runs past the end of its block");
            return extent;
        }
        if (first) {
            if (type != "IHDR" || length != 13) {
                extent.error = tr("a picture has no PNG header");
                return extent;
            }
            const uint32_t w = bigEndian32(data + pos + 8);
            const uint32_t h = bigEndian32(data + pos + 12);
            if (w == 0 || h == 0 || w > kMaxChunkLength || h > kMaxChunkLength) {
                extent.error = tr("a picture has an invalid size");
                return extent;
            }
            extent.width = int(w);
            extent.height = int(h);
            first = false;
        }
        pos += 12 + qsizetype(length);
        if (type == "IEND") {
            extent.length = pos;
            return extent;
        }
    }
}

QImage decodePng(const QByteArray& stream, QString* error)
{
    QByteArray copy = stream;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    // The caller has checked the pixel total against its budget; Qt's own
    // limit (256 MB by default) must not refuse what the budget allows.
    reader.setAllocationLimit(0);
    QImage picture = reader.read();
    if (picture.isNull()) {
        if (error)
            *error = tr("a picture cannot be decoded (%1)").arg(reader.errorString());
        return {};
    }
    return picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB888);
}

} // namespace tessaly
