// Helpers the effect files share; not for use outside src/editor/effects.
#pragma once

#include <QImage>

namespace tessaly::effects::detail {

// The picture as Format_ARGB32 when it has alpha, Format_RGB32 otherwise.
QImage working(const QImage& picture);

// How far (in pixels) a blur of this radius spreads a pixel.
int blurExtent(double radius);

// Blurs `channels` interleaved 8-bit channels in place; every channel is
// treated alike, so premultiplied colours or a single alpha plane both work.
void blurChannels(unsigned char* data, int width, int height, int stride, int channels, double radius);

} // namespace tessaly::effects::detail
