// Colour values as the document keeps them: a 32-bit 0x00BBGGRR value with a
// distinct "none", and the blue-green-red byte triple of frame parameters.
#pragma once

#include <QColor>
#include <cstdint>

namespace tessaly {

// 0x00BBGGRR; kNoColour marks "none" and never collides with a real colour.
using ColourValue = uint32_t;
inline constexpr ColourValue kNoColour = 0x1FFFFFFF;

inline constexpr ColourValue colourValue(uint8_t r, uint8_t g, uint8_t b)
{
    return ColourValue(r) | (ColourValue(g) << 8) | (ColourValue(b) << 16);
}
inline constexpr uint8_t redOf(ColourValue c) { return uint8_t(c & 0xFF); }
inline constexpr uint8_t greenOf(ColourValue c) { return uint8_t((c >> 8) & 0xFF); }
inline constexpr uint8_t blueOf(ColourValue c) { return uint8_t((c >> 16) & 0xFF); }

// Colour as stored in FrameParams: blue, green, red bytes.
struct RgbTriple {
    uint8_t blue = 0;
    uint8_t green = 0;
    uint8_t red = 0;

    static constexpr RgbTriple fromValue(ColourValue c) { return {blueOf(c), greenOf(c), redOf(c)}; }
    static RgbTriple fromQColor(const QColor& c) { return {uint8_t(c.blue()), uint8_t(c.green()), uint8_t(c.red())}; }
    constexpr ColourValue value() const { return colourValue(red, green, blue); }
    QColor toQColor() const { return QColor(red, green, blue); }
    QRgb toQRgb() const { return qRgb(red, green, blue); }
    friend constexpr bool operator==(const RgbTriple&, const RgbTriple&) = default;
};

} // namespace tessaly
