// One stream of a media file read and decoded frame by frame: the part the
// clip decoder and the encoder's audio input share.
#pragma once

#include "video/ffmpeg/FfmpegHandles.h"

#include <string>

namespace tessaly::video {

class StreamDecoder {
public:
    // Opens `path` and the decoder of its best stream of `type`. On failure
    // returns false and error() says why.
    bool open(const std::string& path, AVMediaType type);
    const std::string& error() const { return m_error; }
    // The file opened but holds no stream of the type asked for.
    bool missingStream() const { return m_missingStream; }

    AVFormatContext* format() const { return m_format.get(); }
    AVStream* stream() const { return m_stream; }
    AVCodecContext* codec() const { return m_codec.get(); }

    // The next decoded frame into `frame`; false at the end of the stream or
    // on an error (error() is set then, and stays empty at the end).
    bool receive(AVFrame* frame);
    // Moves to `timeUs` from the stream's start: flags tried in turn
    // (backward first, so that decoding forward reaches the time), then the
    // decoder forgets what it held. False when no seek worked.
    bool seek(int64_t timeUs);

private:
    InputFormatPtr m_format;
    CodecContextPtr m_codec;
    PacketPtr m_packet;
    AVStream* m_stream = nullptr;
    bool m_draining = false;
    bool m_missingStream = false;
    std::string m_error;
};

} // namespace tessaly::video
