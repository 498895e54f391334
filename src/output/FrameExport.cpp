// Frames as picture files.
#include "output/FrameExport.h"

#include "document/AnimationDocument.h"
#include "output/FramePixels.h"
#include "output/gif/AtomicFile.h"
#include "output/gif/GifWriter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <array>

namespace tessaly {

namespace {

// Writes chosen frames of a document as numbered picture files and supplies the type list for a
// file dialog. exportFramePictures checks the type, then takes each frame through encodePicture
// into memory and on to writeFileAtomically, stopping at the first failure. GIF goes through the
// project's GifWriter, the other types through QImageWriter. The encoding helpers report failure
// as a non-empty string.
QString tr(const char* text) { return QCoreApplication::translate("tessaly::FrameExport", text); }

struct PictureType {
    const char* description;
    const char* extension;
};

// The order counts: filter numbers are positions in this table plus one, so .gif is 1 and .bmp is
// 5. Descriptions are only marked for translation here; tr looks them up under the same context
// name when the filter is built.
const std::array<PictureType, 5> kTypes = {{
    {QT_TRANSLATE_NOOP("tessaly::FrameExport", "Compuserve GIF Image"), ".gif"},
    {QT_TRANSLATE_NOOP("tessaly::FrameExport", "Portable network graphics"), ".png"},
    {QT_TRANSLATE_NOOP("tessaly::FrameExport", "JPEG Image File"), ".jpg"},
    {QT_TRANSLATE_NOOP("tessaly::FrameExport", "JPEG Image File"), ".jpeg"},
    {QT_TRANSLATE_NOOP("tessaly::FrameExport", "Bitmaps"), ".bmp"},
}};

// A one-frame GIF through the project's own encoder (Qt writes no GIF).
QString encodeGif(const QImage& picture, const FrameParams& params, QByteArray& out)
{
    const FramePixels pixels = framePixelsForGif(picture, params);
    gif::GifWriter writer;
    if (const gif::GifError error = writer.addReducedFrame(pixels.picture, pixels.transparentColour))
        return QString::fromStdString(error.message);
    writer.setTransparentColor(0, pixels.transparentColour);
    writer.setScreenSize(uint16_t(pixels.picture.width), uint16_t(pixels.picture.height));
    std::vector<uint8_t> bytes;
    if (const gif::GifError error = writer.saveToBuffer(bytes))
        return QString::fromStdString(error.message);
    out = QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    return {};
}

QString encodePicture(const QImage& picture, const FrameParams& params, const QString& extension, QByteArray& out)
{
    if (extension == QLatin1String(".gif"))
        return encodeGif(picture, params, out);
    const bool keepsAlpha = extension == QLatin1String(".png");
    // Erased pixels have no place in a picture without alpha: they show the
    // colour they were stored with.
    const QImage image = keepsAlpha || !picture.hasAlphaChannel() ? picture
                                                                  : picture.convertToFormat(QImage::Format_RGB888);
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    // Qt names formats without the dot, so ".jpg" is passed as "jpg".
    QImageWriter writer(&buffer, extension.mid(1).toLatin1());
    if (!writer.write(image))
        return writer.errorString();
    return {};
}

} // namespace

QString pictureExportFilter()
{
    QStringList parts;
    for (const PictureType& type : kTypes)
        parts.append(QStringLiteral("%1 (*%2)").arg(tr(type.description), QLatin1String(type.extension)));
    return parts.join(QLatin1String(";;"));
}

QString pictureExportExtension(int filterIndex)
{
    if (filterIndex < 1 || filterIndex > int(kTypes.size()))
        return QStringLiteral(".png");
    return QLatin1String(kTypes[size_t(filterIndex - 1)].extension);
}

// The inverse of pictureExportExtension, with 0 for an unknown type, which exportFramePictures
// uses as its test. Neither case nor a missing dot matters: "PNG" gives 2.
int pictureExportIndex(const QString& extension)
{
    const QString dotted = extension.startsWith(QLatin1Char('.')) ? extension : QLatin1Char('.') + extension;
    for (size_t i = 0; i < kTypes.size(); ++i)
        if (dotted.compare(QLatin1String(kTypes[i].extension), Qt::CaseInsensitive) == 0)
            return int(i) + 1;
    return 0;
}

// Keeps the extension from appearing twice once exportedPictureName adds it: "walk.PNG" with
// ".png" gives "walk". A different ending stays, so "walk.jpg" leads to walk.jpg_000.png.
QString pictureExportBaseName(const QString& chosen, const QString& extension)
{
    if (chosen.endsWith(extension, Qt::CaseInsensitive))
        return chosen.left(chosen.size() - extension.size());
    return chosen;
}

// Three digits is the least width: 7 gives walk_007.png, 1234 gives walk_1234.png. The base is
// joined on outside arg(), so a "%1" in it stays as typed.
QString exportedPictureName(const QString& base, int k, const QString& extension)
{
    return base + QLatin1Char('_') + QStringLiteral("%1").arg(k, 3, 10, QLatin1Char('0')) + extension;
}

PictureExportResult exportFramePictures(const AnimationDocument& document, const QList<int>& frames,
                                        const QString& base, const QString& extension)
{
    PictureExportResult result;
    // encodePicture compares extensions exactly, so ".GIF" must be lowered to reach the GIF
    // encoder.
    const QString ext = extension.toLower();
    if (pictureExportIndex(ext) == 0) {
        result.error = tr("Unknown picture type %1.").arg(extension);
        return result;
    }
    for (int k = 0; k < frames.size(); ++k) {
        const int index = frames[k];
        // Files are numbered by place in `frames`, not by frame index: frames 4 and 9 become _000
        // and _001.
        const QString path = exportedPictureName(base, k, ext);
        if (index < 0 || index >= document.frameCount()) {
            result.error = tr("There is no frame %1.").arg(index);
            return result;
        }
        QByteArray bytes;
        QString error = encodePicture(document.picture(index), document.params(index), ext, bytes);
        if (error.isEmpty()) {
            const FileWriteResult written = writeFileAtomically(
                QFile::encodeName(path).toStdString(),
                std::span(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())));
            if (!written.ok())
                error = QString::fromStdString(written.reason);
        }
        if (!error.isEmpty()) {
            // Both values go in with one arg() call, so a "%2" inside the path is not replaced by
            // the error text. Files written before the failure stay on disk and listed in
            // `written`.
            result.error = tr("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), error);
            return result;
        }
        result.written.append(path);
    }
    return result;
}

} // namespace tessaly
