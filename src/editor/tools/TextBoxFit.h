// The box a text object needs to show all of its text at its font size.
#pragma once

#include "document/VectorObject.h"

#include <QSize>

namespace tessaly {

// Width and height that show every character of a straight (normal or
// vertical) text object. Empty for other objects and where the box itself
// decides the size: stretched text and text along a curve.
QSize textBoxSizeFor(const VectorObject& object);

} // namespace tessaly
