// Frames as picture files.
#include "output/FrameExport.h"

#include "document/AnimationDocument.h"
#include "document/SeeThrough.h"
#include "output/FramePixels.h"
#include "output/StagedFileSet.h"
#include "output/gif/AtomicFile.h"
#include "output/gif/GifWriter.h"
#include "platform/SystemReason.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <array>

namespace tessaly {

namespace {

// The context here must equal the one in the QT_TRANSLATE_NOOP entries of kTypes, because their
// descriptions are looked up through this function; with another context the dialog would show
// them untranslated.
QString tr(const char* text) { return QCoreApplication::translate("tessaly::FrameExport", text); }

// Frame 0 carries the background a saved file gets.
QRgb animationBackground(const AnimationDocument& document)
{
    // An empty document has no frame 0 to ask, so the animation's own background is used.
    return (document.isEmpty() ? document.animation().background : document.params(0).GIF_Background).toQRgb();
}

struct PictureType {
    const char* description;
    const char* extension;
};

// The position in this table plus one is the dialog's filter index, and the filter text and both
// index lookups read it in this order, so entries can only be moved or added here, never in one of
// those functions alone.
const std::array<PictureType, 5> kTypes = {{
    {QT_TRANSLATE_NOOP("tessaly::FrameExport", "Compuserve GIF Image"), ".gif"},
    {QT_TRANSLATE_NOOP("tessaly::FrameExport", "Portable network graphics"), ".png"},
    {QT_TRANSLATE_NOOP("tessaly::FrameExport", "JPEG Image File"), ".jpg"},
    {QT_TRANSLATE_NOOP("tessaly::FrameExport", "JPEG Image File"), ".jpeg"},
    {QT_TRANSLATE_NOOP("tessaly::FrameExport", "Bitmaps"), ".bmp"},
}};

// A one-frame GIF through the project's own encoder (Qt writes no GIF) and
// the pixels a saved animation gets, so see-through pixels come out
// transparent and no visible pixel shares their key colour.
QString encodeGif(const QImage& picture, const FrameParams& params, QRgb background, QByteArray& out)
{
    // Returns an empty string on success and the writer's message otherwise; out is assigned only
    // once the whole file has been built in memory.
    const FramePixels pixels = framePixelsForGif(picture, params);
    gif::GifWriter writer;
    if (const gif::GifError error = writer.addReducedFrame(pixels.picture, pixels.transparentColour))
        return QString::fromStdString(error.message);
    writer.setTransparentColor(0, pixels.transparentColour);
    writer.setScreenSize(uint16_t(pixels.picture.width), uint16_t(pixels.picture.height));
    writer.setBackgroundColor(
        gif::Rgb{uint8_t(qRed(background)), uint8_t(qGreen(background)), uint8_t(qBlue(background))});
    std::vector<uint8_t> bytes;
    if (const gif::GifError error = writer.saveToBuffer(bytes))
        return QString::fromStdString(error.message);
    out = QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    return {};
}

// A pixel is see-through or not, as in the saved animation: PNG gets alpha 0
// or 255, a format without alpha shows the animation's background in the
// see-through places (whatever colour the picture keeps there is not meant
// to be seen).
QImage pictureForFile(const QImage& picture, bool keepsAlpha, QRgb background)
{
    // Without see-through pixels there is no transparency to keep, so the RGB888 conversion drops
    // the alpha channel and a partly transparent pixel cannot reach a PNG half opaque.
    if (!hasSeeThroughPixels(picture))
        return picture.hasAlphaChannel() ? picture.convertToFormat(QImage::Format_RGB888) : picture;
    return keepsAlpha ? drawnOver(picture, QImage()) : filledSeeThrough(picture, background);
}

QString encodePicture(const QImage& picture, const FrameParams& params, QRgb background, const QString& extension,
                      QByteArray& out)
{
    // The comparisons here are exact, so the extension has to arrive in lower case with its dot;
    // exportFramePictures lowers it first.
    if (extension == QLatin1String(".gif"))
        return encodeGif(picture, params, background, out);
    const QImage image = pictureForFile(picture, extension == QLatin1String(".png"), background);
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    // A buffer has no file name to tell the format from, so it is named outright: ".jpeg" without
    // its dot gives "jpeg".
    QImageWriter writer(&buffer, extension.mid(1).toLatin1());
    if (!writer.write(image))
        return writer.errorString();
    return {};
}

} // namespace

QString pictureExportFilter()
{
    QStringList parts;
    // Each entry reads like "Bitmaps (*.bmp)", and ";;" is the separator Qt's file dialogs split
    // filters on.
    for (const PictureType& type : kTypes)
        parts.append(QStringLiteral("%1 (*%2)").arg(tr(type.description), QLatin1String(type.extension)));
    return parts.join(QLatin1String(";;"));
}

QString pictureExportExtension(int filterIndex)
{
    if (filterIndex < 1 || filterIndex > int(kTypes.size()))
        return QStringLiteral(".png");
    // The index counts from 1 and the table from 0: index 3 reads entry 2, ".jpg".
    return QLatin1String(kTypes[size_t(filterIndex - 1)].extension);
}

int pictureExportIndex(const QString& extension)
{
    const QString dotted = extension.startsWith(QLatin1Char('.')) ? extension : QLatin1Char('.') + extension;
    for (size_t i = 0; i < kTypes.size(); ++i)
        if (dotted.compare(QLatin1String(kTypes[i].extension), Qt::CaseInsensitive) == 0)
            return int(i) + 1;
    return 0;
}

QString pictureExportChosenExtension(const QString& chosen, int filterIndex)
{
    const QString suffix = QFileInfo(chosen).suffix();
    // Only the part after the last dot counts, and only when it is a known type: "clip.v2.PNG"
    // gives ".png", while "clip.v2" has the suffix "v2" and leaves the choice to the filter.
    if (!suffix.isEmpty() && pictureExportIndex(suffix) > 0)
        return QLatin1Char('.') + suffix.toLower();
    return pictureExportExtension(filterIndex);
}

QString pictureExportBaseName(const QString& chosen, const QString& extension)
{
    // Case is ignored because the chosen extension comes back in lower case: "sel.GIF" with ".gif"
    // still becomes "sel".
    if (chosen.endsWith(extension, Qt::CaseInsensitive))
        return chosen.left(chosen.size() - extension.size());
    return chosen;
}

QString exportedPictureName(const QString& base, int k, const QString& extension)
{
    // Only the number goes through arg; the base is joined on, so a "%1" in the user's file name
    // stays as typed. Three is a minimum width: 7 gives "_007" and 1234 gives "_1234".
    return base + QLatin1Char('_') + QStringLiteral("%1").arg(k, 3, 10, QLatin1Char('0')) + extension;
}

PictureExportResult exportFramePictures(const AnimationDocument& document, const QList<int>& frames,
                                        const QString& base, const QString& extension)
{
    PictureExportResult result;
    const QString ext = extension.toLower();
    if (pictureExportIndex(ext) == 0) {
        result.error = tr("Unknown picture type %1.").arg(extension);
        return result;
    }
    const QRgb background = animationBackground(document);
    // Every file of the run lands at the end, so a failure leaves the
    // earlier export whole; the folder's other files are never touched.
    const QString folder = QFileInfo(exportedPictureName(base, 0, ext)).absolutePath();
    StagedFileSet set(QFile::encodeName(folder).toStdString());
    QStringList paths;
    for (int k = 0; k < frames.size(); ++k) {
        const int index = frames[k];
        // Files are numbered by position in the list, not by frame index: frames 4 and 9 become
        // _000 and _001.
        const QString path = exportedPictureName(base, k, ext);
        // The index is checked before the document is asked for that frame. Returning from inside
        // the loop skips the commit, so frames already added do not replace earlier files.
        if (index < 0 || index >= document.frameCount()) {
            result.error = tr("There is no frame %1.").arg(index);
            return result;
        }
        QByteArray bytes;
        QString error = encodePicture(document.picture(index), document.params(index), background, ext, bytes);
        if (error.isEmpty()) {
            const FileWriteResult written =
                set.add(QFile::encodeName(QFileInfo(path).fileName()).toStdString(),
                        std::span(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())));
            // Encoding and writing failures end up in the same string, so both are reported below
            // with the path of the frame concerned.
            if (!written.ok())
                error = SystemReason::ofWrite(written, path);
        }
        if (!error.isEmpty()) {
            result.error = tr("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), error);
            return result;
        }
        paths.append(path);
    }
    // Reached only when every frame was encoded and added. The failing file can be any of the set,
    // so its path is asked from the set rather than taken from the loop.
    if (const FileWriteResult moved = set.commit(); !moved.ok()) {
        const QString path = QFile::decodeName(set.failedPath().c_str());
        result.error =
            tr("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), SystemReason::ofWrite(moved, path));
        return result;
    }
    // Filled in only after the commit succeeded, which keeps the list empty on every error return.
    result.written = paths;
    return result;
}

} // namespace tessaly
