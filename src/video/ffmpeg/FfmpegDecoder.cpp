// Clip information, decoding and scaling.
#include "video/ffmpeg/FfmpegDecoder.h"

#include <cstring>

namespace tessaly::video {

// Turns a video file into RGB pictures of a chosen size, each timed from the stream's start.
// open() reads the clip's data and resets the output size to the clip's own, so another size has
// to be set after it. Sequential reads and seeks share one decoding position and one frame,
// m_frame: a picture is received into it, scaled or only timed, then released. Errors from the
// stream are copied into m_error, so on an open clip a false from next() with an empty text means
// the pictures have run out.
bool FfmpegDecoder::open(const std::string& path)
{
    close();
    if (!m_stream.open(path, AVMEDIA_TYPE_VIDEO)) {
        m_error = m_stream.error();
        return false;
    }
    m_frame.reset(av_frame_alloc());
    if (!m_frame) {
        m_error = errorText(AVERROR(ENOMEM));
        return false;
    }
    const AVFormatContext* format = m_stream.format();
    const AVStream* stream = m_stream.stream();
    m_info.formatName = format->iformat && format->iformat->name ? format->iformat->name : "";
    if (format->duration != AV_NOPTS_VALUE && format->duration > 0)
        m_info.durationUs = format->duration;
    m_info.width = stream->codecpar->width;
    m_info.height = stream->codecpar->height;
    // The average rate may be unset; the library's guessed base rate then stands in. That one can
    // be unset too, so rateDen may still be 0.
    AVRational rate = stream->avg_frame_rate;
    if (rate.num <= 0 || rate.den <= 0)
        rate = stream->r_frame_rate;
    m_info.rateNum = rate.num;
    m_info.rateDen = rate.den;
    // Converts from the stream's own units: 75 units of 1/25 second become 3000000 microseconds.
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        m_info.streamDurationUs = av_rescale_q(stream->duration, stream->time_base, AV_TIME_BASE_Q);
    m_outWidth = m_info.width;
    m_outHeight = m_info.height;
    m_open = true;
    return true;
}

void FfmpegDecoder::close()
{
    m_stream = StreamDecoder();
    m_frame.reset();
    m_scaler.reset();
    m_info = ClipInfo();
    m_open = false;
    m_error.clear();
}

void FfmpegDecoder::setOutputSize(int width, int height)
{
    m_outWidth = width;
    m_outHeight = height;
}

bool FfmpegDecoder::convert(const AVFrame& frame, Picture& out)
{
    if (frame.width <= 0 || frame.height <= 0 || m_outWidth <= 0 || m_outHeight <= 0) {
        m_error = errorText(AVERROR_INVALIDDATA);
        return false;
    }
    // Area averaging keeps detail when a large clip is made small.
    const int filter = m_outWidth < frame.width ? SWS_AREA : SWS_BICUBIC;
    // The library either gives this context back or frees it and makes another, so the handle lets
    // go of it first; keeping it would free it twice.
    SwsContext* scaler = sws_getCachedContext(m_scaler.release(), frame.width, frame.height,
                                              AVPixelFormat(frame.format), m_outWidth, m_outHeight,
                                              AV_PIX_FMT_RGB24, filter, nullptr, nullptr, nullptr);
    m_scaler.reset(scaler);
    if (!scaler) {
        m_error = errorText(AVERROR(EINVAL));
        return false;
    }
    out.width = m_outWidth;
    out.height = m_outHeight;
    const size_t row = size_t(m_outWidth) * 3;
    // At least kScalerPadding spare bytes, rounded up to a multiple of 64: a width of 320 has 960
    // bytes of pixels and a padded row of 1024.
    const size_t paddedRow = (row + kScalerPadding + 63) / 64 * 64;
    m_padded.resize(paddedRow * size_t(m_outHeight) + kScalerPadding);
    uint8_t* planes[4] = {m_padded.data(), nullptr, nullptr, nullptr};
    const int strides[4] = {int(paddedRow), 0, 0, 0};
    sws_scale(scaler, frame.data, frame.linesize, 0, frame.height, planes, strides);
    out.rgb.resize(row * size_t(m_outHeight));
    for (int y = 0; y < m_outHeight; ++y)
        std::memcpy(&out.rgb[row * size_t(y)], &m_padded[paddedRow * size_t(y)], row);

    out.ptsUs = ptsOf(frame);
    return true;
}

std::optional<int64_t> FfmpegDecoder::ptsOf(const AVFrame& frame) const
{
    const AVStream* stream = m_stream.stream();
    const int64_t pts = frame.best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE)
        return std::nullopt;
    // Streams may start at a stamp other than zero. With a start of 900 and a time base of
    // 1/90000, stamp 3900 gives 33333 microseconds.
    const int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    return av_rescale_q(pts - start, stream->time_base, AV_TIME_BASE_Q);
}

bool FfmpegDecoder::receiveNext()
{
    if (!m_open)
        return false;
    m_error.clear();
    if (!m_stream.receive(m_frame.get())) {
        m_error = m_stream.error();
        return false;
    }
    return true;
}

bool FfmpegDecoder::skip(std::optional<int64_t>& ptsUs)
{
    if (!receiveNext())
        return false;
    ptsUs = ptsOf(*m_frame);
    av_frame_unref(m_frame.get());
    return true;
}

bool FfmpegDecoder::next(Picture& out)
{
    if (!receiveNext())
        return false;
    const bool ok = convert(*m_frame, out);
    // Released also when the conversion failed: that picture is used up, and the next call goes on
    // with the one after it.
    av_frame_unref(m_frame.get());
    return ok;
}

bool FfmpegDecoder::seekTo(int64_t timeUs, Picture& out)
{
    if (!m_open || !m_stream.seek(timeUs))
        return false;
    m_error.clear();
    // Pictures before the time are decoded (they are needed to reach it)
    // but not scaled.
    while (m_stream.receive(m_frame.get())) {
        const std::optional<int64_t> pts = ptsOf(*m_frame);
        // At 25 pictures a second, a seek to 50000 passes over 0 and 40000 and gives 80000. A
        // picture without a time stamp can't be compared, so it ends the search.
        if (timeUs <= 0 || !pts || *pts >= timeUs) {
            const bool ok = convert(*m_frame, out);
            av_frame_unref(m_frame.get());
            return ok;
        }
        av_frame_unref(m_frame.get());
    }
    m_error = m_stream.error();
    return false;
}

} // namespace tessaly::video
