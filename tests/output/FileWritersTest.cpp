// The document's writers (plain GIF save, project) on a disk that fills up
// half-way: the old file stays byte-identical, no temporary is left, and the
// error gives the system's reason.
#include "output/DocumentGifExport.h"
#include "project/ProjectFile.h"
#include "support/FileContents.h"
#include "support/DocumentFixture.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace tessaly;

namespace {

using tessaly::test::contents;

} // namespace

TEST(FileWriters, AFullDiskKeepsTheOldFileAndSaysWhy)
{
    AnimationDocument doc;
    test::fillDocument(doc, 3, 24, 16);
    const QList<int> all = {0, 1, 2};
    struct Writer {
        const char* name;
        QString file;
        std::function<QString(const QString&)> write;
    };
    const Writer writers[] = {
        {"plain GIF", QStringLiteral("out.gif"), [&](const QString& path) { return savePlainGif(doc, path); }},
        {"project", QStringLiteral("out.tsproj"),
         [&](const QString& path) { return writeProjectFile(doc, all, path, path); }},
    };
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(writer.file);
        // What a good write produces is larger than the limit below.
        ASSERT_TRUE(writer.write(path).isEmpty());
        const QByteArray old = contents(path);
        ASSERT_GT(old.size(), 64);

        test::fillDocument(doc, 3, 32, 20);
        QString error;
        {
            test::FileSizeLimit limit(64);
            error = writer.write(path);
        }
        EXPECT_TRUE(error.contains(QStringLiteral("File too large"))) << error.toStdString();
        EXPECT_EQ(contents(path), old);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{writer.file});
        test::fillDocument(doc, 3, 24, 16);
    }
}
