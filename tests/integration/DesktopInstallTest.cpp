// `cmake --install` puts the desktop files where the desktop looks for them,
// and the shared-mime-info tools accept the project file type.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(DesktopInstall, InstallsEntryIconAndProjectType)
{
    const QString cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
    ASSERT_FALSE(cmake.isEmpty());
    QTemporaryDir prefix;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(cmake, {"--install", TESSALY_BUILD_DIR, "--prefix", prefix.path(), "--component", "desktop"});
    ASSERT_TRUE(process.waitForFinished(120000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAll().toStdString();

    const QDir share(prefix.filePath(QStringLiteral("share")));
    for (const char* file : {"applications/tessaly.desktop", "icons/hicolor/scalable/apps/tessaly.svg",
                             "icons/hicolor/scalable/mimetypes/application-x-tessaly-project.svg",
                             "mime/packages/tessaly.xml"})
        EXPECT_TRUE(QFileInfo(share.filePath(QLatin1String(file))).isFile()) << file;
    // The database rebuilt from the package knows the type.
    if (!QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty())
        EXPECT_TRUE(QFileInfo(share.filePath(QStringLiteral("mime/application/x-tessaly-project.xml"))).isFile());
}
