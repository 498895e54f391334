// Which files open as animations and which go to the project reader.
#include "app/DocumentOpening.h"
#include "document/AnimationDocument.h"
#include "output/DocumentGifExport.h"
#include "project/ProjectFile.h"
#include "support/DocumentFixture.h"
#include "undo/UndoJournal.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <new>

using namespace tessaly;

// Checks how a path is sent either to the image reader or to the project reader, and what a failed
// open leaves behind. The first test asks isProjectPath about names alone. The others put real
// files in a temporary folder and pass them to OpenDocumentFile, which returns an empty string on
// success and the error text otherwise. The long test reuses one document and one journal, so its
// later checks depend on the state that the steps before them left.
TEST(DocumentOpening, ProjectsByExtensionAnimationsOtherwise)
{
    EXPECT_TRUE(isProjectPath("/a/b.tsproj"));
    EXPECT_TRUE(isProjectPath("B.TsProj"));
    EXPECT_FALSE(isProjectPath("/a/b.gif"));
    EXPECT_FALSE(isProjectPath("/a/tsproj"));
    EXPECT_FALSE(isProjectPath("/a/b.tsproj.gif"));
}

TEST(DocumentOpening, GifReplacesDocumentAndEmptiesTheJournal)
{
    QTemporaryDir dir;
    AnimationDocument source;
    test::fillDocument(source, 4, 12, 9);
    const QString gif = dir.filePath("a.gif");
    ASSERT_TRUE(savePlainGif(source, gif).isEmpty());

    AnimationDocument doc;
    UndoJournal journal;
    test::fillDocument(doc, 2);
    // The step is there so that the empty list after opening proves something; likewise the 2
    // frames differ from the 4 in the file.
    journal.AddUndoStep(0, UndoOp::FrameInfo, 1);
    EXPECT_EQ(OpenDocumentFile(doc, journal, gif, ProjectOpenVariant::Command), "");
    EXPECT_EQ(doc.frameCount(), 4);
    EXPECT_TRUE(journal.UndoList().empty());
    EXPECT_FALSE(journal.UndoSuppressed());

    // Nothing that fails to open touches the document or its journal: a
    // missing file, and a GIF whose reading runs out of memory half-way.
    journal.AddUndoStep(0, UndoOp::FrameInfo, 1);
    const QString missing = OpenDocumentFile(doc, journal, dir.filePath("gone.png"), ProjectOpenVariant::Command);
    EXPECT_TRUE(missing.contains("does not exist")) << missing.toStdString();
    EXPECT_EQ(doc.frameCount(), 4);
    // A folder and a device say what they are (a device would never end).
    const QString folder = OpenDocumentFile(doc, journal, dir.path(), ProjectOpenVariant::Command);
    EXPECT_TRUE(folder.contains("is a folder")) << folder.toStdString();
    const QString device = OpenDocumentFile(doc, journal, QStringLiteral("/dev/zero"), ProjectOpenVariant::Command);
    EXPECT_TRUE(device.contains("a device or a pipe")) << device.toStdString();
    EXPECT_EQ(doc.frameCount(), 4);
    OpenOptions exhausted;
    int served = 0;
    // The first call returns and the second throws, so the failure comes after the reading has
    // begun and not before it.
    exhausted.serveEvents = [&] {
        if (++served == 2)
            throw std::bad_alloc();
    };
    const QString memory = OpenDocumentFile(doc, journal, gif, ProjectOpenVariant::Command, exhausted);
    EXPECT_TRUE(memory.contains("not enough memory")) << memory.toStdString();
    EXPECT_TRUE(memory.contains("a.gif"));
    EXPECT_EQ(doc.frameCount(), 4);
    EXPECT_EQ(doc.layerCount(), 4);
    // This is the step added after the successful open: the four failed opens since then neither
    // cleared it nor added their own.
    EXPECT_EQ(journal.UndoList().size(), 1u);
    EXPECT_FALSE(doc.isBusy());

    QFile project(dir.filePath("p.tsproj"));
    ASSERT_TRUE(project.open(QIODevice::WriteOnly));
    project.write("x");
    project.close();
    test::fillDocument(doc, 2);
    // The extension alone sends this one-byte file to the project reader, and the frame count of 2
    // must outlast its refusal.
    EXPECT_TRUE(OpenDocumentFile(doc, journal, project.fileName(), ProjectOpenVariant::StartUp).contains("damaged"));
    EXPECT_EQ(doc.frameCount(), 2);
}

TEST(DocumentOpening, ProjectsAreRecognisedByTheirFirstBytesToo)
{
    QTemporaryDir dir;
    AnimationDocument source;
    test::fillDocument(source, 3, 5, 5);
    // The ending .bin says nothing about a project, so only the content can lead to the right
    // reader.
    const QString path = dir.filePath("saved-as.bin");
    ASSERT_EQ(writeProjectFile(source, {0, 1, 2}, path), QString());

    AnimationDocument doc;
    UndoJournal journal;
    EXPECT_EQ(OpenDocumentFile(doc, journal, path, ProjectOpenVariant::Command), "");
    EXPECT_EQ(test::frameOrder(doc), (QList<int>{0, 1, 2}));
}
