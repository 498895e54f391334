// tessaly-cli info: what a GIF, a picture or a project holds, as text or JSON.
#include "cli/CliCommands.h"

#include "document/AnimationDocument.h"
#include "import/OpenAnimation.h"
#include "output/gif/GifReader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tessaly::cli {

namespace {

// Reads one input and reports its canvas, loop setting, comments and frames. A GIF goes straight
// through the GIF reader, so details such as colour tables and how the file ended can be reported,
// while other input is opened as a document. Both routes fill a JSON object with the same core
// keys, and that object is either printed as JSON or handed to the text printer. The text printer
// knows the input only through these keys, so a key renamed in one builder has to be renamed in
// the other and in the printer.
QJsonArray commentsJson(const std::vector<gif::GifComment>& comments)
{
    QJsonArray lines;
    // Blocks are flattened: a comment of two lines followed by one of a single line gives three
    // strings, and the boundary between them is lost.
    for (const auto& comment : comments)
        for (const auto& line : comment.lines)
            lines.append(QString::fromUtf8(line.data(), qsizetype(line.size())));
    return lines;
}

QJsonObject gifInfo(const gif::GifModel& model)
{
    QJsonObject info;
    info["format"] = "gif";
    info["version"] = model.version == gif::GifVersion::Gif87a ? "87a" : "89a";
    info["width"] = model.screenWidth;
    info["height"] = model.screenHeight;
    info["globalColorTable"] = int(model.globalColorTable.size());
    info["backgroundIndex"] = model.backgroundIndex;
    // -1: no looping extension (plays once); 0: forever.
    info["loopCount"] = model.loop ? int(model.loop->count) : -1;
    // The combined list starts with the trailing comments and the frames' comments follow in frame
    // order, so it is not in file order.
    QJsonArray comments = commentsJson(model.trailingComments);
    QJsonArray frames;
    for (const gif::GifFrame& f : model.frames) {
        QJsonObject frame;
        frame["left"] = f.left;
        frame["top"] = f.top;
        frame["width"] = f.width;
        frame["height"] = f.height;
        // A frame without a control block reports delay 0 and disposal 0, the same as one that
        // states zeros.
        frame["delay"] = f.control ? int(f.control->delay) : 0;
        frame["disposal"] = f.control ? int(f.control->disposal) : 0;
        frame["transparent"] = f.hasTransparency();
        // The index is read through f.control without a check, so hasTransparency() must be true
        // only when a control block exists.
        if (f.hasTransparency())
            frame["transparentIndex"] = f.control->transparentIndex;
        frame["interlaced"] = f.interlaced;
        frame["localColorTable"] = int(f.localColorTable.size());
        frame["comments"] = commentsJson(f.comments);
        for (const auto& line : commentsJson(f.comments))
            comments.append(line);
        frames.append(frame);
    }
    info["comments"] = comments;
    info["frames"] = frames;
    return info;
}

QJsonObject documentInfo(const AnimationDocument& doc, bool project)
{
    QJsonObject info;
    info["format"] = project ? "project" : "picture";
    // The first frame supplies the canvas size. The empty test keeps params(0) from being asked of
    // a document without frames, which reports 0 x 0.
    info["width"] = doc.isEmpty() ? 0 : doc.params(0).GIF_WinWidth;
    info["height"] = doc.isEmpty() ? 0 : doc.params(0).GIF_WinHeight;
    // A project keeps the repeat setting; a picture has none.
    const AnimationSettings& animation = doc.animation();
    // Uses the same scale as gifInfo: a picture gives -1, a project that repeats forever 0, and
    // one with a repeat count of 3 gives 3.
    info["loopCount"] = !project ? -1 : animation.repeatForever ? 0 : animation.repeatCount;
    info["comments"] = QJsonArray::fromStringList(doc.animation().comment);
    QJsonArray frames;
    for (int i = 0; i < doc.frameCount(); ++i) {
        const FrameParams& p = doc.params(i);
        QJsonObject frame;
        frame["left"] = p.GIF_XPos;
        frame["top"] = p.GIF_YPos;
        frame["width"] = p.GIF_WinWidth;
        frame["height"] = p.GIF_WinHeight;
        frame["delay"] = p.GIF_DelayTime;
        frame["disposal"] = p.GIF_Action;
        frame["transparent"] = p.GIF_FlagTranspColor;
        frame["interlaced"] = p.GIF_Interlaced;
        frame["comments"] = QJsonArray::fromStringList(p.GIF_Comments);
        if (project)
            frame["objects"] = doc.layer(i).objects().count();
        frames.append(frame);
    }
    info["frames"] = frames;
    return info;
}

// Absent keys read as 0, false or empty. Keys not asked for here, such as version and error, show
// only with --json.
void printText(const QJsonObject& info, QTextStream& out)
{
    out << "canvas: " << info["width"].toInt() << " x " << info["height"].toInt() << "\n";
    const int loop = info["loopCount"].toInt();
    out << "loop: " << (loop < 0 ? QStringLiteral("none (plays once)") : loop == 0 ? QStringLiteral("forever")
                                                                                  : QString::number(loop))
        << "\n";
    for (const auto& line : info["comments"].toArray())
        out << "comment: " << line.toString() << "\n";
    if (info.contains("ending"))
        out << "ending: " << info["ending"].toString() << "\n";
    if (info.contains("warning"))
        out << "warning: " << info["warning"].toString() << "\n";
    const QJsonArray frames = info["frames"].toArray();
    out << "frames: " << frames.size() << "\n";
    for (int i = 0; i < frames.size(); ++i) {
        const QJsonObject f = frames[i].toObject();
        // A frame line reads like "  0: 120x80+5+10 delay 10 disposal 1 transparent": size, then
        // left and top offsets.
        out << "  " << i << ": " << f["width"].toInt() << "x" << f["height"].toInt() << "+" << f["left"].toInt()
            << "+" << f["top"].toInt() << " delay " << f["delay"].toInt() << " disposal " << f["disposal"].toInt()
            << (f["transparent"].toBool() ? " transparent" : "") << (f["interlaced"].toBool() ? " interlaced" : "");
        if (f.contains("objects"))
            out << " objects " << f["objects"].toInt();
        out << "\n";
    }
}

} // namespace

int runInfo(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QStringList files = args;
    // The flag may stand anywhere. Other arguments count as files, so an unknown option beside a
    // file name ends in the usage message.
    const bool json = files.removeAll("--json") > 0;
    if (files.size() != 1) {
        err << "usage: tessaly-cli info FILE [--json]\n";
        return Usage;
    }
    const QString path = files.front();
    QJsonObject info;
    if (looksLikeGif(path)) {
        gif::GifReader reader;
        const gif::GifReadResult read = reader.loadFromFile(QFile::encodeName(path).toStdString());
        // A file without images (a header alone) has nothing to report.
        if (read.model.frames.empty()) {
            err << "tessaly-cli: " << path << ": "
                << QString::fromStdString(read.error ? read.error.message : gif::describeEnding(read)) << "\n";
            return Failed;
        }
        info = gifInfo(read.model);
        // Damage after at least one frame is not a failure: the frames are still reported, with
        // the error alongside, and the result is Ok.
        if (read.error)
            info["error"] = QString::fromStdString(read.error.message);
        info["ending"] = gif::endingName(read.ending);
        if (read.endedEarly())
            info["warning"] = QString::fromStdString(gif::describeEnding(read));
    } else {
        AnimationDocument doc;
        const QString error = openInput(doc, path);
        if (!error.isEmpty()) {
            err << "tessaly-cli: " << error << "\n";
            return Failed;
        }
        // This repeats the test openInput made, so the label matches the reader that was used.
        info = documentInfo(doc, isProjectInput(path));
    }
    if (json)
        out << QJsonDocument(info).toJson(QJsonDocument::Indented);
    else
        printText(info, out);
    return Ok;
}

} // namespace tessaly::cli
