// Writing and reading one project block. Every count and length is checked
// against the bytes of the block before it is used, and every picture's size
// against the pixel limits before it is decoded.
#include "project/LayerBlock.h"

#include "project/ByteReader.h"
#include "project/ByteWriter.h"
#include "project/ObjectRecord.h"
#include "project/PngStream.h"
#include "project/ZlibSection.h"

#include <QCoreApplication>
#include <algorithm>

namespace tessaly {

namespace {

// Only the frame bitmap and bitmap objects use the list; memos may too.
bool carriesPicture(const VectorObject& o)
{
    return (o.kind == ObjectKind::Bitmap || o.kind == ObjectKind::Memo) && !o.picture.isNull();
}

// Goes by the kind alone, because on reading the picture is not attached yet when this is asked.
bool usesBitmapIndex(ObjectKind kind)
{
    return kind == ObjectKind::Bitmap || kind == ObjectKind::Memo;
}

QString tr(const char* text)
{
    return QCoreApplication::translate("ProjectFile", text);
}

// The smallest record: the common part with empty strings and one byte of
// "text editable".
constexpr qsizetype kMinRecordSize = 4 + 16 + 1 + 1 + 1 + 4 + 4 + 1 + 8 + 8 + 4 + 3 + 4 + 4 + 4 + 1 + 4 + 4 + 1 + 1 + 4
                                     + 1 + 1 + 4 + 1;

} // namespace

// Numbers the pictures first, writes them in that order, then writes the records, which refer to
// them by number. Bytes are appended, so `out` may already hold earlier blocks.
void writeLayerBlock(ByteWriter& out, const std::vector<const VectorObject*>& objects)
{
    const qsizetype start = out.size();
    out.raw(kBlockSignature, 3);
    out.u8(kBlockVersion);
    const qsizetype lengthAt = out.size();
    out.i32(0); // filled in when the block is complete
    out.f64(1.0); // measurement scale: one unit per pixel

    // -1 marks an object without a picture. Picture, text, picture gives 0, -1, 1 and a bitmap
    // count of 2.
    std::vector<int32_t> bitmapIndexes(objects.size(), -1);
    int32_t bitmapCount = 0;
    for (size_t i = 0; i < objects.size(); ++i)
        if (carriesPicture(*objects[i]))
            bitmapIndexes[i] = bitmapCount++;
    out.i32(bitmapCount);
    for (size_t i = 0; i < objects.size(); ++i) {
        if (bitmapIndexes[i] < 0)
            continue;
        out.i32(1); // used by this one object
        out.raw(encodePng(objects[i]->picture));
    }

    // The records get a writer of their own because they are compressed as one piece.
    ByteWriter section;
    section.i32(int32_t(objects.size()));
    for (size_t i = 0; i < objects.size(); ++i)
        writeObjectRecord(section, *objects[i], bitmapIndexes[i]);
    out.raw(deflateSection(section.bytes()));
    // The length runs from this block's signature to the end of its section, so it can be patched
    // in only after the last append.
    out.patchI32(lengthAt, int32_t(out.size() - start));
}

// Reads the header, then the bitmap list, then the records, attaching pictures as records arrive.
// `pixelsUsed` grows as pictures are accepted and stays raised if a later step fails.
LayerBlockRead readLayerBlock(const char* data, qsizetype size, const ProjectReadLimits& limits, qint64& pixelsUsed)
{
    LayerBlockRead result;
    // Drops the objects read so far, so a failed block yields an error and no partial list. It
    // moves `result` out, so the caller has to return at once.
    auto fail = [&result](const QString& error) {
        result.objects.clear();
        result.error = error;
        return std::move(result);
    };

    // Has to come first: the signature comparison below reads from `data` directly, without a
    // ByteReader.
    if (size < kBlockHeaderSize)
        return fail(tr("the block is cut short (%1 bytes left, a block header takes %2)").arg(size).arg(kBlockHeaderSize));
    if (!std::equal(kBlockSignature, kBlockSignature + 3, data))
        return fail(tr("the block does not start with \"IEV\"; this is not a project block"));
    ByteReader header(data, size);
    header.skip(3);
    const uint8_t version = header.u8();
    if (version != kBlockVersion)
        return fail(tr("the block has format version %1; only version %2 can be read").arg(version).arg(kBlockVersion));
    const int32_t length = header.i32();
    if (length < kBlockHeaderSize || length > size)
        return fail(tr("the block length %1 runs past the end of the file (%2 bytes left)").arg(length).arg(size));
    result.length = length;

    // This reader ends where the block ends, which keeps reads out of whatever follows it. The 8
    // bytes skipped are signature, version and length.
    ByteReader in(data, length);
    in.skip(8);
    in.f64(); // measurement scale: the document has no use for it
    const int32_t bitmapCount = in.i32();
    // An entry takes at least its 4-byte use count, so 100 remaining bytes allow at most 25
    // entries. This also bounds the reserve below.
    if (bitmapCount < 0 || bitmapCount > limits.maxBitmapsPerBlock || qsizetype(bitmapCount) * 4 > in.remaining())
        return fail(tr("invalid bitmap count %1").arg(bitmapCount));

    std::vector<QImage> bitmaps;
    bitmaps.reserve(size_t(bitmapCount));
    for (int32_t b = 0; b < bitmapCount; ++b) {
        const int32_t uses = in.i32();
        if (in.failed())
            return fail(tr("the bitmap list is cut short"));
        if (uses < 0)
            return fail(tr("bitmap %1 has an invalid use count %2").arg(b).arg(uses));
        // An unused entry has no PNG stream behind it. The null image keeps later entries at their
        // own index.
        if (uses == 0) {
            bitmaps.emplace_back();
            continue;
        }
        // The list stores no stream length, so the extent has to come from the PNG data itself.
        const PngExtent png = findPngStream(in.current(), in.remaining());
        if (!png.error.isEmpty())
            return fail(tr("bitmap %1: %2").arg(b).arg(png.error));
        // Widened before multiplying: 100,000 x 100,000 does not fit in 32 bits. With the default
        // limit of 2^26, 8192 x 8192 still just passes.
        const qint64 pixels = qint64(png.width) * png.height;
        if (pixels > limits.maxPicturePixels || pixels > limits.maxTotalPixels - pixelsUsed)
            return fail(tr("bitmap %1 (%2 x %3 pixels) is larger than this editor accepts")
                            .arg(b)
                            .arg(png.width)
                            .arg(png.height));
        pixelsUsed += pixels;
        QString pngError;
        // fromRawData does not copy; the bytes stay in the caller's buffer, which has to outlive
        // this call.
        QImage picture = decodePng(QByteArray::fromRawData(in.current(), png.length), &pngError);
        if (picture.isNull())
            return fail(tr("bitmap %1: %2").arg(b).arg(pngError));
        bitmaps.push_back(std::move(picture));
        in.skip(png.length);
    }

    QByteArray plain;
    switch (inflateSection(in.current(), in.remaining(), limits.maxSectionBytes, plain)) {
    case InflateStatus::Ok:
        break;
    case InflateStatus::TooLarge:
        return fail(tr("the object section is larger than this editor accepts"));
    case InflateStatus::TrailingBytes:
        return fail(tr("unexpected bytes follow the object section"));
    case InflateStatus::Damaged:
        return fail(tr("the compressed object section is damaged"));
    }

    ByteReader section(plain);
    const int32_t count = section.i32();
    // Checked before the reserve. kMinRecordSize adds up to 89, so 890 bytes after the count allow
    // at most 10 objects.
    if (section.failed() || count < 0 || count > limits.maxObjectsPerBlock
        || qsizetype(count) * kMinRecordSize > section.remaining())
        return fail(tr("invalid object count %1").arg(count));
    result.objects.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        ObjectRecordRead record = readObjectRecord(section);
        if (!record.error.isEmpty())
            return fail(tr("object %1: %2").arg(i).arg(record.error));
        VectorObject& o = *record.object;
        // An index of -1 means no picture and leaves `o.picture` as it is.
        if (usesBitmapIndex(o.kind) && record.bitmapIndex != -1) {
            if (record.bitmapIndex < 0 || record.bitmapIndex >= bitmapCount)
                return fail(tr("object %1 refers to bitmap %2, but the block holds %3")
                                .arg(i)
                                .arg(record.bitmapIndex)
                                .arg(bitmapCount));
            // Several records may name the same entry; QImage copies share their pixels until one
            // is changed.
            o.picture = bitmaps[size_t(record.bitmapIndex)];
        }
        result.objects.push_back(std::move(record.object));
    }
    if (!section.atEnd())
        return fail(tr("unexpected bytes follow the last object record"));
    return result;
}

} // namespace tessaly
