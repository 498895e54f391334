// A fixture for tests that start the real editor: a private temporary root
// with its own runtime, home and data folders (so a run never reaches the
// user's own editor or settings), the offscreen platform and an event log.
// Editors started through it are killed when the test ends.
#pragma once

#include "support/WaitUntil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

namespace tessaly::test {

class EditorProcessTest : public ::testing::Test {
protected:
    static inline const QString kExecutable = QStringLiteral(TESSALY_BUILD_DIR "/tessaly");
    static constexpr int kStartTimeoutMs = 60000; // sanitizer builds start slowly

    // Makes the root's folders ("run", "home", "data" and `extraFolders`) and
    // the environment every start gets.
    void prepareSandbox(std::initializer_list<const char*> extraFolders = {})
    {
        ASSERT_TRUE(QFileInfo(kExecutable).isExecutable()) << kExecutable.toStdString();
        ASSERT_TRUE(root.isValid());
        const QDir base(root.path());
        for (const char* folder : {"run", "home", "data"})
            ASSERT_TRUE(base.mkpath(QString::fromLatin1(folder)));
        for (const char* folder : extraFolders)
            ASSERT_TRUE(base.mkpath(QString::fromLatin1(folder)));
        ASSERT_TRUE(QFile::setPermissions(base.filePath("run"),
                                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        runtimeFolder = base.filePath("run");
        logPath = base.filePath("events.log");
        environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
        environment.insert(QStringLiteral("HOME"), base.filePath("home"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), base.filePath("data"));
        environment.insert(QStringLiteral("TESSALY_EVENT_LOG"), logPath);
    }

    void TearDown() override
    {
        for (auto& process : running) {
            process->kill();
            process->waitForFinished(10000);
        }
    }

    // Starts `program` in the root with `env`; it is killed at the end of
    // the test unless it ended before.
    QProcess* startProcess(const QString& program, const QStringList& arguments, const QProcessEnvironment& env)
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(env);
        process->setWorkingDirectory(root.path());
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->start(program, arguments);
        EXPECT_TRUE(process->waitForStarted(kStartTimeoutMs));
        running.push_back(std::move(process));
        return running.back().get();
    }

    // The event log's lines so far.
    QStringList logLines() const
    {
        QFile file(logPath);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QTemporaryDir root;
    QString runtimeFolder;
    QString logPath;
    QProcessEnvironment environment;
    std::vector<std::unique_ptr<QProcess>> running;
};

} // namespace tessaly::test
