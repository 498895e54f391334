// Opening a project: the file is read whole before the document is replaced;
// a damaged or missing project leaves the current document and journal as
// they were.
#include "app/ProjectOpening.h"

#include "document/AnimationDocument.h"
#include "project/ProjectFile.h"
#include "support/DocumentFixture.h"
#include "undo/UndoJournal.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tessaly;

// Writes project files into a temporary folder and hands them to OpenProjectDocument together with
// a document and a journal. An empty returned string means the project was opened; otherwise the
// text is matched by a fragment and, for damaged files, by the path. The first test opens one good
// file three times over the same document, once per variant. The second gives each damaged file a
// fresh document and journal, so a change made by one case cannot hide in the next.
TEST(ProjectOpening, ReplacesTheDocumentWithTheProject)
{
    QTemporaryDir dir;
    AnimationDocument source;
    test::fillDocument(source, 3, 12, 7);
    for (int i = 0; i < 3; ++i) {
        FrameParams p = source.params(i);
        // The delays are 0 and 15, so the DefaultDelay of 30 expected below cannot have been
        // copied from a frame of the project.
        p.GIF_DelayTime = i == 0 ? 0 : 15;
        p.GIF_Background = {1, 2, 3};
        source.setParams(i, p);
    }
    source.layer(1).objects().append(std::make_unique<VectorObject>(ObjectKind::Ellipse));
    source.setBackground({1, 2, 3});
    source.setRepeatForever(false);
    source.setRepeatCount(2);
    const QString path = dir.filePath("work.tsproj");
    ASSERT_EQ(writeProjectFile(source, {0, 1, 2}, path), QString());

    AnimationDocument doc;
    UndoJournal journal;
    test::fillDocument(doc, 5, 4, 4);
    doc.flags().DocumentModified = true;
    journal.AddUndoStep(0, UndoOp::FrameInfo, 1);

    // Five 4 x 4 frames, a set modified flag and a journal step are there to be replaced on the
    // first pass. The later passes open the project over itself and must end in the same state.
    for (auto variant : {ProjectOpenVariant::StartUp, ProjectOpenVariant::Command, ProjectOpenVariant::Menu}) {
        EXPECT_EQ(OpenProjectDocument(doc, journal, path, variant), QString());
        EXPECT_EQ(test::frameOrder(doc), (QList<int>{0, 1, 2}));
        EXPECT_EQ(doc.layer(1).objects().count(), 1);
        EXPECT_EQ(doc.currentIndex(), 0);
        EXPECT_TRUE(doc.flags().DocumentOpen);
        EXPECT_FALSE(doc.flags().DocumentModified);
        EXPECT_EQ(doc.animation().canvasWidth, 12);
        EXPECT_EQ(doc.animation().canvasHeight, 7);
        EXPECT_EQ(doc.flags().DefaultDelay, 30) << "frame 0's delay of 0 gives the default";
        EXPECT_EQ(doc.animation().repeatCount, 2);
        EXPECT_FALSE(doc.animation().repeatForever);
        EXPECT_TRUE(journal.UndoList().empty());
        EXPECT_FALSE(journal.UndoSuppressed());
    }
}

TEST(ProjectOpening, ProjectThatCannotBeReadChangesNothing)
{
    QTemporaryDir dir;
    AnimationDocument valid;
    test::fillDocument(valid, 2, 4, 4);
    const QByteArray good = encodeProject(valid, {0, 1});

    struct Case {
        const char* name;
        QByteArray bytes;
        const char* expected;
    };
    // Dropping the last 7 bytes leaves the first block readable, so the error has to name block 2.
    // A reader that filled the document block by block would already have replaced frames by then.
    const Case cases[] = {
        {"not a project", QByteArray("x"), "damaged"},
        {"second block cut short", good.left(good.size() - 7), "Block 2"},
        {"no frames", QByteArray(), "holds no frames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("%1.tsproj").arg(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        // Closing flushes the bytes to disk before the path is read.
        file.close();

        AnimationDocument doc;
        UndoJournal journal;
        test::fillDocument(doc, 3);
        journal.AddUndoStep(0, UndoOp::FrameInfo, 1);
        const QString error = OpenProjectDocument(doc, journal, path, ProjectOpenVariant::Command);
        EXPECT_TRUE(error.contains(QLatin1String(c.expected))) << error.toStdString();
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
        EXPECT_EQ(test::frameOrder(doc), (QList<int>{0, 1, 2}));
        EXPECT_EQ(journal.UndoList().size(), 1u);
    }

    AnimationDocument doc;
    UndoJournal journal;
    const QString missing = OpenProjectDocument(doc, journal, dir.filePath("gone.tsproj"), ProjectOpenVariant::StartUp);
    EXPECT_TRUE(missing.contains(QStringLiteral("does not exist"))) << missing.toStdString();
}
