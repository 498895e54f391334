// tessaly-cli render: the composited pictures of a GIF as PNG files.
#include "cli/CliCommands.h"

#include "output/gif/GifCompositor.h"
#include "output/gif/GifReader.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSaveFile>

namespace tessaly::cli {

int runRender(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.size() != 2) {
        err << "usage: tessaly-cli render IN OUTDIR\n";
        return Usage;
    }
    gif::GifReader reader;
    const gif::GifReadResult read = reader.loadFromFile(QFile::encodeName(args[0]).toStdString());
    if (read.model.frames.empty()) {
        err << "tessaly-cli: " << args[0] << ": "
            << QString::fromStdString(read.error ? read.error.message : std::string("no images")) << "\n";
        return Failed;
    }
    if (!QDir().mkpath(args[1])) {
        err << "tessaly-cli: cannot create the folder " << args[1] << "\n";
        return Failed;
    }
    gif::GifCompositor compositor(read.model);
    int index = 0;
    while (compositor.renderNext()) {
        const gif::RgbaImage& canvas = compositor.canvas();
        const QImage picture(canvas.pixels.data(), canvas.width, canvas.height, 4 * canvas.width,
                             QImage::Format_RGBA8888);
        const QString path = QDir(args[1]).filePath(QStringLiteral("%1.png").arg(index));
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") || !file.commit()) {
            err << "tessaly-cli: cannot write " << path << "\n";
            return Failed;
        }
        ++index;
    }
    if (read.error)
        err << "tessaly-cli: warning: " << args[0] << ": " << QString::fromStdString(read.error.message)
            << " (the frames before the damage were rendered)\n";
    out << "rendered " << index << " frames into " << args[1] << "\n";
    return Ok;
}

} // namespace tessaly::cli
