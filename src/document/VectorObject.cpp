// Vector-object data helpers, geometry, hit testing and the object list.
#include "document/VectorObject.h"

#include "document/ProgrammingError.h"

#include <QFont>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace tessaly {

// --- small data helpers ------------------------------------------------------

int FontData::pixelHeight() const
{
    // A positive height is the cell height, which includes internal leading;
    // the characters take about 80 % of it.
    if (height < 0)
        return -height;
    // A height of 20 gives 16. Zero stays zero, and toQFont() then falls back to 16 pixels.
    return int(std::lround(height * 0.8));
}

QFont FontData::toQFont(int pixelHeightOverride) const
{
    QFont f(faceName);
    const int px = pixelHeightOverride > 0 ? pixelHeightOverride : pixelHeight();
    // Qt refuses pixel sizes of zero or less, so the fallback and the clamp always leave a usable
    // size.
    f.setPixelSize(std::clamp(px > 0 ? px : 16, 1, 2000));
    f.setWeight(QFont::Weight(std::clamp(weight > 0 ? weight : 400, 100, 900)));
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(strikeOut);
    // A width of half the pixel height counts as normal: 8 at 16 pixels gives 8 x 200 / 16 = 100.
    // The test uses px before the fallback, so an unknown height leaves the stretch alone.
    if (width > 0 && px > 0)
        f.setStretch(std::clamp(int(std::lround(width * 200.0 / px)), 1, 4000));
    f.setStyleStrategy(quality == 5 || quality == 4 ? QFont::NoAntialias : QFont::PreferAntialias);
    return f;
}

FontData FontData::fromQFont(const QFont& font)
{
    // Width and quality are not taken from the font and keep their FontData defaults.
    FontData d;
    d.faceName = font.family().left(31);
    // The negative sign marks a character height, which pixelHeight() returns without the 80 %
    // reduction. A font sized in points has no pixel size and is converted at 96 dots per inch, so
    // 12 points become -16.
    if (font.pixelSize() > 0)
        d.height = -font.pixelSize();
    else
        d.height = -int(std::lround(font.pointSizeF() * 96.0 / 72.0));
    d.weight = font.weight();
    d.italic = font.italic();
    d.underline = font.underline();
    d.strikeOut = font.strikeOut();
    return d;
}

uint8_t ObjectStyleFlags::bits() const
{
    // One bit for each flag, so fromBits() restores them: selectable and visible alone give 1 + 8
    // = 9.
    return uint8_t((selectable ? 1 : 0) | (movable ? 2 : 0) | (sizeable ? 4 : 0) | (visible ? 8 : 0));
}

ObjectStyleFlags ObjectStyleFlags::fromBits(uint8_t bits)
{
    // The values go in by position, so their order must match the members. Higher bits are
    // ignored.
    return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
}

namespace {

// The 64-bit parameter lets callers pass a sum of coordinate and offset before it could wrap in 32
// bits.
int32_t boundCoordinate(int64_t v)
{
    return int32_t(std::clamp<int64_t>(v, -ObjectRect::kMaxCoordinate, ObjectRect::kMaxCoordinate));
}

} // namespace

ObjectRect ObjectRect::translated(int64_t dx, int64_t dy) const
{
    // Each edge is limited by itself, so the size is kept only while both edges stay within
    // kMaxCoordinate.
    return {boundCoordinate(boundCoordinate(left) + dx), boundCoordinate(boundCoordinate(top) + dy),
            boundCoordinate(boundCoordinate(right) + dx), boundCoordinate(boundCoordinate(bottom) + dy)};
}

int ObjectRect::width() const
{
    // The sign is kept: left 50 and right 20 give -30. normalized() gives the size without it.
    return int(boundCoordinate(right) - boundCoordinate(left));
}

int ObjectRect::height() const
{
    return int(boundCoordinate(bottom) - boundCoordinate(top));
}

QRect ObjectRect::normalized() const
{
    const int x1 = std::min(boundCoordinate(left), boundCoordinate(right));
    const int y1 = std::min(boundCoordinate(top), boundCoordinate(bottom));
    const int x2 = std::max(boundCoordinate(left), boundCoordinate(right));
    const int y2 = std::max(boundCoordinate(top), boundCoordinate(bottom));
    // Built from corner and size because QRect's two-corner form counts the last pixel in: 20 to
    // 50 must give 30, not 31.
    return QRect(x1, y1, x2 - x1, y2 - y1);
}

// --- geometry ------------------------------------------------------------------

QString VectorObject::kindName() const
{
    switch (kind) {
    case ObjectKind::Line: return QStringLiteral("line");
    case ObjectKind::Box: return QStringLiteral("box");
    case ObjectKind::RoundedBox: return QStringLiteral("rounded box");
    case ObjectKind::Ellipse: return QStringLiteral("ellipse");
    case ObjectKind::Bitmap: return QStringLiteral("bitmap");
    case ObjectKind::Text: return QStringLiteral("text");
    case ObjectKind::Polyline: return QStringLiteral("polyline");
    default: return QStringLiteral("object");
    }
}

VectorObject VectorObject::boundedForDrawing() const
{
    // Works on a copy, so the object keeps its own values and only the drawing sees the limits.
    VectorObject o = *this;
    for (ObjectRect* r : {&o.rect, &o.baseRect}) {
        r->left = boundCoordinate(r->left);
        r->top = boundCoordinate(r->top);
        r->right = boundCoordinate(r->right);
        r->bottom = boundCoordinate(r->bottom);
    }
    o.penWidth = std::clamp(o.penWidth, 0, 1000);
    o.shapeWidth = std::clamp(o.shapeWidth, 0, 1000);
    o.shapeHeight = std::clamp(o.shapeHeight, 0, 1000);
    o.shadow.offsetX = std::clamp(o.shadow.offsetX, -4096, 4096);
    o.shadow.offsetY = std::clamp(o.shadow.offsetY, -4096, 4096);
    // std::clamp would let NaN through, so finiteness is tested first; an infinite radius becomes
    // 0 as well.
    o.shadow.radius = std::isfinite(o.shadow.radius) ? std::clamp(o.shadow.radius, 0.0, 100.0) : 0.0;
    o.transparency = std::clamp(o.transparency, 0, 255);
    return o;
}

void VectorObject::moveTo(int x, int y)
{
    // The target is the upper-left corner of the normalized box, but the raw edges are shifted, so
    // the drawing direction survives. Left 50 and right 20 moved to x = 0 become 30 and 0.
    const QRect box = rect.normalized();
    const int64_t dx = int64_t(x) - box.x();
    const int64_t dy = int64_t(y) - box.y();
    rect = rect.translated(dx, dy);
}

void VectorObject::resize(int width, int height)
{
    const int64_t w = std::max(0, width);
    const int64_t h = std::max(0, height);
    // The edges are limited before w and h are added. The smaller edge of each pair stays put and
    // the larger one moves: left 50 and right 20 at width 10 give left 30 and right 20. Equal
    // edges count as unflipped.
    rect = {boundCoordinate(rect.left), boundCoordinate(rect.top), boundCoordinate(rect.right), boundCoordinate(rect.bottom)};
    if (rect.right >= rect.left)
        rect.right = boundCoordinate(rect.left + w);
    else
        rect.left = boundCoordinate(rect.right + w);
    if (rect.bottom >= rect.top)
        rect.bottom = boundCoordinate(rect.top + h);
    else
        rect.top = boundCoordinate(rect.bottom + h);
}

QList<QPointF> VectorObject::mappedPoints() const
{
    QList<QPointF> out;
    out.reserve(points.size());
    // The points are stored relative to baseRect and scaled to the current box here, so moving or
    // resizing never has to rewrite them. With base left 10 and width 20, x = 15 in a box at 100
    // with width 40 becomes 100 + 5 x 40 / 20 = 110.
    const QRect box = rect.normalized();
    const double bw = baseRect.width();
    const double bh = baseRect.height();
    for (const QPoint& p : points) {
        // A base box without extent (a dot or a straight stroke) keeps its offset.
        const double x = bw != 0 ? (p.x() - baseRect.left) * box.width() / bw : 0.0;
        const double y = bh != 0 ? (p.y() - baseRect.top) * box.height() / bh : 0.0;
        out.append(QPointF(box.x() + x, box.y() + y));
    }
    return out;
}

QList<QPointF> VectorObject::mappedCurve(double margin) const
{
    QRectF box = QRectF(rect.normalized());
    // Capped at half the box so the inset cannot turn it inside out: a margin of 8 in a box 10
    // wide becomes 5.
    const double mx = std::min(margin, box.width() / 2);
    const double my = std::min(margin, box.height() / 2);
    box.adjust(mx, my, -mx, -my);
    QList<QPointF> out;
    out.reserve(curvePoints.size());
    for (const QPointF& p : curvePoints)
        out.append(QPointF(box.x() + p.x() * box.width(), box.y() + p.y() * box.height()));
    return out;
}

namespace {

double distanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const QPointF ab = b - a;
    const double len2 = ab.x() * ab.x() + ab.y() * ab.y();
    double t = 0;
    // t is the foot of the perpendicular as a fraction of the segment, held to its ends. From (0,
    // 0) to (10, 0), the point (13, 4) gives t = 1.3, held at 1, and a distance of 5. A segment
    // without length keeps t = 0 and measures to a.
    if (len2 > 0)
        t = std::clamp(((p.x() - a.x()) * ab.x() + (p.y() - a.y()) * ab.y()) / len2, 0.0, 1.0);
    const QPointF nearest = a + t * ab;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

} // namespace

bool VectorObject::hitTest(const QPointF& pos, double tolerance) const
{
    // Half the pen width lies on either side of the outline, so tolerance 3 with pen 4 reaches 5.
    // A pen of 0 counts as 1.
    const double reach = tolerance + std::clamp(penWidth, 1, 1000) / 2.0;
    switch (kind) {
    case ObjectKind::Line:
        return distanceToSegment(pos, QPointF(boundCoordinate(rect.left), boundCoordinate(rect.top)),
                                 QPointF(boundCoordinate(rect.right), boundCoordinate(rect.bottom)))
               <= reach;
    case ObjectKind::Polyline: {
        const QList<QPointF> pts = mappedPoints();
        // A single point forms no segment, so the loop below would never hit it.
        if (pts.size() == 1)
            return std::hypot(pos.x() - pts[0].x(), pos.y() - pts[0].y()) <= reach;
        for (int i = 1; i < pts.size(); ++i)
            if (distanceToSegment(pos, pts[i - 1], pts[i]) <= reach)
                return true;
        // Inside a closed shape counts as a hit too; containsPoint() joins the last point to the
        // first by itself.
        if (closed && pts.size() > 2)
            return QPolygonF(pts).containsPoint(pos, Qt::OddEvenFill);
        return false;
    }
    case ObjectKind::Ellipse: {
        // The ellipse is widened by the reach and scaled to a unit circle, so the whole interior
        // counts as well as the outline.
        const QRectF box = QRectF(rect.normalized()).adjusted(-reach, -reach, reach, reach);
        // A negative tolerance can shrink the box to nothing, which would divide by zero below.
        if (box.width() <= 0 || box.height() <= 0)
            return false;
        const double nx = (pos.x() - box.center().x()) / (box.width() / 2);
        const double ny = (pos.y() - box.center().y()) / (box.height() / 2);
        return nx * nx + ny * ny <= 1.0;
    }
    default:
        // The remaining kinds are hit anywhere in their box, filled or not.
        return QRectF(rect.normalized()).adjusted(-reach, -reach, reach, reach).contains(pos);
    }
}

// --- list ----------------------------------------------------------------------

VectorObjectList::VectorObjectList(const VectorObjectList& other)
{
    appendCopies(other);
}

VectorObjectList& VectorObjectList::operator=(const VectorObjectList& other)
{
    if (this != &other) {
        // Cloning finishes before the old objects are released, so an exception on the way leaves
        // this list unchanged.
        VectorObjectList copy(other);
        m_objects = std::move(copy.m_objects);
    }
    return *this;
}

const VectorObject& VectorObjectList::at(int index) const
{
    checkIndex(index, count(), "VectorObjectList::at");
    return *m_objects[size_t(index)];
}

VectorObject& VectorObjectList::at(int index)
{
    checkIndex(index, count(), "VectorObjectList::at");
    return *m_objects[size_t(index)];
}

int VectorObjectList::assignHandle(VectorObject& object) const
{
    // Must run before the object joins the list, or it would find its own handle taken. A free
    // handle of 0 or more is kept; otherwise the object gets one above the highest, so 0, 1 and 5
    // lead to 6, and an empty list starts at 0.
    if (object.handle >= 0 && indexOfHandle(object.handle) < 0)
        return object.handle;
    int next = 0;
    for (const auto& o : m_objects)
        next = std::max(next, o->handle + 1);
    object.handle = next;
    return next;
}

int VectorObjectList::append(std::unique_ptr<VectorObject> object)
{
    if (!object)
        throw ProgrammingError("VectorObjectList::append: null object");
    // The handle is saved first because the pointer is empty after the move.
    const int handle = assignHandle(*object);
    m_objects.push_back(std::move(object));
    return handle;
}

int VectorObjectList::insert(int index, std::unique_ptr<VectorObject> object)
{
    // The extra one allows index == count(), which inserts at the end.
    checkIndex(index, count() + 1, "VectorObjectList::insert");
    if (!object)
        throw ProgrammingError("VectorObjectList::insert: null object");
    const int handle = assignHandle(*object);
    m_objects.insert(m_objects.begin() + index, std::move(object));
    return handle;
}

std::unique_ptr<VectorObject> VectorObjectList::take(int index)
{
    checkIndex(index, count(), "VectorObjectList::take");
    // Ownership passes to the caller. The object keeps its handle, and insert() leaves it
    // unchanged if it is still free by then.
    auto object = std::move(m_objects[size_t(index)]);
    m_objects.erase(m_objects.begin() + index);
    return object;
}

void VectorObjectList::appendCopies(const VectorObjectList& other)
{
    m_objects.reserve(m_objects.size() + other.m_objects.size());
    // Copies go through append(), so a handle already used here is replaced, while copying into an
    // empty list keeps distinct handles of 0 or more.
    for (const auto& object : other.m_objects)
        append(object->clone());
}

int VectorObjectList::indexOfHandle(int handle) const
{
    for (size_t i = 0; i < m_objects.size(); ++i)
        if (m_objects[i]->handle == handle)
            return int(i);
    return -1;
}

VectorObject* VectorObjectList::byHandle(int handle)
{
    const int i = indexOfHandle(handle);
    // The pointer survives insertions and removals of other objects, since the vector moves only
    // the owning pointers; it ends with the object itself.
    return i < 0 ? nullptr : m_objects[size_t(i)].get();
}

const VectorObject* VectorObjectList::byHandle(int handle) const
{
    const int i = indexOfHandle(handle);
    return i < 0 ? nullptr : m_objects[size_t(i)].get();
}

int VectorObjectList::topmostAt(const QPointF& pos, double tolerance) const
{
    // Searches from the end because drawAll() paints later objects on top. Hidden and unselectable
    // objects are passed over, so one beneath them can still be hit.
    for (int i = count() - 1; i >= 0; --i) {
        const VectorObject& o = *m_objects[size_t(i)];
        if (o.flags.visible && o.flags.selectable && o.hitTest(pos, tolerance))
            return i;
    }
    return -1;
}

int VectorObjectList::selectedCount() const
{
    return int(std::count_if(m_objects.begin(), m_objects.end(), [](const auto& o) { return o->selected; }));
}

QList<int> VectorObjectList::selectedHandles() const
{
    // Handles, unlike indexes, stay right when the list is reordered or shortened.
    QList<int> handles;
    for (const auto& o : m_objects)
        if (o->selected)
            handles.append(o->handle);
    return handles;
}

void VectorObjectList::selectAll(bool selected)
{
    // With true, an unselectable object is deselected rather than left as it was.
    for (auto& o : m_objects)
        o->selected = selected && o->flags.selectable;
}

int VectorObjectList::removeSelected()
{
    const auto before = m_objects.size();
    // Destroys the selected objects, hidden ones included, and keeps the order of the rest.
    std::erase_if(m_objects, [](const auto& o) { return o->selected; });
    return int(before - m_objects.size());
}

void VectorObjectList::drawAll(QPainter& painter, bool onlySelected) const
{
    for (const auto& object : m_objects) {
        if (!object->flags.visible || (onlySelected && !object->selected))
            continue;
        // Each object may change pen, brush or transform; saving and restoring keeps that from
        // reaching the next one.
        painter.save();
        object->draw(painter);
        painter.restore();
    }
}

} // namespace tessaly
