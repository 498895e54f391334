// tessaly-cli save (to a GIF or a project) and optimize.
#include "cli/CliCommands.h"

#include "document/AnimationDocument.h"
#include "output/DocumentGifExport.h"
#include "output/fit/FitSearch.h"
#include "output/gif/GifOptimizer.h"
#include "project/ProjectFile.h"

#include "output/gif/AtomicFile.h"
#include "output/gif/GifReader.h"

#include <QFile>
#include <map>

namespace tessaly::cli {

int runSave(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.size() != 2) {
        err << "usage: tessaly-cli save IN OUT.gif|OUT.tsproj\n";
        return Usage;
    }
    AnimationDocument doc;
    QString notice;
    if (const QString error = openInput(doc, args[0], &notice); !error.isEmpty()) {
        err << "tessaly-cli: " << error << "\n";
        return Failed;
    }
    if (!notice.isEmpty())
        err << "tessaly-cli: warning: " << notice << "\n";
    QString error;
    if (args[1].endsWith(QLatin1String(".tsproj"), Qt::CaseInsensitive)) {
        QList<int> all;
        for (int i = 0; i < doc.frameCount(); ++i)
            all.append(i);
        error = writeProjectFile(doc, all, args[1], args[1]);
    } else {
        error = savePlainGif(doc, args[1]);
    }
    if (!error.isEmpty()) {
        err << "tessaly-cli: cannot save " << args[1] << ": " << error << "\n";
        return Failed;
    }
    out << "saved " << doc.frameCount() << " frames to " << args[1] << "\n";
    return Ok;
}

namespace {

// optimize --max-size: IN is opened as the editor opens it and saved as Save
// As does with "Fit in", the chosen colour count, dithering and lossy level
// being the mildest settings the search starts from.
int writeFittingGif(const QString& input, int64_t limit, int colourEntry, int ditherEntry, int lossy,
                    const QString& path, QTextStream& out, QTextStream& err)
{
    AnimationDocument doc;
    QString notice;
    if (const QString error = openInput(doc, input, &notice); !error.isEmpty()) {
        err << "tessaly-cli: " << error << "\n";
        return Failed;
    }
    if (!notice.isEmpty())
        err << "tessaly-cli: warning: " << notice << "\n";
    SaveAsPreview preview;
    if (!preview.build(doc)) {
        err << "tessaly-cli: " << preview.error() << "\n";
        return Failed;
    }
    SaveAsOptions chosen;
    chosen.colourEntry = colourEntry;
    chosen.ditherEntry = ditherEntry;
    chosen.lossy = lossy;
    chosen.fitLimit = limit;
    if (!preview.apply(chosen)) {
        err << "tessaly-cli: " << preview.error() << "\n";
        return Failed;
    }
    const std::vector<uint8_t>& bytes = preview.result();
    if (const FileWriteResult written = writeFileAtomically(QFile::encodeName(path).toStdString(), bytes);
        !written.ok()) {
        err << "tessaly-cli: cannot write " << path << ": " << QString::fromLocal8Bit(written.reason.c_str()) << "\n";
        return Failed;
    }
    out << "wrote " << bytes.size() << " bytes to " << path << " (" << preview.fitText() << ")\n";
    return Ok;
}

} // namespace

int runOptimize(const QStringList& args, QTextStream& out, QTextStream& err)
{
    // The Save As colour-count entry of each --colors value.
    static const std::map<QString, int> colourEntries = {
        {"256", 0}, {"128", 1}, {"64", 2}, {"32", 3}, {"16", 4}, {"8", 5}, {"4", 6}, {"mono", 7}, {"gray", 8},
    };
    static const std::map<QString, std::pair<gif::ColourReduction, int>> colours = {
        {"256", {gif::ColourReduction::Quantize, 8}}, {"128", {gif::ColourReduction::Quantize, 7}},
        {"64", {gif::ColourReduction::Quantize, 6}},  {"32", {gif::ColourReduction::Quantize, 5}},
        {"16", {gif::ColourReduction::Quantize, 4}},  {"8", {gif::ColourReduction::Quantize, 3}},
        {"4", {gif::ColourReduction::FourGrey, 2}},   {"mono", {gif::ColourReduction::Monochrome, 1}},
        {"gray", {gif::ColourReduction::Grey256, 8}},
    };
    static const std::map<QString, gif::DitherMode> dithers = {
        {"nearest", gif::DitherMode::Nearest},
        {"floyd-steinberg", gif::DitherMode::FloydSteinberg},
        {"stucki", gif::DitherMode::Stucki},
        {"sierra", gif::DitherMode::Sierra},
        {"jarvis", gif::DitherMode::JarvisJudiceNinke},
        {"stevenson-arce", gif::DitherMode::StevensonArce},
        {"burkes", gif::DitherMode::Burkes},
    };

    QStringList files;
    unsigned options = 0;
    bool globalMap = false;
    gif::ColourReduction reduction = gif::ColourReduction::None;
    int bits = 8;
    gif::DitherMode dither = gif::DitherMode::Nearest;
    int colourEntry = 0;
    std::optional<int64_t> maxSize;
    int lossy = 0;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == "--crop")
            options |= gif::OptimizeCrop;
        else if (a == "--merge")
            options |= gif::OptimizeMerge;
        else if (a == "--cleanup")
            options |= gif::OptimizeCleanUp;
        else if (a == "--colormap")
            options |= gif::OptimizeColorMap;
        else if (a == "--global-map")
            globalMap = true;
        else if (a == "--colors" && i + 1 < args.size() && colours.count(args[i + 1])) {
            colourEntry = colourEntries.at(args[i + 1]);
            std::tie(reduction, bits) = colours.at(args[++i]);
            options |= gif::OptimizeReduceColors;
        } else if (a == "--dither" && i + 1 < args.size() && dithers.count(args[i + 1]))
            dither = dithers.at(args[++i]);
        else if (a == "--max-size" && i + 1 < args.size()) {
            maxSize = FitSearch::parseSize(args[++i]);
            if (!maxSize) {
                err << "tessaly-cli optimize: --max-size takes a size such as 500K or 2M, not " << args[i] << "\n";
                return Usage;
            }
        } else if (a == "--lossy" && i + 1 < args.size()) {
            bool number = false;
            lossy = args[++i].toInt(&number);
            if (!number || lossy < 0 || lossy > gif::kMaxLossyLevel) {
                err << "tessaly-cli optimize: --lossy takes a number from 0 to " << gif::kMaxLossyLevel << "\n";
                return Usage;
            }
        } else if (a.startsWith("--")) {
            err << "tessaly-cli optimize: unknown or incomplete option " << a << "\n";
            return Usage;
        } else
            files.append(a);
    }
    if (files.size() != 2) {
        err << "usage: tessaly-cli optimize IN OUT.gif [options]\n";
        return Usage;
    }

    if (maxSize)
        return writeFittingGif(files[0], *maxSize, colourEntry, int(dither), lossy, files[1], out, err);

    // A damaged file keeps the images read before the damage, with a warning.
    gif::GifReadResult read = gif::GifReader().loadFromFile(QFile::encodeName(files[0]).toStdString());
    if (read.model.frames.empty()) {
        err << "tessaly-cli: " << files[0] << ": "
            << QString::fromStdString(read.error ? read.error.message : gif::describeEnding(read)) << "\n";
        return Failed;
    }
    if (read.endedEarly())
        err << "tessaly-cli: warning: " << files[0] << ": " << QString::fromStdString(gif::describeEnding(read))
            << "\n";
    gif::GifOptimizer optimizer;
    optimizer.set_model(std::move(read.model));
    if (gif::GifError error = optimizer.optimize(options, reduction, dither, bits)) {
        err << "tessaly-cli: optimizing failed: " << QString::fromStdString(error.message) << "\n";
        return Failed;
    }
    if (globalMap) {
        if (gif::GifError error = optimizer.optimize_global_color_map()) {
            err << "tessaly-cli: building the global colour map failed: " << QString::fromStdString(error.message)
                << "\n";
            return Failed;
        }
    }
    optimizer.set_lossy(lossy);
    std::vector<uint8_t> bytes;
    if (gif::GifError error = optimizer.save_to_buffer(bytes)) {
        err << "tessaly-cli: " << QString::fromStdString(error.message) << "\n";
        return Failed;
    }
    if (const FileWriteResult written = writeFileAtomically(QFile::encodeName(files[1]).toStdString(), bytes);
        !written.ok()) {
        err << "tessaly-cli: cannot write " << files[1] << ": " << QString::fromLocal8Bit(written.reason.c_str())
            << "\n";
        return Failed;
    }
    out << "wrote " << bytes.size() << " bytes to " << files[1] << "\n";
    return Ok;
}

} // namespace tessaly::cli
