// The decoder over the video libraries: the backend of VideoDecoder.
#pragma once

#include "video/VideoBackend.h"
#include "video/ffmpeg/StreamDecoder.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessaly::video {

class FfmpegDecoder final : public DecoderBackend {
public:
    // False when the file cannot be read or holds no video stream; error()
    // gives the library's text.
    bool open(const std::string& path) override;
    void close();
    const std::string& error() const override { return m_error; }
    // open() failed because the file has no video stream.
    bool missingVideo() const override { return m_stream.missingStream(); }
    const ClipInfo& info() const override { return m_info; }

    // The size of the pictures next() gives; the clip's own size until set.
    void setOutputSize(int width, int height) override;

    // The next picture; false at the end or on an error (error() set).
    bool next(Picture& out) override;
    // Decodes the next picture without scaling it; gives its time stamp.
    bool skip(std::optional<int64_t>& ptsUs) override;
    // Moves so that next() gives the first picture at or after `timeUs`,
    // and returns that picture. False when no seek worked or nothing follows.
    bool seekTo(int64_t timeUs, Picture& out) override;

private:
    // The next picture into m_frame; false (with the error, if any) at the end.
    bool receiveNext();
    bool convert(const AVFrame& frame, Picture& out);
    std::optional<int64_t> ptsOf(const AVFrame& frame) const;

    StreamDecoder m_stream;
    FramePtr m_frame;
    ScalerPtr m_scaler;
    // The scaler writes whole vector blocks past a row's end: it scales into
    // these padded rows, which are then copied tight.
    std::vector<uint8_t> m_padded;
    ClipInfo m_info;
    int m_outWidth = 0;
    int m_outHeight = 0;
    bool m_open = false;
    std::string m_error;
};

} // namespace tessaly::video
