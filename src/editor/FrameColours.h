// The distinct colours of a frame picture, for the transparent-colour list.
// Counting uses a fixed 2 MB bit set, so any picture size is bounded, and the
// list keeps only the first colours met, so a photo-like frame cannot flood
// the list (nor is it reduced to fit: the frame is only read).
#pragma once

#include "document/Colour.h"

#include <QImage>
#include <QList>

namespace tessaly {

// The transparent-colour list shows at most this many frame colours.
inline constexpr int kMaxListedFrameColours = 256;

// Counts the distinct colours of the picture (as 24-bit RGB) and appends each
// newly met colour to ColorArray until it holds `limit` entries. Colours that
// ColorArray already holds are not appended again. Returns the number of
// distinct colours of the picture.
int HowManyColors(const QImage& bitmap, QList<ColourValue>& ColorArray, int limit = kMaxListedFrameColours);

} // namespace tessaly
