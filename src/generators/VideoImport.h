// Video import without widgets: what a clip says about itself (frame count,
// playback interval, the default output size), the extraction of a stretch
// of frames at a chosen size into 256-colour GIF frames, and the replacement
// of the document by them. The extraction touches no Qt object, so the
// dialog runs it on a worker thread; the replacement runs on the document's.
#pragma once

#include "output/gif/GifWriter.h"

#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace tessaly {

class AnimationDocument;
class UndoJournal;

// An import keeps at most this many frames, and stops earlier when the
// gathered frames need more than this many bytes.
inline constexpr int kVideoImportMaxFrames = 1200;
inline constexpr int64_t kVideoImportMaxBytes = 62914560; // 60 MB
// The output width offered for a clip wider than this.
inline constexpr int kVideoImportDefaultWidth = 400;
// Clips with a larger side are refused before any picture is decoded.
inline constexpr int kVideoMaxSide = 16384;

struct VideoClip {
    QString path;
    QString formatName;
    int width = 0;
    int height = 0;
    int rateNum = 0;
    int rateDen = 0;
    int64_t durationUs = 0; // of the file; 0 when it does not say
    int frameCount = 0;     // the position bar's maximum
    int intervalMs = 0;     // playback interval: one frame at the clip's rate
    // The position bar is used only for clips with a known duration that
    // are not still-picture sequences.
    bool seekable = false;

    QSize size() const { return {width, height}; }
    // The delay of every imported frame, hundredths of a second.
    int frameDelay() const { return intervalMs / 10; }
    // The time a frame number stands for, and the frame a time stands at.
    int64_t timeOfFrame(int frame) const;
    int frameAtTime(int64_t timeUs) const;
    // Where a seek for the frame starts: half a frame early, so that a
    // picture whose time stamp was rounded below its frame's time (WebM
    // keeps milliseconds) is still the first one found.
    int64_t seekTimeOfFrame(int frame) const;
};

// Reads the clip's information. Returns the text to show: "File open
// error: ..." when the file cannot be read, a refusal when it has no video
// stream, no frame rate, no duration or no usable picture size; empty on
// success.
QString probeVideoClip(const QString& path, VideoClip& clip);

// The size offered first: the clip's width up to 400, the height by the
// clip's aspect ratio.
QSize defaultVideoImportSize(QSize clip);
// The other side by the clip's aspect ratio (halves to even), at least 1.
int videoHeightForWidth(int width, QSize clip);
int videoWidthForHeight(int height, QSize clip);

// The file filter of the clip chooser, in the interface language.
QString videoImportFilter();

// "hh:mm:ss" and "hh:mm:ss.mmm" of a time in microseconds.
QString videoTimeText(int64_t timeUs);
QString videoPreciseTimeText(int64_t timeUs);

struct VideoImportRequest {
    QString path;
    int startFrame = 0;
    int endFrame = 0; // inclusive
    QSize size;       // of the imported frames; each side 1 .. the clip's
};

struct VideoImportCallbacks {
    // Polled after each frame (from the extracting thread); true stops.
    std::function<bool()> cancelRequested;
    // Told the number of frames gathered so far.
    std::function<void(int)> progress;
};

struct VideoExtraction {
    QString error;             // what failed; empty otherwise
    bool cancelled = false;
    // The frame or memory limit stopped the extraction before the end frame.
    bool limitReached = false;
    int frames = 0;
    int delay = 0;             // hundredths of a second
    QSize size;
    std::unique_ptr<gif::GifWriter> collector; // the frames, reduced to 256 colours
    bool ok() const { return error.isEmpty() && !cancelled && frames > 0; }
};

// Decodes frames startFrame .. endFrame of the clip at the requested size
// and reduces each to 256 colours. Safe to run on any thread.
VideoExtraction extractVideoFrames(const VideoImportRequest& request, const VideoImportCallbacks& callbacks = {});

// Replaces the document by the extracted frames (restore to background,
// the clip's delay, looping forever) and empties the journal; marks the
// document modified. On any failure the document and the journal stay as
// they were. Returns the error text; empty too for a cancelled extraction,
// which changes nothing.
QString applyVideoExtraction(AnimationDocument& document, UndoJournal& journal, VideoExtraction& extraction);

// Both steps on the calling thread (tessaly-cli): frames gathered up to a
// limit are kept; `limitReached` tells so.
QString importVideo(AnimationDocument& document, UndoJournal& journal, const VideoImportRequest& request,
                    bool* limitReached = nullptr);

// The question asked when a limit stopped the extraction.
QString videoLimitQuestion(int frames);

} // namespace tessaly
