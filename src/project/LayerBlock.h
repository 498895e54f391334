// One block of a project file: a frame layer serialised as a vector-layer
// block ("IEV", version, length, scale, the shared bitmap list as PNG
// streams, and the zlib-compressed object records).
#pragma once

#include "document/VectorObject.h"

#include <QString>
#include <memory>
#include <vector>

namespace tessaly {

class ByteWriter;

inline constexpr char kBlockSignature[3] = {'I', 'E', 'V'};
inline constexpr uint8_t kBlockVersion = 86;
// Signature, version, length, scale and bitmap count.
inline constexpr int kBlockHeaderSize = 20;

// What a reader may allocate for one file. Pictures (frame bitmaps and
// bitmap objects) count against both pixel limits before they are decoded.
struct ProjectReadLimits {
    qint64 maxPicturePixels = qint64(1) << 26;
    // Frames go into the compressed frame store as they are read, so the
    // total bounds the work a file can ask for rather than the memory.
    qint64 maxTotalPixels = qint64(1) << 32;
    qsizetype maxSectionBytes = qsizetype(256) << 20; // one block's inflated object records
    int maxBitmapsPerBlock = 4096;
    int maxObjectsPerBlock = 100'000;
    int maxFrames = 100'000;
    qint64 maxFileBytes = qint64(1) << 32;
};

// Writes one block holding `objects` in order. Bitmap objects with a picture
// get an entry of the block's bitmap list each.
void writeLayerBlock(ByteWriter& out, const std::vector<const VectorObject*>& objects);

struct LayerBlockRead {
    std::vector<std::unique_ptr<VectorObject>> objects; // pictures attached
    qsizetype length = 0;                                // bytes the block takes
    QString error;                                       // names what is wrong
};

// Reads the block that starts at `data` (with `size` bytes left in the
// file). `pixelsUsed` is the running pixel total of the file.
LayerBlockRead readLayerBlock(const char* data, qsizetype size, const ProjectReadLimits& limits, qint64& pixelsUsed);

} // namespace tessaly
