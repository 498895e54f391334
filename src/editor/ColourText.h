// Colours as the colour boxes show them and take them typed: "#RRGGBB",
// red first, as colour pickers and web pages write them.
#pragma once

#include "document/Colour.h"

#include <QString>
#include <optional>

namespace tessaly {

// "#00FF00" for green.
QString colourText(RgbTriple colour);

// Reads "#RRGGBB" or "RRGGBB" (hex digits in either case, spaces around
// ignored); anything else gives no colour.
std::optional<RgbTriple> colourFromText(const QString& text);

} // namespace tessaly
