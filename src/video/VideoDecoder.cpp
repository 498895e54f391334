// The decoder as its callers see it, over the module's backend.
#include "video/VideoDecoder.h"

#include "video/VideoModule.h"

namespace tessaly::video {

// Passes calls on to a backend that open obtains from the video module and close destroys. Without
// a backend, the queries fall back to m_error, false or an empty ClipInfo. Reading pictures also
// needs m_open, so next, skip and seekTo return false unless open succeeded.
VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::open(const std::string& path)
{
    close();
    m_backend = makeDecoderBackend(m_error);
    if (!m_backend)
        return false;
    // A backend that fails to open is kept, because error() and missingVideo() read the reason
    // from it.
    m_open = m_backend->open(path);
    return m_open;
}

void VideoDecoder::close()
{
    m_backend.reset();
    m_error.clear();
    m_open = false;
}

const std::string& VideoDecoder::error() const { return m_backend ? m_backend->error() : m_error; }

bool VideoDecoder::missingVideo() const { return m_backend && m_backend->missingVideo(); }

const ClipInfo& VideoDecoder::info() const
{
    static const ClipInfo none;
    return m_backend ? m_backend->info() : none;
}

void VideoDecoder::setOutputSize(int width, int height)
{
    if (m_backend)
        m_backend->setOutputSize(width, height);
}

bool VideoDecoder::next(Picture& out) { return m_open && m_backend->next(out); }

bool VideoDecoder::skip(std::optional<int64_t>& ptsUs) { return m_open && m_backend->skip(ptsUs); }

bool VideoDecoder::seekTo(int64_t timeUs, Picture& out) { return m_open && m_backend->seekTo(timeUs, out); }

} // namespace tessaly::video
