// Reader for PCX pictures (header versions 0, 2, 3, 4 and 5), which Qt's
// image plugins do not read.
//
// Supported layouts: 1 bit in 1 plane (black and white), 1 bit in 2-4 planes
// (up to 16 colours of the header palette), 2 or 4 bits packed in 1 plane
// (header palette), 8 bits in 1 plane (the 256-colour palette after the 0x0C
// marker at the end, a grey ramp when the file has none), 8 bits in 3 planes
// (RGB) and in 4 planes (RGB with alpha). Version 3 headers and header
// palettes that are all black mean the standard 16 EGA colours.
//
// The input is untrusted: the pixel total is checked before the picture is
// allocated, a run of the RLE coding never writes past the last scan line (a
// run that passes the end of a scan line continues on the next one, as some
// writers produce), and pixel data that ends early is an error: no partial
// picture is returned.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class QIODevice;

namespace tessaly {

// Size of the fixed header; a shorter input is never a PCX picture.
inline constexpr int kPcxHeaderSize = 128;

// Whether the first bytes have the shape of a PCX header: manufacturer byte
// 0x0A, a known version, encoding 0 or 1 and 1, 2, 4 or 8 bits per pixel.
bool looksLikePcx(const QByteArray& head);

// Decodes a PCX picture from a random-access device positioned anywhere; the
// whole device is the file. Returns an Indexed8 picture for palette layouts,
// RGB32 for 3 planes and ARGB32 for 4 planes. On failure returns a null image
// and sets *error; on success clears it.
QImage readPcx(QIODevice& device, QString* error, qint64 maxPixels);
QImage readPcx(const QByteArray& bytes, QString* error, qint64 maxPixels);

} // namespace tessaly
