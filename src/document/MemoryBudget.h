// What the frames of one document may cost in memory. The frame store holds
// each frame compressed, so the cost of a document is what its stored
// pictures really take; frames not made yet are counted at the most a stored
// frame can take, and every full picture a frame is decoded into on the way
// must fit besides. A small file that declares a huge screen or very many
// frames is so refused before it exhausts the memory.
#pragma once

#include <cstdint>

namespace tessaly {

class AnimationDocument;

// A frame the store cannot compress is held as it is: 4 bytes a pixel at
// most (ARGB32), which is what a frame not made yet is counted at.
inline constexpr uint64_t kFrameBytesPerPixel = 4;
// A frame being made or edited is decoded, converted and copied: about 8
// bytes a pixel at once, which must fit besides the stored frames.
inline constexpr uint64_t kWorkingBytesPerPixel = 8;
// 3 GiB.
inline constexpr uint64_t kDocumentMemoryBudget = uint64_t(3) << 30;

// frames x width x height x kFrameBytesPerPixel; saturates instead of
// overflowing, so any absurd count compares above the budget.
uint64_t framesMemoryCost(uint64_t frames, uint64_t width, uint64_t height);
// The working pictures of one frame of width x height.
uint64_t workingMemoryCost(uint64_t width, uint64_t height);
// What the document's frames hold now: the stored strip pictures and the
// pixels of layers that do not share them.
uint64_t documentMemoryCost(const AnimationDocument& document);
// Whether `frames` more frames of `width` x `height` fit beside the
// document's, together with the working pictures of one of them.
bool fitsMemoryBudget(const AnimationDocument& document, uint64_t frames, uint64_t width, uint64_t height,
                      uint64_t budget = kDocumentMemoryBudget);
// Whether frames that the store holds in `storedBytes` fit beside the
// working pictures of a width x height frame.
bool storedFramesFit(uint64_t storedBytes, uint64_t width, uint64_t height, uint64_t budget = kDocumentMemoryBudget);

} // namespace tessaly
