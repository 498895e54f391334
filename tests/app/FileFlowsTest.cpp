// File command rules: the save question, Save or Save As, dropped files,
// project names, the recent list, and a failed save that keeps everything.
#include "app/FileFlows.h"
#include "app/RecentDocuments.h"
#include "support/DocumentFixture.h"
#include "undo/UndoJournal.h"

#include <QDir>
#include <unistd.h>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tessaly;
using tessaly::test::fillDocument;

namespace {

// Exercises the rules behind the file commands without opening a window. The document's file name
// lives in the parameters of frame 0, so a test fills the document first and names it afterwards.
// Saving returns an error text, empty on success, and its effects are read from three places: the
// file on disk, the undo journal and the DocumentModified flag. The recent list is tested here by
// itself, with paths that need not exist.
void nameDocument(AnimationDocument& doc, const QString& path)
{
    FrameParams p = doc.params(0);
    p.FileName = path;
    doc.setParams(0, p);
}

// A file that cannot be opened gives the same empty array as an empty file, so a caller comparing
// contents must first make sure that its reference is not empty.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(FileFlows, SaveInPlaceOnlyForADotGifName)
{
    AnimationDocument doc;
    // Asked before the fill on purpose: a document without frames has no frame 0 to take a name
    // from, and the answer must still be false.
    EXPECT_FALSE(FileFlows::canSaveInPlace(doc));
    fillDocument(doc, 2);
    const struct {
        const char* name;
        bool inPlace;
    } cases[] = {{"", false}, {"/tmp/a.gif", true}, {"/tmp/A.GIF", false}, {"/tmp/a.png", false},
                 {"/tmp/x.gif/a.png", false}, {"/tmp/a.gif.bak", false}};
    // Only the exact lower-case ending of the whole path counts: /tmp/A.GIF is refused, and so is
    // /tmp/x.gif/a.png, where .gif belongs to a folder.
    for (const auto& c : cases) {
        nameDocument(doc, c.name);
        EXPECT_EQ(FileFlows::canSaveInPlace(doc), c.inPlace) << c.name;
    }
}

TEST(FileFlows, ChangedDocumentAndPromptText)
{
    AnimationDocument doc;
    UndoJournal journal;
    fillDocument(doc, 1);
    nameDocument(doc, "/home/u/anim.gif");
    EXPECT_FALSE(FileFlows::documentCountsAsChanged(doc, journal));
    doc.flags().DocumentModified = true; // a generator replaced the document
    EXPECT_TRUE(FileFlows::documentCountsAsChanged(doc, journal));
    // The flag is cleared before the undo step is added, so each of the two signs of a change is
    // shown to be enough without the other.
    doc.flags().DocumentModified = false;
    journal.AddUndoStep(0, UndoOp::FrameInfo, 1);
    EXPECT_TRUE(FileFlows::documentCountsAsChanged(doc, journal));
    EXPECT_EQ(FileFlows::savePromptText(doc), "Save changes to file anim.gif?");
    // Never saved: no empty name in the question.
    nameDocument(doc, QString());
    EXPECT_EQ(FileFlows::savePromptText(doc), "Save changes to the new animation?");
}

TEST(FileFlows, DroppedFilesAndProjectNames)
{
    QTemporaryDir dir;
    // The ending is matched in any case (b.PNG), a bar in a name does not split it (c|d.jpg), and
    // only the last ending counts (archive.gif.zip is refused).
    const QStringList names = {"a.gif", "notes.txt", "b.PNG", "c|d.jpg", "archive.gif.zip"};
    for (const QString& name : names) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QStringList dropped;
    for (const QString& name : names)
        dropped.append(dir.filePath(name));
    // This one has an accepted ending but was never created, so it must be left out for not
    // existing.
    dropped.append(dir.filePath("missing.gif"));
    EXPECT_EQ(FileFlows::acceptedDroppedFiles(dropped),
              (QStringList{dir.filePath("a.gif"), dir.filePath("b.PNG"), dir.filePath("c|d.jpg")}));

    EXPECT_EQ(FileFlows::projectFileName("clip.tsproj"), "clip.tsproj");
    EXPECT_EQ(FileFlows::projectFileName("clip"), "clip.tsproj");
    // The dot in the folder v1.0 must not pass for the start of an extension.
    EXPECT_EQ(FileFlows::projectFileName("/p/v1.0/clip"), "/p/v1.0/clip.tsproj");
}

TEST(RecentDocuments, KeepsFourteenNewestAndMovesReopenedToTop)
{
    RecentDocuments recent;
    for (int i = 0; i < 14; ++i)
        recent.AddRecentDocuments(QStringLiteral("/d/f%1.gif").arg(i));
    ASSERT_EQ(recent.entries().size(), 14);
    EXPECT_EQ(recent.entries().front().path, "/d/f13.gif");

    // Reopening moves the entry instead of adding a second one, so the count stays at 14 and f0 is
    // still the last. The next new path makes 15, f0 goes, and f1 becomes the last.
    recent.AddRecentDocuments("/d/f5.gif");
    EXPECT_EQ(recent.entries().size(), 14);
    EXPECT_EQ(recent.entries().front().path, "/d/f5.gif");
    EXPECT_EQ(recent.entries().front().title, "f5.gif");

    recent.AddRecentDocuments("/d/new.gif");
    EXPECT_EQ(recent.entries().size(), 14);
    EXPECT_EQ(recent.entries().front().path, "/d/new.gif");
    EXPECT_EQ(recent.entries().back().path, "/d/f1.gif") << "the oldest entry, f0, dropped out";
}

TEST(FileFlows, FailedSaveKeepsTheOldFileAndTheJournal)
{
    QTemporaryDir dir;
    AnimationDocument doc;
    UndoJournal journal;
    fillDocument(doc, 3);
    const QString path = dir.filePath("anim.gif");
    nameDocument(doc, path);
    // A good save first gives the reference bytes. The undo step and the flag are set only after
    // it, because a successful save clears both.
    ASSERT_EQ(FileFlows::saveInPlace(doc, journal), "");
    const QByteArray saved = readAll(path);
    ASSERT_FALSE(saved.isEmpty());

    journal.AddUndoStep(0, UndoOp::FrameInfo, 1);
    doc.flags().DocumentModified = true;
    auto expectNothingChanged = [&](const QString& error) {
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(readAll(path), saved) << "the old file stays byte for byte";
        EXPECT_EQ(journal.UndoList().size(), 1u);
        EXPECT_TRUE(doc.flags().DocumentModified);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"anim.gif"}) << "no temporary file left";
    };

    // The encoder fails: a frame without a picture.
    const QImage picture = doc.picture(1);
    // The picture is put back after the check, so that the second failure below can come only from
    // the folder's permissions.
    doc.setStripPicture(1, QImage());
    expectNothingChanged(FileFlows::saveInPlace(doc, journal));
    doc.setStripPicture(1, picture);

    // The file system refuses the temporary file (not for root, who may write anyway).
    if (geteuid() != 0) {
        // Without write permission on the folder no new file can be created in it, although
        // anim.gif itself stays writable. The permission returns before the checks, so that a
        // failed check cannot leave a folder that its owner is unable to clean up.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        const QString error = FileFlows::saveInPlace(doc, journal);
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        expectNothingChanged(error);
    }
}

TEST(FileFlows, SuccessfulSaveEmptiesJournalAndClearsModified)
{
    QTemporaryDir dir;
    AnimationDocument doc;
    UndoJournal journal;
    fillDocument(doc, 2);
    nameDocument(doc, dir.filePath("a.gif"));
    // Both signs of unsaved work are set, since a successful save has to clear the two of them.
    journal.AddUndoStep(0, UndoOp::FrameInfo, 1);
    doc.flags().DocumentModified = true;
    EXPECT_EQ(FileFlows::saveInPlace(doc, journal), "");
    EXPECT_TRUE(journal.UndoList().empty());
    EXPECT_FALSE(doc.flags().DocumentModified);
}
