// Project files: frame records from and to FrameParams, blocks in frame order,
// bounded reading, and the insertion of read frames into a document.
#include "project/ProjectFile.h"

#include "document/ProgrammingError.h"
#include "document/SeeThrough.h"
#include "output/gif/AtomicFile.h"
#include "platform/SystemReason.h"
#include "project/ByteWriter.h"
#include "project/FrameRecord.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>

namespace tessaly {

namespace {

// GIF stores sizes, positions, delays and loop counts in 16 bits.
constexpr int32_t kMaxGifValue = 65535;
// A ceiling of 16,777,216 on the index a record may claim, not a check against real frame counts.
// Gaps and repeated indexes pass, and insertProjectFrames clamps what lies past the end.
constexpr int32_t kMaxFrameIndex = 1 << 24;

// Uses the same "ProjectFile" context as PngStream.cpp, so the texts of both are looked up in one
// translation group.
QString tr(const char* text)
{
    return QCoreApplication::translate("ProjectFile", text);
}

// Both ends are inclusive. The 64-bit parameters take any int32_t field without loss.
bool inRange(int64_t value, int64_t low, int64_t high)
{
    return value >= low && value <= high;
}

FrameRecord recordForFrame(const ProjectFrames& frames, const ProjectFrames::Frame& frame, const QString& chosenName,
                           int32_t bitmapObject)
{
    const FrameParams& p = frame.params;
    const int index = frame.index;
    FrameRecord r;
    r.fileName = shortStringFromText(p.FileName.isEmpty() ? chosenName : p.FileName);
    r.bitmapObject = bitmapObject;
    if (index == 0) {
        const AnimationSettings& animation = frames.animation;
        r.canvasWidth = p.GIF_WinWidth;
        r.canvasHeight = p.GIF_WinHeight;
        // A GIF holds the loop count in 16 bits; the reader refuses more.
        r.repeatCount = animation.repeatForever ? 0 : std::min(animation.repeatCount, kMaxGifValue);
        r.animationComment = shortStringFromText(joinCommentLines(animation.comment));
        r.aspectRatio = p.GIF_Ratio;
    }
    r.background = p.GIF_Background;
    r.colourCount = p.SamplesPerPixel;
    r.bitsPerPixel = p.BitsPerSample;
    r.width = p.Width;
    r.height = p.Height;
    r.left = p.GIF_XPos;
    r.top = p.GIF_YPos;
    r.disposal = p.GIF_Action;
    r.interlaced = p.GIF_Interlaced;
    r.frameComment = shortStringFromText(joinCommentLines(p.GIF_Comments));
    r.delay = p.GIF_DelayTime;
    r.transparent = p.GIF_FlagTranspColor;
    r.transparentColour = p.GIF_TranspColor;
    r.paletteSize = p.ColorMapCount;
    r.frameIndex = index;
    return r;
}

// Checks the record's values and turns them into frame parameters.
QString paramsFromRecord(const FrameRecord& r, const ProjectReadLimits& limits, FrameParams& p)
{
    // The index comes first because it decides whether the frame-0 fields are checked and used at
    // all.
    if (!inRange(r.frameIndex, 0, kMaxFrameIndex))
        return tr("invalid frame index %1").arg(r.frameIndex);
    const bool first = r.frameIndex == 0;
    // Each side is bounded before the product is formed, and the product is 64-bit because 65535 x
    // 65535 = 4,294,836,225 does not fit in 32 bits. A size of zero passes.
    auto sizeOk = [&limits](int32_t w, int32_t h) {
        return inRange(w, 0, kMaxGifValue) && inRange(h, 0, kMaxGifValue) && qint64(w) * h <= limits.maxPicturePixels;
    };
    if (!sizeOk(r.width, r.height))
        return tr("invalid frame size %1 x %2").arg(r.width).arg(r.height);
    if (first && !sizeOk(r.canvasWidth, r.canvasHeight))
        return tr("invalid canvas size %1 x %2").arg(r.canvasWidth).arg(r.canvasHeight);
    // Negative positions are accepted down to -65535, although a GIF itself stores positions
    // unsigned.
    if (!inRange(r.left, -kMaxGifValue, kMaxGifValue) || !inRange(r.top, -kMaxGifValue, kMaxGifValue))
        return tr("invalid frame position %1, %2").arg(r.left).arg(r.top);
    // This check also makes the later narrowing of the disposal to uint8_t lossless.
    if (!inRange(r.disposal, DisposalNone, DisposalPrevious))
        return tr("unknown disposal %1").arg(r.disposal);
    if (!inRange(r.delay, 0, kMaxGifValue))
        return tr("invalid delay %1").arg(r.delay);
    if (first && !inRange(r.repeatCount, 0, kMaxGifValue))
        return tr("invalid repeat count %1").arg(r.repeatCount);
    if (first && !inRange(r.aspectRatio, 0, 255))
        return tr("invalid aspect ratio %1").arg(r.aspectRatio);
    if (!inRange(r.colourCount, 0, 1 << 24) || !inRange(r.bitsPerPixel, 0, 32) || !inRange(r.paletteSize, 0, 256))
        return tr("invalid colour count, bits per pixel or palette size");

    // Nothing is assigned until every check has passed, so a refused record leaves `p` as the
    // caller had it. Starting from a fresh FrameParams keeps old values out of the fields that the
    // record does not hold.
    p = FrameParams();
    p.FileName = textFromShortString(r.fileName);
    p.Width = r.width;
    p.Height = r.height;
    // Only frame 0's record holds the canvas size; the frame-size panel of
    // other frames shows their own size.
    p.GIF_WinWidth = first ? r.canvasWidth : r.width;
    p.GIF_WinHeight = first ? r.canvasHeight : r.height;
    p.GIF_XPos = r.left;
    p.GIF_YPos = r.top;
    p.GIF_DelayTime = r.delay;
    p.GIF_Action = uint8_t(r.disposal);
    p.GIF_Interlaced = r.interlaced;
    p.GIF_FlagTranspColor = r.transparent;
    p.GIF_TranspColor = r.transparentColour;
    p.GIF_Background = r.background;
    p.GIF_Ratio = first ? r.aspectRatio : 0;
    p.GIF_Comments = splitCommentLines(textFromShortString(r.frameComment));
    p.SamplesPerPixel = r.colourCount;
    p.BitsPerSample = r.bitsPerPixel;
    p.ColorMapCount = r.paletteSize;
    return {};
}

// The object that carries the frame record: a bitmap object whose user data
// is a record naming its own handle. The writer puts it last, so the search
// runs from the end; a bitmap object of the layer's own never counts.
int frameObjectIndex(const std::vector<std::unique_ptr<VectorObject>>& objects)
{
    // With no objects the loop starts at -1 and the function reports -1 at once. In the test
    // below, the size comparison stands before decode(), so only user data of exactly
    // FrameRecord::kSize bytes is ever decoded.
    for (int i = int(objects.size()) - 1; i >= 0; --i) {
        const VectorObject& o = *objects[size_t(i)];
        if (o.kind == ObjectKind::Bitmap && o.userData.size() == FrameRecord::kSize
            && FrameRecord::decode(o.userData).bitmapObject == o.handle)
            return i;
    }
    return -1;
}

// Reads one block into a frame; returns an error text.
QString readFrame(const char* data, qsizetype size, const ProjectReadLimits& limits, qint64& pixelsUsed,
                  ProjectFrame& frame, FrameRecord& record, qsizetype& length)
{
    LayerBlockRead block = readLayerBlock(data, size, limits, pixelsUsed);
    if (!block.error.isEmpty())
        return block.error;
    length = block.length;
    const int at = frameObjectIndex(block.objects);
    if (at < 0)
        return tr("the block holds no frame record");
    std::unique_ptr<VectorObject> frameObject = std::move(block.objects[size_t(at)]);
    block.objects.erase(block.objects.begin() + at);
    if (frameObject->picture.isNull())
        return tr("the frame has no picture");

    record = FrameRecord::decode(frameObject->userData);
    if (QString error = paramsFromRecord(record, limits, frame.params); !error.isEmpty())
        return error;
    frame.index = record.frameIndex;
    // A frame kept with its transparent colour in the pixels (every project
    // of earlier versions) gets those pixels see-through in its alpha.
    if (record.transparent && record.keyedPixels)
        makeColourSeeThrough(frameObject->picture, record.transparentColour.toQRgb());
    frame.picture = StoredPicture(asFramePicture(frameObject->picture));
    frame.layer.setStoredPixels(frame.picture);
    frame.layer.setBackground(frame.params.GIF_Background);
    for (auto& object : block.objects)
        frame.layer.objects().append(std::move(object));
    return {};
}

struct TravellingPicture {
    QImage picture;
    bool keyedPixels = true;
};

// How a frame picture travels. See-through pixels travel in the alpha
// channel. A transparent frame whose see-through pixels all hold its
// transparent colour, fully cleared, and whose visible pixels never do, is
// stored in 24 bits with that colour, as projects always held it; one whose
// visible pixels also have the colour says that only its alpha counts.
TravellingPicture travellingPicture(const LayerView& layer, const QImage& bitmap, const FrameRecord& record)
{
    TravellingPicture out;
    // The layer's own pixels, read without splitting a picture it keeps whole.
    const bool seeThrough = layer.hasSeeThroughPixels();
    out.picture = seeThrough ? layer.bitmapWithAlpha() : bitmap.convertToFormat(QImage::Format_RGB888);
    if (!record.transparent)
        return out;
    const QRgb key = record.transparentColour.toQRgb() & 0x00FFFFFFu;
    if (!seeThrough) {
        // Every pixel is visible: the record only says whether one has the key.
        for (int y = 0; y < out.picture.height(); ++y) {
            const uchar* c = out.picture.constScanLine(y);
            for (int x = 0; x < out.picture.width(); ++x, c += 3)
                if (qRgb(c[0], c[1], c[2]) == (key | 0xFF000000u)) {
                    out.keyedPixels = false;
                    return out;
                }
        }
        return out;
    }
    const QImage argb = out.picture.convertToFormat(QImage::Format_ARGB32);
    bool keyShown = false;
    bool keyedForm = true; // every see-through pixel is cleared and holds the key
    for (int y = 0; y < argb.height() && !keyShown; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const int alpha = qAlpha(line[x]);
            const bool isKey = (line[x] & 0x00FFFFFFu) == key;
            if (alpha >= kSeeThroughAlpha && isKey) {
                keyShown = true;
                break;
            }
            if (alpha != 255 && (alpha != 0 || !isKey))
                keyedForm = false;
        }
    }
    if (keyShown)
        out.keyedPixels = false;
    else if (keyedForm)
        out.picture = argb.convertToFormat(QImage::Format_RGB888);
    return out;
}

} // namespace

ProjectFrames takeProjectFrames(const AnimationDocument& document, const QList<int>& indexes)
{
    ProjectFrames frames;
    frames.animation = document.animation();
    for (int k = 0; k < indexes.size(); ++k) {
        checkIndex(indexes[k], document.frameCount(), "encodeProject");
        if (k > 0 && indexes[k] <= indexes[k - 1])
            throw ProgrammingError("encodeProject: frame indexes must be ascending");
        frames.frames.push_back({indexes[k], document.params(indexes[k]), document.layer(indexes[k]),
                                 document.storedPicture(indexes[k])});
    }
    return frames;
}

QByteArray encodeProject(const ProjectFrames& frames, const QString& chosenName)
{
    ByteWriter out;
    for (const ProjectFrames::Frame& frame : frames.frames) {
        const LayerView& layer = frame.layer;
        std::vector<const VectorObject*> objects;
        int32_t handle = 0;
        for (int k = 0; k < layer.objects().count(); ++k) {
            objects.push_back(&layer.objects().at(k));
            handle = std::max(handle, layer.objects().at(k).handle + 1);
        }
        // The frame picture travels as one more bitmap object built here, so
        // the layer itself is never touched; a layer's picture kept whole is
        // not split for this.
        const QImage bitmap = layer.hasSeeThroughPixels() ? layer.bitmapWithAlpha()
            : layer.isNull()                             ? frame.picture.image()
                                                         : layer.bitmapPicture();
        VectorObject frameObject(ObjectKind::Bitmap);
        frameObject.handle = handle;
        frameObject.rect = {0, 0, bitmap.width(), bitmap.height()};
        FrameRecord record = recordForFrame(frames, frame, chosenName, handle);
        const TravellingPicture stored = travellingPicture(layer, bitmap, record);
        frameObject.picture = stored.picture;
        record.keyedPixels = stored.keyedPixels;
        frameObject.userData = record.encode();
        objects.push_back(&frameObject);
        writeLayerBlock(out, objects);
    }
    return out.bytes();
}

QByteArray encodeProject(const AnimationDocument& document, const QList<int>& indexes, const QString& chosenName)
{
    return encodeProject(takeProjectFrames(document, indexes), chosenName);
}

QString writeProjectFile(const AnimationDocument& document, const QList<int>& indexes, const QString& path,
                         const QString& chosenName)
{
    return writeProjectFile(takeProjectFrames(document, indexes), path, chosenName);
}

QString writeProjectFile(const ProjectFrames& frames, const QString& path, const QString& chosenName)
{
    const QByteArray bytes = encodeProject(frames, chosenName);
    const FileWriteResult written = writeFileAtomically(
        QFile::encodeName(path).toStdString(),
        std::span(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())));
    if (!written.ok())
        return tr("The project \"%1\" cannot be written: %2").arg(path, SystemReason::ofWrite(written, path));
    return {};
}

ProjectReadResult decodeProject(const QByteArray& bytes, const ProjectReadLimits& limits)
{
    ProjectReadResult result;
    ProjectContents& contents = result.contents;
    qint64 pixelsUsed = 0;
    qsizetype pos = 0;
    // Blocks are counted from 1 and bytes from 0 in the error text. `pos` moves on by the length
    // readFrame reports, which is only used when the block was read without error.
    for (int block = 1; pos < bytes.size(); ++block) {
        // Tested only while bytes remain: a project with exactly maxFrames frames is accepted, and
        // one block more is refused before it is decoded.
        if (int(contents.frames.size()) >= limits.maxFrames) {
            result.error = tr("The project holds more than %1 frames.").arg(limits.maxFrames);
            break;
        }
        ProjectFrame frame;
        FrameRecord record;
        qsizetype length = 0;
        const QString error = readFrame(bytes.constData() + pos, bytes.size() - pos, limits, pixelsUsed, frame,
                                        record, length);
        if (!error.isEmpty()) {
            result.error = tr("Block %1 (at byte %2): %3.").arg(block).arg(pos).arg(error);
            break;
        }
        // Goes by the recorded index, not by the block's place in the file. A project of frames 3
        // and 4 leaves hasFrameZeroRecord false; if two blocks claim index 0, the later one's
        // values stand.
        if (frame.index == 0) {
            contents.hasFrameZeroRecord = true;
            contents.canvasWidth = record.canvasWidth;
            contents.canvasHeight = record.canvasHeight;
            AnimationSettings& animation = contents.animation;
            animation.background = record.background;
            animation.repeatForever = record.repeatCount == 0;
            animation.repeatCount = record.repeatCount;
            animation.comment = splitCommentLines(textFromShortString(record.animationComment));
        }
        contents.frames.push_back(std::move(frame));
        pos += length;
    }
    return result;
}

ProjectReadResult readProjectFile(const QString& path, const ProjectReadLimits& limits)
{
    ProjectReadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = tr("The project \"%1\" cannot be opened: %2")
                           .arg(path, SystemReason::ofText(file.errorString()));
        return result;
    }
    if (file.size() > limits.maxFileBytes) {
        result.error = tr("The project \"%1\" is larger than this editor accepts.").arg(path);
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.size() != file.size()) {
        result.error = tr("The project \"%1\" cannot be read: %2")
                           .arg(path, SystemReason::ofText(file.errorString()));
        return result;
    }
    result = decodeProject(bytes, limits);
    if (!result.error.isEmpty())
        result.error = tr("The project \"%1\" is damaged or of an unknown kind.\n%2").arg(path, result.error);
    return result;
}

void insertProjectFrames(AnimationDocument& document, const ProjectContents& contents, bool takeAnimationValues)
{
    for (const ProjectFrame& frame : contents.frames) {
        const int at = std::clamp(frame.index, 0, document.frameCount());
        document.insertFrame(at, frame.picture, frame.params);
        LayerView& layer = document.layer(at);
        const LayerDisplaySettings display = layer.displaySettings();
        layer = frame.layer;
        layer.setDisplaySettings(display);
        layer.setBackground(frame.params.GIF_Background);
        // Without objects the stored picture is already the flattened one.
        if (!layer.objects().isEmpty())
            document.flattenFrameToStrip(at);
    }
    if (takeAnimationValues && contents.hasFrameZeroRecord) {
        // The canvas follows the frames, not the record.
        AnimationSettings values = contents.animation;
        values.canvasWidth = document.animation().canvasWidth;
        values.canvasHeight = document.animation().canvasHeight;
        document.setAnimation(values);
    }
    if (document.currentIndex() >= 0)
        document.loadFrameLayer(document.currentIndex());
}

// Looks at the first four bytes only: three of signature and one of version. A match does not mean
// that the rest decodes. The size test guards head[3], and the cast keeps versions above 127 from
// comparing as negative where char is signed.
bool looksLikeProject(const QByteArray& head)
{
    return head.size() >= 4 && head.startsWith(QByteArray(kBlockSignature, 3)) && uint8_t(head[3]) == kBlockVersion;
}

} // namespace tessaly
