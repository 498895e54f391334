// The encoder as its callers see it, over the module's backend.
#include "video/VideoEncoder.h"

#include "video/VideoModule.h"

namespace tessaly::video {

// Passes calls on to a backend that open obtains from the video module. The order is open,
// writeFrame for the pictures, finish, then bytes. Without a backend, the calls that return bool
// give false and bytes is empty.
VideoEncoder::VideoEncoder() = default;
VideoEncoder::~VideoEncoder() = default;

bool VideoEncoder::open(const EncoderSettings& settings)
{
    m_error.clear();
    // Replaces any earlier backend, which ends the life of references that bytes() or error()
    // returned from it.
    m_backend = makeEncoderBackend(m_error);
    return m_backend && m_backend->open(settings);
}

bool VideoEncoder::writeFrame(const uint8_t* rgb, int width, int height, int stride, int64_t pts)
{
    return m_backend && m_backend->writeFrame(rgb, width, height, stride, pts);
}

bool VideoEncoder::finish() { return m_backend && m_backend->finish(); }

const std::vector<uint8_t>& VideoEncoder::bytes() const
{
    static const std::vector<uint8_t> none;
    return m_backend ? m_backend->bytes() : none;
}

const std::string& VideoEncoder::error() const { return m_backend ? m_backend->error() : m_error; }

bool VideoEncoder::audioInputFailed() const { return m_backend && m_backend->audioInputFailed(); }

} // namespace tessaly::video
