// Writing a clip: 24-bit pictures with their time stamps in, a container
// (AVI, SWF, ...) with one video stream and an optional audio stream taken
// from an audio file, as bytes in memory. The caller writes the bytes to the
// target file as a whole, so a failed export never leaves half a file. The
// work is done by the video module, which open() loads.
#pragma once

#include "video/VideoBackend.h"

#include <memory>

namespace tessaly::video {

class VideoEncoder {
public:
    VideoEncoder();
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // Prepares the container and its streams and writes its header; false
    // with error() when the video module, a codec, the muxer or the audio
    // file fails.
    bool open(const EncoderSettings& settings);
    // One picture (rows of `stride` bytes, 3 per pixel, RGB) at time stamp
    // `pts`; pictures of another size are stretched to the encoded size.
    // Time stamps must grow.
    bool writeFrame(const uint8_t* rgb, int width, int height, int stride, int64_t pts);
    // Flushes the encoders, adds the rest of the audio and the trailer.
    bool finish();
    // The finished file.
    const std::vector<uint8_t>& bytes() const;
    const std::string& error() const;
    // open() failed on the audio file rather than on the output.
    bool audioInputFailed() const;

private:
    std::unique_ptr<EncoderBackend> m_backend;
    std::string m_error; // when there is no backend
};

} // namespace tessaly::video
