// Video clips made at test time with the project's own encoder: frame i of a
// clip is a flat grey of level greyOfFrame(i), so the frames an import kept
// can be told apart after lossy coding and colour reduction.
#pragma once

#include "output/gif/AtomicFile.h"
#include "video/VideoDecoder.h"
#include "video/VideoEncoder.h"
#include "video/ffmpeg/FfmpegHandles.h" // probeMedia reads the written files with the libraries themselves

#include <QFile>
#include <QString>
#include <cstdint>
#include <cstring>
#include <vector>

namespace tessaly::test {

inline int greyOfFrame(int frame) { return (frame * 5) % 250; }

// `frames` pictures at `fps` frames a second in `container` with `codec`;
// `colourful` draws moving colour bars in place of the flat grey.
inline bool writeTestClipAs(const char* container, const char* codec, const QString& path, int frames, int fps,
                            int width = 64, int height = 48, bool colourful = false)
{
    video::EncoderSettings settings;
    settings.container = container;
    settings.videoCodec = codec;
    settings.width = width;
    settings.height = height;
    settings.timeBaseNum = 1;
    settings.timeBaseDen = fps;
    video::VideoEncoder encoder;
    if (!encoder.open(settings))
        return false;
    std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3);
    for (int i = 0; i < frames; ++i) {
        std::memset(rgb.data(), greyOfFrame(i), rgb.size());
        for (int y = 0; colourful && y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uint8_t* p = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
                const int bar = ((x + i * 4) * 7 / width) % 7;
                p[0] = uint8_t(bar & 1 ? 230 : 30);
                p[1] = uint8_t(bar & 2 ? 200 : 40 + y * 150 / height);
                p[2] = uint8_t(bar & 4 ? 220 : 60);
            }
        if (!encoder.writeFrame(rgb.data(), width, height, width * 3, i))
            return false;
    }
    if (!encoder.finish())
        return false;
    const std::vector<uint8_t>& bytes = encoder.bytes();
    return writeFileAtomically(QFile::encodeName(path).toStdString(), bytes).ok();
}

// The same in an AVI (MPEG-4 part 2).
inline bool writeTestClip(const QString& path, int frames, int fps, int width = 64, int height = 48,
                          bool colourful = false)
{
    return writeTestClipAs("avi", "mpeg4", path, frames, fps, width, height, colourful);
}

// A mono 16-bit PCM WAV file of `seconds` of a 440 Hz-ish square wave.
inline bool writeTestWav(const QString& path, int seconds, int rate = 22050)
{
    const uint32_t samples = uint32_t(rate) * uint32_t(seconds);
    std::vector<uint8_t> out;
    auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i))); };
    auto put16 = [&](uint16_t v) { out.push_back(uint8_t(v)); out.push_back(uint8_t(v >> 8)); };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF"); put32(36 + samples * 2); tag("WAVE");
    tag("fmt "); put32(16); put16(1); put16(1); put32(uint32_t(rate)); put32(uint32_t(rate) * 2); put16(2); put16(16);
    tag("data"); put32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i)
        put16(uint16_t((i / 25) % 2 ? 8000 : -8000));
    return writeFileAtomically(QFile::encodeName(path).toStdString(), out).ok();
}

// What libavformat reads back from a file: its streams and the time of every
// video packet that carries a picture (AVI fills gaps with empty packets).
struct ProbedMedia {
    bool opened = false;
    std::string format;
    std::string videoCodec;
    std::string audioCodec;
    std::vector<int64_t> videoTimesUs;
    int audioPackets = 0;
};

inline ProbedMedia probeMedia(const QString& path)
{
    ProbedMedia media;
    AVFormatContext* raw = nullptr;
    if (avformat_open_input(&raw, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return media;
    video::InputFormatPtr format(raw);
    if (avformat_find_stream_info(raw, nullptr) < 0)
        return media;
    media.opened = true;
    media.format = raw->iformat->name;
    for (unsigned i = 0; i < raw->nb_streams; ++i) {
        const AVCodecParameters* par = raw->streams[i]->codecpar;
        (par->codec_type == AVMEDIA_TYPE_VIDEO ? media.videoCodec : media.audioCodec) =
            avcodec_get_name(par->codec_id);
    }
    video::PacketPtr packet(av_packet_alloc());
    while (av_read_frame(raw, packet.get()) >= 0) {
        const AVStream* stream = raw->streams[packet->stream_index];
        if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && packet->size > 0) {
            const int64_t t = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
            media.videoTimesUs.push_back(av_rescale_q(t, stream->time_base, AV_TIME_BASE_Q));
        } else if (stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
            ++media.audioPackets;
        }
        av_packet_unref(packet.get());
    }
    return media;
}

} // namespace tessaly::test
