// The grey-and-white checker that stands for see-through pixels, shared by
// the canvas and the strip so both show transparency alike.
#pragma once

#include <QBrush>

namespace tessaly {

inline constexpr QRgb kCheckerGrey = 0xFFCCCCCC;

// Squares of `square` pixels, grey at the top-left.
QBrush checkerBrush(int square);

} // namespace tessaly
