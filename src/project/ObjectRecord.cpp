// Object records field by field. Kinds the editor does not make (arc, ruler,
// angle, memo, line with label, extended) are read completely so the record
// after them is found, and keep the properties a VectorObject holds.
#include "project/ObjectRecord.h"

#include "project/ByteReader.h"
#include "project/ByteWriter.h"

#include <QCoreApplication>

namespace tessaly {

namespace {

// Length of the stored face name in UTF-16 units, including at least one terminating zero, so a
// name keeps at most 31 units.
constexpr int kFaceNameUnits = 32;
// Used to step over a memo's character formats, whose content is not kept.
constexpr int kCharacterFormatBytes = 280;
// Bounds both font height, in either direction, and font width.
constexpr int32_t kMaxFontSize = 10'000;
// Curve points are in box units (0..1 across the box); a little beyond is normal.
constexpr double kMaxCurveCoordinate = 1000.0;

// The record has no fields for how a text's curve was made (shape, phase,
// front position, stretch) or for the rotation of straight text; they ride
// in the text object's user data behind this mark and are taken off again
// on reading, so the user data a program put there reads back unchanged.
constexpr char kTextLayoutMark[4] = {'T', 's', 'T', 'L'};
// A trailer with another version is left in the user data untouched.
constexpr uint8_t kTextLayoutVersion = 1;
// Version 1, shape 1, phase 4, two flags 2, rotation 4 and mark 4 make 16 bytes. It has to change
// together with textLayoutTrailer and takeTextLayout.
constexpr int kTextLayoutSize = 16;

QString tr(const char* text)
{
    return QCoreApplication::translate("ProjectFile", text);
}

// Shared by the writer and the reader, so both agree on which kinds have the text fields. Memos
// also hold text but store it in a layout of their own.
bool hasTextGroup(ObjectKind kind)
{
    return kind == ObjectKind::Text || kind == ObjectKind::LineWithLabel || kind == ObjectKind::Extended;
}

// The stored order is blue, green, red: red 10, green 20, blue 30 becomes the bytes 30, 20, 10.
// readTriple has to keep the same order.
void writeTriple(ByteWriter& out, RgbTriple c)
{
    out.u8(c.blue);
    out.u8(c.green);
    out.u8(c.red);
}

RgbTriple readTriple(ByteReader& in)
{
    RgbTriple c;
    c.blue = in.u8();
    c.green = in.u8();
    c.red = in.u8();
    return c;
}

// Writes a fixed 92 bytes: five 32-bit numbers, eight single bytes and 64 bytes of face name, in
// the field order of the Windows LOGFONTW structure.
void writeFont(ByteWriter& out, const FontData& f)
{
    out.i32(f.height);
    out.i32(f.width);
    out.i32(f.escapement);
    out.i32(f.orientation);
    out.i32(f.weight);
    out.boolean(f.italic);
    out.boolean(f.underline);
    out.boolean(f.strikeOut);
    out.u8(f.charset);
    out.u8(f.outPrecision);
    out.u8(f.clipPrecision);
    out.u8(f.quality);
    out.u8(f.pitchAndFamily);
    // Cut to 31 units so that the loop below ends the name with at least one zero unit.
    const QString face = f.faceName.left(kFaceNameUnits - 1);
    for (int i = 0; i < kFaceNameUnits; ++i) {
        // Low byte first, and zeros after the end of the name: "A" is stored as 41 00 in
        // hexadecimal, followed by 62 zero bytes.
        const char16_t unit = i < face.size() ? face[i].unicode() : 0;
        out.u8(uint8_t(unit & 0xFF));
        out.u8(uint8_t(unit >> 8));
    }
}

// Mirrors writeFont field by field and checks nothing; readFontChecked applies the limits.
FontData readFont(ByteReader& in)
{
    FontData f;
    f.height = in.i32();
    f.width = in.i32();
    f.escapement = in.i32();
    f.orientation = in.i32();
    f.weight = in.i32();
    f.italic = in.boolean();
    f.underline = in.boolean();
    f.strikeOut = in.boolean();
    f.charset = in.u8();
    f.outPrecision = in.u8();
    f.clipPrecision = in.u8();
    f.quality = in.u8();
    f.pitchAndFamily = in.u8();
    QString face;
    bool ended = false;
    // Goes through the full 32 units even after the name has ended, so the next field is read from
    // the right place. Units after the first zero are dropped.
    for (int i = 0; i < kFaceNameUnits; ++i) {
        const uint8_t lo = in.u8();
        const uint8_t hi = in.u8();
        const char16_t unit = char16_t(lo | (hi << 8));
        if (unit == 0)
            ended = true;
        if (!ended)
            face.append(QChar(unit));
    }
    f.faceName = face;
    return f;
}

// The presence byte is written even without a font, because readOptionalFont decides from it
// whether 92 more bytes follow.
void writeOptionalFont(ByteWriter& out, const VectorObject& o)
{
    out.boolean(o.fontPresent);
    if (o.fontPresent)
        writeFont(out, o.font);
}

// Packs the layout values in the order takeTextLayout reads them. The mark comes last so that the
// trailer can be recognised from the end of the user data, whatever length the data before it has.
QByteArray textLayoutTrailer(const VectorObject& o)
{
    ByteWriter t;
    t.u8(kTextLayoutVersion);
    t.u8(uint8_t(o.curveShape));
    t.i32(o.phase);
    t.boolean(o.frontPosition);
    t.boolean(o.stretch);
    t.i32(o.characterRotation);
    t.raw(kTextLayoutMark, 4);
    return t.bytes();
}

// Takes 64-bit values so that 32-bit fields and negated limits compare without overflow. Both ends
// are included.
bool inRange(int64_t value, int64_t low, int64_t high)
{
    return value >= low && value <= high;
}

bool coordinate(int32_t value)
{
    return inRange(value, -kMaxObjectCoordinate, kMaxObjectCoordinate);
}

// Reads one object; returns an error text or an empty string. Field checks
// stop at the first value the drawing code could not use safely.
class RecordReader {
public:
    // Keeps references, so the reader, the object and the index must outlive this instance.
    RecordReader(ByteReader& in, VectorObject& o, int32_t& bitmapIndex) : in(in), o(o), bitmapIndex(bitmapIndex) {}

    // Runs the common part first because it sets the kind that selects the groups. The group
    // readers may return an empty text when data runs out; the check of the reader's state at the
    // end turns that into an error.
    QString read()
    {
        QString error = readCommon();
        if (error.isEmpty())
            error = readKindGroups();
        if (error.isEmpty() && in.failed())
            error = tr("the record is cut short");
        return error;
    }

private:
    // Reads the whole common part before checking values. The order has to match
    // writeObjectRecord, since the fields carry no tags and one misplaced read would shift the
    // rest of the record.
    QString readCommon()
    {
        o.handle = in.i32();
        o.rect.left = in.i32();
        o.rect.top = in.i32();
        o.rect.right = in.i32();
        o.rect.bottom = in.i32();
        // Kind, pen style and brush style stay raw bytes until they pass their range checks, so
        // the object's enums do not receive an unknown value here.
        const uint8_t kind = in.u8();
        o.aspectRatioLock = in.boolean();
        o.blendOperation = in.u8();
        o.layer = in.i32();
        o.groupIndex = in.i32();
        o.shadow.enabled = in.boolean();
        o.shadow.radius = in.f64();
        o.shadow.offsetX = in.i32();
        o.shadow.offsetY = in.i32();
        o.shadow.intensity = in.i32();
        o.shadow.colour = readTriple(in);
        o.name = in.string8();
        o.id = in.i32();
        o.penColour = in.u32();
        const uint8_t penStyle = in.u8();
        o.penWidth = in.i32();
        o.brushColour = in.u32();
        const uint8_t brushStyle = in.u8();
        o.flags = ObjectStyleFlags::fromBits(in.u8());
        o.transparency = in.i32();
        o.boxHighlight = in.boolean();
        o.fontQuality = in.u8();
        o.userData = in.string8();
        // Tested before the values, so that a truncated record is reported as cut short and not as
        // having some invalid field.
        if (in.failed())
            return tr("the record is cut short");

        if (kind > uint8_t(ObjectKind::Extended))
            return tr("unknown object kind %1").arg(kind);
        o.kind = ObjectKind(kind);
        if (!inRange(o.handle, 0, kMaxObjectHandle))
            return tr("invalid handle %1").arg(o.handle);
        if (!coordinate(o.rect.left) || !coordinate(o.rect.top) || !coordinate(o.rect.right)
            || !coordinate(o.rect.bottom))
            return tr("the rectangle lies outside the range a picture can have");
        // The radius is tested for being usable before its sign is looked at. Zero is accepted, as
        // are offsets in either direction; intensity is limited to 0..100.
        if (!isUsableDouble(o.shadow.radius, kMaxStrokeSize) || o.shadow.radius < 0 || !coordinate(o.shadow.offsetX)
            || !coordinate(o.shadow.offsetY) || !inRange(o.shadow.intensity, 0, 100))
            return tr("invalid shadow values");
        if (penStyle > uint8_t(PenStyle::InsideFrame))
            return tr("unknown pen style %1").arg(penStyle);
        o.penStyle = PenStyle(penStyle);
        if (brushStyle > uint8_t(BrushStyle::DiagonalCross))
            return tr("unknown brush style %1").arg(brushStyle);
        o.brushStyle = BrushStyle(brushStyle);
        if (!inRange(o.penWidth, 0, kMaxStrokeSize))
            return tr("invalid pen width %1").arg(o.penWidth);
        if (!inRange(o.transparency, 0, 255))
            return tr("invalid transparency %1").arg(o.transparency);
        // Comes last because it depends on the kind, which was set above, and on the complete user
        // data.
        return takeTextLayout();
    }

    // Moves the layout values from the end of a text object's user data into their fields. Without
    // a trailer it changes nothing and reports no error, so text from other programs still loads.
    QString takeTextLayout()
    {
        // The mark is an array without a terminating zero, so its length has to be passed along.
        if (o.kind != ObjectKind::Text || o.userData.size() < kTextLayoutSize
            || !o.userData.endsWith(QByteArray(kTextLayoutMark, 4)))
            return {};
        // With 20 bytes of user data the trailer starts at 4, and the first 4 bytes are what
        // remains afterwards.
        const qsizetype at = o.userData.size() - kTextLayoutSize;
        ByteReader t(o.userData.constData() + at, kTextLayoutSize);
        if (t.u8() != kTextLayoutVersion)
            return {};
        const uint8_t shape = t.u8();
        const int32_t phase = t.i32();
        const bool front = t.boolean();
        const bool stretch = t.boolean();
        const int32_t rotation = t.i32();
        // An unknown shape fails the whole object, unlike an unknown version, and is caught before
        // a field is changed.
        if (shape > uint8_t(TextCurve::Arc))
            return tr("unknown text curve %1").arg(shape);
        o.curveShape = TextCurve(shape);
        o.phase = phase;
        o.frontPosition = front;
        o.stretch = stretch;
        o.characterRotation = rotation;
        // Removes just this one trailer. Otherwise the next save would append a second one behind
        // it.
        o.userData.truncate(at);
        return {};
    }

    // A negative height is accepted down to -10,000, while width and weight must not be negative.
    // The font is stored in the object before the check, but readObjectRecord drops the object on
    // an error.
    QString readFontChecked()
    {
        o.font = readFont(in);
        if (!inRange(o.font.height, -kMaxFontSize, kMaxFontSize) || !inRange(o.font.width, 0, kMaxFontSize)
            || !inRange(o.font.weight, 0, 1000))
            return tr("invalid font size or weight");
        return {};
    }

    // Without a font, `o.font` keeps what it held and no further bytes are consumed.
    QString readOptionalFont()
    {
        o.fontPresent = in.boolean();
        return o.fontPresent ? readFontChecked() : QString();
    }

    // Reads the groups the kind calls for, in the same fixed order as writeObjectRecord. Values a
    // VectorObject has no place for are read and dropped, because skipping them would misplace
    // what follows.
    QString readKindGroups()
    {
        const ObjectKind kind = o.kind;
        if (kind == ObjectKind::LineWithLabel) {
            in.u32();  // label brush colour
            in.u8();   // label brush style
            in.u8();   // label position
            in.u8();   // label border
        }
        // A labelled line passes through three groups: the label fields above, these line ends and
        // the text group below.
        if (kind == ObjectKind::Line || kind == ObjectKind::LineWithLabel) {
            const uint8_t begin = in.u8();
            const uint8_t end = in.u8();
            o.shapeWidth = in.i32();
            o.shapeHeight = in.i32();
            if (begin > uint8_t(LineEndShape::OutwardArrow) || end > uint8_t(LineEndShape::OutwardArrow))
                return tr("unknown line-end shape");
            o.beginShape = LineEndShape(begin);
            o.endShape = LineEndShape(end);
            if (!inRange(o.shapeWidth, 0, kMaxStrokeSize) || !inRange(o.shapeHeight, 0, kMaxStrokeSize))
                return tr("invalid line-end size");
        }
        if (kind == ObjectKind::Arc) {
            // The angles are checked but not kept. The test for a failed reader leaves truncation
            // to be reported by read().
            const double start = in.f64();
            const double stop = in.f64();
            if (!in.failed() && (!std::isfinite(start) || !std::isfinite(stop)))
                return tr("invalid arc angles");
        }
        if (kind == ObjectKind::Bitmap) {
            // Kept outside the object: this class does not know the block's list, so
            // readLayerBlock checks the index and attaches the picture.
            bitmapIndex = in.i32();
            o.bitmapBorder = in.boolean();
            o.text = in.wideString();
        }
        if (hasTextGroup(kind)) {
            const uint8_t alignment = in.u8();
            if (alignment > uint8_t(TextAlignment::Justified))
                return tr("unknown text alignment %1").arg(alignment);
            o.alignment = TextAlignment(alignment);
            o.autoSize = in.boolean();
            o.text = in.wideString();
            if (QString error = readOptionalFont(); !error.isEmpty())
                return error;
            const int32_t count = in.i32();
            // A point takes two doubles, 16 bytes, so 10 points need 160 bytes still to come.
            // Testing this first keeps a damaged count from driving the reserve. If the reader has
            // already failed, the empty text lets read() report the cut.
            if (count < 0 || !in.has(qsizetype(count) * 16))
                return in.failed() ? QString() : tr("invalid curve point count %1").arg(count);
            o.curvePoints.clear();
            o.curvePoints.reserve(count);
            for (int32_t i = 0; i < count; ++i) {
                const double x = in.f64();
                const double y = in.f64();
                if (!isUsableDouble(x, kMaxCurveCoordinate) || !isUsableDouble(y, kMaxCurveCoordinate))
                    return tr("invalid curve point");
                o.curvePoints.append(QPointF(x, y));
            }
            // The record has this field just for curved text. It replaces the rotation taken from
            // the trailer; for straight text the trailer's value stays.
            if (count > 0)
                o.characterRotation = in.i32();
            o.keepAlignmentOnRotate = in.boolean();
        }
        if (kind == ObjectKind::Memo) {
            if (QString error = readMemo(); !error.isEmpty())
                return error;
        }
        // Present for each kind, but it sits between the groups: text and memo fields come before
        // it, ruler, polyline, angle and extended fields after it.
        o.textEditable = in.boolean();
        if (kind == ObjectKind::Ruler) {
            in.u8(); // unit
            in.u8(); // ruler type
            if (QString error = readOptionalFont(); !error.isEmpty())
                return error;
        }
        if (kind == ObjectKind::Polyline) {
            const int32_t count = in.i32();
            // A point takes two 32-bit numbers, 8 bytes, so 5 points need 40 bytes; the count is
            // tested before memory is reserved for it.
            if (count < 0 || !in.has(qsizetype(count) * 8))
                return in.failed() ? QString() : tr("invalid point count %1").arg(count);
            o.points.clear();
            o.points.reserve(count);
            for (int32_t i = 0; i < count; ++i) {
                const int32_t x = in.i32();
                const int32_t y = in.i32();
                if (!coordinate(x) || !coordinate(y))
                    return tr("a point lies outside the range a picture can have");
                o.points.append(QPoint(x, y));
            }
            // The base rectangle and the closed flag follow the points even when the count is 0.
            o.baseRect.left = in.i32();
            o.baseRect.top = in.i32();
            o.baseRect.right = in.i32();
            o.baseRect.bottom = in.i32();
            o.closed = in.boolean();
            if (!coordinate(o.baseRect.left) || !coordinate(o.baseRect.top) || !coordinate(o.baseRect.right)
                || !coordinate(o.baseRect.bottom))
                return tr("the base rectangle lies outside the range a picture can have");
        }
        if (kind == ObjectKind::Angle) {
            // Three points of two 32-bit numbers each make 24 bytes. They are not kept; the writer
            // derives points from the rectangle instead.
            in.skip(24); // three points
            if (QString error = readOptionalFont(); !error.isEmpty())
                return error;
        }
        // The flag says whether further data follows. Its length is not known here, so the next
        // record could not be found and reading has to stop.
        if (kind == ObjectKind::Extended && in.boolean() && !in.failed())
            return tr("an extended object carries data of its own, which this version cannot read");
        return {};
    }

    // Keeps text, font, auto size, alignment and picture of a memo, and steps over the rest so
    // that reading resumes at the "text editable" byte.
    QString readMemo()
    {
        o.text = in.wideString();
        if (QString error = readOptionalFont(); !error.isEmpty())
            return error;
        // When the flag is set, 4 bytes per UTF-16 unit of the text follow, so "abc" has 12 bytes
        // to skip. A failed skip returns no text of its own and leaves the report to read().
        if (in.boolean() && !in.skip(qsizetype(o.text.size()) * 4))
            return {};
        const int32_t formats = in.i32();
        // Three formats skip 840 bytes. A negative count is named as invalid, while a plausible
        // count that runs past the data is left to read() to report as a cut record.
        if (formats < 0 || !in.skip(qsizetype(formats) * kCharacterFormatBytes))
            return in.failed() && formats >= 0 ? QString() : tr("invalid character format count %1").arg(formats);
        in.boolean(); // font locked
        o.autoSize = in.boolean();
        in.i32();     // line spacing
        in.u32();     // border colour
        in.u8();      // border style
        const uint8_t alignment = in.u8();
        if (alignment > uint8_t(TextAlignment::Justified))
            return tr("unknown text alignment %1").arg(alignment);
        o.alignment = TextAlignment(alignment);
        in.i32(); // fixed height
        // A memo states whether it has a picture, and the index and border follow just in that
        // case. Without them `bitmapIndex` keeps its initial value.
        if (in.boolean()) {
            bitmapIndex = in.i32();
            o.bitmapBorder = in.boolean();
        }
        for (int i = 0; i < 4; ++i) {
            // The margins are not kept, but a value that is not finite still rejects the record.
            const double margin = in.f64();
            if (!in.failed() && !std::isfinite(margin))
                return tr("invalid memo margins");
        }
        in.u8(); // character brush style
        return {};
    }

    ByteReader& in;
    VectorObject& o;
    int32_t& bitmapIndex;
};

} // namespace

// Writes the common part, then the groups of the kind, in the order RecordReader expects. Any
// change to fields or order here has to be made there too. Values are written as they are, without
// the reader's range checks.
void writeObjectRecord(ByteWriter& out, const VectorObject& o, int32_t bitmapIndex)
{
    out.i32(o.handle);
    out.i32(o.rect.left);
    out.i32(o.rect.top);
    out.i32(o.rect.right);
    out.i32(o.rect.bottom);
    out.u8(uint8_t(o.kind));
    out.boolean(o.aspectRatioLock);
    out.u8(o.blendOperation);
    out.i32(o.layer);
    out.i32(o.groupIndex);
    out.boolean(o.shadow.enabled);
    out.f64(o.shadow.radius);
    out.i32(o.shadow.offsetX);
    out.i32(o.shadow.offsetY);
    out.i32(o.shadow.intensity);
    writeTriple(out, o.shadow.colour);
    out.string8(o.name);
    out.i32(o.id);
    out.u32(o.penColour);
    out.u8(uint8_t(o.penStyle));
    out.i32(o.penWidth);
    out.u32(o.brushColour);
    out.u8(uint8_t(o.brushStyle));
    out.u8(o.flags.bits());
    out.i32(o.transparency);
    out.boolean(o.boxHighlight);
    out.u8(o.fontQuality);
    // Text objects get the trailer without exception. So even user data that itself ends in the
    // mark reads back whole, because reading takes off just the last 16 bytes.
    out.string8(o.kind == ObjectKind::Text ? o.userData + textLayoutTrailer(o) : o.userData);

    const ObjectKind kind = o.kind;
    // The reader drops these fields, so there is nothing to write back and fixed values fill their
    // place.
    if (kind == ObjectKind::LineWithLabel) {
        out.u32(colourValue(255, 255, 255)); // label brush colour
        out.u8(uint8_t(BrushStyle::Clear));
        out.u8(0); // label at the beginning
        out.u8(0); // no label border
    }
    if (kind == ObjectKind::Line || kind == ObjectKind::LineWithLabel) {
        out.u8(uint8_t(o.beginShape));
        out.u8(uint8_t(o.endShape));
        out.i32(o.shapeWidth);
        out.i32(o.shapeHeight);
    }
    // Angles are not held by the object, so an arc is written as a full turn, whatever it was when
    // read.
    if (kind == ObjectKind::Arc) {
        out.f64(0.0);
        out.f64(360.0);
    }
    if (kind == ObjectKind::Bitmap) {
        // Written even when it is -1, which the block reader takes as "no picture"; this group has
        // no presence flag as a memo has.
        out.i32(bitmapIndex);
        out.boolean(o.bitmapBorder);
        out.wideString(o.text);
    }
    if (hasTextGroup(kind)) {
        out.u8(uint8_t(o.alignment));
        out.boolean(o.autoSize);
        out.wideString(o.text);
        writeOptionalFont(out, o);
        out.i32(int32_t(o.curvePoints.size()));
        for (const QPointF& p : o.curvePoints) {
            out.f64(p.x());
            out.f64(p.y());
        }
        // Has to follow the same condition as the reader's `count > 0`, or the fields after it
        // shift by 4 bytes.
        if (!o.curvePoints.isEmpty())
            out.i32(o.characterRotation);
        out.boolean(o.keepAlignmentOnRotate);
    }
    if (kind == ObjectKind::Memo) {
        out.wideString(o.text);
        writeOptionalFont(out, o);
        // With this flag false, the reader skips no per-character data, and the zero count after
        // it means no formats follow.
        out.boolean(false); // no character formats
        out.i32(0);
        out.boolean(false); // font not locked
        out.boolean(o.autoSize);
        out.i32(0);         // line spacing
        // The pen's colour and style stand in for the border, which the reader drops.
        out.u32(o.penColour);
        out.u8(uint8_t(o.penStyle));
        out.u8(uint8_t(o.alignment));
        out.i32(0);         // fixed height
        // The flag and the two fields after it belong together: an index of -1 writes a single
        // false byte and nothing else.
        out.boolean(bitmapIndex >= 0);
        if (bitmapIndex >= 0) {
            out.i32(bitmapIndex);
            out.boolean(o.bitmapBorder);
        }
        // Four margins of zero, 32 bytes in all.
        for (int i = 0; i < 4; ++i)
            out.f64(0.0);
        out.u8(uint8_t(BrushStyle::Clear));
    }
    // Its place between the groups is fixed and matches readKindGroups.
    out.boolean(o.textEditable);
    if (kind == ObjectKind::Ruler) {
        out.u8(0); // unit
        out.u8(0); // plain ruler
        writeOptionalFont(out, o);
    }
    if (kind == ObjectKind::Polyline) {
        out.i32(int32_t(o.points.size()));
        for (const QPoint& p : o.points) {
            out.i32(p.x());
            out.i32(p.y());
        }
        out.i32(o.baseRect.left);
        out.i32(o.baseRect.top);
        out.i32(o.baseRect.right);
        out.i32(o.baseRect.bottom);
        out.boolean(o.closed);
    }
    if (kind == ObjectKind::Angle) {
        // Made from the rectangle, since the object does not hold the original points. Bottom
        // left, top left and top right put the corner of the angle at the top left; normalizing
        // first keeps that true for a rectangle with swapped edges.
        const QRect box = o.rect.normalized();
        const QPoint corners[3] = {box.bottomLeft(), box.topLeft(), box.topRight()};
        for (const QPoint& p : corners) {
            out.i32(p.x());
            out.i32(p.y());
        }
        writeOptionalFont(out, o);
    }
    // False says that no further data follows, which is the one form readKindGroups accepts.
    if (kind == ObjectKind::Extended)
        out.boolean(false);
}

// On an error the object is null, so the caller has to test `error` before using it. The reader
// then stands somewhere inside the record, and no further record can be read from it.
ObjectRecordRead readObjectRecord(ByteReader& in)
{
    ObjectRecordRead result;
    result.object = std::make_unique<VectorObject>();
    // The temporary RecordReader works directly on the fields of `result` and is gone after this
    // statement, so its references do not outlive them.
    result.error = RecordReader(in, *result.object, result.bitmapIndex).read();
    if (!result.error.isEmpty())
        result.object.reset();
    return result;
}

} // namespace tessaly
