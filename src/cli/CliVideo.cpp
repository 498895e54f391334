// tessaly-cli import-video and export: the editor's video import and its
// picture, AVI and SWF exports.
#include "cli/CliCommands.h"

#include "document/AnimationDocument.h"
#include "generators/VideoImport.h"
#include "output/FrameExport.h"
#include "output/VideoExport.h"
#include "undo/UndoJournal.h"

#include <QDir>
#include <QFileInfo>

namespace tessaly::cli {

namespace {

// toInt reports bad text through ok, so "12px", an empty string or a value too large for int gives
// nullopt and can't be mistaken for a real 0. A sign is accepted: "-5" comes back as -5.
std::optional<int> numberArgument(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

// All arguments are parsed before the clip is opened, so a mistyped command line returns Usage
// without reading a file. Errors after that point return Failed.
int runImportVideo(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const char* usage = "usage: tessaly-cli import-video CLIP OUT.gif|OUT.tsproj [--from FRAME] [--to FRAME] "
                        "[--width W] [--height H]\n";
    QStringList files;
    std::optional<int> from, to, width, height;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Points at the optional that this option fills. Null means the argument is not a number
        // option, so it is either a file name or an unknown option.
        std::optional<int>* target = a == "--from" ? &from : a == "--to" ? &to : a == "--width" ? &width
                                                          : a == "--height"                      ? &height
                                                                                                 : nullptr;
        if (!target) {
            if (a.startsWith(QLatin1String("--"))) {
                err << "tessaly-cli import-video: unknown option " << a << "\n" << usage;
                return Usage;
            }
            files.append(a);
            continue;
        }
        // The assignment stores the parsed number and the test asks only whether there is one, so
        // "--width 0" passes. The size check comes first so that args[i + 1] is not read past the
        // end.
        if (i + 1 >= args.size() || !(*target = numberArgument(args[i + 1]))) {
            err << "tessaly-cli import-video: " << a << " needs a whole number\n" << usage;
            return Usage;
        }
        // Skips the number just used, which would otherwise be taken for a file name on the next
        // turn.
        ++i;
    }
    if (files.size() != 2) {
        err << usage;
        return Usage;
    }
    VideoClip clip;
    // Must run before the request is built: the clip's frame count and size supply the defaults
    // and the aspect ratio below.
    if (const QString error = probeVideoClip(files[0], clip); !error.isEmpty()) {
        err << "tessaly-cli: " << error << "\n";
        return Failed;
    }
    VideoImportRequest request;
    request.path = files[0];
    request.startFrame = from.value_or(0);
    request.endFrame = to.value_or(clip.frameCount);
    request.size = defaultVideoImportSize(clip.size());
    // Two given sides are used as they are, even if they distort the picture. With one side the
    // other follows from the clip's size, and with none the default size stays.
    if (width && height)
        request.size = QSize(*width, *height);
    else if (width)
        request.size = QSize(*width, videoHeightForWidth(*width, clip.size()));
    else if (height)
        request.size = QSize(videoWidthForHeight(*height, clip.size()), *height);

    AnimationDocument document;
    // Declared after the document, so it is destroyed first, while the document it is attached to
    // still exists.
    UndoJournal journal;
    journal.attach(&document);
    bool limitReached = false;
    if (const QString error = importVideo(document, journal, request, &limitReached); !error.isEmpty()) {
        err << "tessaly-cli: " << error << "\n";
        return Failed;
    }
    // Reaching the limit is no failure: the warning goes to err and the frames that were imported
    // are still saved.
    if (limitReached)
        err << "tessaly-cli: warning: " << videoLimitQuestion(document.frameCount()) << "\n";
    return saveEdited(document, files[1], out, err);
}

int runExport(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const char* usage = "usage: tessaly-cli export IN (--pictures png|jpg|jpeg|bmp|gif DIR [--frames LIST] | "
                        "--avi OUT.avi [--audio FILE] | --swf OUT.swf [--audio FILE])\n";
    QString input, mode, type, target, frameList, audio;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Gives an empty string past the end of the list. A missing value therefore fails the
        // isEmpty tests below, and its option ends in the "unexpected" branch.
        const auto value = [&](int ahead) { return i + ahead < args.size() ? args[i + ahead] : QString(); };
        // Testing value(2) is enough to know that both arguments exist. Only one mode is accepted,
        // because mode is no longer empty when a second one arrives.
        if (a == "--pictures" && mode.isEmpty() && !value(2).isEmpty()) {
            mode = a, type = value(1), target = value(2);
            // With "--pictures" at index 1, the type is at 2 and the folder at 3. i becomes 3 here
            // and the loop's own step moves on to 4.
            i += 2;
        } else if ((a == "--avi" || a == "--swf") && mode.isEmpty() && !value(1).isEmpty()) {
            mode = a, target = value(1);
            ++i;
        } else if (a == "--frames" && !value(1).isEmpty()) {
            frameList = value(1);
            ++i;
        } else if (a == "--audio" && !value(1).isEmpty()) {
            audio = value(1);
            ++i;
        } else if (!a.startsWith(QLatin1String("--")) && input.isEmpty()) {
            input = a;
        } else {
            err << "tessaly-cli export: unexpected " << a << "\n" << usage;
            return Usage;
        }
    }
    // Options may come in any order, so wrong combinations can only be found once all are read:
    // --audio belongs to the video modes and --frames to --pictures.
    if (input.isEmpty() || mode.isEmpty() || (mode == "--pictures" && !audio.isEmpty()) ||
        (mode != "--pictures" && !frameList.isEmpty())) {
        err << usage;
        return Usage;
    }
    AnimationDocument document;
    if (const QString error = openInput(document, input); !error.isEmpty()) {
        err << "tessaly-cli: " << error << "\n";
        return Failed;
    }
    if (mode == "--pictures") {
        const QString extension = QLatin1Char('.') + type.toLower();
        // Index 0 means that the extension is not a known picture type. The lower-casing above
        // lets "PNG" match as ".png".
        if (pictureExportIndex(extension) == 0) {
            err << "tessaly-cli export: unknown picture type " << type << "\n" << usage;
            return Usage;
        }
        QList<int> frames;
        if (frameList.isEmpty()) {
            for (int i = 0; i < document.frameCount(); ++i)
                frames.append(i);
        } else if (const auto parsed = parseFrameList(frameList, document.frameCount())) {
            frames = *parsed;
        } else {
            err << "tessaly-cli export: bad frame list '" << frameList << "' (0-based, 0.."
                << document.frameCount() - 1 << ")\n";
            return Usage;
        }
        // mkpath also creates missing parent folders and succeeds when the folder is already
        // there.
        if (!QDir().mkpath(target)) {
            err << "tessaly-cli: cannot make the folder " << target << "\n";
            return Failed;
        }
        // completeBaseName drops only the last suffix, so "in/walk.v2.gif" exported to "pics"
        // gives the base "pics/walk.v2".
        const QString base = QDir(target).filePath(QFileInfo(input).completeBaseName());
        const PictureExportResult result = exportFramePictures(document, frames, base, extension);
        // Listed before the error is looked at, so that pictures written ahead of a failure are
        // still reported.
        for (const QString& path : result.written)
            out << "wrote " << path << "\n";
        if (!result.error.isEmpty()) {
            err << "tessaly-cli: " << result.error << "\n";
            return Failed;
        }
        return Ok;
    }
    VideoExportRequest request;
    request.kind = mode == "--avi" ? VideoExportKind::Avi : VideoExportKind::Swf;
    request.path = target;
    // isFile is false for a folder as well as for a missing path. Without --audio the check is
    // skipped and audioPath stays empty.
    if (!audio.isEmpty() && !QFileInfo(audio).isFile()) {
        err << "tessaly-cli: the audio file " << audio << " does not exist\n";
        return Failed;
    }
    request.audioPath = audio;
    if (const QString error = exportVideo(document, request); !error.isEmpty()) {
        err << "tessaly-cli: " << error << "\n";
        return Failed;
    }
    out << "wrote " << document.frameCount() << " frames to " << target << "\n";
    return Ok;
}

} // namespace tessaly::cli
