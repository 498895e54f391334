// writeFileAtomically: whole or nothing, the reason of a failure in the
// system's words, permissions and links kept, no temporary left behind.
#include "output/gif/AtomicFile.h"

#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

using tessaly::writeFileAtomically;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// Gives each test an empty folder of its own, so names() can compare the complete listing and
// notice a stray temporary file.
class AtomicFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs that run at the same time out of each other's folder.
        dir = fs::path(::testing::TempDir()) / ("atomic_file_" + std::to_string(::getpid()));
        // Process ids are reused, so a crashed earlier run may have left a folder with this name.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    static Bytes read(const fs::path& path)
    {
        // Stream buffer iterators take the raw bytes without skipping whitespace. A missing file
        // reads as an empty vector.
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    static void put(const fs::path& path, const Bytes& bytes)
    {
        // The unnamed stream is destroyed at the end of the statement, so the bytes are in the
        // file when put() returns.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    std::streamsize(bytes.size()));
    }
    // Names in the folder: a temporary left behind shows up here.
    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir))
            found.push_back(entry.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted before a test compares
        // them.
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path dir;
};

// Bytes 3, 10, 17 and so on, modulo 256. A shorter pattern is the beginning of a longer one, so
// old and new content differ by length, which the vector comparison includes.
Bytes pattern(size_t size)
{
    Bytes b(size);
    for (size_t i = 0; i < size; ++i)
        b[i] = uint8_t(i * 7 + 3);
    return b;
}

TEST_F(AtomicFile, WritesANewFileAndReplacesAnOldOneKeepingItsPermissions)
{
    const fs::path path = dir / "out.gif";
    ASSERT_TRUE(writeFileAtomically(path.string(), pattern(1000)).ok());
    EXPECT_EQ(read(path), pattern(1000));
    // umask can only be read by setting it, so it is set to 0 here and put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // A new file gets the mode an ordinary create would give: with a mask of 022 that is 0644.
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);

    // 0640 differs from the 0644 that the usual mask yields, so finding it again shows that the
    // old mode was carried over.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(writeFileAtomically(path.string(), pattern(10)).ok());
    EXPECT_EQ(read(path), pattern(10));
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(names(), std::vector<std::string>{"out.gif"});
}

TEST_F(AtomicFile, AFullDiskHalfWayLeavesTheOldFileAndNoTemporary)
{
    const fs::path path = dir / "out.gif";
    const Bytes old = pattern(300);
    put(path, old);
    // Declared outside the block so that the limit is gone before the checks below run.
    tessaly::FileWriteResult result;
    {
        // 4096 bytes fit and the rest of the 100000 do not, so the failure comes in the middle of
        // the writing. A size limit reports EFBIG, where a disk that is really full would report
        // ENOSPC.
        tessaly::test::FileSizeLimit limit(4096);
        result = writeFileAtomically(path.string(), pattern(100000));
    }
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error, EFBIG);
    EXPECT_EQ(result.reason, "File too large");
    EXPECT_EQ(read(path), old);
    EXPECT_EQ(names(), std::vector<std::string>{"out.gif"});
}

TEST_F(AtomicFile, FailuresBeforeWritingSayWhy)
{
    // A folder that does not exist: nothing is created anywhere.
    const tessaly::FileWriteResult missing = writeFileAtomically((dir / "no" / "out.gif").string(), pattern(5));
    EXPECT_EQ(missing.error, ENOENT);
    EXPECT_EQ(missing.reason, "No such file or directory");
    EXPECT_TRUE(names().empty());

    // A folder where the file should be: the rename fails, the temporary goes.
    fs::create_directories(dir / "taken");
    const tessaly::FileWriteResult folder = writeFileAtomically((dir / "taken").string(), pattern(5));
    EXPECT_EQ(folder.error, EISDIR);
    // The folder is still there and nothing lies beside it, so the temporary was removed after the
    // failed rename.
    EXPECT_EQ(names(), std::vector<std::string>{"taken"});

    // An empty path names no file and is reported like a missing one.
    EXPECT_EQ(writeFileAtomically("", pattern(5)).error, ENOENT);
}

// Renaming onto the link itself would turn it into a plain file and leave the target with its old
// bytes. The target sits in another folder to tell the two cases apart.
TEST_F(AtomicFile, ALinkStaysALinkAndItsFileIsReplaced)
{
    fs::create_directories(dir / "real");
    const fs::path real = dir / "real" / "picture.gif";
    put(real, pattern(3));
    const fs::path link = dir / "link.gif";
    fs::create_symlink(real, link);
    ASSERT_TRUE(writeFileAtomically(link.string(), pattern(50)).ok());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read(real), pattern(50));
    EXPECT_EQ(names(), (std::vector<std::string>{"link.gif", "real"}));
}

} // namespace

// A FIFO read by another process gets the bytes and stays a FIFO; a device
// node stays a device; the program's own files refuse both; a folder is
// never a target.
TEST_F(AtomicFile, SpecialTargetsAreWrittenInPlaceOrRefusedButNeverReplaced)
{
    const fs::path fifo = dir / "out.gif";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path received = dir / "received";
    const Bytes bytes = pattern(100'000); // more than a pipe holds at once
    const pid_t reader = ::fork();
    ASSERT_GE(reader, 0);
    if (reader == 0) {
        std::ifstream in(fifo, std::ios::binary);
        std::ofstream out(received, std::ios::binary);
        out << in.rdbuf();
        ::_exit(0);
    }
    const auto written = writeFileAtomically(fifo.string(), bytes);
    int status = 0;
    ::waitpid(reader, &status, 0);
    ASSERT_TRUE(written.ok()) << written.reason;
    EXPECT_EQ(read(received), bytes);
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo))) << "the FIFO was not replaced";
    EXPECT_EQ(names(), (std::vector<std::string>{"out.gif", "received"})) << "no temporary";

    const auto refused = writeFileAtomically(fifo.string(), bytes, {.special = tessaly::SpecialTargets::Refuse});
    EXPECT_FALSE(refused.ok()) << "returns at once instead of waiting for a reader";
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));

    EXPECT_EQ(writeFileAtomically(dir.string(), bytes).error, EISDIR);

    // A null device made here (as root; elsewhere the system says no).
    const fs::path device = dir / "null";
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "no device nodes here: " << std::strerror(errno);
    EXPECT_TRUE(writeFileAtomically(device.string(), bytes).ok());
    EXPECT_TRUE(fs::is_character_file(fs::symlink_status(device))) << "the device was not replaced";
    EXPECT_FALSE(writeFileAtomically(device.string(), bytes, {.special = tessaly::SpecialTargets::Refuse}).ok());
    EXPECT_TRUE(fs::is_character_file(fs::symlink_status(device)));
}

// A writer killed half-way leaves its hidden temporary; the next write into
// the folder removes it, and leaves alone what is not such a temporary or
// belongs to a process that still runs.
TEST_F(AtomicFile, TemporariesOfAKilledWriterGoWithTheNextWrite)
{
    const fs::path target = dir / "t.avi";
    put(target, pattern(10));
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        // What a write leaves when the process dies after creating its temporary.
        put(dir / (".t.avi." + std::to_string(::getpid()) + ".0.tmp"), pattern(5));
        ::raise(SIGKILL);
    }
    int status = 0;
    ::waitpid(writer, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string orphan = ".t.avi." + std::to_string(writer) + ".0.tmp";
    const std::string running = ".other.gif." + std::to_string(::getppid()) + ".3.tmp";
    put(dir / running, pattern(5));
    put(dir / ".notes.1.tmp", pattern(5)); // not of our making
    ASSERT_EQ(names().size(), 4u);

    ASSERT_TRUE(writeFileAtomically((dir / "new.gif").string(), pattern(20)).ok());
    EXPECT_EQ(names(), (std::vector<std::string>{".notes.1.tmp", running, "new.gif", "t.avi"}));
}

// A name the program chose inside a folder replaces a link planted there
// instead of writing through it.
TEST_F(AtomicFile, AProgramChosenNameReplacesALinkPlantedAtIt)
{
    const fs::path outside = dir / "outside";
    put(outside, pattern(10));
    const fs::path planted = dir / "0.png";
    fs::create_symlink(outside, planted);
    ASSERT_TRUE(writeFileAtomically(planted.string(), pattern(30), {.followLink = false}).ok());
    EXPECT_EQ(read(outside), pattern(10)) << "the link's target is untouched";
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(planted)));
    EXPECT_EQ(read(planted), pattern(30));
}
