// Writing a clip: 24-bit pictures with their time stamps in, a container
// (AVI, SWF, ...) with one video stream and an optional audio stream taken
// from an audio file, as bytes in memory. The caller writes the bytes to the
// target file as a whole, so a failed export never leaves half a file.
#pragma once

#include "video/FfmpegHandles.h"
#include "video/StreamDecoder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tessaly::video {

struct EncoderSettings {
    std::string container;  // muxer name: "avi", "swf", "mp4", ...
    std::string videoCodec; // encoder name: "libx264", "flv", "mpeg4", ...
    int width = 0;          // encoded size; 4:2:0 codecs need even sides
    int height = 0;
    // A picture's time stamp counts units of timeBaseNum / timeBaseDen seconds.
    int timeBaseNum = 1;
    int timeBaseDen = 25;
    std::string audioPath;   // an audio file to add as a second stream
    std::string audioCodec = "mp2";
    // Sample rates the container takes; the file's own rate when listed,
    // else the first.
    std::vector<int> audioRates = {44100, 48000, 32000, 22050, 24000, 16000};
};

class VideoEncoder {
public:
    VideoEncoder();
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // Prepares the container and its streams and writes its header; false
    // with error() when a codec, the muxer or the audio file fails.
    bool open(const EncoderSettings& settings);
    // One picture (rows of `stride` bytes, 3 per pixel, RGB) at time stamp
    // `pts`; pictures of another size are stretched to the encoded size.
    // Time stamps must grow.
    bool writeFrame(const uint8_t* rgb, int width, int height, int stride, int64_t pts);
    // Flushes the encoders, adds the rest of the audio and the trailer.
    bool finish();
    // The finished file.
    const std::vector<uint8_t>& bytes() const;
    const std::string& error() const { return m_error; }
    // open() failed on the audio file rather than on the output.
    bool audioInputFailed() const { return m_audioInputFailed; }

private:
    struct Audio;
    bool openVideo(const EncoderSettings& settings);
    bool openAudio(const EncoderSettings& settings);
    bool drainVideo(bool flush);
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
    std::unique_ptr<Audio> m_audio;
    int64_t m_lastPts = -1;
    bool m_headerWritten = false;
    bool m_finished = false;
    bool m_audioInputFailed = false;
    std::string m_error;
};

} // namespace tessaly::video
