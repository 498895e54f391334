// tessaly-cli publish (the web page and its GIF) and associate (the desktop's
// default for projects and GIFs), through the editor's commands.
#include "cli/CliCommands.h"

#include "document/AnimationDocument.h"
#include "editor/commands/CommandIds.h"
#include "editor/commands/CommandRegistry.h"
#include "output/PublishCommands.h"
#include "output/WebPage.h"
#include "platform/DesktopIntegration.h"
#include "undo/UndoJournal.h"

#include <QDir>

namespace tessaly::cli {

// Runs two editor commands from the command line, one that publishes an animation as a web page
// with its GIF and one that registers the file associations. Each function checks its arguments,
// sets up a document, an undo journal and a command registry over them, adds the command group it
// needs and runs one command by its id. The commands must be added before the run, and a command
// that did not run supplies the error text to print.
int runPublish(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QStringList files;
    QString title;
    for (int i = 0; i < args.size(); ++i) {
        // The argument after --title is taken as it is, even if it starts with dashes. A --title
        // at the very end has no value and falls through to the error below.
        if (args[i] == QLatin1String("--title") && i + 1 < args.size())
            title = args[++i];
        else if (args[i].startsWith(QLatin1String("--"))) {
            err << "tessaly-cli publish: unknown or incomplete option " << args[i] << "\n";
            return Usage;
        } else
            files.append(args[i]);
    }
    if (files.size() != 2) {
        err << "usage: tessaly-cli publish IN DIR [--title TEXT]\n";
        return Usage;
    }
    AnimationDocument document;
    QString notice;
    if (const QString error = openInput(document, files[0], &notice); !error.isEmpty()) {
        err << "tessaly-cli: " << error << "\n";
        return Failed;
    }
    // openInput sets a notice only for input that is not a project. It is a warning and publishing
    // goes on.
    if (!notice.isEmpty())
        err << "tessaly-cli: warning: " << notice << "\n";
    if (document.isEmpty()) {
        err << "tessaly-cli: " << files[0] << " has no frames\n";
        return Failed;
    }
    UndoJournal journal;
    CommandRegistry registry({document, journal});
    // No browser here: the page is only written.
    addPublishCommands(registry, std::make_shared<PublishServices>());
    CommandInput input;
    // The order matters: the folder first, then the title, which is empty when --title was not
    // given.
    input.lines = {files[1], title};
    const CommandOutcome outcome = registry.run(CommandId::Publish, input);
    if (!outcome.ran()) {
        err << "tessaly-cli: cannot publish: " << outcome.error << "\n";
        return Failed;
    }
    // Used only to report full paths: DIR "site" run from /work prints /work/site/index.html.
    const QDir folder(files[1]);
    out << "published " << document.frameCount() << " frames: "
        << QDir::toNativeSeparators(folder.absoluteFilePath(QStringLiteral("index.html"))) << " and "
        << QDir::toNativeSeparators(folder.absoluteFilePath(QStringLiteral("%1/%2").arg(
               QLatin1String(kPublishedImagesFolder), QLatin1String(kPublishedPictureName))))
        << "\n";
    return Ok;
}

} // namespace tessaly::cli

namespace tessaly::cli {

int runAssociate(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (!args.isEmpty()) {
        err << "usage: tessaly-cli associate\n";
        return Usage;
    }
    // The registry is built over a document and a journal, so empty ones are supplied although no
    // file is opened.
    AnimationDocument document;
    UndoJournal journal;
    CommandRegistry registry({document, journal});
    addDesktopCommands(registry);
    const CommandOutcome outcome = registry.run(CommandId::AssociateFiles);
    if (!outcome.ran()) {
        err << "tessaly-cli: " << outcome.error << "\n";
        return Failed;
    }
    out << "projects and GIF images now open with " << QLatin1String(kDesktopEntryName) << "\n";
    return Ok;
}

} // namespace tessaly::cli
