// A full disk on demand: while a FileSizeLimit lives, this process cannot
// make any file larger than the given size. SIGXFSZ is ignored, so a write
// past the limit fails with EFBIG ("File too large") as a write to a full
// file system fails with ENOSPC, instead of ending the process. Also usable
// in a child process before exec (QProcess::setChildProcessModifier).
#pragma once

#include <csignal>
#include <sys/resource.h>

namespace tessaly::test {

// For a child about to exec: the limit and the ignored signal stay in force.
inline void limitFileSize(rlim_t bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int) = SIG_DFL;
};

} // namespace tessaly::test
