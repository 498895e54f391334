// Close-time removal of the working folders in the per-user folder.
#include "app/WorkingFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// Builds a small tree in a temporary folder, runs CleanUpWorkingFiles on it and checks which
// entries are left. An empty result from that call means that nothing failed. The first test uses
// ordinary files and folders, the second puts symbolic links in their places and watches a folder
// outside. The helper creates missing parent folders, so a test just names the files it wants.
void writeFile(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("x");
}

} // namespace

TEST(WorkingFiles, RemovesWorkingFoldersAndKeepsSettings)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir base(dir.path());
    writeFile(base.filePath("UndoRedo/Undo_0"));
    writeFile(base.filePath("UndoRedo/Redo_3"));
    // Temp and temp are two separate folders where file names are case-sensitive, and both have to
    // go.
    writeFile(base.filePath("Temp/temp_0.gif"));
    writeFile(base.filePath("temp/nested/deeper/file"));
    writeFile(base.filePath("web_preview/images/temp.gif"));
    writeFile(base.filePath("web_preview/.hidden"));
    writeFile(base.filePath("temp.gif"));
    writeFile(base.filePath("TessalyOptions.tso"));
    writeFile(base.filePath("UParams.tso"));
    writeFile(base.filePath("ldoc.ldc"));
    writeFile(base.filePath("Other/keep.txt"));
    // A read-only folder inside a working folder is emptied as well.
    writeFile(base.filePath("UndoRedo/locked/inner"));
    // Without write permission on the folder an ordinary user cannot delete the entries in it, so
    // the clean-up has to restore the permission first. It is taken away after inner is written,
    // as the file could not be created afterwards.
    ASSERT_TRUE(QFile::setPermissions(base.filePath("UndoRedo/locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    EXPECT_TRUE(CleanUpWorkingFiles(dir.path()).isEmpty());

    for (const char* gone : {"UndoRedo", "Temp", "temp", "web_preview", "temp.gif"})
        EXPECT_FALSE(QFileInfo::exists(base.filePath(gone))) << gone;
    for (const char* kept : {"TessalyOptions.tso", "UParams.tso", "ldoc.ldc", "Other/keep.txt"})
        EXPECT_TRUE(QFileInfo::exists(base.filePath(kept))) << kept;

    // Nothing to remove is not an error.
    EXPECT_TRUE(CleanUpWorkingFiles(dir.path()).isEmpty());
}

TEST(WorkingFiles, NeverFollowsSymbolicLinksOutOfTheFolder)
{
    QTemporaryDir userFolder;
    QTemporaryDir outside;
    ASSERT_TRUE(userFolder.isValid() && outside.isValid());
    const QDir base(userFolder.path());
    writeFile(outside.filePath("precious/data.txt"));
    writeFile(outside.filePath("single.txt"));

    // The working folder itself is a link, and another link sits inside one.
    ASSERT_TRUE(QFile::link(outside.filePath("precious"), base.filePath("UndoRedo")));
    // This also creates Temp, which must exist before a link can be placed in it.
    writeFile(base.filePath("Temp/a"));
    ASSERT_TRUE(QFile::link(outside.path(), base.filePath("Temp/escape")));
    ASSERT_TRUE(QFile::link(outside.filePath("single.txt"), base.filePath("temp.gif")));

    EXPECT_TRUE(CleanUpWorkingFiles(userFolder.path()).isEmpty());

    // isSymLink looks at the entry itself, whereas exists would follow the link and answer for its
    // target.
    EXPECT_FALSE(QFileInfo(base.filePath("UndoRedo")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(base.filePath("Temp")));
    EXPECT_FALSE(QFileInfo(base.filePath("temp.gif")).isSymLink());
    // The link Temp/escape points at the whole outside folder, so a removal that walked through it
    // would have reached both of these files.
    EXPECT_TRUE(QFileInfo::exists(outside.filePath("precious/data.txt")));
    EXPECT_TRUE(QFileInfo::exists(outside.filePath("single.txt")));
}
