// A least-recently-used list of decoded pictures under one mutex. Decoding
// runs outside the lock, so two threads asking for different frames decode
// at the same time.
#include "document/PictureCache.h"

#include <list>
#include <mutex>
#include <unordered_map>

namespace tessaly::PictureCache {

namespace {

struct Entry {
    uint64_t key;
    QImage picture;
};

struct Cache {
    std::mutex lock;
    std::list<Entry> entries; // most recently used first
    std::unordered_map<uint64_t, std::list<Entry>::iterator> byKey;
    size_t held = 0;
    size_t limit = size_t(32) << 20;

    void evictTo(size_t bytes)
    {
        while (held > bytes && !entries.empty()) {
            held -= size_t(entries.back().picture.sizeInBytes());
            byKey.erase(entries.back().key);
            entries.pop_back();
        }
    }
};

Cache& cache()
{
    static Cache* instance = new Cache; // outlives every static that holds pictures
    return *instance;
}

} // namespace

QImage lookup(uint64_t key, const std::function<QImage()>& decode)
{
    Cache& c = cache();
    {
        const std::lock_guard<std::mutex> guard(c.lock);
        const auto found = c.byKey.find(key);
        if (found != c.byKey.end()) {
            c.entries.splice(c.entries.begin(), c.entries, found->second);
            return found->second->picture;
        }
    }
    QImage picture = decode();
    const size_t bytes = size_t(picture.sizeInBytes());
    const std::lock_guard<std::mutex> guard(c.lock);
    if (c.byKey.count(key))
        return picture;
    // A picture above the limit still stays, alone: the frame on screen is
    // asked for on every paint.
    c.evictTo(bytes >= c.limit ? 0 : c.limit - bytes);
    c.entries.push_front({key, picture});
    c.byKey.emplace(key, c.entries.begin());
    c.held += bytes;
    return picture;
}

QImage find(uint64_t key)
{
    Cache& c = cache();
    const std::lock_guard<std::mutex> guard(c.lock);
    const auto found = c.byKey.find(key);
    return found == c.byKey.end() ? QImage() : found->second->picture;
}

void setLimit(size_t bytes)
{
    Cache& c = cache();
    const std::lock_guard<std::mutex> guard(c.lock);
    c.limit = bytes;
    c.evictTo(bytes);
}

size_t limit()
{
    Cache& c = cache();
    const std::lock_guard<std::mutex> guard(c.lock);
    return c.limit;
}

size_t heldBytes()
{
    Cache& c = cache();
    const std::lock_guard<std::mutex> guard(c.lock);
    return c.held;
}

void forget(uint64_t key)
{
    Cache& c = cache();
    const std::lock_guard<std::mutex> guard(c.lock);
    const auto found = c.byKey.find(key);
    if (found == c.byKey.end())
        return;
    c.held -= size_t(found->second->picture.sizeInBytes());
    c.entries.erase(found->second);
    c.byKey.erase(found);
}

void clear()
{
    Cache& c = cache();
    const std::lock_guard<std::mutex> guard(c.lock);
    c.evictTo(0);
}

} // namespace tessaly::PictureCache
