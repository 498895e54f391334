// StoredPicture over a shared, immutable PictureBlock.
#include "document/StoredPicture.h"

#include "document/PictureBlock.h"
#include "document/PictureCache.h"

namespace tessaly {

StoredPicture::StoredPicture(std::shared_ptr<const PictureBlock> block)
    : m_block(std::move(block))
{
}

StoredPicture::StoredPicture(const QImage& picture)
{
    // A null picture gets no block, so it equals a default-constructed value and has key 0.
    if (!picture.isNull())
        m_block = makePictureBlock(picture, true);
}

StoredPicture StoredPicture::keepPlain(const QImage& picture)
{
    if (picture.isNull())
        return {};
    return StoredPicture(makePictureBlock(picture, false));
}

QSize StoredPicture::size() const { return m_block ? m_block->size : QSize(); }

QImage::Format StoredPicture::format() const { return m_block ? m_block->format : QImage::Format_Invalid; }

bool StoredPicture::hasSeeThroughPixels() const { return m_block && m_block->seeThrough; }

uint64_t StoredPicture::key() const { return m_block ? m_block->key : 0; }

size_t StoredPicture::storedBytes() const { return m_block ? m_block->storedBytes() : 0; }

// A missing plain picture is not enough: a block of empty size has no pixels to compress and
// reports false.
bool StoredPicture::isCompressed() const { return m_block && m_block->plain.isNull() && !m_block->size.isEmpty(); }

QImage StoredPicture::image() const
{
    if (!m_block)
        return QImage();
    // Plain blocks bypass the cache and take nothing from its byte limit.
    if (!m_block->plain.isNull())
        return m_block->plain;
    // This copy keeps the block alive during the lookup. The lambda may capture it by reference
    // because lookup runs decode before returning.
    const std::shared_ptr<const PictureBlock> block = m_block;
    return PictureCache::lookup(block->key, [&block] { return block->decode(); });
}

QImage StoredPicture::imageOnce() const
{
    if (!m_block)
        return QImage();
    if (!m_block->plain.isNull())
        return m_block->plain;
    // Unlike lookup, find neither reorders nor adds entries. A null result means a miss, and the
    // picture decoded then is not cached.
    const QImage cached = PictureCache::find(m_block->key);
    return cached.isNull() ? m_block->decode() : cached;
}

} // namespace tessaly
