// Clip information, frame extraction and the document replacement.
#include "generators/VideoImport.h"

#include "document/AnimationDocument.h"
#include "editor/dialogs/SizeFields.h"
#include "import/OpenAnimation.h"
#include "undo/UndoJournal.h"
#include "video/VideoDecoder.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <limits>

namespace tessaly {

namespace {

// Every message in this file is looked up under this one translation context, so changing the
// context string would detach the existing translations.
QString tr(const char* text) { return QCoreApplication::translate("tessaly::VideoImport", text); }

QString fromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// round(x), halves to the even neighbour, for values beyond 64-bit products.
int64_t roundEven(long double x) { return int64_t(std::nearbyint(x)); }

} // namespace

// Frames are spread evenly over the file's duration when it is known: with 250 frames in 10 s,
// frame 25 stands at 1000000 us. Without a duration the frame rate alone gives the time. Fractions
// are cut off, negative frames count as 0, and a clip that was never probed gives 0.
int64_t VideoClip::timeOfFrame(int frame) const
{
    frame = std::max(frame, 0);
    if (frameCount > 0 && durationUs > 0)
        return int64_t((static_cast<long double>(durationUs) * frame) / frameCount);
    if (rateNum > 0 && rateDen > 0)
        return int64_t(static_cast<long double>(frame) * 1000000 * rateDen / rateNum);
    return 0;
}

int64_t VideoClip::seekTimeOfFrame(int frame) const
{
    if (frame <= 0)
        return 0;
    // intervalMs * 500 is half an interval in microseconds. At 40 ms per frame, a frame standing
    // at 1000000 us is sought from 980000 us.
    return std::max<int64_t>(0, timeOfFrame(frame) - int64_t(intervalMs) * 500);
}

// Inverse of timeOfFrame, but rounded instead of cut off: with 250 frames in 10 s, 1020000 us is
// position 25.5 and gives 26. The result can equal frameCount, one past the last zero-based frame
// number, because that is the position bar's maximum.
int VideoClip::frameAtTime(int64_t timeUs) const
{
    if (frameCount <= 0 || durationUs <= 0 || timeUs <= 0)
        return 0;
    const int64_t position = roundEven(static_cast<long double>(frameCount) * timeUs / durationUs);
    return int(std::min<int64_t>(position, frameCount));
}

QString probeVideoClip(const QString& path, VideoClip& clip)
{
    // The caller's clip is reset first, so nothing from an earlier probe survives. After a refusal
    // it still holds whatever was read up to that point, so callers must check the returned text.
    clip = VideoClip();
    clip.path = path;
    video::VideoDecoder decoder;
    if (!decoder.open(QFile::encodeName(path).toStdString())) {
        if (decoder.missingVideo())
            return tr("The file holds no video stream.");
        return tr("File open error:") + QLatin1Char(' ') + fromUtf8(decoder.error());
    }
    const video::ClipInfo& info = decoder.info();
    clip.formatName = fromUtf8(info.formatName);
    clip.width = info.width;
    clip.height = info.height;
    clip.rateNum = info.rateNum;
    clip.rateDen = info.rateDen;
    clip.durationUs = info.durationUs.value_or(0);
    if (clip.width <= 0 || clip.height <= 0)
        return tr("The video has no picture size.");
    if (clip.width > kVideoMaxSide || clip.height > kVideoMaxSide)
        return tr("The video's pictures are too large (more than %1 pixels on a side).").arg(kVideoMaxSide);
    // This check has to come before the rate is computed, since both the rate and the interval
    // divide by these values.
    if (clip.rateNum <= 0 || clip.rateDen <= 0)
        return tr("The video has no frame rate.");
    const long double rate = static_cast<long double>(clip.rateNum) / clip.rateDen;
    // The video stream's own length is preferred for counting frames; the file's duration stands
    // in when the stream gives none.
    const int64_t length = info.streamDurationUs > 0 ? info.streamDurationUs : clip.durationUs;
    const int64_t frames = roundEven(static_cast<long double>(length) / 1000000 * rate);
    if (frames <= 0)
        return tr("The video has no duration.");
    // Capped at half the int range, which leaves room for arithmetic on frame numbers.
    clip.frameCount = int(std::min<int64_t>(frames, std::numeric_limits<int>::max() / 2));
    // At 30000/1001 frames per second, 1000 / rate is 33.37, so the interval is 33 ms and
    // frameDelay() gives 3 hundredths.
    clip.intervalMs = int(std::clamp<int64_t>(roundEven(1000 / rate), 1, 65535));
    clip.seekable = info.durationUs.has_value() && clip.formatName != QLatin1String("image2");
    return {};
}

int videoHeightForWidth(int width, QSize clip)
{
    // Guards the division below; a clip without a width gives the smallest valid height.
    if (clip.width() <= 0)
        return 1;
    return int(std::max<int64_t>(1, roundHalfEven(int64_t(width) * clip.height(), clip.width())));
}

int videoWidthForHeight(int height, QSize clip)
{
    if (clip.height() <= 0)
        return 1;
    return int(std::max<int64_t>(1, roundHalfEven(int64_t(height) * clip.width(), clip.height())));
}

// A 1920 x 1080 clip gives 400 x 225, while one no wider than the default keeps its own size.
// Neither side exceeds a valid clip's, which extractVideoFrames requires.
QSize defaultVideoImportSize(QSize clip)
{
    const int width = std::max(1, std::min(clip.width(), kVideoImportDefaultWidth));
    return {width, std::min(std::max(1, clip.height()), videoHeightForWidth(width, clip))};
}

QString videoImportFilter()
{
    return tr("Video files (*.avi *.mpg *.mpeg *.wmv *.asf *.mov *.mp4 *.mkv *.webm *.ts)");
}

QString videoTimeText(int64_t timeUs)
{
    const int64_t seconds = timeUs / 1000000;
    // Hours are not wrapped, and part seconds are dropped: 3725900000 us gives 01:02:05.
    return QString::asprintf("%.2d:%.2d:%.2d", int(seconds / 3600), int(seconds / 60 % 60), int(seconds % 60));
}

QString videoPreciseTimeText(int64_t timeUs)
{
    const int64_t milliseconds = (timeUs % 1000000) * 1000 / 1000000;
    return videoTimeText(timeUs) + QString::asprintf(".%.3d", milliseconds < 0 ? 0 : int(milliseconds));
}

QString videoLimitQuestion(int frames)
{
    return tr("The selected interval is too large.") + QLatin1Char(' ') + QString::number(frames) +
           QLatin1Char(' ') + tr("frames will be added.");
}

VideoExtraction extractVideoFrames(const VideoImportRequest& request, const VideoImportCallbacks& callbacks)
{
    VideoExtraction x;
    VideoClip clip;
    // The clip is probed again here, so the size limits and the delay come from the file itself
    // and not from values the caller holds.
    if (QString error = probeVideoClip(request.path, clip); !error.isEmpty()) {
        x.error = error;
        return x;
    }
    // The end is inclusive yet must lie beyond the start, so a valid request spans at least two
    // frames.
    if (request.startFrame < 0 || request.endFrame <= request.startFrame) {
        x.error = tr("End frame should be higher then start one!");
        return x;
    }
    if (request.size.width() < 1 || request.size.height() < 1) {
        x.error = tr("The size of the animation must be at least 1 x 1.");
        return x;
    }
    if (request.size.width() > clip.width || request.size.height() > clip.height) {
        x.error =
            tr("The animation cannot be larger than the video (%1 x %2).").arg(clip.width).arg(clip.height);
        return x;
    }
    video::VideoDecoder decoder;
    if (!decoder.open(QFile::encodeName(request.path).toStdString())) {
        x.error = tr("File open error:") + QLatin1Char(' ') + fromUtf8(decoder.error());
        return x;
    }
    decoder.setOutputSize(request.size.width(), request.size.height());
    x.size = request.size;
    x.delay = clip.frameDelay();
    x.collector = std::make_unique<gif::GifWriter>();

    const int64_t start = clip.seekTimeOfFrame(request.startFrame);
    video::Picture picture;
    // A start time of 0 needs no seek, so clips are simply read from their first picture.
    bool have = start > 0 ? decoder.seekTo(start, picture) : decoder.next(picture);
    // One byte per pixel, as the gathered frames hold palette indexes; the RGB picture is larger
    // but lives only for one round.
    const int64_t frameBytes = int64_t(request.size.width()) * request.size.height();
    // The first picture at the start time is the start frame; each one after
    // it is the next frame number, up to the end frame.
    for (int n = request.startFrame; have && n <= request.endFrame; ++n) {
        gif::RgbImage image;
        image.width = picture.width;
        image.height = picture.height;
        image.pixels = std::move(picture.rgb);
        if (const gif::GifError error = x.collector->addReducedFrame(image)) {
            x.error = tr("Cannot do convert, error:") + QLatin1Char(' ') + fromUtf8(error.message);
            return x;
        }
        ++x.frames;
        if (callbacks.progress)
            callbacks.progress(x.frames);
        // Tested before the cancel and limit checks, so an extraction that has just gathered its
        // last frame counts as complete, and no picture beyond the end is decoded.
        if (n == request.endFrame)
            break;
        if (callbacks.cancelRequested && callbacks.cancelRequested()) {
            x.cancelled = true;
            return x;
        }
        // Asks whether one more frame would still fit. At 400 x 225 a frame takes 90000 bytes, so
        // gathering stops after 699 frames, well before the count limit. The first frame is kept
        // whatever its size.
        if (x.frames >= kVideoImportMaxFrames || int64_t(x.frames + 1) * frameBytes > kVideoImportMaxBytes) {
            x.limitReached = true;
            break;
        }
        have = decoder.next(picture);
    }
    // The loop also ends when the decoder has no more pictures. Without an error text that is the
    // end of the clip, and the shorter run is kept; with one, the whole extraction fails.
    if (!decoder.error().empty()) {
        x.error = tr("Cannot do convert, error:") + QLatin1Char(' ') + fromUtf8(decoder.error());
        return x;
    }
    if (x.frames == 0)
        x.error = tr("The video has no frames in the selected interval.");
    return x;
}

QString applyVideoExtraction(AnimationDocument& document, UndoJournal& journal, VideoExtraction& extraction)
{
    if (!extraction.error.isEmpty())
        return extraction.error;
    // A cancel is no error: nothing changes and nothing is said.
    if (extraction.cancelled)
        return {};
    if (!extraction.ok() || !extraction.collector)
        return tr("The video has no frames in the selected interval.");
    gif::GifWriter& writer = *extraction.collector;
    const int delay = extraction.delay;
    for (size_t i = 0; i < writer.frameCount(); ++i) {
        // The writer takes milliseconds, while the extraction's delay is in hundredths of a
        // second.
        writer.setAnimateInterval(i, uint16_t(std::clamp(delay * 10, 0, 65535)));
        writer.setDisposal(i, DisposalBackground);
        writer.setTransparentColor(i, std::nullopt);
    }
    writer.setScreenSize(uint16_t(extraction.size.width()), uint16_t(extraction.size.height()));
    writer.setLooping(true);
    writer.setRepeatCount(0);
    gif::GifModel model;
    // The model is built before the document is touched, so a failure here leaves the document and
    // journal as they were.
    if (const gif::GifError error = writer.buildModel(model))
        return tr("Cannot do convert, error:") + QLatin1Char(' ') + fromUtf8(error.message);

    // The guard lives until the function returns, so it covers the opening and all the parameter
    // changes below.
    UndoJournal::Suppress suppress(journal);
    const OpenResult opened = openGifModel(document, model, QString());
    if (!opened.ok())
        return opened.error;
    // Gives every opened frame the same full-size, opaque parameters. The delay is written in
    // hundredths here, unlike the milliseconds given to the writer.
    for (int i = 0; i < document.frameCount(); ++i) {
        FrameParams p = document.params(i);
        p.FileName.clear();
        p.Width = p.GIF_WinWidth = extraction.size.width();
        p.Height = p.GIF_WinHeight = extraction.size.height();
        p.GIF_XPos = p.GIF_YPos = 0;
        p.GIF_Action = DisposalBackground;
        p.GIF_DelayTime = delay;
        p.GIF_Background = RgbTriple{};
        p.GIF_FlagTranspColor = false;
        p.GIF_TranspColor = RgbTriple{};
        document.setParams(i, p);
    }
    // The first palette colour of the first frame is no background anyone
    // chose; a clip's animation starts on black.
    AnimationSettings animation = document.animation();
    animation.background = RgbTriple{};
    document.setAnimation(animation);
    // The journal belonged to the document that was replaced.
    journal.clear();
    document.flags().DocumentModified = true;
    return {};
}

QString importVideo(AnimationDocument& document, UndoJournal& journal, const VideoImportRequest& request,
                    bool* limitReached)
{
    // No callbacks are passed, so this extraction cannot be cancelled.
    VideoExtraction extraction = extractVideoFrames(request);
    // Set before the replacement, so the caller learns of the limit even when applying fails.
    if (limitReached)
        *limitReached = extraction.limitReached;
    return applyVideoExtraction(document, journal, extraction);
}

} // namespace tessaly
