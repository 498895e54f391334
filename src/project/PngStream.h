// Pictures inside project blocks are complete PNG streams stored back to back
// without a length, so the reader walks the chunks to find where one ends,
// and checks the picture size in the header before anything is decoded.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace tessaly {

QByteArray encodePng(const QImage& picture);

struct PngExtent {
    qsizetype length = 0; // bytes from the signature to the end of IEND
    int width = 0;
    int height = 0;
    QString error;        // empty when the stream's structure is sound
};

// Finds the PNG stream that starts at `data`, within `size` bytes.
PngExtent findPngStream(const char* data, qsizetype size);

// Decodes a stream found by findPngStream. Pictures with an alpha channel
// come back as ARGB32, others as 24-bit RGB. A null image with `error` set
// when the data does not decode.
QImage decodePng(const QByteArray& stream, QString* error);

} // namespace tessaly
