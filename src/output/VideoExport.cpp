// AVI and SWF through the video layer.
#include "output/VideoExport.h"

#include "document/AnimationDocument.h"
#include "document/FrameComposer.h"
#include "document/ProgrammingError.h"
#include "output/gif/AtomicFile.h"
#include "output/gif/RgbFrameCompositor.h"
#include "platform/SystemReason.h"
#include "video/VideoEncoder.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <numeric>

namespace tessaly {

namespace {

QString tr(const char* text) { return QCoreApplication::translate("tessaly::VideoExport", text); }

// Rounds an odd side up, 15 to 16, and leaves an even one alone; 0 and 1 both become 2.
int even(int side) { return std::max(2, side + (side & 1)); }

// Width and height grow separately, so pictures of 30 x 10 and 20 x 40 give a screen of 30 x 40.
// The 1 x 1 start keeps the size positive for an empty list.
QSize screenOf(const std::vector<StoredPicture>& pictures)
{
    QSize size(1, 1);
    for (const StoredPicture& picture : pictures)
        size = size.expandedTo(picture.size());
    return size;
}

} // namespace

// What carries over from one frame to the next. The compositor holds the screen as the earlier
// frames left it, so frames can only be taken in order; the image and buffers are reused for each
// frame.
struct VideoFrameComposer::State {
    const VideoExportJob& job;
    size_t next = 0;
    gif::RgbFrameCompositor compositor;
    gif::RgbImage pixels;
    std::vector<uint8_t> mask;
    QImage shown;

    State(const VideoExportJob& j, QSize screen)
        : job(j)
        , compositor(screen.width(), screen.height())
        , shown(screen, QImage::Format_RGB888)
    {
    }
};

VideoFrameComposer::VideoFrameComposer(const VideoExportJob& job)
    : m_state(std::make_unique<State>(job, screenOf(job.pictures)))
{
}

VideoFrameComposer::~VideoFrameComposer() = default;

bool VideoFrameComposer::atEnd() const
{
    return m_state->next >= m_state->job.pictures.size();
}

const QImage& VideoFrameComposer::next()
{
    State& s = *m_state;
    const size_t i = s.next;
    checkIndex(qsizetype(i), qsizetype(s.job.pictures.size()), "VideoFrameComposer::next");
    // The threshold the GIF writer uses, so the video shows what the saved
    // file shows.
    gif::RgbFrame frame;
    // A picture without a disposal entry is composed with disposal 0.
    toCompositorFrame(s.job.pictures[i].imageOnce(), i < s.job.disposals.size() ? s.job.disposals[i] : 0, s.pixels, s.mask,
                      frame);
    const gif::RgbaImage& screen = s.compositor.advance(frame);
    const uint8_t back[3] = {uint8_t(qRed(s.job.background)), uint8_t(qGreen(s.job.background)),
                             uint8_t(qBlue(s.job.background))};
    // Rows are addressed through scanLine because QImage pads RGB888 rows to four bytes, while the
    // compositor's rows are packed. Alpha is only tested for zero, not blended: a pixel is either
    // the screen's colour or the background.
    for (int y = 0; y < screen.height; ++y) {
        const uint8_t* from = &screen.pixels[4 * size_t(y) * size_t(screen.width)];
        uint8_t* to = s.shown.scanLine(y);
        for (int x = 0; x < screen.width; ++x, from += 4, to += 3)
            std::memcpy(to, from[3] != 0 ? from : back, 3);
    }
    ++s.next;
    return s.shown;
}

int videoTimeUnit(const std::vector<int>& delays)
{
    // gcd(0, d) is d, so 0 is a neutral start. Delays of 10 and 15 give 5; an empty list leaves 0,
    // which becomes 1 so that callers can divide by it.
    int unit = 0;
    for (const int d : delays)
        unit = std::gcd(unit, std::max(1, d));
    return std::max(1, unit);
}

std::vector<int64_t> videoFrameStarts(const std::vector<int>& delays, int unit)
{
    std::vector<int64_t> starts;
    starts.reserve(delays.size());
    int64_t elapsed = 0;
    for (const int d : delays) {
        // Dividing the running sum rather than each delay keeps rounding from adding up if the
        // unit does not divide the delays. With unit 5, delays 10, 15 and 5 start at 0, 2 and 5.
        starts.push_back(elapsed / unit);
        elapsed += std::max(1, d);
    }
    return starts;
}

VideoExportJob makeVideoExportJob(const AnimationDocument& document, const VideoExportRequest& request)
{
    VideoExportJob job;
    job.request = request;
    // H.264 and FLV1 store 4:2:0 pictures, which need even sides.
    job.size = QSize(even(document.animation().canvasWidth), even(document.animation().canvasHeight));
    // Pictures, delays and disposals are filled in step, one entry per frame; runVideoExport
    // relies on pictures and delays having equal length.
    for (int i = 0; i < document.frameCount(); ++i) {
        const FrameParams& p = document.params(i);
        job.pictures.push_back(document.storedPicture(i));
        // A delay of 0 would give two frames one time stamp.
        job.delays.push_back(std::max(1, p.GIF_DelayTime));
        // Values above 3 are stored as 0, which keeps the job's range of 0 to 3.
        job.disposals.push_back(p.GIF_Action <= 3 ? p.GIF_Action : 0);
    }
    // Frame 0 carries the background a saved file gets.
    job.background =
        (document.isEmpty() ? document.animation().background : document.params(0).GIF_Background).toQRgb();
    return job;
}

QString runVideoExport(const VideoExportJob& job, const VideoExportCallbacks& callbacks, bool* cancelled)
{
    if (cancelled)
        *cancelled = false;
    // This check also protects the calls of back() on the starts and delays further down.
    if (job.pictures.empty())
        return tr("The animation has no frames.");
    const bool avi = job.request.kind == VideoExportKind::Avi;
    // The encoder refuses larger pictures only with a generic error, so the
    // limit is checked here where it can be named.
    if (avi && (job.size.width() > kAviMaxSide || job.size.height() > kAviMaxSide))
        return tr("The AVI video can be at most %1 x %1 pixels; this animation needs %2 x %3.")
            .arg(kAviMaxSide)
            .arg(job.size.width())
            .arg(job.size.height());
    video::EncoderSettings settings;
    settings.container = avi ? "avi" : "swf";
    settings.videoCodec = avi ? "libx264" : "flv";
    settings.audioCodec = avi ? "mp2" : "libmp3lame";
    if (!avi)
        settings.audioRates = {44100, 22050, 11025}; // the only MP3 rates SWF knows
    settings.width = job.size.width();
    settings.height = job.size.height();
    const int unit = videoTimeUnit(job.delays);
    // The unit is in hundredths of a second, so the time base is unit/100 in lowest terms: 5 gives
    // 1/20, 3 gives 3/100 and 200 gives 2/1.
    const int divisor = std::gcd(unit, 100);
    settings.timeBaseNum = unit / divisor;
    settings.timeBaseDen = 100 / divisor;
    // A path that names no existing file leaves the setting untouched, so the video is made
    // without sound and no error is reported.
    if (!job.request.audioPath.isEmpty() && QFileInfo(job.request.audioPath).isFile())
        settings.audioPath = QFile::encodeName(job.request.audioPath).toStdString();

    video::VideoEncoder encoder;
    if (!encoder.open(settings))
        return (encoder.audioInputFailed() ? tr("File open error:") : tr("Cannot do convert, error:")) +
               QLatin1Char(' ') + QString::fromStdString(encoder.error());
    const std::vector<int64_t> starts = videoFrameStarts(job.delays, unit);
    // The last frame has no successor to mark its end, so its own delay does. Only the SWF branch
    // below uses this value.
    const int64_t end = starts.back() + std::max(1, job.delays.back()) / unit;
    VideoFrameComposer frames(job);
    for (size_t i = 0; i < job.pictures.size(); ++i) {
        const QImage& rgb = frames.next();
        // AVI keeps the time stamps (empty chunks fill the gaps); SWF plays
        // at a fixed rate, so a frame repeats for each unit of its delay.
        const int64_t until = avi ? starts[i] + 1 : (i + 1 < starts.size() ? starts[i + 1] : end);
        // With delays 10 and 15 the unit is 5, the starts are 0 and 2 and the end is 5. SWF writes
        // the first frame at 0 and 1 and the second at 2, 3 and 4; AVI writes them once each, at 0
        // and 2.
        for (int64_t t = starts[i]; t < until; ++t)
            if (!encoder.writeFrame(rgb.constBits(), rgb.width(), rgb.height(), int(rgb.bytesPerLine()), t))
                return tr("Cannot do convert, error:") + QLatin1Char(' ') + QString::fromStdString(encoder.error());
        if (callbacks.progress)
            callbacks.progress(int(i) + 1);
        // Asked after the last frame too, so a cancel at that point still drops the video. Nothing
        // has been written to the path yet: the encoder's bytes are saved only after finish.
        if (callbacks.cancelRequested && callbacks.cancelRequested()) {
            if (cancelled)
                *cancelled = true;
            return {};
        }
    }
    if (!encoder.finish())
        return tr("Cannot do convert, error:") + QLatin1Char(' ') + QString::fromStdString(encoder.error());
    const FileWriteResult written =
        writeFileAtomically(QFile::encodeName(job.request.path).toStdString(), encoder.bytes());
    if (!written.ok())
        return tr("Cannot write %1: %2").arg(job.request.path, SystemReason::ofWrite(written, job.request.path));
    return {};
}

} // namespace tessaly
