// The clip behind the import dialog's player, decoded on a worker thread:
// requests go to the worker in order, and each picture comes back to the
// thread that owns the player as a queued signal. The frame extraction runs
// on a thread of its own with its progress and result delivered the same way.
#pragma once

#include "generators/VideoImport.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

class QThread;

namespace tessaly {

class VideoPlayerWorker;

class VideoPlayer : public QObject {
    Q_OBJECT

public:
    explicit VideoPlayer(QObject* parent = nullptr);
    ~VideoPlayer() override;

    // Each request answers with opened(), or with picture() / noPicture().
    void open(const QString& path, QSize displaySize);
    void setDisplaySize(QSize size);
    void next();
    void seek(int64_t timeUs);
    // The picture before the one at `currentUs` (one frame interval back).
    void previous(int64_t currentUs);
    void close();
    // Requests sent and not answered yet (playback skips a tick meanwhile).
    int pending() const { return m_pending; }

    // Extraction: extractionProgress() per frame, then extractionFinished().
    void startExtraction(const VideoImportRequest& request);
    void cancelExtraction() { m_cancel = true; }
    bool extracting() const { return m_extraction != nullptr; }
    std::unique_ptr<VideoExtraction> takeExtraction() { return std::move(m_result); }

signals:
    void opened(const QString& error);
    void picture(const QImage& image, qint64 ptsUs, bool hasPts);
    void noPicture();
    void extractionProgress(int frames);
    void extractionFinished();

private:
    friend class VideoPlayerWorker;
    void send(std::function<void(VideoPlayerWorker&)> request);

    QThread* m_thread;
    VideoPlayerWorker* m_worker;
    int m_pending = 0;
    QThread* m_extraction = nullptr;
    std::atomic<bool> m_cancel{false};
    std::unique_ptr<VideoExtraction> m_result;
};

} // namespace tessaly
