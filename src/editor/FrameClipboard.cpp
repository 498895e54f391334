// The frame commands' clipboard (see the header).
#include "editor/FrameClipboard.h"

#include "document/MemoryBudget.h"
#include "project/ByteWriter.h"
#include "project/LayerBlock.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <memory>

namespace tessaly {

namespace {

// Puts pictures, vector objects and frames on a clipboard and reads them back within limits. A
// writer fills a new QMimeData and hands it to setData; a reader takes its own copy, tests the
// format, decodes it and reports a problem as an error text beside an empty result. The two
// subclasses supply just the storage, so the public methods work alike on both. frameClipboard()
// chooses between them at each call, so useMemoryClipboard() must run before any use that has to
// stay off the system clipboard.
QString tr(const char* text)
{
    return QCoreApplication::translate("tessaly::FrameClipboard", text);
}

// Far below a project file's limits: a paste adds to one frame.
ProjectReadLimits clipboardLimits()
{
    // One picture may have 2^26 = 67,108,864 pixels, for instance 8192 x 8192, and all pictures
    // together twice that. A section may take 64 x 2^20 = 67,108,864 bytes.
    ProjectReadLimits limits;
    limits.maxPicturePixels = qint64(1) << 26;
    limits.maxTotalPixels = qint64(1) << 27;
    limits.maxSectionBytes = qsizetype(64) << 20;
    limits.maxBitmapsPerBlock = 1024;
    limits.maxObjectsPerBlock = 10'000;
    return limits;
}

const QString& objectsFormat()
{
    static const QString format = QString::fromLatin1(kVectorObjectsMimeType);
    return format;
}

const QString& framesFormat()
{
    static const QString format = QString::fromLatin1(kFramesMimeType);
    return format;
}

// The formats the frame commands read, copied out of `source`.
QMimeData* copyOf(const QMimeData* source)
{
    if (!source)
        return nullptr;
    // The unique_ptr frees a half-filled copy if copying throws; release() then passes ownership
    // to the caller. Other formats are dropped, so a non-null copy can still be empty and readers
    // test the format again.
    auto copy = std::make_unique<QMimeData>();
    if (source->hasImage())
        copy->setImageData(source->imageData());
    for (const QString& format : {objectsFormat(), framesFormat()})
        if (source->hasFormat(format))
            copy->setData(format, source->data(format));
    return copy.release();
}

class SystemClipboard : public FrameClipboard {
protected:
    const QMimeData* currentData() const override { return QGuiApplication::clipboard()->mimeData(); }
    QMimeData* copyOfData() const override { return copyOf(currentData()); }
    void setData(QMimeData* data) override { QGuiApplication::clipboard()->setMimeData(data); }
};

class MemoryClipboard : public FrameClipboard {
protected:
    const QMimeData* currentData() const override { return m_data.get(); }
    QMimeData* copyOfData() const override { return copyOf(m_data.get()); }
    // Deletes the previous data, so a pointer got from currentData() before this call is no longer
    // valid.
    void setData(QMimeData* data) override { m_data.reset(data); }

private:
    std::unique_ptr<QMimeData> m_data;
};

} // namespace

QByteArray encodeVectorObjects(const VectorObjectList& objects)
{
    // The pointers refer into `objects` and own nothing; they are needed just until the block is
    // written.
    std::vector<const VectorObject*> list;
    for (int i = 0; i < objects.count(); ++i)
        list.push_back(&objects.at(i));
    ByteWriter out;
    writeLayerBlock(out, list);
    return out.bytes();
}

VectorObjectsRead decodeVectorObjects(const QByteArray& bytes)
{
    VectorObjectsRead result;
    qint64 pixels = 0;
    LayerBlockRead block = readLayerBlock(bytes.constData(), bytes.size(), clipboardLimits(), pixels);
    if (!block.error.isEmpty()) {
        result.error = tr("The vector objects on the clipboard cannot be read: %1").arg(block.error);
        return result;
    }
    // The block must fill the whole array: a block of 120 bytes in an array of 130 is refused,
    // though it was itself readable.
    if (block.length != bytes.size()) {
        result.error = tr("The vector objects on the clipboard cannot be read: unexpected bytes follow them");
        return result;
    }
    for (auto& object : block.objects) {
        // No handle read from the clipboard survives; every object leaves here with -1.
        object->handle = -1;
        result.objects.append(std::move(object));
    }
    return result;
}

QByteArray encodeClipboardFrames(const AnimationDocument& document, const QList<int>& indexes)
{
    return encodeProject(document, indexes);
}

ClipboardFramesRead decodeClipboardFrames(const QByteArray& bytes)
{
    ClipboardFramesRead result;
    ProjectReadLimits limits = clipboardLimits();
    limits.maxFrames = 1024;
    ProjectReadResult read = decodeProject(bytes, limits);
    if (!read.error.isEmpty()) {
        result.error = tr("The frames on the clipboard cannot be read: %1").arg(read.error);
        return result;
    }
    // A readable project without frames counts as an error too, so success means at least one
    // frame.
    if (read.contents.frames.empty()) {
        result.error = tr("The clipboard holds no frames.");
        return result;
    }
    result.frames = std::move(read.contents.frames);
    return result;
}

// Looks at the format without decoding, so picture() can still fail after a true answer.
bool FrameClipboard::hasPicture() const
{
    const QMimeData* data = currentData();
    return data && data->hasImage();
}

bool FrameClipboard::hasVectorObjects() const
{
    const QMimeData* data = currentData();
    return data && data->hasFormat(objectsFormat());
}

QImage FrameClipboard::picture(const AnimationDocument& document, QString* error, uint64_t budget) const
{
    const std::unique_ptr<QMimeData> data(copyOfData());
    // Image data that does not convert to a QImage gives a null picture and ends in the same error
    // as no image at all.
    QImage picture = data && data->hasImage() ? qvariant_cast<QImage>(data->imageData()) : QImage();
    QString problem;
    if (picture.isNull())
        problem = tr("The clipboard holds no picture.");
    else if (!fitsMemoryBudget(document, 1, uint64_t(picture.width()), uint64_t(picture.height()), budget))
        problem = tr("The picture on the clipboard (%1 x %2 pixels) is too large to be pasted.")
                      .arg(picture.width())
                      .arg(picture.height());
    if (!problem.isEmpty()) {
        // A caller that passes null for `error` learns of the failure from the null picture alone.
        if (error)
            *error = problem;
        return {};
    }
    return picture;
}

bool FrameClipboard::hasFrames() const
{
    const QMimeData* data = currentData();
    return data && data->hasFormat(framesFormat());
}

ClipboardFramesRead FrameClipboard::frames() const
{
    const std::unique_ptr<QMimeData> data(copyOfData());
    if (!data || !data->hasFormat(framesFormat()))
        return {{}, tr("The clipboard holds no frames.")};
    return decodeClipboardFrames(data->data(framesFormat()));
}

VectorObjectsRead FrameClipboard::vectorObjects() const
{
    const std::unique_ptr<QMimeData> data(copyOfData());
    if (!data || !data->hasFormat(objectsFormat()))
        return {{}, tr("The clipboard holds no vector objects.")};
    return decodeVectorObjects(data->data(objectsFormat()));
}

void FrameClipboard::setPicture(const QImage& picture)
{
    auto data = std::make_unique<QMimeData>();
    data->setImageData(picture);
    setData(data.release());
}

void FrameClipboard::setVectorObjects(const VectorObjectList& objects)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(objectsFormat(), encodeVectorObjects(objects));
    setData(data.release());
}

void FrameClipboard::setFrames(const QByteArray& frames, const QImage& picture)
{
    auto data = std::make_unique<QMimeData>();
    // Both formats go into one QMimeData because setData replaces the whole content; a second call
    // would drop the first. A reader that prefers frames must therefore ask hasFrames() before
    // hasPicture().
    data->setImageData(picture);
    data->setData(framesFormat(), frames);
    setData(data.release());
}

namespace {
bool g_memoryOnly = false;
} // namespace

FrameClipboard& frameClipboard()
{
    // The cast gives null without an application object or with a plain QCoreApplication, and
    // QGuiApplication::clipboard() needs the GUI one.
    if (!g_memoryOnly && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        static SystemClipboard system;
        return system;
    }
    static MemoryClipboard memory;
    return memory;
}

void useMemoryClipboard()
{
    // Never reset. Nothing is carried over from the system clipboard, and a reference obtained
    // earlier still leads to it.
    g_memoryOnly = true;
}

} // namespace tessaly
