// Colours shown and typed as "#RRGGBB": red comes first in the text, while
// the document stores blue, green, red.
#include "editor/ColourText.h"

#include <gtest/gtest.h>

using namespace tessaly;

// Sends a table of colours to text and back, then checks that several spellings of one colour
// parse alike and that malformed text gives an empty optional.
TEST(ColourText, ShowsRedGreenBlueInHex)
{
    struct Case {
        RgbTriple colour; // blue, green, red
        const char* text;
    } cases[] = {
        {{0, 0, 0}, "#000000"},       {{255, 255, 255}, "#FFFFFF"}, {{0, 255, 0}, "#00FF00"},
        {{0, 0, 255}, "#FF0000"},     {{255, 0, 0}, "#0000FF"},     {{0x56, 0x34, 0x12}, "#123456"},
        {{0x0F, 0xA0, 0x01}, "#01A00F"},
    };
    for (const Case& c : cases) {
        // The last row has blue 0F, green A0 and red 01 and must give #01A00F, so each byte keeps
        // its leading zero.
        EXPECT_EQ(colourText(c.colour), QLatin1String(c.text));
        const std::optional<RgbTriple> back = colourFromText(QLatin1String(c.text));
        ASSERT_TRUE(back.has_value()) << c.text;
        EXPECT_EQ(*back, c.colour) << c.text;
    }
}

TEST(ColourText, ReadsTheTypedFormsAndRejectsTheRest)
{
    const RgbTriple green{0, 255, 0};
    for (const char* typed : {"#00FF00", "#00ff00", "00FF00", "  #00Ff00 ", "00ff00"})
        EXPECT_EQ(colourFromText(QLatin1String(typed)), std::optional<RgbTriple>(green)) << typed;
    // Exactly six hex digits have to remain after the optional # and outer spaces: 65280 has only
    // five, and a space inside is not skipped.
    for (const char* garbage : {"", "#", "#00FF0", "#00FF000", "65280", "#00GG00", "##00FF00", "green", "0x00FF00",
                                "#00 FF00", "+00FF00"})
        EXPECT_FALSE(colourFromText(QLatin1String(garbage)).has_value()) << garbage;
}
