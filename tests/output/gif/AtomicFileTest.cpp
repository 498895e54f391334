// writeFileAtomically: whole or nothing, the reason of a failure in the
// system's words, permissions and links kept, no temporary left behind.
#include "output/gif/AtomicFile.h"

#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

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
