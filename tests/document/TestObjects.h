// Small vector objects and pictures for document tests.
#pragma once

#include "document/VectorObject.h"
#include "document/VectorObjectPainter.h"

#include <QColor>
#include <QImage>

namespace tessaly::test {

// A box filled with one colour and no outline: it covers exactly `rect`.
inline std::unique_ptr<VectorObject> filledRect(QRect rect, QColor colour)
{
    auto box = std::make_unique<VectorObject>(ObjectKind::Box);
    box->rect = ObjectRect::fromQRect(rect);
    box->penStyle = PenStyle::Clear;
    box->brushStyle = BrushStyle::Solid;
    box->brushColour = fromQColor(colour);
    return box;
}

inline QImage solidPicture(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_RGB888);
    image.fill(colour);
    return image;
}

} // namespace tessaly::test
