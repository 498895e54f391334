// The desktop files (launcher entry, project file type, icon) and the
// association command, which runs xdg-mime with an argument list.
#include "document/AnimationDocument.h"
#include "editor/commands/CommandIds.h"
#include "editor/commands/CommandRegistry.h"
#include "platform/DesktopIntegration.h"
#include "project/LayerBlock.h"
#include "undo/UndoJournal.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// The macro is a string literal, so the compiler joins it with the relative path. The trailing
// slash lets callers append a bare file name.
const QString kDesktopFolder = QStringLiteral(TESSALY_TEST_DATA "/../../desktop/");

// A missing file and an empty one both give an empty array, so a caller that needs the content has
// to check for empty first.
QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The [Desktop Entry] group's keys.
QMap<QString, QString> desktopEntry(const QByteArray& text)
{
    QMap<QString, QString> keys;
    bool inEntry = false;
    // A header line switches the state, so keys of later groups are skipped. Only the first '='
    // splits a line: "Exec=a=b" gives key "Exec" and value "a=b". When a key occurs twice, the
    // last value stays.
    for (const QByteArray& raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inEntry = line == QLatin1String("[Desktop Entry]");
        else if (inEntry && line.contains(QLatin1Char('=')) && !line.startsWith(QLatin1Char('#')))
            keys.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    }
    return keys;
}

// Puts an executable `xdg-mime` script that records its arguments, one per
// line, and exits with `exitCode`, first on the PATH for this test.
class FakeXdgMime {
public:
    explicit FakeXdgMime(int exitCode)
        : m_oldPath(qgetenv("PATH"))
    {
        const QString script = m_dir.filePath(QStringLiteral("xdg-mime"));
        QFile file(script);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The quoted "$@" keeps an argument with spaces on one line. $0 is the path found through
        // PATH, so its folder is the temporary one, where "args" is created. The stderr text is
        // written for exit code 0 too, so the success case also shows that such output alone is no
        // failure.
        file.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$(dirname \"$0\")/args\"; done\n"
                   "echo 'told to fail' >&2\nexit " + QByteArray::number(exitCode) + "\n");
        // Closing flushes the script to disk, and Linux refuses to execute a file that is still
        // open for writing.
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The old PATH stays behind the new folder because the script itself needs dirname from
        // it.
        qputenv("PATH", QFile::encodeName(m_dir.path()) + ":" + m_oldPath);
    }
    // This body runs before the members are destroyed, so PATH no longer names the temporary
    // folder when that folder is deleted.
    ~FakeXdgMime() { qputenv("PATH", m_oldPath); }
    // Gives an empty list when the script never ran, since the file is then missing. Skipping
    // empty parts drops the piece after the last newline; an empty argument would vanish the same
    // way.
    QStringList arguments() const
    {
        return QString::fromUtf8(read(m_dir.filePath(QStringLiteral("args")))).split('\n', Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
};

} // namespace

TEST(DesktopIntegration, LauncherEntryOpensProjectsAndGifs)
{
    const QByteArray text = read(kDesktopFolder + QStringLiteral("tessaly.desktop"));
    ASSERT_FALSE(text.isEmpty());
    const QMap<QString, QString> entry = desktopEntry(text);
    EXPECT_EQ(entry.value("Type"), "Application");
    EXPECT_EQ(entry.value("Exec"), "tessaly %f"); // argument 1 is the file to open
    // The entry has to give the icon without its extension: "tessaly" passes, while "tessaly.svg"
    // would become "tessaly.svg.svg" and fail.
    EXPECT_EQ(entry.value("Icon") + ".svg", "tessaly.svg");
    EXPECT_TRUE(QFile::exists(kDesktopFolder + entry.value("Icon") + ".svg"));
    // The list may end with a semicolon, which would leave an empty last part. The check below
    // goes one way: each type the program associates must be listed, and further types are
    // allowed.
    const QStringList types = entry.value("MimeType").split(';', Qt::SkipEmptyParts);
    for (const QString& type : associatedMimeTypes())
        EXPECT_TRUE(types.contains(type)) << type.toStdString();

    // The freedesktop validator, when the machine has it, has the last word.
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (!validator.isEmpty()) {
        QProcess process;
        process.start(validator, {kDesktopFolder + QStringLiteral("tessaly.desktop")});
        // False when the validator can't start or doesn't finish within the default timeout; the
        // exit code would mean nothing then.
        ASSERT_TRUE(process.waitForFinished());
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardOutput().toStdString();
    }
}

TEST(DesktopIntegration, ProjectTypeMatchesTheFilesTheProgramWrites)
{
    QXmlStreamReader xml(read(kDesktopFolder + QStringLiteral("tessaly-project.xml")));
    // Each variable keeps the last matching element, so with several globs in the file only the
    // final one is compared.
    QString type, glob, magic;
    while (!xml.atEnd()) {
        // Malformed XML also ends this loop, because the reader counts as at its end after an
        // error. The hasError check after the loop tells the two endings apart.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("mime-type"))
            type = xml.attributes().value("type").toString();
        else if (xml.name() == QLatin1String("glob"))
            glob = xml.attributes().value("pattern").toString();
        else if (xml.name() == QLatin1String("match") && xml.attributes().value("offset") == QLatin1String("0"))
            magic = xml.attributes().value("value").toString();
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(type, QLatin1String(kProjectMimeType));
    EXPECT_EQ(glob, "*.tsproj");
    // The magic is the first bytes of every project block.
    EXPECT_EQ(magic.toLatin1(), QByteArray(kBlockSignature, 3) + char(kBlockVersion));

    QXmlStreamReader svg(read(kDesktopFolder + QStringLiteral("tessaly.svg")));
    ASSERT_TRUE(svg.readNextStartElement());
    EXPECT_EQ(svg.name(), QLatin1String("svg"));
    EXPECT_FALSE(svg.attributes().value("viewBox").isEmpty());
    // The reader reports an error only once it reaches it, so the whole icon is read before
    // hasError is asked.
    while (!svg.atEnd())
        svg.readNext();
    EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
}

TEST(DesktopIntegration, AssociateRunsXdgMimeWithItsArguments)
{
    EXPECT_EQ(associationArguments(),
              (QStringList{"default", "tessaly.desktop", "application/x-tessaly-project", "image/gif"}));

    AnimationDocument doc;
    UndoJournal journal;
    CommandRegistry registry({doc, journal});
    addDesktopCommands(registry);
    EXPECT_TRUE(registry.isAvailable(CommandId::AssociateFiles)); // no document needed
    {
        // Each case has its own scope, so the fake's destructor restores PATH before the next case
        // changes it.
        FakeXdgMime fake(0);
        const CommandOutcome outcome = registry.run(CommandId::AssociateFiles);
        EXPECT_TRUE(outcome.ran()) << outcome.error.toStdString();
        EXPECT_EQ(fake.arguments(), associationArguments());
    }
    {
        // The exit code and the script's stderr text must both reach the error message, so the
        // user can see why the association failed.
        FakeXdgMime fake(3);
        const CommandOutcome outcome = registry.run(CommandId::AssociateFiles);
        EXPECT_EQ(outcome.status, CommandStatus::Failed);
        EXPECT_TRUE(outcome.error.contains(QStringLiteral("3"))) << outcome.error.toStdString();
        EXPECT_TRUE(outcome.error.contains(QStringLiteral("told to fail"))) << outcome.error.toStdString();
    }
    {
        // PATH becomes a single empty folder, so xdg-mime can't be found even on a machine that
        // has it. PATH is put back right after the run, before the checks.
        const QByteArray oldPath = qgetenv("PATH");
        QTemporaryDir empty;
        qputenv("PATH", QFile::encodeName(empty.path()));
        const CommandOutcome outcome = registry.run(CommandId::AssociateFiles);
        qputenv("PATH", oldPath);
        EXPECT_EQ(outcome.status, CommandStatus::Failed);
        EXPECT_TRUE(outcome.error.contains(QStringLiteral("xdg-mime"))) << outcome.error.toStdString();
    }
}
