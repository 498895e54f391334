// "#RRGGBB" text from and to colours.
#include "editor/ColourText.h"

namespace tessaly {

// Formats a colour as two zero-padded hex digits per channel, and parses typed text by gathering
// six digits into one 24-bit number that is then split into bytes. Neither direction keeps any
// state.
QString colourText(RgbTriple colour)
{
    return QStringLiteral("#%1%2%3")
        .arg(colour.red, 2, 16, QLatin1Char('0'))
        .arg(colour.green, 2, 16, QLatin1Char('0'))
        .arg(colour.blue, 2, 16, QLatin1Char('0'))
        .toUpper();
}

std::optional<RgbTriple> colourFromText(const QString& text)
{
    QStringView digits = QStringView(text).trimmed();
    if (digits.startsWith(QLatin1Char('#')))
        digits = digits.mid(1);
    // Just one leading # is removed, so "#FFF" fails here and "##12345" fails at its second #.
    if (digits.size() != 6)
        return std::nullopt;
    uint32_t value = 0;
    for (QChar c : digits) {
        const int digit = c >= QLatin1Char('0') && c <= QLatin1Char('9')   ? c.unicode() - '0'
                          : c >= QLatin1Char('a') && c <= QLatin1Char('f') ? c.unicode() - 'a' + 10
                          : c >= QLatin1Char('A') && c <= QLatin1Char('F') ? c.unicode() - 'A' + 10
                                                                           : -1;
        if (digit < 0)
            return std::nullopt;
        // The first pair typed ends up highest: "#112233" gives 0x112233.
        value = (value << 4) | uint32_t(digit);
    }
    return RgbTriple{uint8_t(value & 0xFF), uint8_t((value >> 8) & 0xFF), uint8_t(value >> 16)};
}

} // namespace tessaly
