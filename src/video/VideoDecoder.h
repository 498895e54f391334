// Reading a video clip: what the clip says about itself, and its pictures
// one after another, scaled to a chosen size as 24-bit RGB. One decoder is
// used by one thread at a time. The work is done by the video module, which
// the first open() loads.
#pragma once

#include "video/VideoBackend.h"

#include <memory>

namespace tessaly::video {

class VideoDecoder {
public:
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // False when the file cannot be read or holds no video stream, or the
    // video module cannot be loaded; error() gives the reason.
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return m_open; }
    const std::string& error() const;
    // open() failed because the file has no video stream.
    bool missingVideo() const;
    const ClipInfo& info() const;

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
    std::unique_ptr<DecoderBackend> m_backend;
    std::string m_error; // when there is no backend
    bool m_open = false;
};

} // namespace tessaly::video
