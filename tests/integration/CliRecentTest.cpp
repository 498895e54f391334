// tessaly-cli recent: lists the stored recent documents with the missing ones
// marked, refuses damaged lines, and clears the list.
#include "support/CliRun.h"
#include "support/FileContents.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using tessaly::test::cli;
using tessaly::test::put;

// Builds a folder with a stored list of one existing file, one relative path and one absent file,
// then runs the tool on it three times: to list, to clear, and to list again. The order matters,
// since the listing must leave the list file in place for the clearing to remove.
TEST(CliRecent, ListsMarksAndClears)
{
    QTemporaryDir dir;
    const QString here = dir.filePath("here.gif");
    put(here, "GIF89a");
    const QString gone = dir.filePath("gone.tsproj");
    const QString list = dir.filePath("ldoc.ldc");
    put(list, (here + "\nrelative.gif\n" + gone + "\n").toUtf8());

    const auto listed = cli({"recent", "--folder", dir.path()});
    EXPECT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    EXPECT_EQ(listed.out, "present\t" + here + "\nmissing\t" + gone + "\n");
    EXPECT_TRUE(listed.err.contains("line 2")) << listed.err.toStdString();
    EXPECT_TRUE(QFile::exists(list)) << "listing changes nothing";

    EXPECT_EQ(cli({"recent", "--folder", dir.path(), "--clear"}).exitCode, 0);
    EXPECT_FALSE(QFile::exists(list));
    // With the list file gone, listing prints nothing.
    EXPECT_EQ(cli({"recent", "--folder", dir.path()}).out, QString());
    EXPECT_EQ(cli({"recent", "--bogus"}).exitCode, 2);
}
