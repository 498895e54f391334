// See-through pixels of frame pictures. A frame picture keeps them in its
// alpha channel from the moment it is read until it is written (Format_ARGB32,
// not premultiplied, so their colour survives for readers that drop alpha);
// a picture without see-through pixels is kept in 24 bits. A GIF has one
// transparent colour and no partial transparency, so a pixel counts as
// see-through below kSeeThroughAlpha wherever the frame is written or shown.
#pragma once

#include <QImage>

namespace tessaly {

inline constexpr int kSeeThroughAlpha = 128;

// Whether some pixel of the picture is not fully opaque.
bool hasSeeThroughPixels(const QImage& picture);

// The picture in the form frame pictures take: ARGB32 when it has
// see-through pixels, RGB888 otherwise (shared, not copied, when it is
// already in that form).
QImage asFramePicture(const QImage& picture);

// Every pixel of exactly `colour` (alpha ignored) made fully see-through;
// the colour stays in the pixel. Returns how many pixels changed.
qsizetype makeColourSeeThrough(QImage& picture, QRgb colour);

// Every see-through pixel (alpha below kSeeThroughAlpha) made opaque in
// `colour`, the rest opaque in their own colour: the picture a GIF reader
// shows of the frame written without a transparent colour.
QImage filledSeeThrough(const QImage& picture, QRgb colour);

// The picture drawn over `backdrop` (placed at its top-left corner) the way a
// GIF frame is: its pixels at or above kSeeThroughAlpha cover what lies
// there, the others leave the backdrop. The result has the picture's size;
// where the backdrop is missing or see-through too, the pixel stays
// see-through.
QImage drawnOver(const QImage& picture, const QImage& backdrop);

} // namespace tessaly
