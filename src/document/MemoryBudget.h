// What the frames of one document may cost in memory. Loads check a file's
// frames against it before they convert anything to full-canvas pictures, so
// a small file that declares a huge screen or very many frames is refused at
// once instead of exhausting the memory on the way.
#pragma once

#include <cstdint>

namespace tessaly {

class AnimationDocument;

// Every frame is held at the full canvas size: the strip picture (3 bytes a
// pixel), the frame layer's bitmap once it is edited (3) and its alpha plane
// (1), rounded up to 8 for row padding and the copies a save makes.
inline constexpr uint64_t kFrameBytesPerPixel = 8;
// 3 GiB: about 400 million canvas pixels, e.g. 190 frames of 1920 x 1080.
inline constexpr uint64_t kDocumentMemoryBudget = uint64_t(3) << 30;

// frames x width x height x kFrameBytesPerPixel; saturates instead of
// overflowing, so any absurd count compares above the budget.
uint64_t framesMemoryCost(uint64_t frames, uint64_t width, uint64_t height);
// What the document's frames cost now.
uint64_t documentMemoryCost(const AnimationDocument& document);
// Whether `frames` more frames of `width` x `height` fit beside the document's.
bool fitsMemoryBudget(const AnimationDocument& document, uint64_t frames, uint64_t width, uint64_t height,
                      uint64_t budget = kDocumentMemoryBudget);

} // namespace tessaly
