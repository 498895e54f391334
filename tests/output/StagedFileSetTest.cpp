// A set of files replaces an earlier set as a whole: a move that fails puts
// back what was moved, dropped files come back, links at the names are
// replaced and the hidden folder never stays.
#include "output/StagedFileSet.h"
#include "support/FileContents.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tessaly;
using tessaly::test::contents;
using tessaly::test::put;

namespace {

// A view of the characters without the closing zero and without a copy. The text must outlive the
// span, which string literals do.
std::span<const uint8_t> bytesOf(const char* text)
{
    return {reinterpret_cast<const uint8_t*>(text), std::strlen(text)};
}

// Each test gets its own temporary folder, removed with the fixture. at() gives a path for Qt
// calls, folder() the same place as an encoded byte string for StagedFileSet.
struct StagedFileSetTest : ::testing::Test {
    QTemporaryDir dir;
    QString at(const QString& name) const { return dir.filePath(name); }
    std::string folder() const { return QFile::encodeName(dir.path()).toStdString(); }
};

} // namespace

TEST_F(StagedFileSetTest, AFailedMovePutsBackEveryFileMovedBefore)
{
    put(at("a.png"), "old a");
    put(at("c.png"), "old c");
    put(at("notes.txt"), "the user's");
    ASSERT_TRUE(QDir().mkpath(at("b.png"))); // a folder of the user's where the set's second file goes
    // Taken after the setup and before the set exists, so it also holds the blocking folder and
    // the untouched notes.
    const QMap<QString, QByteArray> before = test::folderTree(dir.path());
    {
        StagedFileSet set(folder());
        ASSERT_TRUE(set.add("a.png", bytesOf("new a")).ok());
        ASSERT_TRUE(set.add("b.png", bytesOf("new b")).ok());
        // The drop belongs to the same commit, so when b.png fails, c.png has to be there again as
        // well.
        set.drop("c.png");
        const FileWriteResult moved = set.commit();
        // A file cannot be renamed over a folder, hence EISDIR. It strikes at the second file,
        // after a.png has already been moved.
        EXPECT_EQ(moved.error, EISDIR);
        EXPECT_EQ(set.failedPath(), folder() + "/b.png");
        EXPECT_EQ(contents(at("a.png")), "old a") << "the first file was moved in and must go back";
    }
    // Compared once the set is destroyed, so anything its destructor should remove would show up
    // here.
    EXPECT_EQ(test::folderTree(dir.path()), before);
}

TEST_F(StagedFileSetTest, ACommitReplacesAddsAndDropsAndLeavesNothingHidden)
{
    put(at("a.png"), "old a");
    put(at("stale.png"), "old stale");
    put(at("elsewhere.txt"), "not to be written through");
    // linked.png points at elsewhere.txt. Writing through the link would change that file; the
    // commit must put a plain file in the link's place.
    ASSERT_TRUE(QFile::link(at("elsewhere.txt"), at("linked.png")));
    ASSERT_TRUE(QDir().mkpath(at("images")));
    {
        // The trailing slash is deliberate: the other tests pass the folder without one, and both
        // forms must work.
        StagedFileSet set(folder() + "/");
        ASSERT_TRUE(set.add("a.png", bytesOf("new a")).ok());
        ASSERT_TRUE(set.add("linked.png", bytesOf("new linked")).ok());
        ASSERT_TRUE(set.add("images/b.gif", bytesOf("new b")).ok());
        set.drop("stale.png");
        // Dropping a name that does not exist is no error, and the commit still succeeds.
        set.drop("never-was.png");
        // Nothing lands before the commit.
        EXPECT_EQ(contents(at("a.png")), "old a");
        EXPECT_FALSE(QFileInfo::exists(at("images/b.gif")));
        ASSERT_TRUE(set.commit().ok());
    }
    // The whole tree is compared, so a leftover hidden folder or a surviving stale.png would fail
    // as an extra entry.
    EXPECT_EQ(test::folderTree(dir.path()), (QMap<QString, QByteArray>{{"a.png", "new a"},
                                                           {"elsewhere.txt", "not to be written through"},
                                                           {"images", "<folder>"},
                                                           {"images/b.gif", "new b"},
                                                           {"linked.png", "new linked"}}));
}

TEST_F(StagedFileSetTest, ASetNeverCommittedLeavesTheFolderAsItWas)
{
    put(at("a.png"), "old a");
    const QMap<QString, QByteArray> before = test::folderTree(dir.path());
    {
        // The set goes out of scope without a commit, so its destructor has to clear away what
        // add() wrote.
        StagedFileSet set(folder());
        ASSERT_TRUE(set.add("a.png", bytesOf("new a")).ok());
        ASSERT_TRUE(set.add("b.png", bytesOf("new b")).ok());
    }
    EXPECT_EQ(test::folderTree(dir.path()), before);
}
