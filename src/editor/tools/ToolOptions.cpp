// Index tables and preset galleries of the drawing tools.
#include "editor/tools/ToolOptions.h"

#include <algorithm>

namespace tessaly {

namespace {

// Converts between the entry numbers of the option pages and the values stored in objects, and
// applies or recognises gallery presets. The tables are indexed by entry, and the reverse lookups
// search the same tables, so both directions follow a table's order. An apply function writes a
// preset into an options struct; the matching function compares the struct with the presets to
// find the entry to highlight. A change to a preset field therefore has to be made in both.
constexpr std::array<PenStyle, kPenStyleEntries> kPenStyles{PenStyle::Solid, PenStyle::Dash, PenStyle::DashDot,
                                                            PenStyle::Dot, PenStyle::DashDotDot};
constexpr std::array<BrushStyle, kBrushStyleEntries> kBrushStyles{
    BrushStyle::Clear,           BrushStyle::Solid,           BrushStyle::Cross,      BrushStyle::DiagonalCross,
    BrushStyle::ForwardDiagonal, BrushStyle::BackwardDiagonal, BrushStyle::Horizontal, BrushStyle::Vertical};
constexpr std::array<LineEndShape, kArrowEntries> kArrows{LineEndShape::None, LineEndShape::OutwardArrow,
                                                          LineEndShape::InwardArrow};
// Pen style entry for each pair of gallery entries. The gallery shows Dot before DashDot, while
// kPenStyles has them the other way round, hence 3 before 2.
constexpr std::array<int, 5> kPenPresetStyles{0, 1, 3, 2, 4};

template <typename Array, typename Value>
int indexIn(const Array& array, Value value)
{
    const auto it = std::find(array.begin(), array.end(), value);
    return it == array.end() ? -1 : int(it - array.begin());
}

} // namespace

PenStyle penStyleForEntry(int entry)
{
    return entry >= 0 && entry < kPenStyleEntries ? kPenStyles[size_t(entry)] : PenStyle::Solid;
}

// InsideFrame has no entry of its own and is reported as Solid, entry 0.
int entryForPenStyle(PenStyle style)
{
    return indexIn(kPenStyles, style == PenStyle::InsideFrame ? PenStyle::Solid : style);
}

BrushStyle brushStyleForEntry(int entry)
{
    return entry >= 0 && entry < kBrushStyleEntries ? kBrushStyles[size_t(entry)] : BrushStyle::Clear;
}

int entryForBrushStyle(BrushStyle style)
{
    return indexIn(kBrushStyles, style);
}

LineEndShape arrowForEntry(int entry)
{
    return entry >= 0 && entry < kArrowEntries ? kArrows[size_t(entry)] : LineEndShape::None;
}

// An unlisted shape gives entry 0, no arrow, where the pen and brush lookups give -1.
int entryForArrow(LineEndShape shape)
{
    return std::max(0, indexIn(kArrows, shape));
}

// The entry is cast directly, so the first five TextCurve values must stay in the order of the
// page's entries.
TextCurve curveForEntry(int entry)
{
    return entry >= 0 && entry < kTextStyleEntries ? TextCurve(entry) : TextCurve::Normal;
}

// Bad entries are clamped, then halved to find the pair: entry 7 gives index 3 and style 2, and
// entry 12 becomes 9, index 4 and style 4.
int penPresetStyle(int entry)
{
    return kPenPresetStyles[size_t(std::clamp(entry, 0, kPenGallerySize - 1) / 2)];
}

void applyPenPreset(PenOptions& options, int entry)
{
    if (entry < 0 || entry >= kPenGallerySize)
        return;
    // Odd entries are the shadowed ones: entry 5 sets style 3 with a shadow, entry 4 the same
    // style without.
    options.penStyle = penPresetStyle(entry);
    options.shadow = entry % 2 == 1;
}

void applyFigurePreset(FigureOptions& options, int entry)
{
    if (entry < 0 || entry >= int(kFigureGallery.size()))
        return;
    const FigurePreset& p = kFigureGallery[size_t(entry)];
    options.clearLine = p.clearLine;
    // Presets that hide the line carry -1 here and leave the chosen line style alone, so it is
    // still there when the line comes back.
    if (p.penStyle >= 0)
        options.lineStyle = p.penStyle;
    options.fillStyle = p.brushStyle;
    options.shadow = p.shadow;
}

void applyLinePreset(LineOptions& options, int entry)
{
    if (entry < 0 || entry >= int(kLineGallery.size()))
        return;
    const LinePreset& p = kLineGallery[size_t(entry)];
    options.beginArrow = p.beginArrow;
    options.endArrow = p.endArrow;
    options.lineStyle = p.lineStyle;
    options.shadow = p.shadow;
    options.brushStyle = kLinePresetBrushStyle;
}

void applyTextPreset(TextOptions& options, int entry, int fontPoints)
{
    if (entry < 0 || entry >= kTextGallerySize)
        return;
    options.textStyle = entry;
    options.phase = 0;
    options.rotation = 0;
    options.frontPosition = true;
    // Width and height are only raised to the preset's minimum; a larger box keeps its size up to
    // the clamp on the height.
    options.width = std::max(options.width, 128);
    // With a 20 point font the minimum height is 65, for entry 0 it is 40, and for entry 3 it is
    // 128 whatever the font.
    int minHeight = 2 * fontPoints + 25;
    if (entry == 0)
        minHeight = 2 * fontPoints;
    else if (entry == 3)
        minHeight = 128;
    options.height = OptionRange::ObjectSize.clamp(std::max(options.height, minHeight));
}

int matchPenPreset(const PenOptions& options)
{
    for (int e = 0; e < kPenGallerySize; ++e)
        if (options.penStyle == penPresetStyle(e) && options.shadow == (e % 2 == 1))
            return e;
    return -1;
}

int matchFigurePreset(const FigureOptions& options)
{
    for (size_t e = 0; e < kFigureGallery.size(); ++e) {
        const FigurePreset& p = kFigureGallery[e];
        // A preset with pen style -1 matches any line style, just as applying it leaves the line
        // style unchanged. The first match wins.
        if (options.clearLine == p.clearLine && (p.penStyle < 0 || options.lineStyle == p.penStyle)
            && options.fillStyle == p.brushStyle && options.shadow == p.shadow)
            return int(e);
    }
    return -1;
}

int matchLinePreset(const LineOptions& options)
{
    for (size_t e = 0; e < kLineGallery.size(); ++e) {
        const LinePreset& p = kLineGallery[e];
        // The first three presets have no arrowheads and match with any brush style; from entry 3
        // on, the brush style must also be the one applyLinePreset sets.
        if (options.beginArrow == p.beginArrow && options.endArrow == p.endArrow && options.lineStyle == p.lineStyle
            && options.shadow == p.shadow && (e < 3 || options.brushStyle == kLinePresetBrushStyle))
            return int(e);
    }
    return -1;
}

int matchSprayPreset(ColourValue colour)
{
    return indexIn(kSprayGallery, colour);
}

int matchFillPreset(ColourValue colour)
{
    return indexIn(kFillGallery, colour);
}

} // namespace tessaly
