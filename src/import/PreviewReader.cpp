// PreviewReader: thumbnails and preview frames read on worker threads.
#include "import/PreviewReader.h"

#include "document/AnimationDocument.h"
#include "import/OpenAnimation.h"
#include "import/PictureReader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <new>

namespace tessaly {

namespace {

// Files are read on two single-thread pools, one for list thumbnails and one for preview entries,
// and the results are posted back to the reader object's thread, where the cache, the pending set
// and the job number are used without locks. Workers share only atomics with that thread: a
// generation counter for thumbnails and a cancel flag for each preview job. Each result carries
// the generation or job it was started for and is dropped if that is no longer current. The free
// functions do the actual reading and keep no state, so they can run on either pool.
QString tr(const char* text) { return QCoreApplication::translate("PreviewReader", text); }

// Only shrinks: a picture that already fits in both directions is returned at its own size, so
// small icons are not blown up.
QImage fitInto(const QImage& picture, int size)
{
    if (picture.width() <= size && picture.height() <= size)
        return picture;
    return picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// A named pipe or a device in a folder would block a reader for good.
QString notAFileError(const QString& path)
{
    return QFileInfo::exists(path) ? tr("This is not a file that can be read.") : tr("The file does not exist.");
}

// The entry must carry some error text, because failed() tests for exactly that; an empty reason
// is replaced by a general one.
PreviewEntry failedEntry(const QString& path, int size, const QString& error)
{
    PreviewEntry entry;
    entry.file = path;
    entry.thumbnail = placeholderPicture(size);
    entry.error = error.isEmpty() ? tr("The file cannot be read.") : error;
    return entry;
}

} // namespace

QImage placeholderPicture(int size)
{
    // At least 8, so that the margin of an eighth is at least 1 pixel.
    size = std::max(size, 8);
    QImage card(size, size, QImage::Format_ARGB32_Premultiplied);
    card.fill(Qt::transparent);
    QPainter painter(&card);
    painter.setRenderHint(QPainter::Antialiasing);
    // For size 40 the margin is 5, the card 30 pixels wide, and the cross, inset by a quarter on
    // each side, 15 pixels wide.
    const int margin = size / 8;
    const QRectF box(margin, margin, size - 2 * margin, size - 2 * margin);
    painter.setPen(QPen(QColor(128, 128, 128), std::max(1, size / 40)));
    painter.setBrush(QColor(224, 224, 224));
    painter.drawRect(box);
    painter.setPen(QPen(QColor(200, 0, 0), std::max(2, size / 16), Qt::SolidLine, Qt::RoundCap));
    const QRectF cross = box.adjusted(box.width() / 4, box.height() / 4, -box.width() / 4, -box.height() / 4);
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
    return card;
}

// Tries a reduced-size decode first and falls back to readPicture() when the format has none or
// the decode fails, so the fallback also supplies the error text.
QImage readThumbnail(const QString& path, int size, QString* error)
{
    if (!QFileInfo(path).isFile()) {
        if (error)
            *error = notAFileError(path);
        return {};
    }
    try {
        {
            // Formats that decode at a reduced size (JPEG) need not be read whole.
            QImageReader reader(path);
            const QSize full = reader.size();
            if (reader.canRead() && full.isValid() && reader.supportsOption(QImageIOHandler::ScaledSize)) {
                // The budget applies to the full size, even though the scaled decode would need
                // far less.
                if (qint64(full.width()) * full.height() > kMaxPicturePixels) {
                    if (error)
                        *error = pictureTooLargeMessage(full.width(), full.height(), kMaxPicturePixels);
                    return {};
                }
                // A very flat picture could round to nothing: 4000 x 10 fitted into 100 gives 100
                // x 0, which expandedTo() turns into 100 x 1.
                if (full.width() > size || full.height() > size)
                    reader.setScaledSize(full.scaled(size, size, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
                const QImage small = reader.read();
                if (!small.isNull()) {
                    if (error)
                        error->clear();
                    return fitInto(small, size);
                }
            }
        }
        const QImage picture = readPicture(path, error, kMaxPicturePixels);
        return picture.isNull() ? QImage() : fitInto(picture, size);
    } catch (const std::bad_alloc&) {
        // Caught here because the function runs inside a pool job, which an exception must not
        // leave.
        if (error)
            *error = tr("There is not enough memory to read the picture.");
        return {};
    }
}

// Loads the file into a temporary document and copies its frames out. Pictures and parameters are
// appended in pairs, so both lists have the same length and share an index.
FileFrames readFileFrames(const QString& path, const OpenOptions& options, bool firstFile)
{
    FileFrames read;
    read.file = path;
    if (!QFileInfo(path).isFile()) {
        read.error = notAFileError(path);
        return read;
    }
    try {
        // The loads' own readers, so these are the frames a load makes.
        AnimationDocument frames;
        const OpenResult result = looksLikeGif(path) ? appendGifFile(frames, path, options, firstFile)
                                                     : appendPictureFile(frames, path);
        // Runs even when the load reported an error, which keeps the frames read before the
        // damage.
        for (int i = 0; i < frames.frameCount(); ++i) {
            read.pictures.append(frames.picture(i));
            read.params.append(frames.params(i));
        }
        read.loopCount = frames.flags().LoopCountFromFile;
        read.error = result.error;
        read.notice = result.notice;
        read.cancelled = result.cancelled;
    } catch (const std::bad_alloc&) {
        // Running out of memory can strike between the two appends, so both lists are emptied
        // rather than left unequal.
        read.pictures.clear();
        read.params.clear();
        read.error = tr("There is not enough memory to read the picture.");
    }
    return read;
}

QList<PreviewEntry> readPreviewEntries(const QString& path, int thumbnailSize, const std::function<bool()>& cancelled)
{
    OpenOptions options;
    options.cancelRequested = cancelled;
    const FileFrames read = readFileFrames(path, options, false);
    QList<PreviewEntry> entries;
    for (int i = 0; i < read.pictures.size(); ++i) {
        PreviewEntry entry;
        entry.file = path;
        entry.frameInFile = i;
        entry.params = read.params[i];
        // Only the thumbnails are kept: a folder of large files costs little.
        entry.thumbnail = fitInto(read.pictures[i], thumbnailSize);
        entries.append(entry);
    }
    // A cancelled read without frames gives an empty list, not a placeholder: the file itself did
    // not fail.
    if (entries.isEmpty() && !read.cancelled)
        entries.append(failedEntry(path, thumbnailSize, read.error));
    return entries;
}

PreviewReader::PreviewReader(QObject* parent)
    : QObject(parent)
{
    // Registered so that the signals carrying these types can also cross threads through queued
    // connections.
    qRegisterMetaType<tessaly::PreviewEntry>();
    qRegisterMetaType<QList<tessaly::PreviewEntry>>();
    // One reader for the preview, one for the list, so neither waits for
    // the other and the interface thread keeps its share of the machine.
    m_thumbnailPool.setMaxThreadCount(1);
    m_previewPool.setMaxThreadCount(1);
}

// The jobs capture `this`, so both pools must be idle before the members go. Raising the
// generation and setting the cancel flag shorten the running work, and clear() drops jobs that
// have not started.
PreviewReader::~PreviewReader()
{
    cancelPreview();
    ++*m_thumbnailGeneration;
    m_thumbnailPool.clear();
    m_previewPool.clear();
    m_thumbnailPool.waitForDone();
    m_previewPool.waitForDone();
}

// The pending set keeps a path that is asked for again, for example on every repaint, from being
// queued twice.
QImage PreviewReader::thumbnail(const QString& path, int size)
{
    const auto known = m_thumbnails.constFind(path);
    if (known != m_thumbnails.constEnd())
        return known->image;
    if (m_pending.contains(path))
        return {};
    m_pending.insert(path);
    const std::shared_ptr<std::atomic<int>> generation = m_thumbnailGeneration;
    const int asked = generation->load();
    m_thumbnailPool.start([this, path, size, generation, asked] {
        // A folder change leaves queued reads of the old folder undone.
        if (generation->load() != asked)
            return;
        QString error;
        QImage image = readThumbnail(path, size, &error);
        const bool failed = image.isNull();
        QMetaObject::invokeMethod(
            this,
            [this, path, size, image, failed, generation, asked] {
                // Checked again on delivery, since the cache may have been cleared during the
                // read. A stale result must not remove the pending mark of a newer request for the
                // same path.
                if (generation->load() != asked)
                    return;
                m_pending.remove(path);
                // Failures are cached too, so an unreadable file is not tried again until the
                // cache is cleared.
                m_thumbnails.insert(path, ThumbnailResult{failed ? placeholderPicture(size) : image, failed});
                emit thumbnailReady(path);
            },
            Qt::QueuedConnection);
    });
    return {};
}

// Raising the counter from 3 to 4 makes every job that was started with 3 return early or have its
// result ignored.
void PreviewReader::clearThumbnails()
{
    ++*m_thumbnailGeneration;
    m_thumbnails.clear();
    m_pending.clear();
}

int PreviewReader::startPreview(const QStringList& files, int thumbnailSize)
{
    cancelPreview();
    const int job = ++m_job;
    // Each job has its own flag, so starting a new one cannot revive a cancelled job that is still
    // reading.
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    m_previewCancel = cancel;
    m_previewRunning = true;
    auto post = [this](std::function<void()> deliver) {
        QMetaObject::invokeMethod(this, std::move(deliver), Qt::QueuedConnection);
    };
    m_previewPool.start([this, files, thumbnailSize, job, cancel, post] {
        const auto stop = [cancel] { return cancel->load(); };
        int done = 0;
        for (const QString& path : files) {
            if (stop())
                break;
            // Missing files count as well, so the percentage follows the position in the list: the
            // files of three give 33, 66 and 100.
            ++done;
            // A file removed since it was selected is left out.
            if (!QFileInfo::exists(path))
                continue;
            const QList<PreviewEntry> entries = readPreviewEntries(path, thumbnailSize, stop);
            const int percent = done * 100 / int(files.size());
            post([this, job, entries, percent, cancel] {
                if (job != m_job || cancel->load())
                    return;
                emit previewFileRead(job, entries);
                emit previewProgress(job, percent);
            });
        }
        // Posted after the results of all files, and so delivered after them. A job that
        // cancelPreview() already reported as finished no longer matches and is not reported
        // twice.
        post([this, job, cancel] {
            if (job != m_job)
                return;
            m_previewRunning = false;
            emit previewFinished(job, cancel->load());
        });
    });
    return job;
}

// Reports the end at once instead of waiting for the worker, which stops at its next check of the
// flag. The signal goes out before the number changes, so it carries the one startPreview()
// returned.
void PreviewReader::cancelPreview()
{
    if (m_previewCancel)
        m_previewCancel->store(true);
    if (m_previewRunning) {
        m_previewRunning = false;
        emit previewFinished(m_job, true);
    }
    // Results still on their way belong to no job now.
    ++m_job;
}

// Finished jobs may still have results in the event queue; sending the posted events delivers them
// before this returns. Call it on the thread this object lives in.
void PreviewReader::waitForIdle()
{
    m_thumbnailPool.waitForDone();
    m_previewPool.waitForDone();
    QCoreApplication::sendPostedEvents(this);
}

} // namespace tessaly
