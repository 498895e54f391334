// Reading a video clip: what the clip says about itself, and its pictures
// one after another, scaled to a chosen size as 24-bit RGB. Plain C++ over
// FFmpeg; one decoder is used by one thread at a time.
#pragma once

#include "video/StreamDecoder.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessaly::video {

struct ClipInfo {
    std::string formatName;              // the container, e.g. "avi", "image2"
    std::optional<int64_t> durationUs;   // of the file, when it says
    int width = 0;                       // of the first video stream
    int height = 0;
    int rateNum = 0;                     // its frame rate as a fraction
    int rateDen = 0;
    int64_t streamDurationUs = 0;        // 0 when the stream does not say
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;            // rows of width x 3 bytes, top first
    std::optional<int64_t> ptsUs;        // from the stream's start
};

class VideoDecoder {
public:
    // False when the file cannot be read or holds no video stream; error()
    // gives the library's text.
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return m_open; }
    const std::string& error() const { return m_error; }
    // open() failed because the file has no video stream.
    bool missingVideo() const { return m_stream.missingStream(); }
    const ClipInfo& info() const { return m_info; }

    // The size of the pictures next() gives; the clip's own size until set.
    void setOutputSize(int width, int height);

    // The next picture; false at the end or on an error (error() set).
    bool next(Picture& out);
    // Decodes the next picture without scaling it; gives its time stamp.
    bool skip(std::optional<int64_t>& ptsUs);
    // Moves so that next() gives the first picture at or after `timeUs`,
    // and returns that picture. False when no seek worked or nothing follows.
    bool seekTo(int64_t timeUs, Picture& out);

private:
    bool convert(const AVFrame& frame, Picture& out);
    std::optional<int64_t> ptsOf(const AVFrame& frame) const;

    StreamDecoder m_stream;
    FramePtr m_frame;
    ScalerPtr m_scaler;
    ClipInfo m_info;
    int m_outWidth = 0;
    int m_outHeight = 0;
    bool m_open = false;
    std::string m_error;
};

} // namespace tessaly::video
