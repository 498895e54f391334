// The grey-and-white checker that stands for see-through pixels, shared by
// the canvas, the strip and the dialogs' previews so all show transparency
// alike.
#pragma once

#include <QBrush>
#include <QImage>
#include <QPixmap>

namespace tessaly {

inline constexpr QRgb kCheckerGrey = 0xFFCCCCCC;
// The square of the canvas and of the pictures shown at their own size.
inline constexpr int kCheckerSquare = 8;

// Squares of `square` pixels, grey at the top-left.
QBrush checkerBrush(int square);

// The picture drawn over the checker (when it has an alpha channel), for
// views that show a finished pixmap rather than painting themselves.
QPixmap pixmapOverChecker(const QImage& picture, int square = kCheckerSquare);

} // namespace tessaly
