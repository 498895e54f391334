// Reading thumbnails for the open dialog's file list and preview strip away
// from the interface thread, so that a folder of large files keeps the
// dialog responsive. Every picture is read within the pixel and memory
// budgets of the loads; a file that cannot be read gets a placeholder
// picture and its reason, never a message of its own.
#pragma once

#include "document/FrameParams.h"
#include "import/OpenAnimation.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>

namespace tessaly {

// One entry of the preview strip: a frame of a file, or the placeholder of
// a file that could not be read.
struct PreviewEntry {
    QString file;
    int frameInFile = 0;
    QImage thumbnail; // fits the thumbnail size; the placeholder when failed
    FrameParams params;
    QString error; // why the file could not be read; empty for a frame
    bool failed() const { return !error.isEmpty(); }
};

// The frames of one file as a load reads them, apart from any document, so
// that a worker thread can read them and the interface thread add them.
struct FileFrames {
    QString file;
    QList<QImage> pictures;
    QList<FrameParams> params;
    int loopCount = 0; // the file's loop count, when it was asked for
    QString error;     // the file could not be read (frames before damage stay)
    QString notice;    // a damaged GIF: what could be read
    bool cancelled = false;
};

// Reads a GIF (every frame, through the loads' GIF conversion) or a picture
// (one frame) within the loads' pixel and memory budgets. `firstFile` takes
// the loop count. Safe to call on any thread.
FileFrames readFileFrames(const QString& path, const OpenOptions& options, bool firstFile);

// The picture shown for a file that cannot be read (a grey card with a red
// cross), `size` pixels square. Safe to call on any thread.
QImage placeholderPicture(int size);

// The frames of one file as the loads read them (a GIF frame by frame, with
// the timing of its blocks; a picture as one frame), scaled to fit
// `thumbnailSize`. A file that fails yields one failed entry. `cancelled`
// is polled between frames.
QList<PreviewEntry> readPreviewEntries(const QString& path, int thumbnailSize,
                                       const std::function<bool()>& cancelled = {});

// The first picture of a file scaled to fit `size`, decoded at a reduced
// size where the format allows. A null image with *error set on failure.
QImage readThumbnail(const QString& path, int size, QString* error);

class PreviewReader : public QObject {
    Q_OBJECT
public:
    explicit PreviewReader(QObject* parent = nullptr);
    // Waits for the running reads after telling them to stop.
    ~PreviewReader() override;

    // File-list thumbnails. A cached one (or the placeholder of a failed
    // file) is returned at once; otherwise a null image, and thumbnailReady
    // follows once it is read.
    QImage thumbnail(const QString& path, int size);
    // Forgets the cache and drops queued thumbnail reads (a folder change).
    void clearThumbnails();

    // Reads the files into preview entries, in order, one file after the
    // other; a new start or cancelPreview() ends the running one. Returns the
    // job's number, which the signals carry.
    int startPreview(const QStringList& files, int thumbnailSize);
    void cancelPreview();
    bool previewRunning() const { return m_previewRunning; }

    // Blocks until every queued read has finished (tests, shutdown).
    void waitForIdle();

signals:
    void thumbnailReady(const QString& path);
    void previewFileRead(int job, const QList<tessaly::PreviewEntry>& entries);
    void previewProgress(int job, int percent);
    void previewFinished(int job, bool cancelled);

private:
    struct ThumbnailResult {
        QImage image;
        bool failed = false;
    };
    QThreadPool m_thumbnailPool;
    QThreadPool m_previewPool;
    QHash<QString, ThumbnailResult> m_thumbnails;
    QSet<QString> m_pending;
    std::shared_ptr<std::atomic<int>> m_thumbnailGeneration = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<bool>> m_previewCancel;
    int m_job = 0;
    bool m_previewRunning = false;
};

} // namespace tessaly

Q_DECLARE_METATYPE(tessaly::PreviewEntry)
