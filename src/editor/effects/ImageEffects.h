// Picture effects on plain QImages: negative, grey, black and white, soft
// shadow, Gaussian blur, flips, rotation and the colour adjustments. Nothing
// here knows the document or a widget; the frame operations and the dialogs'
// previews call these functions.
//
// Every function accepts any QImage format. The result is Format_ARGB32 (not
// premultiplied) when the input has an alpha channel or the effect makes
// pixels see-through, Format_RGB32 otherwise. A null input gives a null result.
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

namespace tessaly::effects {

// --- simple pixel maps ------------------------------------------------------

// Each colour channel c becomes 255 - c; alpha stays.
QImage negative(const QImage& picture);
// g = (21 R + 71 G + 8 B) / 100 in all three channels; alpha stays.
int greyLevel(QRgb colour);
QImage grayscale(const QImage& picture);
// The grey level of the average colour of the picture's visible pixels (0
// for a picture with none).
int automaticThreshold(const QImage& picture);
// Pixels whose grey level is at or above the automatic threshold become white,
// the others black; alpha stays.
QImage monochrome(const QImage& picture);

// --- blur and shadow ----------------------------------------------------------

// Gaussian blur (standard deviation radius / 2), separable; radius <= 0
// returns the picture unchanged. Large radii use three box passes, which
// approximate the Gaussian in constant time per pixel. Colours are blurred
// weighted by alpha, so see-through pixels do not darken their neighbours.
QImage gaussianBlur(const QImage& picture, double radius);

struct ShadowOptions {
    int intensity = 0;          // 0..100: opacity of the shadow in per cent
    double radius = 4.0;        // blur radius of the shadow, 0..100
    int distance = 0;           // offset (d, d); negative values cast up-left
    QColor colour = Qt::black;
    // Grow the picture so the whole shadow fits (the frame operation); the
    // dialog preview keeps the size and clips the shadow.
    bool enlarge = true;
    // What shows where neither picture nor shadow lies in the grown area and
    // what the shadow darkens there. Invalid: transparent (the result has alpha).
    QColor background;
};

// The pixels the shadow adds on each side when enlarging.
struct ShadowMargins {
    int left = 0, top = 0, right = 0, bottom = 0;
};
ShadowMargins shadowMargins(const ShadowOptions& options);

// A blurred copy of the picture's shape (its alpha, or the whole rectangle for
// an opaque picture) in the shadow colour at the given intensity, offset by
// (distance, distance) and drawn under the picture.
QImage softShadow(const QImage& picture, const ShadowOptions& options);

// --- geometry -----------------------------------------------------------------

enum class FlipDirection { Horizontal, Vertical };
// Horizontal mirrors left-right, Vertical top-bottom.
QImage flipped(const QImage& picture, FlipDirection direction);

// Positive angles turn clockwise as the picture is seen on screen, negative
// ones counter-clockwise ("Left" passes -90 and -45, "Right" +90 and +45, a
// custom angle is passed unchanged). Any angle in degrees is accepted.
//
// The size of the picture's rotated bounding box. Multiples of 90 degrees are
// exact (100 x 50 turned by 90 is 50 x 100).
QSize rotatedSize(QSize size, double degrees);
// Bicubic resampling with antialiased edges into the rotated bounding box;
// the parts the picture does not cover take `background` (a transparent
// colour gives see-through corners). Multiples of 90 degrees move pixels
// without resampling.
QImage rotated(const QImage& picture, double degrees, const QColor& background);
// The same geometry with nearest-neighbour sampling and no antialiasing, for
// live previews.
QImage rotatedFast(const QImage& picture, double degrees, const QColor& background);

// --- colour adjustments ("Color effects") -------------------------------------

struct ColorAdjustments {
    int contrast = 0;    // -100..100
    int brightness = 0;  // -100..100
    // HSV page: hue turn in degrees, saturation and value changes in per cent.
    int hsvHue = 0;        // -180..180
    int hsvSaturation = 0; // -100..100
    int hsvValue = 0;      // -100..100
    // HSL page.
    int hslHue = 0;        // -180..180
    int hslSaturation = 0; // -100..100
    int hslLightness = 0;  // -100..100
    // RGB page: added to each channel.
    int red = 0;   // -255..255
    int green = 0; // -255..255
    int blue = 0;  // -255..255
    bool equalize = false;   // histogram equalisation of the luminance
    double gamma = 1.0;      // 0.1..5.0; above 1 brightens
    int sharpen = 0;         // 0..100: unsharp-mask amount
    bool autoEnhance = false; // stretch each channel's levels to 0..255

    bool isIdentity() const;
    friend bool operator==(const ColorAdjustments&, const ColorAdjustments&) = default;
};

// Applies the adjustments in the order of the dialog's pages: contrast and
// brightness, HSV, HSL, RGB, equalisation, gamma, sharpen, automatic
// enhancement. Alpha stays.
QImage adjustColors(const QImage& picture, const ColorAdjustments& adjustments);

} // namespace tessaly::effects
