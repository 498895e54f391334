// One entry point for reading a still picture from a file: the formats Qt's
// image plugins read go through QImageReader, PCX and the merged image of PSD
// files through our own readers. Every path refuses pictures above a pixel
// total before it allocates them.
#pragma once

#include <QImage>
#include <QString>

namespace tessaly {

enum class PictureKind { Other, Pcx, Psd };

// The kind the first bytes of a file announce (PSD/PSB signature, PCX header).
PictureKind pictureKindFromContent(const QByteArray& head);

// The kind a file name's suffix announces (".pcx", ".psd", ".psb"; any case).
PictureKind pictureKindFromSuffix(const QString& path);

// The longest side a picture may have: GIF and project files hold 16 bits.
inline constexpr int kMaxPictureSide = 65535;

// Reads the picture of `path` (the first one for files that hold several).
// A picture wider or taller than kMaxPictureSide is refused.
// The content decides the reader; the suffix only matters when no reader
// recognises the content, so that a misnamed file still opens and a damaged
// PCX or PSD gets our reader's explanation. Returns a null image and sets
// *error (without the file name; the caller adds it) on failure, and clears
// *error on success.
QImage readPicture(const QString& path, QString* error, qint64 maxPixels);

// The message every reader gives for a picture above the pixel budget.
QString pictureTooLargeMessage(qint64 width, qint64 height, qint64 maxPixels);

} // namespace tessaly
