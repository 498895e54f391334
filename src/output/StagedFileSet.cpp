// Hidden staging folder, then renames with the old files moved aside.
#include "output/StagedFileSet.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaly {

namespace {

FileWriteResult failure(int error)
{
    return FileWriteResult{error, std::strerror(error)};
}

// For a folder of "/" the target is "//a.gif", and its parent comes out as "/" instead of an empty
// string.
std::string parentOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Makes the folders of `relative`'s path under `root` (not the last part).
bool makeParents(const std::string& root, const std::string& relative)
{
    size_t slash = 0;
    // Each slash ends one folder to make, outermost first: "a/b/c.gif" makes "a", then "a/b". A
    // folder left by an earlier name gives EEXIST, which counts as success.
    while ((slash = relative.find('/', slash)) != std::string::npos) {
        const std::string folder = root + "/" + relative.substr(0, slash);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        ++slash;
    }
    return true;
}

} // namespace

StagedFileSet::StagedFileSet(std::string folder) : m_folder(std::move(folder))
{
    // The loop stops at one character so that "/" keeps its only slash.
    while (m_folder.size() > 1 && m_folder.back() == '/')
        m_folder.pop_back();
}

// After a successful commit this is what deletes the replaced and dropped files, since until then
// they still lie in "old". After a failed one they have been moved back, so only the staged new
// files go.
StagedFileSet::~StagedFileSet()
{
    if (m_staging.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(m_staging, ignored);
}

FileWriteResult StagedFileSet::prepare()
{
    if (!m_staging.empty())
        return {};
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The process id keeps running programs apart and the counter keeps sets within this one
        // apart. A name still taken, say by a folder left behind earlier, only moves on to the
        // next number.
        const std::string name = m_folder + "/.new-files." + std::to_string(::getpid()) + "."
                                 + std::to_string(counter++);
        if (::mkdir(name.c_str(), 0700) == 0) {
            // Recorded before the two subfolders are made, so the destructor removes the folder
            // even when one of them fails.
            m_staging = name;
            if (::mkdir((m_staging + "/new").c_str(), 0700) != 0 || ::mkdir((m_staging + "/old").c_str(), 0700) != 0)
                return failure(errno);
            return {};
        }
        if (errno != EEXIST)
            return failure(errno);
    }
    return failure(EEXIST);
}

FileWriteResult StagedFileSet::add(const std::string& name, std::span<const uint8_t> bytes)
{
    // Set ahead of the work so that each early return below already names the right file; success
    // clears it again.
    m_failedPath = m_folder + "/" + name;
    if (FileWriteResult prepared = prepare(); !prepared.ok())
        return prepared;
    if (!makeParents(m_staging + "/new", name))
        return failure(errno);
    FileWriteResult written = writeFileAtomically(m_staging + "/new/" + name, bytes, {.followLink = false});
    if (written.ok()) {
        m_entries.push_back({name, true});
        m_failedPath.clear();
    }
    return written;
}

void StagedFileSet::drop(const std::string& name)
{
    m_entries.push_back({name, false});
}

FileWriteResult StagedFileSet::commit()
{
    if (FileWriteResult prepared = prepare(); !prepared.ok()) {
        m_failedPath = m_folder;
        return prepared;
    }
    // One entry's way into place. The two flags record which renames really happened, so undoing
    // touches nothing else.
    struct Move {
        std::string target, staged, aside;
        bool movedOld = false, movedNew = false;
    };
    std::vector<Move> moves;
    const auto putBack = [&moves] {
        // Undone newest first, and within an entry the new file leaves the target before the old
        // one returns to it.
        for (auto move = moves.rbegin(); move != moves.rend(); ++move) {
            if (move->movedNew)
                ::rename(move->target.c_str(), move->staged.c_str());
            if (move->movedOld)
                ::rename(move->aside.c_str(), move->target.c_str());
        }
    };
    // The error comes in by value, so the renames of putBack cannot change the code that is
    // reported.
    const auto fail = [&](const std::string& path, int error) {
        putBack();
        m_failedPath = path;
        return failure(error);
    };
    // The new files first, then the dropped ones, so a failure while
    // replacing never has removed anything yet.
    std::vector<const Entry*> order;
    for (const Entry& entry : m_entries)
        if (entry.replaces)
            order.push_back(&entry);
    for (const Entry& entry : m_entries)
        if (!entry.replaces)
            order.push_back(&entry);
    std::set<std::string> folders;
    for (const Entry* entry : order) {
        // The old file is stored under its position in the list, "old/0", "old/1" and so on, so
        // names with subfolders need no folders there and equal file names cannot collide.
        Move move{m_folder + "/" + entry->name, m_staging + "/new/" + entry->name,
                  m_staging + "/old/" + std::to_string(moves.size())};
        struct stat existing;
        // lstat looks at a link itself, so a link at the target is moved aside like a file, even
        // if it points to a folder. A missing target is fine: there is just nothing to move aside.
        if (::lstat(move.target.c_str(), &existing) == 0) {
            // A folder of the user's at one of our names is not ours to move.
            if (S_ISDIR(existing.st_mode))
                return fail(move.target, EISDIR);
            if (::rename(move.target.c_str(), move.aside.c_str()) != 0)
                return fail(move.target, errno);
            move.movedOld = true;
        } else if (errno != ENOENT) {
            return fail(move.target, errno);
        }
        if (entry->replaces && ::rename(move.staged.c_str(), move.target.c_str()) != 0) {
            // Saved first because push_back may allocate and change errno. The entry must be in
            // the list before fail runs, or its old file would stay in the staging folder.
            const int error = errno;
            moves.push_back(move);
            return fail(move.target, error);
        }
        move.movedNew = entry->replaces;
        moves.push_back(move);
        folders.insert(parentOf(move.target));
    }
    // The new names survive a crash once their folders are flushed.
    for (const std::string& folder : folders) {
        // Flushing is best effort: the files are already in place, so a folder that cannot be
        // opened or flushed does not fail the commit.
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }
    m_failedPath.clear();
    return {};
}

} // namespace tessaly
