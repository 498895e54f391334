// The one way a file is replaced: the bytes go to a new temporary file beside
// the target, are flushed to the disk, and only then is the temporary renamed
// over the target. Plain C++ and POSIX, so every layer reaches it.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tessaly {

struct FileWriteResult {
    int error = 0;      // errno of the step that failed, 0 on success
    std::string reason; // the system's text for `error` ("No space left on device")

    bool ok() const { return error == 0; }
};

// Writes `bytes` to `path` as a whole or not at all. On any failure (creating
// the temporary, a write, the flush, the rename) the temporary is removed and
// an existing file at `path` is left byte-identical. A replaced file keeps its
// permission bits; a new one gets 0666 less the umask. A symbolic link at
// `path` keeps pointing where it did: the file it names is replaced.
FileWriteResult writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

} // namespace tessaly
