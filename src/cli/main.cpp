// tessaly-cli: batch work on GIF files through the editor's own code paths.
#include "cli/CliCommands.h"

#include <QGuiApplication>
#include <cstdio>
#include <new>

namespace {

// Adjacent literals join into one string, so each line needs its own \n. Nothing ties this text to
// the comparisons in run: a new command has to be added in both places.
const char* const kUsage =
    "usage: tessaly-cli COMMAND ...\n"
    "  info FILE [--json]          canvas, loop count, comments and every frame's values\n"
    "                              (FILE: a GIF, a picture or a .tsproj project)\n"
    "  save IN OUT.gif|OUT.tsproj  open IN (animation, picture or project) as the editor\n"
    "                              does and save it as a GIF or as a project\n"
    "  save IN... OUT.gif [--colors 2..256] [--dither NAME] [--method median-cut|histogram]\n"
    "                              several pictures or GIFs as one animation, a frame each;\n"
    "                              one palette for all frames when that loses little\n"
    "  optimize IN OUT.gif [--crop] [--merge] [--cleanup] [--colormap] [--global-map]\n"
    "           [--colors 256|128|64|32|16|8|4|mono|gray]\n"
    "           [--dither nearest|floyd-steinberg|stucki|sierra|jarvis|stevenson-arce|burkes]\n"
    "           [--max-size SIZE]   the best-looking GIF of at most SIZE bytes (500K, 2M)\n"
    "           [--lossy 0..200]  (lossy LZW: higher gives smaller files, larger colour error)\n"
    "  render IN OUTDIR            the pictures a web browser shows, as 0.png, 1.png, ...;\n"
    "                              numbered frames an earlier render left beyond them are removed\n"
    "  edit IN OUT [--frames LIST] ACTION...\n"
    "                              run the editor's commands on IN and save the result\n"
    "                              (edit --list shows the actions)\n"
    "  recent [--clear] [--folder DIR]\n"
    "                              the editor's recent documents (\"present\" or \"missing\",\n"
    "                              a tab, the path), or empty the list (\"Clear list\")\n"
    "  import-video CLIP OUT [--from FRAME] [--to FRAME] [--width W] [--height H]\n"
    "                              frames FROM..TO (0-based, both kept) of a video clip as a new\n"
    "                              animation saved to OUT; the size keeps the clip's aspect\n"
    "  export IN (--pictures png|jpg|jpeg|bmp|gif DIR [--frames LIST] | --avi OUT.avi [--audio FILE]\n"
    "            | --swf OUT.swf [--audio FILE])\n"
    "                              the frames as pictures DIR/IN_000.png ..., or the\n"
    "                              animation as a video timed by the frame delays\n"
    "  banner OUT --size WxH --background colour:RRGGBB|gradient:STYLE,RRGGBB,RRGGBB|\n"
    "         picture:FILE,tile|stretch|centre --message TEXT [--message ...]\n"
    "                              a banner as the banner master makes it (banner --help)\n"
    "  publish IN DIR [--title TEXT]\n"
    "                              a web page DIR/index.html showing IN as DIR/images/temp.gif\n"
    "  associate                   make Tessaly the current user's default for projects and\n"
    "                              GIF files (xdg-mime)\n";

} // namespace

namespace {

QtMessageHandler qtHandler = nullptr;

// Without XDG_RUNTIME_DIR (under cron, in a container) Qt's start notes that
// it falls back to a folder of its own, or how that folder's permissions
// look. Nothing here uses the folder, and a note on every run would only be
// noise in a script's error output; so while the application starts, notes
// about standard paths are dropped (and all others passed on).
void quietStartHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: ")))
        return;
    if (qtHandler)
        qtHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

static int run(int argc, char** argv)
{
    // Pictures and text are drawn without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt sees no arguments: it would take some of ours (--reverse) as its own.
    int qtArgc = 1;
    qtHandler = qInstallMessageHandler(quietStartHandler);
    QGuiApplication app(qtArgc, argv);
    qInstallMessageHandler(qtHandler);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    if (args.isEmpty() || args.front() == "--help" || args.front() == "-h") {
        (args.isEmpty() ? err : out) << kUsage;
        return args.isEmpty() ? tessaly::cli::Usage : tessaly::cli::Ok;
    }
    const QString command = args.takeFirst();
    if (command == "info")
        return tessaly::cli::runInfo(args, out, err);
    if (command == "save")
        return tessaly::cli::runSave(args, out, err);
    if (command == "optimize")
        return tessaly::cli::runOptimize(args, out, err);
    if (command == "render")
        return tessaly::cli::runRender(args, out, err);
    if (command == "edit")
        return tessaly::cli::runEdit(args, out, err);
    if (command == "recent")
        return tessaly::cli::runRecent(args, out, err);
    if (command == "import-video")
        return tessaly::cli::runImportVideo(args, out, err);
    if (command == "export")
        return tessaly::cli::runExport(args, out, err);
    if (command == "banner")
        return tessaly::cli::runBanner(args, out, err);
    if (command == "publish")
        return tessaly::cli::runPublish(args, out, err);
    if (command == "associate")
        return tessaly::cli::runAssociate(args, out, err);
    err << "tessaly-cli: unknown command '" << command << "'\n" << kUsage;
    return tessaly::cli::Usage;
}

int main(int argc, char** argv)
{
    // An allocation that fails anywhere (a load beyond the machine's memory)
    // ends with a message and an exit code, never an abort.
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        // Uses plain stdio with a fixed string, which needs no Qt object: the application and its
        // text streams are already gone here, and memory may still be short.
        std::fputs("tessaly-cli: not enough memory\n", stderr);
        return tessaly::cli::Failed;
    }
}
