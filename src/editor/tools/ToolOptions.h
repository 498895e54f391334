// The drawing tools' option pages as plain data (defaults and ranges), the
// colour panel, the index tables from page controls to object values, and the
// preset galleries with their highlight matching.
#pragma once

#include "document/VectorObject.h"

#include <QString>
#include <array>

namespace tessaly {

struct IntRange {
    int min;
    int max;
    constexpr int clamp(int v) const { return v < min ? min : v > max ? max : v; }
};

namespace OptionRange {
inline constexpr IntRange Thickness{1, 20};
inline constexpr IntRange Transparency{0, 100};
inline constexpr IntRange ObjectSize{10, 600};
inline constexpr IntRange SprayRadius{1, 40};
inline constexpr IntRange FillTolerance{1, 255};
inline constexpr IntRange EraserRadius{1, 40};
inline constexpr IntRange TextAngle{0, 365};
} // namespace OptionRange

// The transparency slider 0..100 as the object value 0..255 shown beside it.
constexpr int shownTransparency(int slider) { return slider * 204 / 80; }

struct FigureOptions {
    int thickness = 2;
    int lineStyle = 0;  // pen style entry
    int fillStyle = 0;  // brush style entry
    int transparency = 100;
    int width = 128;
    int height = 128;
    bool keepAspectRatio = false;
    int x = 0;
    int y = 0;
    bool clearLine = false;
    bool shadow = false;
    // "Clear line type" disables the thickness and line-style controls.
    bool lineControlsEnabled() const { return !clearLine; }
};

struct LineOptions {
    int thickness = 2;
    int transparency = 100;
    int lineStyle = 0;
    int brushStyle = 0;
    int beginArrow = 0; // arrow entry
    int endArrow = 0;
    int x = 0;
    int y = 0;
    bool shadow = false;
};

struct PenOptions {
    int thickness = 2;
    int transparency = 100;
    int penStyle = 0;
    int x = 0;
    int y = 0;
    bool shadow = false;
};

struct SprayOptions {
    int radius = 5;
    bool progressive = false;
};

struct FillOptions {
    int tolerance = 3; // "Fill radius"
};

struct EraserOptions {
    int radius = 5;
    int shape = 0; // eraser gallery entry: square, circle, scatter
};

struct TextOptions {
    int phase = 0;
    int rotation = 0;        // degrees
    int textStyle = -1;      // text style entry; none chosen at start
    int transparency = 0;
    bool transparencyMoved = false; // the label reads 255 until the slider is first moved
    int width = 50;
    int height = 50;
    int x = 0;
    int y = 0;
    bool shadow = false;
    bool frontPosition = true;
    bool stretch = false;
    QString text = QStringLiteral("Text");

    int shownTransparency() const { return transparencyMoved ? tessaly::shownTransparency(transparency) : 255; }
};

// Colours as 0x00BBGGRR.
struct ColourPanel {
    ColourValue lineColour = colourValue(255, 0, 0);
    ColourValue brushColour = colourValue(0, 0, 255);
    ColourValue fontColour = colourValue(0, 0, 128); // navy
    ColourValue fillColour = colourValue(0, 0, 255);
    ColourValue sprayColour = colourValue(0, 0, 255);
};

// --- index tables ------------------------------------------------------------
inline constexpr int kPenStyleEntries = 5;
inline constexpr int kBrushStyleEntries = 8;
inline constexpr int kArrowEntries = 3;
inline constexpr int kTextStyleEntries = 5;

PenStyle penStyleForEntry(int entry);
int entryForPenStyle(PenStyle style); // -1 for styles the control does not offer
BrushStyle brushStyleForEntry(int entry);
int entryForBrushStyle(BrushStyle style);
LineEndShape arrowForEntry(int entry);
int entryForArrow(LineEndShape shape);
TextCurve curveForEntry(int entry);

// --- galleries ---------------------------------------------------------------
struct FigurePreset {
    bool clearLine;
    int penStyle; // -1: unchanged
    int brushStyle;
    bool shadow;
};
struct LinePreset {
    int beginArrow;
    int endArrow;
    int lineStyle;
    bool shadow;
};

inline constexpr int kPenGallerySize = 10;
inline constexpr std::array<FigurePreset, 10> kFigureGallery{{
    {false, 0, 0, false}, {false, 1, 0, false}, {false, 0, 1, false}, {false, 1, 1, false}, {true, -1, 1, false},
    {false, 1, 7, false}, {false, 0, 2, false}, {true, -1, 3, false}, {false, 0, 0, true}, {true, -1, 5, true},
}};
inline constexpr std::array<LinePreset, 10> kLineGallery{{
    {0, 0, 0, false}, {0, 0, 1, false}, {0, 0, 2, true}, {1, 0, 0, false}, {1, 0, 1, false},
    {1, 0, 1, true}, {0, 1, 0, false}, {1, 1, 0, false}, {2, 0, 0, false}, {0, 2, 1, false},
}};
inline constexpr int kLinePresetBrushStyle = 1;
inline constexpr int kTextGallerySize = 5;
inline constexpr int kSelectionGallerySize = 5;
inline constexpr int kEraserGallerySize = 3;
inline constexpr std::array<ColourValue, 5> kSprayGallery{
    colourValue(255, 0, 0), colourValue(0, 255, 0), colourValue(0, 0, 255), colourValue(255, 255, 0),
    colourValue(255, 0, 255)};
inline constexpr std::array<ColourValue, 10> kFillGallery{
    colourValue(255, 255, 255), colourValue(0, 0, 0),     colourValue(255, 0, 0),     colourValue(0, 255, 0),
    colourValue(0, 0, 255),     colourValue(128, 0, 0),   colourValue(128, 128, 128), colourValue(0, 128, 0),
    colourValue(255, 255, 0),   colourValue(255, 0, 255)};

// Pen gallery entry 2k is pen style entry s(k) without shadow, 2k + 1 with it.
int penPresetStyle(int entry);

// Each sets the page's controls from a gallery entry; a bad entry changes nothing.
void applyPenPreset(PenOptions& options, int entry);
void applyFigurePreset(FigureOptions& options, int entry);
void applyLinePreset(LineOptions& options, int entry);
// `fontPoints`: the text font's size in points.
void applyTextPreset(TextOptions& options, int entry, int fontPoints);

// The gallery entry the controls equal, or -1.
int matchPenPreset(const PenOptions& options);
int matchFigurePreset(const FigureOptions& options);
int matchLinePreset(const LineOptions& options);
int matchSprayPreset(ColourValue colour);
int matchFillPreset(ColourValue colour);

} // namespace tessaly
