// The desktop's file associations (see the header).
#include "platform/DesktopIntegration.h"

#include "editor/commands/CommandIds.h"
#include "editor/commands/CommandRegistry.h"

#include <QProcess>
#include <QStandardPaths>

namespace tessaly {

namespace {

// xdg-mime only writes the user's mimeapps.list; a few seconds is plenty.
constexpr int kProgramTimeoutMs = 30000;

} // namespace

QStringList associatedMimeTypes()
{
    return {QLatin1String(kProjectMimeType), QStringLiteral("image/gif")};
}

QStringList associationArguments()
{
    // The arguments come out as "default tessaly.desktop application/x-tessaly-project image/gif",
    // so one xdg-mime call covers both types.
    return QStringList{QStringLiteral("default"), QLatin1String(kDesktopEntryName)} + associatedMimeTypes();
}

// Blocks the calling thread, for up to 30000 ms until the program starts and as long again until
// it ends. Each failure comes back as translated text, so an empty string is the sign of success.
QString runProgram(const QString& program, const QStringList& arguments)
{
    QProcess process;
    // Error output joins standard output here, so the readAll() below also picks up complaints
    // written to stderr.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(kProgramTimeoutMs))
        return DesktopIntegration::tr("Cannot start %1: %2").arg(program, process.errorString());
    if (!process.waitForFinished(kProgramTimeoutMs)) {
        process.kill();
        // kill() does not wait for the process to end; this wait gives it time to go before the
        // QProcess is destroyed.
        process.waitForFinished();
        return DesktopIntegration::tr("%1 did not finish.").arg(program);
    }
    // The exit code means nothing after a crash, so the exit status has to be tested as well.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString said = QString::fromLocal8Bit(process.readAll()).trimmed();
        return DesktopIntegration::tr("%1 failed (exit code %2): %3").arg(program).arg(process.exitCode()).arg(said);
    }
    return {};
}

QString DesktopIntegration::associateProjectFiles(const ProgramRunner& run)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (program.isEmpty())
        return tr("xdg-mime was not found; install the xdg-utils package to associate files.");
    return run(program, associationArguments());
}

void addDesktopCommands(CommandRegistry& registry)
{
    Command associate;
    associate.id = CommandId::AssociateFiles;
    // The macro only marks the text for translation; the string stored here is still the English
    // one, to be looked up in the "tessaly::Commands" context.
    associate.caption = QT_TRANSLATE_NOOP("tessaly::Commands", "Associate project files");
    associate.help = QT_TRANSLATE_NOOP("tessaly::Commands",
                                       "Open projects and GIF files with Tessaly in the file manager");
    associate.changesDocument = false;
    associate.available = [](const AnimationDocument&, const UndoJournal&) { return true; };
    associate.handler = [](EditContext, const CommandInput&) { return DesktopIntegration::associateProjectFiles(); };
    registry.add(std::move(associate));
}

} // namespace tessaly
