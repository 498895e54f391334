// Placement of text along the curves of text objects: the curve of each
// layout in box units, and where each character stands along a curve.
#pragma once

#include "document/VectorObject.h"

#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>

namespace tessaly {

// The curve of `shape` in box units (0..1 each way); `phaseDegrees` turns the
// ellipse's starting point and shifts the cosine wave.
QList<QPointF> textCurvePoints(TextCurve shape, int phaseDegrees);

struct GlyphPlacement {
    QString glyph;
    QPointF centre;     // centre of the character's cell
    double angle = 0;   // degrees, clockwise on screen
};

struct CurveTextOptions {
    bool upright = false;          // characters stay upright and stack (vertical text)
    bool closed = false;           // text may run once around a closed curve
    bool frontPosition = true;     // outer side of the curve; otherwise the inner side
    double characterRotation = 0;  // degrees added to each character
    TextAlignment alignment = TextAlignment::Left;
};

// Characters of `text` placed along the polyline `curve` in `font`;
// characters that would run past the end of an open curve are left out.
QList<GlyphPlacement> placeTextAlongCurve(const QString& text, const QFont& font, const QList<QPointF>& curve,
                                          const CurveTextOptions& options);

double polylineLength(const QList<QPointF>& points);

} // namespace tessaly
