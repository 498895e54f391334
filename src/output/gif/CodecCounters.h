// How often whole GIF streams are encoded (written from a model) and decoded
// (parsed into a model) in this process. Flows that promise a number of
// codec runs (Save As: one encode and one decode per Apply) are checked
// against these counts by their tests; nothing else reads them.
#pragma once

#include <cstdint>

namespace tessaly::gif {

struct CodecCounts {
    uint64_t encodes = 0;
    uint64_t decodes = 0;
};

CodecCounts codecCounts();
void countEncode();
void countDecode();

} // namespace tessaly::gif
