// Bringing an added picture down to the 256 colours a GIF frame can hold, so
// that what the editor shows is what a save will write.
#pragma once

#include "document/Colour.h"

#include <QImage>
#include <optional>

namespace tessaly {

// A picture with at most 256 colours is returned unchanged (as 24-bit);
// others get an octree palette of 256 entries, nearest colour. A transparent
// key colour, when given, keeps its exact value and no other pixel takes it.
QImage reduceTo256Colours(const QImage& picture, std::optional<RgbTriple> transparentKey = std::nullopt);

} // namespace tessaly
