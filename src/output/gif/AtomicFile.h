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

// What an existing target that is not a regular file gets.
enum class SpecialTargets {
    // A FIFO or a device (/dev/stdout, /dev/null) is written in place, as
    // every command-line tool does; renaming over it would replace it.
    WriteInPlace,
    // The program's own files (settings, lists): refused, so that a planted
    // FIFO, device or folder is never written or replaced.
    Refuse,
};

struct AtomicWriteOptions {
    SpecialTargets special = SpecialTargets::WriteInPlace;
    // False for a name the program chose itself inside a folder (frame
    // pictures, a page's files): whatever lies at that name, a link planted
    // there included, is replaced, never followed or written into.
    bool followLink = true;
};

// Writes `bytes` to `path` as a whole or not at all. On any failure (creating
// the temporary, a write, the flush, the rename) the temporary is removed and
// an existing file at `path` is left byte-identical. A replaced file keeps its
// permission bits; a new one gets 0666 less the umask. A symbolic link at
// `path` keeps pointing where it did: the file it names is replaced (unless
// `followLink` is off). A target that is a folder is refused; other special
// targets as `special` says (written in place they are not all-or-nothing: a
// device takes what it takes). Temporaries that a killed writer left in the
// target's folder (their process is gone) are removed first.
FileWriteResult writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                                    AtomicWriteOptions options = {});

} // namespace tessaly
