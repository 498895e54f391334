// AVI and SWF through the video layer.
#include "output/VideoExport.h"

#include "document/AnimationDocument.h"
#include "output/gif/AtomicFile.h"
#include "video/VideoEncoder.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <numeric>

namespace tessaly {

namespace {

// Free functions have no class to supply a translation context, so it is named here. Translations
// are looked up under this exact name.
QString tr(const char* text) { return QCoreApplication::translate("tessaly::VideoExport", text); }

// Rounds an odd side up: 101 becomes 102, 100 stays, and 0 or 1 becomes 2.
int even(int side) { return std::max(2, side + (side & 1)); }

} // namespace

// gcd(0, d) is d, so starting from 0 lets the first delay set the unit: 10, 15 and 20 give 5. A
// delay below 1 counts as 1, as it does in videoFrameStarts(), and an empty list gives 1.
int videoTimeUnit(const std::vector<int>& delays)
{
    int unit = 0;
    for (const int d : delays)
        unit = std::gcd(unit, std::max(1, d));
    return std::max(1, unit);
}

// The division is exact when `unit` comes from videoTimeUnit() for the same delays: 10, 15 and 20
// with unit 5 start at 0, 2 and 5. `unit` must not be 0.
std::vector<int64_t> videoFrameStarts(const std::vector<int>& delays, int unit)
{
    std::vector<int64_t> starts;
    starts.reserve(delays.size());
    int64_t elapsed = 0;
    for (const int d : delays) {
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
    for (int i = 0; i < document.frameCount(); ++i) {
        job.pictures.push_back(document.picture(i));
        // A delay of 0 would give two frames one time stamp.
        job.delays.push_back(std::max(1, document.params(i).GIF_DelayTime));
    }
    return job;
}

QString runVideoExport(const VideoExportJob& job, const VideoExportCallbacks& callbacks, bool* cancelled)
{
    if (cancelled)
        *cancelled = false;
    // The code below reads the last start and the last delay, which an empty list does not have.
    if (job.pictures.empty())
        return tr("The animation has no frames.");
    const bool avi = job.request.kind == VideoExportKind::Avi;
    video::EncoderSettings settings;
    settings.container = avi ? "avi" : "swf";
    settings.videoCodec = avi ? "libx264" : "flv";
    settings.audioCodec = avi ? "mp2" : "libmp3lame";
    if (!avi)
        settings.audioRates = {44100, 22050, 11025}; // the only MP3 rates SWF knows
    settings.width = job.size.width();
    settings.height = job.size.height();
    // The unit is in hundredths of a second, so the time base is unit/100 in lowest terms: 5 gives
    // 1/20, and 15 gives 3/20.
    const int unit = videoTimeUnit(job.delays);
    const int divisor = std::gcd(unit, 100);
    settings.timeBaseNum = unit / divisor;
    settings.timeBaseDen = 100 / divisor;
    // An audio path that names no existing file is not an error; the video is then made without
    // sound.
    if (!job.request.audioPath.isEmpty() && QFileInfo(job.request.audioPath).isFile())
        settings.audioPath = QFile::encodeName(job.request.audioPath).toStdString();

    video::VideoEncoder encoder;
    if (!encoder.open(settings))
        return (encoder.audioInputFailed() ? tr("File open error:") : tr("Cannot do convert, error:")) +
               QLatin1Char(' ') + QString::fromStdString(encoder.error());
    const std::vector<int64_t> starts = videoFrameStarts(job.delays, unit);
    // The last frame has no successor to end it, so its own delay does: with delays 10, 15 and 20
    // the end is 5 + 20 / 5 = 9.
    const int64_t end = starts.back() + std::max(1, job.delays.back()) / unit;
    for (size_t i = 0; i < job.pictures.size(); ++i) {
        // The encoder gets the picture's own size and row length. QImage pads rows to four bytes,
        // so a row of 101 RGB pixels takes 304 bytes, not 303.
        const QImage rgb = job.pictures[i].convertToFormat(QImage::Format_RGB888);
        // AVI keeps the time stamps (empty chunks fill the gaps); SWF plays
        // at a fixed rate, so a frame repeats for each unit of its delay.
        const int64_t until = avi ? starts[i] + 1 : (i + 1 < starts.size() ? starts[i + 1] : end);
        // For delays 10, 15 and 20, AVI writes at times 0, 2 and 5, while SWF writes the first
        // picture at 0 and 1, the second at 2 to 4 and the third at 5 to 8.
        for (int64_t t = starts[i]; t < until; ++t)
            if (!encoder.writeFrame(rgb.constBits(), rgb.width(), rgb.height(), int(rgb.bytesPerLine()), t))
                return tr("Cannot do convert, error:") + QLatin1Char(' ') + QString::fromStdString(encoder.error());
        if (callbacks.progress)
            callbacks.progress(int(i) + 1);
        if (callbacks.cancelRequested && callbacks.cancelRequested()) {
            if (cancelled)
                *cancelled = true;
            return {};
        }
    }
    // The stream must be finished before its bytes are taken. The target path is first touched
    // after that, which is why a cancel can simply return from the loop.
    if (!encoder.finish())
        return tr("Cannot do convert, error:") + QLatin1Char(' ') + QString::fromStdString(encoder.error());
    const FileWriteResult written =
        writeFileAtomically(QFile::encodeName(job.request.path).toStdString(), encoder.bytes());
    if (!written.ok())
        return tr("Cannot write %1: %2").arg(job.request.path, QString::fromStdString(written.reason));
    return {};
}

} // namespace tessaly
