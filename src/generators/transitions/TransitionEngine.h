// The transition engine: draws one intermediate picture of an effect between
// a start and an end picture. Progress 0 gives the start picture and 100 the
// end picture, exactly, for every effect; the result always has the start
// picture's size. Effects that scatter pieces at random draw them from `seed`,
// so the same seed gives the same picture and a run of pictures of one
// transition (same seed) never flickers.
#pragma once

#include <QImage>
#include <cstdint>

namespace tessaly::transitions {

// `effect` is 1..kEffectCount (ProgrammingError otherwise); `progress` is a
// percentage, clamped to 0..100. An end picture of another size is stretched
// to the start picture's size; a null end picture stands for opaque black.
// The result is Format_ARGB32 (null when the start picture is null).
QImage render(int effect, double progress, const QImage& start, const QImage& end, uint32_t seed = 0);

} // namespace tessaly::transitions
