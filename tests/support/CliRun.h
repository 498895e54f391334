// Runs the built tessaly-cli and collects what it printed.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace tessaly::test {

inline const QString kCli = QStringLiteral(TESSALY_BUILD_DIR "/tessaly-cli");

struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

inline CliRun cli(const QStringList& arguments)
{
    QProcess process;
    process.start(kCli, arguments);
    // Waits at most 60 seconds. A timeout is recorded as a failure but does not return, so the
    // exit code and output below are still collected and mean little in that case.
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace tessaly::test
