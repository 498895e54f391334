// `cmake --install` puts the desktop files where the desktop looks for them,
// the shared-mime-info tools accept the project file type, and the installed
// programs find their video module.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// `cmake --install` of one component of the build into `prefix`.
void install(const QTemporaryDir& prefix, const char* component)
{
    const QString cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
    ASSERT_FALSE(cmake.isEmpty());
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(cmake, {"--install", TESSALY_BUILD_DIR, "--prefix", prefix.path(), "--component", component});
    ASSERT_TRUE(process.waitForFinished(120000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAll().toStdString();
}

} // namespace

TEST(DesktopInstall, InstallsEntryIconAndProjectType)
{
    QTemporaryDir prefix;
    ASSERT_NO_FATAL_FAILURE(install(prefix, "desktop"));

    const QDir share(prefix.filePath(QStringLiteral("share")));
    for (const char* file : {"applications/tessaly.desktop", "icons/hicolor/scalable/apps/tessaly.svg",
                             "icons/hicolor/scalable/mimetypes/application-x-tessaly-project.svg",
                             "mime/packages/tessaly.xml"})
        EXPECT_TRUE(QFileInfo(share.filePath(QLatin1String(file))).isFile()) << file;
    // The database rebuilt from the package knows the type.
    if (!QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty())
        EXPECT_TRUE(QFileInfo(share.filePath(QStringLiteral("mime/application/x-tessaly-project.xml"))).isFile());
}

TEST(DesktopInstall, InstalledCliFindsItsVideoModule)
{
    QTemporaryDir prefix;
    ASSERT_NO_FATAL_FAILURE(install(prefix, "program"));

    // A one-pixel GIF exported as a clip: that needs the module.
    const QString gif = prefix.filePath(QStringLiteral("dot.gif"));
    {
        QFile f(gif);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromHex("47494638396101000100800000000000ffffff2c00000000010001000002024401003b"));
    }
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(prefix.filePath(QStringLiteral("bin/tessaly-cli")), {"export", gif, "--avi", prefix.filePath(QStringLiteral("dot.avi"))});
    ASSERT_TRUE(run.waitForFinished(60000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAll().toStdString();
    EXPECT_TRUE(QFileInfo(prefix.filePath(QStringLiteral("dot.avi"))).size() > 0);
}
