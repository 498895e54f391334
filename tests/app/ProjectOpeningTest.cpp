// Opening a project named at start or by a later start: until project files
// can be read, the user is told so and nothing is reported as success.
#include "app/ProjectOpening.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tessaly;

TEST(ProjectOpening, ReportsMissingAndNotYetReadableProjects)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString existing = dir.filePath(QStringLiteral("my project.tsproj"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString missing = dir.filePath(QStringLiteral("gone.tsproj"));

    for (auto variant : {ProjectOpenVariant::StartUp, ProjectOpenVariant::Command}) {
        const QString notYet = OpenProjectDocument(existing, variant);
        EXPECT_TRUE(notYet.contains(QStringLiteral("cannot be opened yet"))) << notYet.toStdString();
        EXPECT_TRUE(notYet.contains(existing));
        const QString absent = OpenProjectDocument(missing, variant);
        EXPECT_TRUE(absent.contains(QStringLiteral("does not exist"))) << absent.toStdString();
    }
}
