// Export of the animation as a video: AVI (H.264 video, MP2 audio) or SWF
// (FLV1 video, MP3 audio), each with an optional audio file. A frame starts
// at the sum of the delays before it, so unequal delays keep their timing.
// A video has no transparency: each picture is the frame as it plays
// (composed over the frames before it) with the animation's background
// wherever nothing covers the screen. The job copies what it needs from the
// document first (pictures are shared, still compressed) and composes one frame
// at a time while encoding, so the encoding can run on a worker thread while
// the document stays locked.
#pragma once

#include "document/StoredPicture.h"

#include <QImage>
#include <QList>
#include <QRgb>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tessaly {

class AnimationDocument;

enum class VideoExportKind { Avi, Swf };

// The largest side the H.264 encoder of an AVI takes, in pixels (sides are
// made even first). SWF's FLV1 takes every size a GIF can have.
inline constexpr int kAviMaxSide = 16384;

struct VideoExportRequest {
    VideoExportKind kind = VideoExportKind::Avi;
    QString path;
    QString audioPath; // used when it names an existing file
};

struct VideoExportJob {
    VideoExportRequest request;
    QSize size;                     // encoded size: the canvas, sides made even
    std::vector<StoredPicture> pictures; // decoded one at a time as they are encoded
    std::vector<int> delays;        // hundredths of a second, each at least 1
    std::vector<uint8_t> disposals; // 0..3 as in GIF, one per picture
    QRgb background = 0xFFFFFFFF;   // shown where no frame covers the screen
};

// The job's frames one after another as they play, opaque: see-through
// pixels show the frames before them or, where nothing covers the screen,
// the background; never the colour the picture keeps under them. The
// screen is the largest picture, every frame at its top-left corner, as in
// the saved file. The job must outlive the composer.
class VideoFrameComposer {
public:
    explicit VideoFrameComposer(const VideoExportJob& job);
    ~VideoFrameComposer();
    VideoFrameComposer(const VideoFrameComposer&) = delete;
    VideoFrameComposer& operator=(const VideoFrameComposer&) = delete;

    bool atEnd() const;
    // The next frame, RGB888 of the screen's size; valid until the next call.
    // Past the last frame it throws ProgrammingError.
    const QImage& next();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// The time unit of the stream in hundredths of a second: the greatest common
// divisor of the delays, so that every frame starts on a whole unit.
int videoTimeUnit(const std::vector<int>& delays);
// Each frame's start in units of videoTimeUnit: the running sum of delays.
std::vector<int64_t> videoFrameStarts(const std::vector<int>& delays, int unit);

VideoExportJob makeVideoExportJob(const AnimationDocument& document, const VideoExportRequest& request);

struct VideoExportCallbacks {
    std::function<bool()> cancelRequested; // polled after each frame
    std::function<void(int)> progress;     // frames written so far
};

// Encodes and writes the file as a whole (the atomic writer): a failure or a
// cancel leaves any earlier file at the path as it was. Returns the error
// text; empty on success and on cancel (`cancelled` tells which).
QString runVideoExport(const VideoExportJob& job, const VideoExportCallbacks& callbacks = {},
                       bool* cancelled = nullptr);

inline QString exportVideo(const AnimationDocument& document, const VideoExportRequest& request)
{
    return runVideoExport(makeVideoExportJob(document, request));
}

} // namespace tessaly
