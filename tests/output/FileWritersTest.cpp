// The document's writers (plain GIF save, project) on a disk that fills up
// half-way: the old file stays byte-identical, no temporary is left, and the
// error gives the system's reason.
#include "app/InterfaceLanguage.h"
#include "output/DocumentGifExport.h"
#include "output/FrameExport.h"
#include "project/ProjectFile.h"
#include "support/FileContents.h"
#include "support/DocumentFixture.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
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

TEST(FileWriters, TheReasonIsInTheInterfaceLanguageAndFitsTheFolder)
{
    struct BackToEnglish {
        ~BackToEnglish() { SetInterfaceLanguage(InterfaceLanguage::English); }
    } restore;
    AnimationDocument doc;
    test::fillDocument(doc, 2, 8, 8);
    struct Writer {
        const char* name;
        std::function<QString(const QString&)> write; // the error for a path ending in "out"
    };
    const Writer writers[] = {
        {"plain GIF", [&](const QString& path) { return savePlainGif(doc, path + ".gif"); }},
        {"project", [&](const QString& path) { return writeProjectFile(doc, {0, 1}, path + ".tsproj", path); }},
        {"frame pictures", [&](const QString& path) { return exportFramePictures(doc, {0}, path, ".png").error; }},
    };
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing/out"));
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        // A folder like /proc exists and takes no new file: not "no such file".
        const QString virtualFolder = writer.write(QStringLiteral("/proc/out"));
        EXPECT_TRUE(virtualFolder.contains(QStringLiteral("folder /proc does not take new files")))
            << virtualFolder.toStdString();

        ASSERT_TRUE(SetInterfaceLanguage(InterfaceLanguage::Russian));
        QString russian = writer.write(missing);
        SetInterfaceLanguage(InterfaceLanguage::English);
        ASSERT_FALSE(russian.isEmpty());
        // Without the path, nothing Latin is left: the system's reason too is in Russian.
        russian.remove(QRegularExpression(QStringLiteral("/\\S*")));
        EXPECT_FALSE(russian.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2}")))) << russian.toStdString();
    }
}
