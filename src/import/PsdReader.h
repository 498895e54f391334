// Reader for the merged (composite) image that PSD (version 1) and PSB
// (version 2) files carry after their layers, which Qt's image plugins do not
// read. Layers themselves are skipped.
//
// Supported: bitmap (1 bit), grayscale and duotone (shown as grayscale),
// indexed (8 bits, palette from the colour mode data), RGB and CMYK (converted
// naively, without a colour profile), 8 or 16 bits per channel (16-bit values
// keep their high byte); raw or PackBits-compressed image data. Lab,
// multichannel, 32-bit and ZIP-compressed data are refused with a message.
//
// Transparency: the file marks with a negative layer count that its first
// extra channel is the transparency of the merged image; only then is that
// channel used, and the picture is ARGB32 (straight alpha). Other extra
// channels are saved selections and masks and are ignored.
//
// The input is untrusted: every section length is checked against the bytes
// that remain, the pixel total against the budget before anything is
// allocated, and PackBits data must fill each row exactly (a run past the row
// end or a short row is an error, never a write past the row).
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class QIODevice;

namespace tessaly {

// Whether the first bytes carry the PSD/PSB signature "8BPS".
bool looksLikePsd(const QByteArray& head);

// Decodes the merged image from a random-access device positioned anywhere;
// the whole device is the file. Only the sections up to the image data and
// the channels the picture needs are read, so a file's layers cost no memory.
// Returns Grayscale8, Indexed8, RGB32 or ARGB32. On failure returns a null
// image and sets *error; on success clears it.
QImage readPsdMergedImage(QIODevice& device, QString* error, qint64 maxPixels);
QImage readPsdMergedImage(const QByteArray& bytes, QString* error, qint64 maxPixels);

} // namespace tessaly
