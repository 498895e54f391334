// One vector object as a record of a project block's compressed section:
// the common part, then the groups of its kind.
#pragma once

#include "document/VectorObject.h"

#include <QString>
#include <memory>

namespace tessaly {

class ByteReader;
class ByteWriter;

// Limits on values read from a file. Coordinates share the document's own
// limit, so whatever an object can hold in memory also reads back.
inline constexpr int32_t kMaxObjectCoordinate = ObjectRect::kMaxCoordinate;
inline constexpr int32_t kMaxObjectHandle = 1 << 24;
inline constexpr int32_t kMaxStrokeSize = 10'000;

// `bitmapIndex`: the entry of the block's bitmap list that holds a bitmap
// object's picture, -1 when it has none.
void writeObjectRecord(ByteWriter& out, const VectorObject& object, int32_t bitmapIndex);

struct ObjectRecordRead {
    std::unique_ptr<VectorObject> object;
    int32_t bitmapIndex = -1;
    QString error; // empty on success; names the field that is wrong
};

ObjectRecordRead readObjectRecord(ByteReader& in);

} // namespace tessaly
