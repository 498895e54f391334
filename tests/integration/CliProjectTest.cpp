// tessaly-cli converting between GIF and project files, as scripts use it.
#include "output/gif/GifReader.h"
#include "support/CliRun.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using tessaly::test::cli;
using tessaly::test::CliRun;

} // namespace

// Runs the tool as a chain in one temporary folder: a GIF becomes a project, the project is
// inspected with info, and then saved back to a GIF that is read directly. Each step takes the
// file the step before it wrote, so the ASSERTs stop the test at the first broken link. A damaged
// project at the end must be refused with exit code 1 and a message.
TEST(CliProject, GifToProjectAndBack)
{
    QTemporaryDir dir;
    const QString source = QStringLiteral(TESSALY_TEST_DATA "/made-by-another-tool.gif");
    const QString project = dir.filePath(QStringLiteral("clip.tsproj"));
    const QString back = dir.filePath(QStringLiteral("back.gif"));

    CliRun save = cli({QStringLiteral("save"), source, project});
    ASSERT_EQ(save.exitCode, 0) << save.err.toStdString();
    QFile written(project);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(3) == "IEV");

    CliRun info = cli({QStringLiteral("info"), project});
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    EXPECT_TRUE(info.out.contains(QStringLiteral("frames: 3"))) << info.out.toStdString();

    CliRun convert = cli({QStringLiteral("save"), project, back});
    ASSERT_EQ(convert.exitCode, 0) << convert.err.toStdString();
    const tessaly::gif::GifReadResult read = tessaly::gif::GifReader().loadFromFile(QFile::encodeName(back).toStdString());
    ASSERT_FALSE(read.error) << read.error.message;
    ASSERT_EQ(read.model.frames.size(), 3u);
    EXPECT_EQ(read.model.frames[2].control->delay, 100);

    QFile damaged(dir.filePath(QStringLiteral("damaged.tsproj")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The hex escape ends before the g, which is no hex digit, so the bytes after IEV are 0x56 and
    // the word garbage.
    damaged.write("IEV\x56garbage");
    // Closing flushes the buffered bytes to disk before the other process opens the file.
    damaged.close();
    CliRun refused = cli({QStringLiteral("info"), damaged.fileName()});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_FALSE(refused.err.isEmpty());
}
