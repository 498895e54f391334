// Shapes and letters the threshold maps are drawn from: a shape's distance
// function (1 on its outline, growing outwards) and a word laid out in a
// built-in block font, so no system font is needed to draw it.
#pragma once

#include "generators/transitions/TransitionEffects.h"

#include <QString>
#include <array>
#include <vector>

namespace tessaly::transitions {

// Distance of (x, y) from the centre of a shape of unit size, measured so that
// the outline is at 1 in every direction (y grows downwards).
class ShapeMetric {
public:
    explicit ShapeMetric(Shape shape);
    float distance(float x, float y) const;

private:
    static constexpr int kSamples = 1024;
    Shape m_shape;
    std::vector<float> m_radius; // outline radius per direction, for the polygon shapes
};

// A word in a 5 x 7 block font, centred on a picture and as large as fits.
class WordLayout {
public:
    WordLayout(const QString& word, int width, int height);

    int letterCount() const { return int(m_letters.size()); }
    // The letter whose block (scaled by `scale` about the word's centre)
    // covers the pixel centre (x, y), or -1.
    int letterAt(float x, float y, float scale = 1.0f) const;
    // The same with each letter scaled about its own centre.
    int letterAtEachScaled(float x, float y, float scale) const;

private:
    bool glyphCovers(int letter, float gx, float gy) const;

    std::vector<std::array<uint8_t, 7>> m_letters; // rows of 5 bits
    float m_cell = 1;                              // pixels per font unit
    float m_left = 0, m_top = 0;                   // the word's top-left corner
    float m_centreX = 0, m_centreY = 0;
};

inline const QString kDefaultWord = QStringLiteral("GIF");

} // namespace tessaly::transitions
