// The player's worker thread and the extraction thread.
#include "generators/VideoPlayer.h"

#include "video/VideoDecoder.h"

#include <QFile>
#include <cstring>
#include <QPointer>
#include <QThread>

namespace tessaly {

// Lives on the worker thread; owns the decoder.
class VideoPlayerWorker : public QObject {
public:
    // Created on the player's thread and then moved, so the requests run where the decoder is
    // used. The player outlives the worker's thread, because its destructor waits for that thread.
    explicit VideoPlayerWorker(VideoPlayer* player) : m_player(player) {}

    video::VideoDecoder decoder;
    // 25 frames a second, used by previous() until a clip with a known rate is opened.
    int64_t intervalUs = 40000;

    // Fits the picture into `display` keeping the clip's aspect ratio.
    void fit(QSize display)
    {
        const video::ClipInfo& info = decoder.info();
        if (info.width <= 0 || info.height <= 0 || display.isEmpty())
            return;
        // A 1920 x 1080 clip in a 400 x 400 display becomes 400 x 225. The minimum of 1 below
        // covers very narrow clips, whose short side could scale to 0.
        const QSize size = QSize(info.width, info.height).scaled(display, Qt::KeepAspectRatio);
        decoder.setOutputSize(std::max(1, size.width()), std::max(1, size.height()));
    }

    void deliver(bool ok, const video::Picture& p)
    {
        if (!ok) {
            answer([](VideoPlayer& player) { emit player.noPicture(); });
            return;
        }
        // Copied row by row because QImage pads its rows to 4 bytes while the decoder's are
        // packed: at width 401 a row holds 1203 bytes but takes 1204 in the image.
        QImage image(p.width, p.height, QImage::Format_RGB888);
        for (int y = 0; y < p.height; ++y)
            std::memcpy(image.scanLine(y), p.rgb.data() + size_t(y) * size_t(p.width) * 3, size_t(p.width) * 3);
        const qint64 pts = p.ptsUs.value_or(0);
        const bool hasPts = p.ptsUs.has_value();
        answer([image, pts, hasPts](VideoPlayer& player) { emit player.picture(image, pts, hasPts); });
    }

    // Posts the reply to the player's thread, where signals are emitted and m_pending is changed.
    // The count drops before the reply runs, so a slot already sees its own request as finished.
    void answer(std::function<void(VideoPlayer&)> what)
    {
        QPointer<VideoPlayer> player = m_player;
        QMetaObject::invokeMethod(
            m_player,
            [player, what] {
                if (!player)
                    return;
                player->m_pending = std::max(0, player->m_pending - 1);
                what(*player);
            },
            Qt::QueuedConnection);
    }

private:
    VideoPlayer* m_player;
};

VideoPlayer::VideoPlayer(QObject* parent)
    : QObject(parent)
    , m_thread(new QThread(this))
    , m_worker(new VideoPlayerWorker(this))
{
    m_worker->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread->start();
}

VideoPlayer::~VideoPlayer()
{
    // Set before waiting, so the extraction stops after the frame in hand. The finished handler
    // will not run for this object any more, hence the delete here.
    m_cancel = true;
    if (m_extraction) {
        m_extraction->wait();
        delete m_extraction;
    }
    m_thread->quit();
    m_thread->wait();
}

// Counts the request on the caller's side, so every request must call answer() exactly once on
// each path, or m_pending never returns to 0.
void VideoPlayer::send(std::function<void(VideoPlayerWorker&)> request)
{
    ++m_pending;
    VideoPlayerWorker* worker = m_worker;
    QMetaObject::invokeMethod(worker, [worker, request] { request(*worker); }, Qt::QueuedConnection);
}

void VideoPlayer::open(const QString& path, QSize displaySize)
{
    send([path, displaySize](VideoPlayerWorker& w) {
        if (!w.decoder.open(QFile::encodeName(path).toStdString())) {
            const QString error = QString::fromStdString(w.decoder.error());
            w.answer([error](VideoPlayer& player) { emit player.opened(error); });
            return;
        }
        const video::ClipInfo& info = w.decoder.info();
        if (info.rateNum > 0 && info.rateDen > 0)
            w.intervalUs = std::max<int64_t>(1, int64_t(1000000) * info.rateDen / info.rateNum);
        w.fit(displaySize);
        w.answer([](VideoPlayer& player) { emit player.opened(QString()); });
    });
}

void VideoPlayer::setDisplaySize(QSize size)
{
    send([size](VideoPlayerWorker& w) {
        w.fit(size);
        // No picture is sent, but the empty answer is needed to take the request off the count.
        w.answer([](VideoPlayer&) {});
    });
}

void VideoPlayer::next()
{
    send([](VideoPlayerWorker& w) {
        video::Picture p;
        const bool ok = w.decoder.next(p);
        w.deliver(ok, p);
    });
}

void VideoPlayer::seek(int64_t timeUs)
{
    send([timeUs](VideoPlayerWorker& w) {
        video::Picture p;
        const bool ok = w.decoder.seekTo(std::max<int64_t>(0, timeUs), p);
        w.deliver(ok, p);
    });
}

void VideoPlayer::previous(int64_t currentUs)
{
    send([currentUs](VideoPlayerWorker& w) {
        video::Picture p;
        // Aims one and a half intervals back, between two frames, so small time stamp errors do
        // not matter: from 400000 us at 40000 a frame the target is 340000, and the next picture
        // is the one at 360000.
        const int64_t target = std::max<int64_t>(0, currentUs - w.intervalUs - w.intervalUs / 2);
        const bool ok = w.decoder.seekTo(target, p);
        w.deliver(ok, p);
    });
}

void VideoPlayer::close()
{
    send([](VideoPlayerWorker& w) {
        w.decoder.close();
        w.answer([](VideoPlayer&) {});
    });
}

// Runs on a thread of its own with its own decoder, apart from the playing worker. A call during a
// running extraction is ignored.
void VideoPlayer::startExtraction(const VideoImportRequest& request)
{
    if (m_extraction)
        return;
    m_cancel = false;
    m_result.reset();
    QPointer<VideoPlayer> self = this;
    // Shared by the thread that fills it and the handler that empties it, so m_result is touched
    // only on the player's thread.
    auto result = std::make_shared<std::unique_ptr<VideoExtraction>>();
    m_extraction = QThread::create([this, self, request, result] {
        VideoImportCallbacks callbacks;
        callbacks.cancelRequested = [this] { return m_cancel.load(); };
        callbacks.progress = [this, self](int frames) {
            QMetaObject::invokeMethod(
                this, [self, frames] { if (self) emit self->extractionProgress(frames); }, Qt::QueuedConnection);
        };
        *result = std::make_unique<VideoExtraction>(extractVideoFrames(request, callbacks));
    });
    // The wait lets the thread end fully before it is deleted. The pointer is cleared and the
    // result stored before the signal, so a slot can take the result or start another extraction
    // at once.
    connect(m_extraction, &QThread::finished, this, [this, result] {
        m_extraction->wait();
        delete m_extraction;
        m_extraction = nullptr;
        m_result = std::move(*result);
        emit extractionFinished();
    });
    m_extraction->start();
}

} // namespace tessaly
