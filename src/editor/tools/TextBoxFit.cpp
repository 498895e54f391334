// Measuring a text object's text.
#include "editor/tools/TextBoxFit.h"

#include <QFontMetricsF>
#include <cmath>

namespace tessaly {

QSize textBoxSizeFor(const VectorObject& object)
{
    if (object.kind != ObjectKind::Text || object.stretch || object.font.pixelHeight() == 0)
        return {};
    if (object.curveShape != TextCurve::Normal && object.curveShape != TextCurve::Vertical)
        return {};
    // Drawn on one line, as the painter does.
    QString text = object.text;
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (text.isEmpty())
        return {};
    const QFontMetricsF metrics(object.font.toQFont(0));
    // One pixel over the measure, so rounding never drops the last glyph.
    if (object.curveShape == TextCurve::Vertical)
        return QSize(int(std::ceil(metrics.maxWidth())) + 1, int(std::ceil(metrics.height() * text.size())) + 1);
    return QSize(int(std::ceil(metrics.horizontalAdvance(text))) + 1, int(std::ceil(metrics.height())) + 1);
}

} // namespace tessaly
