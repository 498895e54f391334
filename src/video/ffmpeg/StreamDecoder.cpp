// Packet reading and decoding of one stream.
#include "video/ffmpeg/StreamDecoder.h"

#include <filesystem>
#include <system_error>

namespace tessaly::video {

bool StreamDecoder::open(const std::string& path, AVMediaType type)
{
    quietLibraryLog();
    m_error.clear();
    m_missingStream = false;
    AVFormatContext* raw = nullptr;
    // A local file, never a URL: the name goes through the file protocol as
    // an absolute path (so "http:", "concat:" or "subfile:" names are files
    // of those names), and no other protocol may be opened, also not by a
    // playlist inside the file.
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(path, failed);
    if (failed || path.empty()) {
        m_error = errorText(AVERROR(ENOENT));
        return false;
    }
    const std::string url = "file:" + absolute.string();
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const int opened = avformat_open_input(&raw, url.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) {
        m_error = errorText(opened);
        return false;
    }
    m_format.reset(raw);
    if (const int rc = avformat_find_stream_info(m_format.get(), nullptr); rc < 0) {
        m_error = errorText(rc);
        return false;
    }
    const AVCodec* decoder = nullptr;
    const int index = av_find_best_stream(m_format.get(), type, -1, -1, &decoder, 0);
    if (index < 0 || !decoder) {
        m_missingStream = index == AVERROR_STREAM_NOT_FOUND;
        m_error = errorText(index < 0 ? index : AVERROR_DECODER_NOT_FOUND);
        return false;
    }
    m_stream = m_format->streams[index];
    m_codec.reset(avcodec_alloc_context3(decoder));
    m_packet.reset(av_packet_alloc());
    if (!m_codec || !m_packet) {
        m_error = errorText(AVERROR(ENOMEM));
        return false;
    }
    if (const int rc = avcodec_parameters_to_context(m_codec.get(), m_stream->codecpar); rc < 0) {
        m_error = errorText(rc);
        return false;
    }
    m_codec->pkt_timebase = m_stream->time_base;
    if (const int rc = avcodec_open2(m_codec.get(), decoder, nullptr); rc < 0) {
        m_error = errorText(rc);
        return false;
    }
    // Other streams are never decoded; the demuxer may drop them early.
    for (unsigned i = 0; i < m_format->nb_streams; ++i)
        if (int(i) != index)
            m_format->streams[i]->discard = AVDISCARD_ALL;
    return true;
}

bool StreamDecoder::receive(AVFrame* frame)
{
    if (!m_codec)
        return false;
    for (;;) {
        const int got = avcodec_receive_frame(m_codec.get(), frame);
        if (got == 0)
            return true;
        if (got == AVERROR_EOF)
            return false;
        if (got != AVERROR(EAGAIN)) {
            m_error = errorText(got);
            return false;
        }
        if (m_draining)
            return false;
        const int read = av_read_frame(m_format.get(), m_packet.get());
        if (read < 0) {
            // End of file (or a read error, treated alike: the frames so far
            // stand): flush what the decoder holds.
            m_draining = true;
            avcodec_send_packet(m_codec.get(), nullptr);
            continue;
        }
        if (m_packet->stream_index == m_stream->index) {
            const int sent = avcodec_send_packet(m_codec.get(), m_packet.get());
            // A damaged packet is skipped; the decoder resumes at the next one.
            if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_INVALIDDATA) {
                av_packet_unref(m_packet.get());
                m_error = errorText(sent);
                return false;
            }
        }
        av_packet_unref(m_packet.get());
    }
}

bool StreamDecoder::seek(int64_t timeUs)
{
    if (!m_format)
        return false;
    int64_t target = av_rescale_q(timeUs, AV_TIME_BASE_Q, m_stream->time_base);
    if (m_stream->start_time != AV_NOPTS_VALUE)
        target += m_stream->start_time;
    for (const int flags : {AVSEEK_FLAG_BACKWARD, 0, AVSEEK_FLAG_ANY}) {
        if (av_seek_frame(m_format.get(), m_stream->index, target, flags) >= 0) {
            avcodec_flush_buffers(m_codec.get());
            m_draining = false;
            return true;
        }
    }
    return false;
}

} // namespace tessaly::video
