// The fifteen drawing tools: their buttons, options pages, cursors, what a
// press on the canvas does with each, and which colours the colour panel shows.
#pragma once

#include <array>
#include <cstddef>

namespace tessaly {

enum class Tool {
    Cursor, FreeHand, Select, Rectangle, RoundRect, Ellipse, Pen, Polyline, Line, Text, Eraser, Fill, Spray, Zoom, Effects,
};
inline constexpr int kToolCount = 15;

// Options pages of the Editor page, by number.
enum class ToolPage { Selection = 0, Figures, Line, Pen, Spray, Fill, Eraser, ObjectsSelection, Text, Effects, None = 10 };

enum class Interaction {
    None,
    ObjectSelection,
    ObjectAndAreaSelection,
    AreaSelection,
    DrawBox,
    DrawRoundBox,
    DrawEllipse,
    DrawLine,
    DrawPolyline,
    DrawText,
    Zoom,
    Scroll,
};

enum class ColourPanelMode { Hidden, Line, LineAndBrush, Font, Fill, Spray };

struct ToolInfo {
    Tool tool;
    const char* button;   // object name of the tool button
    const char* hint;     // English hint, translated where shown
    ToolPage page;
    const char* cursor;   // cursor name; empty: the view's own pointer or hand
};

inline constexpr std::array<ToolInfo, kToolCount> kTools{{
    {Tool::Cursor, "btnCursor", "[ Select an object ]", ToolPage::ObjectsSelection, ""},
    {Tool::FreeHand, "btnFreeHand", "[ Free hand ]", ToolPage::None, ""},
    {Tool::Select, "btnSelect", "[ Selection ]", ToolPage::Selection, "SELECTION"},
    {Tool::Rectangle, "btnRectangle", "[ Rectangle ]", ToolPage::Figures, "RECT"},
    {Tool::RoundRect, "btnRoundRect", "[ Round rectangle ]", ToolPage::Figures, "ROUNDRECT"},
    {Tool::Ellipse, "btnEllipse", "[ Ellipse ]", ToolPage::Figures, "ELLIPSE"},
    {Tool::Pen, "btnPen", "[ Pen ]", ToolPage::Pen, "PEN"},
    {Tool::Polyline, "btnPolyline", "[ Polyline ]", ToolPage::Pen, "PEN"},
    {Tool::Line, "btnLine", "[ Line ]", ToolPage::Line, "LINE"},
    {Tool::Text, "btnText", "[ Text ]", ToolPage::Text, "TEXT"},
    {Tool::Eraser, "btnEraser", "[ Eraser ]", ToolPage::Eraser, "ERASER"},
    {Tool::Fill, "btnFill", "[ Fill ]", ToolPage::Fill, "FILL"},
    {Tool::Spray, "btnSpray", "[ Spray ]", ToolPage::Spray, "SPRAY"},
    {Tool::Zoom, "btnEditorZoom", "[ Zoom ]", ToolPage::Selection, "ZOOM"},
    {Tool::Effects, "btnEffects", "[ Graphic effects ]", ToolPage::Effects, ""},
}};

inline constexpr const ToolInfo& toolInfo(Tool tool) { return kTools[std::size_t(tool)]; }

inline constexpr bool isFigureTool(Tool t) { return t == Tool::Rectangle || t == Tool::RoundRect || t == Tool::Ellipse; }
inline constexpr bool isVectorTool(Tool t)
{
    return isFigureTool(t) || t == Tool::Pen || t == Tool::Polyline || t == Tool::Line || t == Tool::Text
           || t == Tool::Cursor;
}
inline constexpr bool isRasterStrokeTool(Tool t) { return t == Tool::Eraser || t == Tool::Fill || t == Tool::Spray; }

} // namespace tessaly
