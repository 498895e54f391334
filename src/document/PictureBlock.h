// The storage behind StoredPicture: how one picture's pixels are held, and
// the encoding and decoding between that and a QImage.
#pragma once

#include <QImage>
#include <cstdint>
#include <memory>
#include <vector>

namespace tessaly {

struct PictureBlock {
    PictureBlock() = default;
    PictureBlock(const PictureBlock&) = delete;
    PictureBlock& operator=(const PictureBlock&) = delete;
    // Takes the block's decoded picture out of the cache.
    ~PictureBlock();

    uint64_t key = 0;
    QSize size;
    QImage::Format format = QImage::Format_RGB888; // RGB888 or ARGB32
    bool seeThrough = false;
    // Held as it is: small pictures, ones nothing makes smaller, and plain
    // keeps. Null when the pixels are compressed.
    QImage plain;
    // Compressed: with a palette, the zstd frame of the index plane (one
    // byte a pixel, rows without padding); without, of the packed rows.
    std::vector<QRgb> palette;
    std::vector<uint8_t> packed;

    size_t storedBytes() const;
    QImage decode() const;
};

// A new block with a key of its own. `compress` false keeps the picture as
// it is.
std::shared_ptr<const PictureBlock> makePictureBlock(const QImage& picture, bool compress);

} // namespace tessaly
