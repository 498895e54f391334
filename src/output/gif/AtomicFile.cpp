// Temporary file, checked writes, fsync, rename.
#include "output/gif/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaly {

namespace {

FileWriteResult failure(int error)
{
    return FileWriteResult{error, std::strerror(error)};
}

// The file a symbolic link finally names, so the link survives the rename.
std::string resolvedTarget(const std::string& path)
{
    struct stat link;
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
        return path;
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A name beside the target that no other writer uses: hidden, with the
// process id and a counter; O_EXCL makes a clash a retry, never a share.
int createTemporary(const std::string& target, std::string& temp)
{
    static std::atomic<unsigned> counter{0};
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = folder + "." + name + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + ".tmp";
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool writeAll(int fd, std::span<const uint8_t> bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0) {
            errno = EIO; // a regular file that takes nothing: treat as a device error
            return false;
        }
        done += size_t(n);
    }
    return true;
}

// Whether `name` is one of our temporaries (".NAME.PID.COUNTER.tmp") whose
// process has ended.
bool isOrphanedTemporary(const std::string& name)
{
    constexpr std::string_view suffix = ".tmp";
    if (name.size() <= suffix.size() || name[0] != '.'
        || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    const std::string stem = name.substr(0, name.size() - suffix.size()); // .NAME.PID.COUNTER
    const size_t counterDot = stem.rfind('.');
    if (counterDot == std::string::npos || counterDot == 0)
        return false;
    const size_t pidDot = stem.rfind('.', counterDot - 1);
    if (pidDot == std::string::npos || pidDot == 0)
        return false;
    const std::string pidText = stem.substr(pidDot + 1, counterDot - pidDot - 1);
    const std::string counterText = stem.substr(counterDot + 1);
    const auto allDigits = [](const std::string& t) {
        return !t.empty() && t.size() <= 9 && t.find_first_not_of("0123456789") == std::string::npos;
    };
    if (!allDigits(pidText) || !allDigits(counterText))
        return false;
    const pid_t pid = pid_t(std::stol(pidText));
    if (pid <= 0 || pid == ::getpid())
        return false;
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Temporaries that a killed writer left in the folder: nothing else would
// ever remove them.
void removeOrphanedTemporaries(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (isOrphanedTemporary(name))
            ::unlinkat(::dirfd(dir), name.c_str(), 0);
    }
    ::closedir(dir);
}

// A FIFO or device written as it is: opened for writing (a FIFO waits for
// its reader), no temporary, no flush (a pipe cannot be flushed).
FileWriteResult writeInPlace(const std::string& target, std::span<const uint8_t> bytes)
{
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return failure(errno);
    const bool ok = writeAll(fd, bytes);
    const int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok)
        return failure(errno);
    return ok ? FileWriteResult{} : failure(error);
}

} // namespace

FileWriteResult writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                                    AtomicWriteOptions options)
{
    if (path.empty())
        return failure(ENOENT);
    const std::string target = options.followLink ? resolvedTarget(path) : path;
    struct stat before;
    const int found = options.followLink ? ::stat(target.c_str(), &before) : ::lstat(target.c_str(), &before);
    if (found == 0 && !S_ISREG(before.st_mode)) {
        if (S_ISDIR(before.st_mode))
            return failure(EISDIR);
        // A name of the program's own choosing is simply replaced.
        if (options.followLink) {
            if (options.special == SpecialTargets::Refuse)
                return FileWriteResult{EINVAL, "not a regular file"};
            return writeInPlace(target, bytes);
        }
    }
    removeOrphanedTemporaries(folderOf(target));
    std::string temp;
    const int fd = createTemporary(target, temp);
    if (fd < 0)
        return failure(errno);

    struct stat existing;
    bool ok = true;
    if (::lstat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        ok = ::fchmod(fd, existing.st_mode & 07777) == 0;
    ok = ok && writeAll(fd, bytes);
    // The data must be on the disk before the rename makes it the file.
    ok = ok && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return failure(error);
    }
    // The new name itself survives a crash once its folder is flushed; a
    // file system that cannot flush a folder has already done what it can.
    const int folder = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return {};
}

} // namespace tessaly
