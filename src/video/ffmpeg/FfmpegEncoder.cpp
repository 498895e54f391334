// Encoding and muxing into memory.
#include "video/ffmpeg/FfmpegEncoder.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cstring>

namespace tessaly::video {

// The audio file, its resampler and the encoder of the audio stream.
struct FfmpegEncoder::Audio {
    StreamDecoder input;
    CodecContextPtr codec;
    // Owned by m_format, like m_videoStream; not to be freed here.
    AVStream* stream = nullptr;
    ResamplerPtr resampler;
    // Holds resampled samples, already in the encoder's format, until there are enough for one
    // encoder frame.
    AudioFifoPtr fifo;
    FramePtr decoded;
    FramePtr chunk;
    int64_t samplesSent = 0; // the next chunk's time stamp, in samples
    // Set once the file has no more frames; pumpAudio() then has nothing left to do.
    bool inputEnded = false;
};

// Defined here because destroying m_audio needs the complete Audio type, which the header only
// declares.
FfmpegEncoder::FfmpegEncoder() = default;
FfmpegEncoder::~FfmpegEncoder() = default;

const std::vector<uint8_t>& FfmpegEncoder::bytes() const { return m_sink.bytes; }

// Keeps the first text, so a later failure that merely follows from an earlier one doesn't hide
// the cause.
bool FfmpegEncoder::fail(const std::string& text)
{
    if (m_error.empty())
        m_error = text;
    return false;
}

bool FfmpegEncoder::open(const EncoderSettings& settings)
{
    quietLibraryLog();
    m_error.clear();
    // Both parts of the time base must be positive, since openVideo() also uses the fraction
    // upside down as the frame rate.
    if (settings.width <= 0 || settings.height <= 0 || settings.timeBaseNum <= 0 || settings.timeBaseDen <= 0)
        return fail(AVERROR(EINVAL));

    AVFormatContext* raw = nullptr;
    if (const int rc = avformat_alloc_output_context2(&raw, nullptr, settings.container.c_str(), nullptr); rc < 0)
        return fail(rc);
    m_format.reset(raw);

    // The muxer writes into m_sink; the AVI and SWF muxers seek back to
    // patch their headers, so the sink seeks as a file does.
    constexpr int kBufferSize = 1 << 16;
    auto* buffer = static_cast<uint8_t*>(av_malloc(kBufferSize));
    if (!buffer)
        return fail(AVERROR(ENOMEM));
    auto write = [](void* opaque, uint8_t* data, int size) -> int {
        auto* sink = static_cast<Sink*>(opaque);
        // A write may overwrite, extend or do both. With 100 bytes held and the position at 40, 8
        // bytes replace 40 to 47 and the size stays 100; at position 96 the vector grows to 104. A
        // gap left by a seek past the end is filled with zeros.
        const size_t end = sink->position + size_t(size);
        if (end > sink->bytes.size())
            sink->bytes.resize(end);
        std::memcpy(sink->bytes.data() + sink->position, data, size_t(size));
        sink->position = end;
        return size;
    };
    auto seek = [](void* opaque, int64_t offset, int whence) -> int64_t {
        auto* sink = static_cast<Sink*>(opaque);
        const int64_t size = int64_t(sink->bytes.size());
        // A size query, not a move: the position must stay as it is.
        if (whence & AVSEEK_SIZE)
            return size;
        int64_t target = offset;
        switch (whence & ~AVSEEK_FORCE) {
        case SEEK_SET: break;
        case SEEK_CUR: target += int64_t(sink->position); break;
        case SEEK_END: target += size; break;
        default: return AVERROR(EINVAL);
        }
        if (target < 0)
            return AVERROR(EINVAL);
        sink->position = size_t(target);
        return target;
    };
    m_io.reset(avio_alloc_context(buffer, kBufferSize, 1, &m_sink, nullptr, write, seek));
    if (!m_io) {
        // Without a context nothing owns the buffer yet; once the context exists, its handle frees
        // both.
        av_free(buffer);
        return fail(AVERROR(ENOMEM));
    }
    m_format->pb = m_io.get();
    // Marks the I/O context as the caller's own, so the library leaves closing it to m_io.
    m_format->flags |= AVFMT_FLAG_CUSTOM_IO;

    m_packet.reset(av_packet_alloc());
    if (!m_packet)
        return fail(AVERROR(ENOMEM));
    // Both streams must exist before the header is written, as the header describes them. The
    // video stream is added first and so gets index 0.
    if (!openVideo(settings))
        return false;
    if (!settings.audioPath.empty() && !openAudio(settings))
        return false;
    if (const int rc = avformat_write_header(m_format.get(), nullptr); rc < 0)
        return fail(rc);
    m_headerWritten = true;
    return true;
}

bool FfmpegEncoder::openVideo(const EncoderSettings& settings)
{
    const AVCodec* codec = avcodec_find_encoder_by_name(settings.videoCodec.c_str());
    if (!codec)
        return fail(AVERROR_ENCODER_NOT_FOUND);
    m_video.reset(avcodec_alloc_context3(codec));
    m_picture.reset(av_frame_alloc());
    if (!m_video || !m_picture)
        return fail(AVERROR(ENOMEM));
    m_video->width = settings.width;
    m_video->height = settings.height;
    m_video->time_base = AVRational{settings.timeBaseNum, settings.timeBaseDen};
    // The inverse of the time base: 1/25 second per unit is 25 pictures a second.
    m_video->framerate = AVRational{settings.timeBaseDen, settings.timeBaseNum};
    m_video->pix_fmt = AV_PIX_FMT_YUV420P;
    // 4:2:0 is kept when the encoder lists it or lists nothing; otherwise its first listed format
    // is taken, and writeFrame() scales into whichever was chosen.
    if (codec->pix_fmts) {
        bool has420 = false;
        for (const AVPixelFormat* f = codec->pix_fmts; *f != AV_PIX_FMT_NONE; ++f)
            has420 = has420 || *f == AV_PIX_FMT_YUV420P;
        if (!has420)
            m_video->pix_fmt = codec->pix_fmts[0];
    }
    // Containers without time stamps of their own (AVI) keep only the
    // decoding order, so pictures are never reordered.
    m_video->max_b_frames = 0;
    m_video->gop_size = 50;
    // Some containers store the codec's setup data in their own header rather than in the packets.
    // The encoder has to know this before it is opened.
    if (m_format->oformat->flags & AVFMT_GLOBALHEADER)
        m_video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (const int rc = avcodec_open2(m_video.get(), codec, nullptr); rc < 0)
        return fail(rc);

    m_videoStream = avformat_new_stream(m_format.get(), nullptr);
    if (!m_videoStream)
        return fail(AVERROR(ENOMEM));
    // Only a wish: writing the header may replace it with a time base the container prefers, which
    // is why drain() converts the stamps.
    m_videoStream->time_base = m_video->time_base;
    m_videoStream->avg_frame_rate = m_video->framerate;
    // Copied after the encoder is opened, so that the setup data it produced then goes along.
    if (const int rc = avcodec_parameters_from_context(m_videoStream->codecpar, m_video.get()); rc < 0)
        return fail(rc);

    m_picture->format = m_video->pix_fmt;
    m_picture->width = settings.width;
    m_picture->height = settings.height;
    // The buffer's layout follows from the format and size set just above, so they must come
    // first.
    if (const int rc = av_frame_get_buffer(m_picture.get(), 0); rc < 0)
        return fail(rc);
    return true;
}

bool FfmpegEncoder::openAudio(const EncoderSettings& settings)
{
    m_audio = std::make_unique<Audio>();
    Audio& a = *m_audio;
    if (!a.input.open(settings.audioPath, AVMEDIA_TYPE_AUDIO)) {
        // Lets the caller tell an unusable audio file from a failure of the output.
        m_audioInputFailed = true;
        return fail(a.input.error());
    }
    const AVCodec* codec = avcodec_find_encoder_by_name(settings.audioCodec.c_str());
    if (!codec)
        return fail(AVERROR_ENCODER_NOT_FOUND);
    a.codec.reset(avcodec_alloc_context3(codec));
    a.decoded.reset(av_frame_alloc());
    a.chunk.reset(av_frame_alloc());
    if (!a.codec || !a.decoded || !a.chunk)
        return fail(AVERROR(ENOMEM));

    const AVCodecContext* in = a.input.codec();
    if (in->sample_rate <= 0 || in->ch_layout.nb_channels <= 0)
        return fail(AVERROR_INVALIDDATA);
    // With the default list a 48000 Hz file stays at 48000, while an 8000 Hz file is resampled to
    // 44100. An empty list also gives 44100.
    const int rate = std::find(settings.audioRates.begin(), settings.audioRates.end(), in->sample_rate) !=
                             settings.audioRates.end()
                         ? in->sample_rate
                         : (settings.audioRates.empty() ? 44100 : settings.audioRates.front());
    a.codec->sample_rate = rate;
    // The encoder's first listed sample format, or 16-bit when it lists none; the resampler
    // converts to it.
    a.codec->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    // More than two channels are mixed down to stereo; a single one stays mono.
    if (in->ch_layout.nb_channels >= 2)
        av_channel_layout_from_mask(&a.codec->ch_layout, AV_CH_LAYOUT_STEREO);
    else
        av_channel_layout_from_mask(&a.codec->ch_layout, AV_CH_LAYOUT_MONO);
    a.codec->bit_rate = in->ch_layout.nb_channels >= 2 ? 192000 : 96000;
    // One unit is one sample, so samplesSent serves directly as a time stamp.
    a.codec->time_base = AVRational{1, rate};
    if (m_format->oformat->flags & AVFMT_GLOBALHEADER)
        a.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (const int rc = avcodec_open2(a.codec.get(), codec, nullptr); rc < 0)
        return fail(rc);

    a.stream = avformat_new_stream(m_format.get(), nullptr);
    if (!a.stream)
        return fail(AVERROR(ENOMEM));
    a.stream->time_base = a.codec->time_base;
    if (const int rc = avcodec_parameters_from_context(a.stream->codecpar, a.codec.get()); rc < 0)
        return fail(rc);

    AVChannelLayout inLayout;
    // Such a file states only its number of channels. The resampler needs to know which channel is
    // which, so the usual layout for that number is assumed.
    if (in->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&inLayout, in->ch_layout.nb_channels);
    else if (const int rc = av_channel_layout_copy(&inLayout, &in->ch_layout); rc < 0)
        return fail(rc);
    SwrContext* swr = nullptr;
    const int rc = swr_alloc_set_opts2(&swr, &a.codec->ch_layout, a.codec->sample_fmt, rate, &inLayout,
                                       in->sample_fmt, in->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&inLayout);
    a.resampler.reset(swr);
    if (rc < 0)
        return fail(rc);
    if (const int init = swr_init(swr); init < 0)
        return fail(init);
    // The 4096 is only a starting size; the queue grows when more is written.
    a.fifo.reset(av_audio_fifo_alloc(a.codec->sample_fmt, a.codec->ch_layout.nb_channels, 4096));
    if (!a.fifo)
        return fail(AVERROR(ENOMEM));
    return true;
}

bool FfmpegEncoder::writeFrame(const uint8_t* rgb, int width, int height, int stride, int64_t pts)
{
    if (!m_headerWritten || m_finished)
        return fail(AVERROR(EINVAL));
    // The stamp must exceed the last one; m_lastPts starts at -1, so 0 is the lowest first stamp.
    // A stride below three bytes per pixel would make the row copy read into the next row.
    if (!rgb || width <= 0 || height <= 0 || stride < width * 3 || pts <= m_lastPts)
        return fail(AVERROR(EINVAL));
    // Recorded before the encoding, so a stamp counts as used even if the picture then fails.
    m_lastPts = pts;
    // The audio up to this picture's time goes first, so the muxer's
    // interleaving queue stays short.
    if (m_audio && !pumpAudio(av_rescale_q(pts, m_video->time_base, AV_TIME_BASE_Q), false))
        return false;

    SwsContext* scaler = sws_getCachedContext(m_scaler.release(), width, height, AV_PIX_FMT_RGB24,
                                              m_video->width, m_video->height, m_video->pix_fmt, SWS_BICUBIC,
                                              nullptr, nullptr, nullptr);
    m_scaler.reset(scaler);
    if (!scaler)
        return fail(AVERROR(EINVAL));
    // The encoder may still hold a reference to the previous picture's buffer. This gives
    // m_picture a buffer of its own in that case, so the scaling doesn't change a picture still
    // being encoded.
    if (const int rc = av_frame_make_writable(m_picture.get()); rc < 0)
        return fail(rc);
    // The scaler reads past a row's end: it reads a padded copy.
    const size_t row = size_t(width) * 3;
    // Rounded as in the decoder: a width of 100 has 300 bytes of pixels and a padded row of 384.
    const size_t paddedRow = (row + kScalerPadding + 63) / 64 * 64;
    m_padded.resize(paddedRow * size_t(height) + kScalerPadding);
    for (int y = 0; y < height; ++y)
        std::memcpy(&m_padded[paddedRow * size_t(y)], rgb + size_t(stride) * size_t(y), row);
    const uint8_t* planes[4] = {m_padded.data(), nullptr, nullptr, nullptr};
    const int strides[4] = {int(paddedRow), 0, 0, 0};
    sws_scale(scaler, planes, strides, 0, height, m_picture->data, m_picture->linesize);
    m_picture->pts = pts;
    if (const int rc = avcodec_send_frame(m_video.get(), m_picture.get()); rc < 0)
        return fail(rc);
    // Taking a picture doesn't mean a packet is ready; the encoder may hold some back until
    // finish().
    return drain(m_video.get(), m_videoStream, false);
}

bool FfmpegEncoder::drain(AVCodecContext* codec, AVStream* stream, bool flush)
{
    for (;;) {
        const int rc = avcodec_receive_packet(codec, m_packet.get());
        // EAGAIN means the encoder wants more input, the normal way out between frames. The end
        // code is expected only after a flush; without one it counts as a failure.
        if (rc == AVERROR(EAGAIN) || (flush && rc == AVERROR_EOF))
            return true;
        if (rc < 0)
            return fail(rc);
        // The encoder counts in its own time base, the muxer in the stream's: stamp 3 at 1/25
        // becomes 120 at 1/1000.
        av_packet_rescale_ts(m_packet.get(), codec->time_base, stream->time_base);
        m_packet->stream_index = stream->index;
        // Takes over the packet's data and leaves m_packet blank, so the one packet serves both
        // streams in turn.
        if (const int w = av_interleaved_write_frame(m_format.get(), m_packet.get()); w < 0)
            return fail(w);
    }
}

// Cuts the queue into frames of the size the encoder asks for. A remainder stays queued for the
// next call, unless `flush` sends it as a last, padded frame and then empties the encoder.
bool FfmpegEncoder::encodeAudioFrames(bool flush)
{
    Audio& a = *m_audio;
    // An encoder that takes frames of any length reports 0; 1152 samples are then used.
    const int frameSize = a.codec->frame_size > 0 ? a.codec->frame_size : 1152;
    const int channels = a.codec->ch_layout.nb_channels;
    while (av_audio_fifo_size(a.fifo.get()) >= frameSize ||
           (flush && av_audio_fifo_size(a.fifo.get()) > 0)) {
        // The encoder may keep a reference to the last chunk, so each round drops ours and
        // allocates a new buffer. The fields set next decide its size.
        av_frame_unref(a.chunk.get());
        a.chunk->nb_samples = frameSize;
        a.chunk->format = a.codec->sample_fmt;
        a.chunk->sample_rate = a.codec->sample_rate;
        if (const int rc = av_channel_layout_copy(&a.chunk->ch_layout, &a.codec->ch_layout); rc < 0)
            return fail(rc);
        if (const int rc = av_frame_get_buffer(a.chunk.get(), 0); rc < 0)
            return fail(rc);
        const int got = av_audio_fifo_read(a.fifo.get(), reinterpret_cast<void**>(a.chunk->data), frameSize);
        if (got < 0)
            return fail(got);
        // Encoders with a fixed frame size take a last frame padded with silence.
        if (got < frameSize)
            av_samples_set_silence(a.chunk->data, got, frameSize - got, channels, a.codec->sample_fmt);
        a.chunk->pts = a.samplesSent;
        // Counts the padding too, which only the last frame can have.
        a.samplesSent += frameSize;
        if (const int rc = avcodec_send_frame(a.codec.get(), a.chunk.get()); rc < 0)
            return fail(rc);
        if (!drain(a.codec.get(), a.stream, false))
            return false;
    }
    if (flush) {
        avcodec_send_frame(a.codec.get(), nullptr);
        return drain(a.codec.get(), a.stream, true);
    }
    return true;
}

// Decodes, resamples and queues audio until it reaches `untilUs`, or to the end of the file with
// `toEnd`, when the time is ignored. Full frames are encoded on the way. Audio that ends before
// the video is no error: later calls simply return true.
bool FfmpegEncoder::pumpAudio(int64_t untilUs, bool toEnd)
{
    Audio& a = *m_audio;
    const int rate = a.codec->sample_rate;
    auto queuedUs = [&] {
        // Time covered by samples sent and queued, at the output rate. At 44100 Hz, 1152 sent and
        // 1053 queued make 2205 samples, or 50000 microseconds. Samples still inside the resampler
        // aren't counted.
        return av_rescale(a.samplesSent + av_audio_fifo_size(a.fifo.get()), AV_TIME_BASE, rate);
    };
    while (!a.inputEnded && (toEnd || queuedUs() < untilUs)) {
        uint8_t** source = nullptr;
        int sourceSamples = 0;
        if (a.input.receive(a.decoded.get())) {
            source = a.decoded->extended_data;
            sourceSamples = a.decoded->nb_samples;
        } else {
            // receive() gives false both at the end and on an error; only the error text tells
            // them apart.
            if (!a.input.error().empty())
                return fail(a.input.error());
            a.inputEnded = true; // the resampler gives what it still holds
        }
        // An upper bound that includes samples the resampler held back earlier. After the input's
        // end, the null source with 0 samples makes it give those up.
        const int room = swr_get_out_samples(a.resampler.get(), sourceSamples);
        if (room < 0)
            return fail(room);
        if (room > 0) {
            uint8_t** converted = nullptr;
            if (const int rc = av_samples_alloc_array_and_samples(&converted, nullptr, a.codec->ch_layout.nb_channels,
                                                                  room, a.codec->sample_fmt, 0);
                rc < 0)
                return fail(rc);
            const int made =
                swr_convert(a.resampler.get(), converted, room, const_cast<const uint8_t**>(source), sourceSamples);
            // A count of 0 or an error code passes through unchanged, so that both buffers are
            // freed before the failure is reported.
            const int queued = made > 0 ? av_audio_fifo_write(a.fifo.get(), reinterpret_cast<void**>(converted), made)
                                        : made;
            // Two allocations: the sample data, which the first pointer owns, and the array of
            // plane pointers.
            av_freep(&converted[0]);
            av_freep(&converted);
            if (queued < 0)
                return fail(queued);
        }
        av_frame_unref(a.decoded.get());
        if (!encodeAudioFrames(false))
            return false;
    }
    return true;
}

bool FfmpegEncoder::finish()
{
    if (!m_headerWritten || m_finished)
        return fail(AVERROR(EINVAL));
    // Set before the work starts, so after a failure neither finish() nor writeFrame() can run
    // again on flushed encoders.
    m_finished = true;
    // A null frame tells the encoder that no more pictures come, so drain() can run until its end
    // code.
    if (const int rc = avcodec_send_frame(m_video.get(), nullptr); rc < 0)
        return fail(rc);
    if (!drain(m_video.get(), m_videoStream, true))
        return false;
    // Reads the rest of the audio file first, then flushes the queue and the encoder; the other
    // way round, the encoder would refuse the remaining samples.
    if (m_audio && (!pumpAudio(0, true) || !encodeAudioFrames(true)))
        return false;
    // Must follow the last packet of both streams: it writes out what the interleaving queue still
    // holds, and the muxer may seek back into m_sink to complete its header.
    if (const int rc = av_write_trailer(m_format.get()); rc < 0)
        return fail(rc);
    // Moves what is left in the I/O buffer into m_sink, where bytes() reads it.
    avio_flush(m_io.get());
    return true;
}

} // namespace tessaly::video
