// A set of files that lands in a folder as a whole or not at all: every file
// is first written into a fresh hidden folder inside the target folder (so
// the same file system), and only when all were written are they moved into
// place, the old ones moved aside first so a failed move can put them back.
#pragma once

#include "output/gif/AtomicFile.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tessaly {

class StagedFileSet {
public:
    // `folder` must exist; the set's names are relative to it and are the
    // program's own choice, so a link at one is replaced, never followed.
    explicit StagedFileSet(std::string folder);
    // Removes the hidden folder and whatever is still in it.
    ~StagedFileSet();
    StagedFileSet(const StagedFileSet&) = delete;
    StagedFileSet& operator=(const StagedFileSet&) = delete;

    // Writes `bytes` as `name` (which may go through subfolders, "images/a.gif")
    // into the hidden folder; the target folder is not touched yet.
    FileWriteResult add(const std::string& name, std::span<const uint8_t> bytes);
    // A file of an earlier set that this one drops: it goes on commit and
    // comes back when the commit fails.
    void drop(const std::string& name);

    // Moves the set into place, in the order added, then removes the dropped
    // files. Subfolders of the names must exist in the target folder. On a
    // failure every file moved so far is put back as it was.
    FileWriteResult commit();

    // The full target path of the file the last failure concerns.
    const std::string& failedPath() const { return m_failedPath; }

private:
    struct Entry {
        std::string name;
        bool replaces = true; // false: a dropped file
    };
    FileWriteResult prepare();

    std::string m_folder;
    std::string m_staging; // empty until the first add
    std::vector<Entry> m_entries;
    std::string m_failedPath;
};

} // namespace tessaly
