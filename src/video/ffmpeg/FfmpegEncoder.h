// The encoder and muxer over the video libraries: the backend of
// VideoEncoder.
#pragma once

#include "video/VideoBackend.h"
#include "video/ffmpeg/FfmpegHandles.h"
#include "video/ffmpeg/StreamDecoder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tessaly::video {

class FfmpegEncoder final : public EncoderBackend {
public:
    FfmpegEncoder();
    ~FfmpegEncoder();
    FfmpegEncoder(const FfmpegEncoder&) = delete;
    FfmpegEncoder& operator=(const FfmpegEncoder&) = delete;

    // Prepares the container and its streams and writes its header; false
    // with error() when a codec, the muxer or the audio file fails.
    bool open(const EncoderSettings& settings) override;
    // One picture (rows of `stride` bytes, 3 per pixel, RGB) at time stamp
    // `pts`; pictures of another size are stretched to the encoded size.
    // Time stamps must grow.
    bool writeFrame(const uint8_t* rgb, int width, int height, int stride, int64_t pts) override;
    // Flushes the encoders, adds the rest of the audio and the trailer.
    bool finish() override;
    // The finished file.
    const std::vector<uint8_t>& bytes() const override;
    const std::string& error() const override { return m_error; }
    // open() failed on the audio file rather than on the output.
    bool audioInputFailed() const override { return m_audioInputFailed; }

private:
    struct Audio;
    bool openVideo(const EncoderSettings& settings);
    bool openAudio(const EncoderSettings& settings);
    // Writes the packets `codec` has ready to `stream`; with `flush`, until
    // the codec reports its end.
    bool drain(AVCodecContext* codec, AVStream* stream, bool flush);
    bool pumpAudio(int64_t untilUs, bool toEnd);
    bool encodeAudioFrames(bool flush);
    bool fail(const std::string& text);
    bool fail(int code) { return fail(errorText(code)); }

    struct Sink {
        std::vector<uint8_t> bytes;
        size_t position = 0;
    };
    Sink m_sink;
    IoContextPtr m_io;
    OutputFormatPtr m_format;
    CodecContextPtr m_video;
    AVStream* m_videoStream = nullptr;
    FramePtr m_picture;
    PacketPtr m_packet;
    ScalerPtr m_scaler;
    std::vector<uint8_t> m_padded; // the caller's picture with padded rows

    std::unique_ptr<Audio> m_audio;
    int64_t m_lastPts = -1;
    bool m_headerWritten = false;
    bool m_finished = false;
    bool m_audioInputFailed = false;
    std::string m_error;
};

} // namespace tessaly::video
