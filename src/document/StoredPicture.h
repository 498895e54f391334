// A frame picture kept compactly. Most frames of an animation are never
// looked at while it is edited, so each is held compressed (as a palette and
// an index plane where it has at most 256 colours, which every frame read
// from a GIF has) and decoded on demand through PictureCache. A value is
// immutable and cheap to copy: copies share one block, and the block's key
// identifies the picture for as long as it is unchanged.
#pragma once

#include <QImage>
#include <cstdint>
#include <memory>

namespace tessaly {

struct PictureBlock;

class StoredPicture {
public:
    StoredPicture() = default;
    // Compresses `picture` (any format; kept as ARGB32 when it has an alpha
    // channel, else 24-bit). image() gives back exactly these pixels.
    explicit StoredPicture(const QImage& picture);
    // Keeps `picture` as it is, shared: for pictures that are about to be
    // taken apart or replaced, where compressing would be wasted work.
    static StoredPicture keepPlain(const QImage& picture);

    bool isNull() const { return !m_block; }
    QSize size() const;
    int width() const { return size().width(); }
    int height() const { return size().height(); }
    QImage::Format format() const;
    // Some pixel is not fully opaque.
    bool hasSeeThroughPixels() const;
    // The same for every copy, different for every other picture; 0 for null.
    uint64_t key() const;
    // Bytes the block holds (compressed data, or the plain picture).
    size_t storedBytes() const;
    // Whether the block holds the pixels compressed.
    bool isCompressed() const;

    // The picture, decoded through the shared cache (safe from any thread).
    QImage image() const;
    // The same for a pass over every frame (a save): a picture not in the
    // cache is decoded without pushing out the ones the editor shows.
    QImage imageOnce() const;

    friend bool operator==(const StoredPicture& a, const StoredPicture& b) { return a.m_block == b.m_block; }

private:
    explicit StoredPicture(std::shared_ptr<const PictureBlock> block);
    std::shared_ptr<const PictureBlock> m_block;
};

} // namespace tessaly
