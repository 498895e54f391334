// Choosing the reader for a picture file and applying the pixel budget to the
// formats Qt reads.
#include "import/PictureReader.h"

#include "import/PcxReader.h"
#include "import/PictureReadError.h"
#include "import/PsdReader.h"
#include "platform/SystemReason.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <limits>

namespace tessaly {

namespace {

using picture_reader::tr;

constexpr qint64 kMegapixel = qint64(1) << 20;

QImage fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return {};
}

// Qt refuses images above its own allocation limit (128 MB by default, less
// than our budget at 4 or 8 bytes per pixel) with a vague message. Raise it so
// that the budget is the limit that applies; it is only ever raised.
void allowBudgetInQt(qint64 maxPixels)
{
    constexpr qint64 kBytesPerPixel = 8; // 16-bit-per-channel pictures decode to 64-bit pixels
    constexpr qint64 kMost = qint64(std::numeric_limits<int>::max());
    const qint64 megabytes = maxPixels >= (kMost << 20) / kBytesPerPixel ? kMost : (maxPixels * kBytesPerPixel >> 20) + 1;
    if (QImageReader::allocationLimit() != 0 && QImageReader::allocationLimit() < megabytes)
        QImageReader::setAllocationLimit(int(megabytes));
}

QImage readWithQt(const QString& path, QString* error, qint64 maxPixels)
{
    allowBudgetInQt(maxPixels);
    QImageReader reader(path);
    // Most formats report their size from the header, so an oversized
    // picture is refused before it is decoded.
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > maxPixels)
        return fail(error, pictureTooLargeMessage(size.width(), size.height(), maxPixels));
    QImage picture = reader.read();
    if (picture.isNull())
        return fail(error, reader.errorString());
    if (qint64(picture.width()) * picture.height() > maxPixels)
        return fail(error, pictureTooLargeMessage(picture.width(), picture.height(), maxPixels));
    if (error)
        error->clear();
    return picture;
}

} // namespace

PictureKind pictureKindFromContent(const QByteArray& head)
{
    if (looksLikePsd(head))
        return PictureKind::Psd;
    if (looksLikePcx(head))
        return PictureKind::Pcx;
    return PictureKind::Other;
}

PictureKind pictureKindFromSuffix(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pcx"))
        return PictureKind::Pcx;
    if (suffix == QLatin1String("psd") || suffix == QLatin1String("psb"))
        return PictureKind::Psd;
    return PictureKind::Other;
}

QString pictureTooLargeMessage(qint64 width, qint64 height, qint64 maxPixels)
{
    if (maxPixels >= kMegapixel && maxPixels % kMegapixel == 0)
        return tr("The picture is too large (%1 x %2 pixels); at most %3 megapixels can be opened.")
            .arg(width)
            .arg(height)
            .arg(maxPixels / kMegapixel);
    return tr("The picture is too large (%1 x %2 pixels); at most %3 pixels can be opened.")
        .arg(width)
        .arg(height)
        .arg(maxPixels);
}

namespace {

QImage readPictureOfAnySide(const QString& path, QString* error, qint64 maxPixels)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, SystemReason::ofText(file.errorString()));
    if (file.isSequential())
        return readWithQt(path, error, maxPixels);

    PictureKind kind = pictureKindFromContent(file.peek(kPcxHeaderSize));
    if (kind == PictureKind::Other) {
        // A file Qt recognises by its content opens whatever its name; a .pcx
        // or .psd file that nothing recognises gets our reader's explanation
        // rather than Qt's "unsupported format".
        const PictureKind named = pictureKindFromSuffix(path);
        if (named == PictureKind::Other || QImageReader(path).canRead())
            return readWithQt(path, error, maxPixels);
        kind = named;
    }
    return kind == PictureKind::Pcx ? readPcx(file, error, maxPixels) : readPsdMergedImage(file, error, maxPixels);
}

} // namespace

QImage readPicture(const QString& path, QString* error, qint64 maxPixels)
{
    QImage picture = readPictureOfAnySide(path, error, maxPixels);
    // GIF and project files hold sides of 16 bits: a wider picture would make
    // files that cannot be read back.
    if (picture.width() > kMaxPictureSide || picture.height() > kMaxPictureSide)
        return fail(error, tr("The picture is %1 x %2 pixels; a frame can be at most %3 pixels wide and high.")
                               .arg(picture.width())
                               .arg(picture.height())
                               .arg(kMaxPictureSide));
    return picture;
}

} // namespace tessaly
