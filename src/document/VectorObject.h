// Editable vector objects that a frame layer keeps apart from its bitmap until
// they are flattened. One object is plain data (every property the project
// file, the clipboard and the undo journal keep) plus drawing, bounds and hit
// testing; a layer holds them in drawing order in a VectorObjectList.
#pragma once

#include "document/Colour.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class QFont;
class QPainter;

namespace tessaly {

// Numbering as stored in saved object records.
enum class ObjectKind : uint8_t {
    None = 0,
    Line = 1,
    Box = 2,
    RoundedBox = 3,
    Ellipse = 4,
    Arc = 5,
    Bitmap = 6,
    Text = 7,
    Ruler = 8,
    Polyline = 9,
    Angle = 10,
    Memo = 11,
    LineWithLabel = 12,
    Extended = 13,
};

enum class PenStyle : uint8_t { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Clear = 5, InsideFrame = 6 };

enum class BrushStyle : uint8_t {
    Solid = 0,
    Clear = 1,
    Horizontal = 2,
    Vertical = 3,
    ForwardDiagonal = 4,
    BackwardDiagonal = 5,
    Cross = 6,
    DiagonalCross = 7,
};

enum class LineEndShape : uint8_t { None = 0, InwardArrow = 1, OutwardArrow = 2 };

enum class TextAlignment : uint8_t { Left = 0, Right = 1, Centre = 2, Justified = 3 };

// The layouts the text tool offers; the object keeps the points of the curve
// as well, so a text reads back the same without knowing how it was made.
enum class TextCurve : uint8_t { Normal = 0, Circular = 1, Angular = 2, Vertical = 3, Arc = 4 };

// A font as data, field for field the logical-font record of saved objects.
struct FontData {
    int32_t height = -16;      // < 0: character height in pixels; > 0: cell height; 0: fill the box
    int32_t width = 0;
    int32_t escapement = 0;    // tenths of a degree, counter-clockwise
    int32_t orientation = 0;
    int32_t weight = 400;      // 400 normal, 700 bold
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    uint8_t charset = 1;       // default character set
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    QString faceName = QStringLiteral("Sans Serif"); // at most 31 UTF-16 units when saved

    // Pixel height of the characters; 0 when the text is to fill its box.
    int pixelHeight() const;
    QFont toQFont(int pixelHeightOverride = 0) const;
    static FontData fromQFont(const QFont& font);
    friend bool operator==(const FontData&, const FontData&) = default;
};

struct SoftShadow {
    bool enabled = false;
    double radius = 3.0;
    int32_t offsetX = 3;
    int32_t offsetY = 3;
    int32_t intensity = 60;    // percent of the shadow colour's full strength
    RgbTriple colour{0, 0, 0};
    friend bool operator==(const SoftShadow&, const SoftShadow&) = default;
};

struct ObjectStyleFlags {
    bool selectable = true;
    bool movable = true;
    bool sizeable = true;
    bool visible = true;

    uint8_t bits() const;
    static ObjectStyleFlags fromBits(uint8_t bits);
    friend bool operator==(const ObjectStyleFlags&, const ObjectStyleFlags&) = default;
};

// The rectangle of saved records: four edges in bitmap pixels, right and
// bottom exclusive. A line runs from (left, top) to (right, bottom), so its
// rectangle may be "reversed"; every other kind is drawn in the normalised box.
struct ObjectRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    // Edges from files may be anything; sizes and boxes are computed without
    // overflow and kept within +-kMaxCoordinate.
    static constexpr int kMaxCoordinate = 1 << 24;
    int width() const;
    int height() const;
    QRect normalized() const;
    // Moved by (dx, dy), every edge kept within +-kMaxCoordinate.
    ObjectRect translated(int64_t dx, int64_t dy) const;
    static ObjectRect fromQRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
    friend bool operator==(const ObjectRect&, const ObjectRect&) = default;
};

class VectorObject {
public:
    VectorObject() = default;
    explicit VectorObject(ObjectKind objectKind) : kind(objectKind) {}

    std::unique_ptr<VectorObject> clone() const { return std::make_unique<VectorObject>(*this); }

    // Draws the object in bitmap coordinates (shadow and transparency included).
    void draw(QPainter& painter) const;
    // The area the object paints, pen, arrowheads and shadow included.
    QRectF boundingRect() const;
    // Whether a press at `pos` (bitmap pixels) picks the object; `tolerance`
    // widens thin outlines so they can be caught.
    bool hitTest(const QPointF& pos, double tolerance = 2.0) const;
    QString kindName() const;

    // Moves the box so its normalised top-left corner is at (x, y).
    void moveTo(int x, int y);
    // Gives the normalised box this size, keeping its top-left corner (a line
    // keeps its direction).
    void resize(int width, int height);

    // A copy whose sizes are cut to what can be drawn (coordinates, pen,
    // arrowheads, shadow), so an object read from a file cannot make drawing
    // overflow or allocate without bound.
    VectorObject boundedForDrawing() const;

    // Recomputes the curve points from curveShape and phase.
    void layOutTextCurve();

    // --- common part -------------------------------------------------------
    int32_t handle = -1; // unique within its list; -1 until the list assigns one
    ObjectRect rect;
    ObjectKind kind = ObjectKind::Box;
    bool aspectRatioLock = false;
    uint8_t blendOperation = 0;
    int32_t layer = 0;
    int32_t groupIndex = 0;
    SoftShadow shadow;
    QByteArray name;
    int32_t id = 0;
    ColourValue penColour = colourValue(0, 0, 0);
    PenStyle penStyle = PenStyle::Solid;
    int32_t penWidth = 1;
    ColourValue brushColour = colourValue(255, 255, 255);
    BrushStyle brushStyle = BrushStyle::Clear;
    ObjectStyleFlags flags;
    int32_t transparency = 255; // 0 invisible .. 255 opaque
    bool boxHighlight = false;
    uint8_t fontQuality = 0;
    QByteArray userData;
    bool textEditable = true;

    // --- line --------------------------------------------------------------
    LineEndShape beginShape = LineEndShape::None;
    LineEndShape endShape = LineEndShape::None;
    int32_t shapeWidth = 12;
    int32_t shapeHeight = 12;

    // --- bitmap ------------------------------------------------------------
    QImage picture; // drawn scaled into the box; its alpha channel masks it
    bool bitmapBorder = false;

    // --- text --------------------------------------------------------------
    QString text;
    TextAlignment alignment = TextAlignment::Left;
    bool autoSize = false;
    bool fontPresent = true;
    FontData font;
    TextCurve curveShape = TextCurve::Normal;
    // Points of the curve the text follows, in box units (0..1 across the box),
    // so the curve scales with the box. Empty: straight text.
    QList<QPointF> curvePoints;
    int32_t phase = 0;              // degrees along the curve
    int32_t characterRotation = 0;  // tenths of a degree
    bool keepAlignmentOnRotate = false;
    bool frontPosition = true;      // characters stand on the outer side of the curve
    bool stretch = false;           // characters are sized so the text fills the curve

    // --- polyline ----------------------------------------------------------
    QList<QPoint> points;           // in the base rectangle's coordinates
    ObjectRect baseRect;            // the box the points were recorded in
    bool closed = false;

    // --- view state, never saved -------------------------------------------
    bool selected = false;

    // The polyline's points mapped into the current box.
    QList<QPointF> mappedPoints() const;
    // The curve points mapped into the box inset by `margin`.
    QList<QPointF> mappedCurve(double margin) const;
};

// An ordered list of objects with value semantics: copying the list copies
// every object, so two layers never share one. Handles stay unique within
// the list.
class VectorObjectList {
public:
    VectorObjectList() = default;
    VectorObjectList(const VectorObjectList& other);
    VectorObjectList& operator=(const VectorObjectList& other);
    VectorObjectList(VectorObjectList&&) noexcept = default;
    VectorObjectList& operator=(VectorObjectList&&) noexcept = default;

    int count() const { return int(m_objects.size()); }
    bool isEmpty() const { return m_objects.empty(); }
    const VectorObject& at(int index) const;
    VectorObject& at(int index);

    // Both keep the object's handle unless it is unset or taken, and return
    // the handle the object ends up with.
    int append(std::unique_ptr<VectorObject> object);
    int insert(int index, std::unique_ptr<VectorObject> object);
    std::unique_ptr<VectorObject> take(int index);
    void clear() { m_objects.clear(); }
    void appendCopies(const VectorObjectList& other);

    // -1 when no object has the handle.
    int indexOfHandle(int handle) const;
    VectorObject* byHandle(int handle);
    const VectorObject* byHandle(int handle) const;
    // The topmost visible, selectable object under `pos`, or -1.
    int topmostAt(const QPointF& pos, double tolerance = 2.0) const;

    int selectedCount() const;
    QList<int> selectedHandles() const;
    void selectAll(bool selected);
    // Removes the selected objects; returns how many.
    int removeSelected();

    // Draws every visible object in order; with `onlySelected` just those.
    void drawAll(QPainter& painter, bool onlySelected = false) const;

private:
    int assignHandle(VectorObject& object) const;

    std::vector<std::unique_ptr<VectorObject>> m_objects;
};

} // namespace tessaly
