// Decoded pictures of the frame store, most recently used first, up to a
// byte limit (or the one most recent picture, when it alone is larger).
// Every StoredPicture::image() goes through the one cache, so the
// frames the editor shows (the current one, its neighbours, what plays) are
// decoded once while the others stay compressed. Thread-safe.
#pragma once

#include <QImage>
#include <cstdint>
#include <functional>

namespace tessaly {

namespace PictureCache {

// The picture cached under `key`, or `decode()` (cached when it fits).
QImage lookup(uint64_t key, const std::function<QImage()>& decode);
// The picture cached under `key`, or a null image; nothing is decoded.
QImage find(uint64_t key);
// Bytes the cache may hold; lowering it evicts at once.
void setLimit(size_t bytes);
size_t limit();
size_t heldBytes();
void clear();
// Drops the picture of a block that is gone.
void forget(uint64_t key);

} // namespace PictureCache

} // namespace tessaly
