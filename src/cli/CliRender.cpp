// tessaly-cli render: the composited pictures of a GIF as PNG files.
#include "cli/CliCommands.h"

#include "output/StagedFileSet.h"
#include "output/gif/GifCompositor.h"
#include "output/gif/GifReader.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

namespace tessaly::cli {

namespace {

// The numbered frames from `first` on (N.png) that an earlier render with
// more frames left: the set drops them, so the folder never mixes two
// renders. Other files stay.
void dropOlderFrames(QDir folder, int first, StagedFileSet& set)
{
    // Only names this command can write itself match: digits without a leading zero, then a
    // lower-case ending. "0.png" and "12.png" match, "007.png" and "1.PNG" do not. At most nine
    // digits are taken, so the conversion below cannot overflow.
    static const QRegularExpression numbered(QStringLiteral("^(0|[1-9][0-9]{0,8})\\.png$"));
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QRegularExpressionMatch match = numbered.match(name);
        // `first` is the count of frames just rendered. With three rendered, 0.png to 2.png are
        // the new ones and 3.png, 4.png and so on are dropped.
        if (match.hasMatch() && match.captured(1).toLongLong() >= first)
            set.drop(QFile::encodeName(name).toStdString());
    }
}

} // namespace

int runRender(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.size() != 2) {
        err << "usage: tessaly-cli render IN OUTDIR\n";
        return Usage;
    }
    gif::GifReader reader;
    const gif::GifReadResult read = reader.loadFromFile(QFile::encodeName(args[0]).toStdString());
    // Only a read without a single frame ends the command. A file that breaks off later is still
    // rendered, and the warning near the end tells of it.
    if (read.model.frames.empty()) {
        err << "tessaly-cli: " << args[0] << ": "
            << QString::fromStdString(read.error ? read.error.message : gif::describeEnding(read)) << "\n";
        return Failed;
    }
    if (!QDir().mkpath(args[1])) {
        err << "tessaly-cli: cannot create the folder " << args[1] << "\n";
        return Failed;
    }
    const QDir folder(args[1]);
    gif::GifCompositor compositor(read.model);
    StagedFileSet set(QFile::encodeName(folder.absolutePath()).toStdString());
    int index = 0;
    while (compositor.renderNext()) {
        const gif::RgbaImage& canvas = compositor.canvas();
        // The QImage wraps the canvas memory without copying it, so it must be encoded before the
        // next renderNext() changes those pixels. The row length is given because QImage would
        // otherwise expect rows aligned to its own rule.
        const QImage picture(canvas.pixels.data(), canvas.width, canvas.height, 4 * canvas.width,
                             QImage::Format_RGBA8888);
        // The PNG is built in memory, so an encoding failure is noticed before the set is given
        // anything for this frame.
        QByteArray png;
        QBuffer buffer(&png);
        const QString path = folder.filePath(QStringLiteral("%1.png").arg(index));
        if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG")) {
            err << "tessaly-cli: cannot encode " << path << "\n";
            return Failed;
        }
        // The whole render lands at the end, so a failure leaves the earlier one.
        const FileWriteResult written =
            set.add(QStringLiteral("%1.png").arg(index).toStdString(),
                    std::span(reinterpret_cast<const uint8_t*>(png.constData()), size_t(png.size())));
        if (!written.ok()) {
            err << "tessaly-cli: cannot write " << path << ": " << QString::fromLocal8Bit(written.reason.c_str())
                << "\n";
            return Failed;
        }
        ++index;
    }
    // `index` is now one past the last written number. The call has to come before commit(), so
    // that the removals belong to the same set as the new frames.
    dropOlderFrames(folder, index, set);
    if (const FileWriteResult moved = set.commit(); !moved.ok()) {
        err << "tessaly-cli: cannot write " << QFile::decodeName(set.failedPath().c_str()) << ": "
            << QString::fromLocal8Bit(moved.reason.c_str()) << "\n";
        return Failed;
    }
    // An incomplete input still gives the exit code Ok; the warning goes to the error stream only,
    // after the pictures are in place.
    if (read.endedEarly())
        err << "tessaly-cli: warning: " << args[0] << ": " << QString::fromStdString(gif::describeEnding(read))
            << " (the frames read were rendered)\n";
    out << "rendered " << index << " frames into " << args[1] << "\n";
    return Ok;
}

} // namespace tessaly::cli
