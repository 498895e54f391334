// Translation of vector-object styles to QPainter pens and brushes, and the
// soft shadow, shared by object drawing and the editor's previews.
#pragma once

#include "document/VectorObject.h"

#include <QBrush>
#include <QPen>

namespace tessaly {

Qt::PenStyle toQtPenStyle(PenStyle style);
Qt::BrushStyle toQtBrushStyle(BrushStyle style);
QColor toQColor(ColourValue colour);
ColourValue fromQColor(const QColor& colour);

// Largest offscreen area (pixels) used for a shadow or a translucent object;
// bigger objects are drawn without shadow and with per-stroke opacity.
inline constexpr long long kMaxOffscreenPixels = 4096LL * 4096LL;

// Blurs the alpha channel of an ARGB32 premultiplied image in place with
// three box passes of the given radius.
void blurAlpha(QImage& image, int radius);

} // namespace tessaly
