// tessaly-cli save (to a GIF or a project) and optimize.
#include "cli/CliCommands.h"

#include "document/AnimationDocument.h"
#include "document/MemoryBudget.h"
#include "output/DocumentGifExport.h"
#include "output/fit/FitSearch.h"
#include "output/gif/GifOptimizer.h"
#include "project/ProjectFile.h"

#include "import/FrameLoader.h"
#include "import/PictureColours.h"
#include "output/gif/AtomicFile.h"
#include "output/gif/GifReader.h"
#include "output/gif/GifWriter.h"
#include "undo/UndoJournal.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <future>
#include <map>

namespace tessaly::cli {

namespace {

// The one table of --dither values for both save and optimize. Each parser checks with count()
// before it calls at(), so an unknown name ends as a usage error and not as an exception. The
// usage texts spell the names out again and must be changed along with it.
const std::map<QString, gif::DitherMode>& ditherNames()
{
    static const std::map<QString, gif::DitherMode> names = {
        {"nearest", gif::DitherMode::Nearest},
        {"floyd-steinberg", gif::DitherMode::FloydSteinberg},
        {"stucki", gif::DitherMode::Stucki},
        {"sierra", gif::DitherMode::Sierra},
        {"jarvis", gif::DitherMode::JarvisJudiceNinke},
        {"stevenson-arce", gif::DitherMode::StevensonArce},
        {"burkes", gif::DitherMode::Burkes},
    };
    return names;
}

// Plain save, with one global colour map when the frames share a palette.
QString saveGif(const AnimationDocument& doc, const QString& path, gif::FullColourMethod method, bool sharedPalette)
{
    // Like the other helpers of save, this one reports by string: empty means success, anything
    // else is the text runSave prints after "cannot save".
    PlainSaveChoices choices;
    choices.fullColour = method;
    choices.globalMap = sharedPalette;
    std::vector<uint8_t> bytes;
    if (gif::GifError error = encodePlainSave(doc, bytes, choices))
        return QString::fromStdString(error.message);
    // The GIF is encoded completely before the file is touched, so an encoding error leaves an
    // existing output alone.
    const FileWriteResult written = writeFileAtomically(QFile::encodeName(path).toStdString(), bytes);
    return written.ok() ? QString() : QString::fromLocal8Bit(written.reason.c_str());
}

// Several inputs open as the editor opens a selection of files: one frame
// per picture, a GIF frame by frame, the default delay.
QString openInputs(AnimationDocument& doc, const QStringList& inputs)
{
    // A single input goes through openInput, which also takes a project. The checks below hold for
    // several inputs only.
    if (inputs.size() == 1)
        return openInput(doc, inputs[0]);
    // Every path is checked before the first is loaded, so a wrong last name costs no loading time
    // and leaves the document empty.
    for (const QString& path : inputs) {
        if (!QFileInfo::exists(path))
            return QCoreApplication::translate("tessaly::cli", "The file %1 does not exist.").arg(path);
        if (isProjectInput(path))
            return QCoreApplication::translate("tessaly::cli", "A project (%1) can only be saved on its own.")
                .arg(path);
    }
    // FrameLoader needs a journal to work with. This one lives just for the load, and nothing here
    // undoes from it. It is declared before the loader that refers to it, so it is destroyed after
    // it.
    UndoJournal journal;
    journal.attach(&doc);
    FrameLoader loader(doc, journal);
    const FrameLoader::Outcome loaded = loader.load(FrameLoader::Kind::OpenAnimation, inputs);
    if (!loaded.error.isEmpty())
        return loaded.error;
    return {};
}

} // namespace

// Parses the options, opens the inputs into one document, reduces the colours where that is asked
// for, and writes a project or a GIF. Wrong arguments return Usage before any file is opened;
// problems with the files return Failed.
int runSave(const QStringList& args, QTextStream& out, QTextStream& err)
{
    static const char* usage = "usage: tessaly-cli save IN... OUT.gif|OUT.tsproj [--colors 2..256] "
                               "[--dither nearest|floyd-steinberg|stucki|sierra|jarvis|stevenson-arce|burkes] "
                               "[--method median-cut|histogram]\n";
    QStringList files;
    // Optional, because "not given" differs from giving the default: "--colors 256" alone already
    // turns a plain save into one with colour reduction.
    std::optional<int> colours;
    std::optional<gif::DitherMode> dither;
    gif::FullColourMethod method = gif::FullColourMethod::MedianCut;
    bool methodGiven = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // An option in last place has no value, so its condition fails and it falls through to the
        // "--" branch, which reports it as incomplete. An unknown dither or method name ends there
        // too.
        if (a == "--colors" && i + 1 < args.size()) {
            bool number = false;
            colours = args[++i].toInt(&number);
            // `number` is tested first, since toInt() gives 0 for text that is no number. The
            // limits themselves are allowed: 2 and 256 pass, 1 and 257 do not.
            if (!number || *colours < 2 || *colours > 256) {
                err << "tessaly-cli save: --colors takes a number from 2 to 256\n";
                return Usage;
            }
        } else if (a == "--dither" && i + 1 < args.size() && ditherNames().count(args[i + 1])) {
            dither = ditherNames().at(args[++i]);
        } else if (a == "--method" && i + 1 < args.size()
                   && (args[i + 1] == "median-cut" || args[i + 1] == "histogram")) {
            method = args[++i] == "histogram" ? gif::FullColourMethod::Histogram : gif::FullColourMethod::MedianCut;
            methodGiven = true;
        } else if (a.startsWith("--")) {
            err << "tessaly-cli save: unknown or incomplete option " << a << "\n" << usage;
            return Usage;
        } else {
            files.append(a);
        }
    }
    if (files.size() < 2) {
        err << usage;
        return Usage;
    }
    if (method == gif::FullColourMethod::Histogram && (colours || dither)) {
        err << "tessaly-cli save: the histogram method keeps 256 colours without dithering\n";
        return Usage;
    }
    // The last name is the output and all before it are inputs. The size check above leaves at
    // least one input in the list.
    const QString output = files.takeLast();
    // The ending alone picks the format, in either letter case: "a.TSPROJ" becomes a project,
    // every other name is written as GIF data.
    const bool project = output.endsWith(QLatin1String(".tsproj"), Qt::CaseInsensitive);
    // One input and no option at all takes the plain path, which leaves the colour choices to
    // savePlainGif.
    const bool plain = files.size() == 1 && !colours && !dither && !methodGiven;

    AnimationDocument doc;
    QString notice;
    const QString openError = plain ? openInput(doc, files[0], &notice) : openInputs(doc, files);
    if (!openError.isEmpty()) {
        err << "tessaly-cli: " << openError << "\n";
        return Failed;
    }
    if (!notice.isEmpty())
        err << "tessaly-cli: warning: " << notice << "\n";
    if (doc.isEmpty()) {
        err << "tessaly-cli: no frames to save\n";
        return Failed;
    }
    // Full-colour frames are reduced together unless the writer's histogram
    // method is asked for; one palette for all when that loses little.
    std::optional<FramesColourChoice> choice;
    // This runs for a project output as well, so the colour options also shape the frames stored
    // there. "save a.png b.png out.gif --colors 16" reduces to 16 colours with nearest matching;
    // without --colors the limit is 256.
    if (!plain && method == gif::FullColourMethod::MedianCut)
        choice = reduceFramesColours(doc, 0, colours.value_or(256), dither.value_or(gif::DitherMode::Nearest));

    QString error;
    if (project) {
        // The project writer takes a list of frame indexes, so a whole document is passed as 0 to
        // frameCount() - 1.
        QList<int> all;
        for (int i = 0; i < doc.frameCount(); ++i)
            all.append(i);
        error = writeProjectFile(doc, all, output, output);
    } else if (plain) {
        error = savePlainGif(doc, output);
    } else {
        // With the histogram method `choice` is empty, which counts as no shared palette, so no
        // global map is asked for.
        error = saveGif(doc, output, method, choice && choice->shared);
    }
    if (!error.isEmpty()) {
        err << "tessaly-cli: cannot save " << output << ": " << error << "\n";
        return Failed;
    }
    out << "saved " << doc.frameCount() << " frames to " << output;
    // A single frame has nothing to share a palette with, so the note is left out for it.
    if (choice && doc.frameCount() > 1)
        out << (choice->shared ? " (one palette for all frames)" : " (a palette per frame)");
    out << "\n";
    // No return statement follows, so endNow must not come back here. The same holds at the end of
    // writeFittingGif and runOptimize.
    endNow(out, err, Ok);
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
    // The preview must be built from the document before apply() can work with options, and its
    // result is read only after apply() has succeeded.
    SaveAsPreview preview;
    if (!preview.build(doc)) {
        err << "tessaly-cli: " << preview.error() << "\n";
        return Failed;
    }
    // The entries are positions in the Save As lists and not colour counts: `colourEntry` 2 stands
    // for 64 colours.
    SaveAsOptions chosen;
    chosen.colourEntry = colourEntry;
    chosen.ditherEntry = ditherEntry;
    chosen.lossy = lossy;
    chosen.fitLimit = limit;
    if (!preview.apply(chosen)) {
        err << "tessaly-cli: " << preview.error() << "\n";
        return Failed;
    }
    // A reference into the preview, not a copy; the preview has to live until the bytes are
    // written and counted.
    const std::vector<uint8_t>& bytes = preview.result();
    if (const FileWriteResult written = writeFileAtomically(QFile::encodeName(path).toStdString(), bytes);
        !written.ok()) {
        err << "tessaly-cli: cannot write " << path << ": " << QString::fromLocal8Bit(written.reason.c_str()) << "\n";
        return Failed;
    }
    out << "wrote " << bytes.size() << " bytes to " << path << " (" << preview.fitText() << ")\n";
    endNow(out, err, Ok);
}

} // namespace

// There are two routes. With --max-size everything is handed to writeFittingGif; otherwise the GIF
// is read, optimized and encoded here, and for lossless options the plain save competes with the
// result for the smaller size.
int runOptimize(const QStringList& args, QTextStream& out, QTextStream& err)
{
    // The Save As colour-count entry of each --colors value.
    static const std::map<QString, int> colourEntries = {
        {"256", 0}, {"128", 1}, {"64", 2}, {"32", 3}, {"16", 4}, {"8", 5}, {"4", 6}, {"mono", 7}, {"gray", 8},
    };
    // The number is the palette depth in bits, so "64" has 6 and "mono" has 1. The keys must be
    // the same as in colourEntries: the parser checks a value against this map only and then calls
    // at() on both, which throws for a key missing there.
    static const std::map<QString, std::pair<gif::ColourReduction, int>> colours = {
        {"256", {gif::ColourReduction::Quantize, 8}}, {"128", {gif::ColourReduction::Quantize, 7}},
        {"64", {gif::ColourReduction::Quantize, 6}},  {"32", {gif::ColourReduction::Quantize, 5}},
        {"16", {gif::ColourReduction::Quantize, 4}},  {"8", {gif::ColourReduction::Quantize, 3}},
        {"4", {gif::ColourReduction::FourGrey, 2}},   {"mono", {gif::ColourReduction::Monochrome, 1}},
        {"gray", {gif::ColourReduction::Grey256, 8}},
    };
    const std::map<QString, gif::DitherMode>& dithers = ditherNames();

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
            // Both lookups need the same value, so the index moves on only in the second one. For
            // "--colors 64" this gives entry 2 here and quantizing to 6 bits below.
            colourEntry = colourEntries.at(args[i + 1]);
            std::tie(reduction, bits) = colours.at(args[++i]);
            options |= gif::OptimizeReduceColors;
        } else if (a == "--dither" && i + 1 < args.size() && dithers.count(args[i + 1]))
            dither = dithers.at(args[++i]);
        else if (a == "--max-size" && i + 1 < args.size()) {
            // The index already stands on the value afterwards, so the error message can quote
            // args[i] as the user typed it.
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

    // Only the colour count, dithering and lossy level go along; flags such as --crop and
    // --global-map have no part in the search. The cast uses the enum value as the position in the
    // Save As dither list, so the order of the two must agree.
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
    // Options that keep every pixel change how the animation is coded, not
    // what it shows; where plain save codes the file shorter, they give that.
    // Plain save runs beside the optimizer (the two share nothing) while
    // both together fit the document budget (about 8 bytes a frame pixel);
    // beyond that it runs after it, so that the memory of the two is not
    // needed at once.
    const bool comparePlain =
        (options != 0 || globalMap) && !(options & gif::OptimizeReduceColors) && lossy == 0 && !read.endedEarly();
    uint64_t framePixels = 0;
    // The cast makes the product 64 bits wide before it is added up. A hundred frames of 500 by
    // 400 count 20 million pixels, about 160 MB at 8 bytes each.
    for (const gif::GifFrame& frame : read.model.frames)
        framePixels += uint64_t(frame.width) * frame.height;
    constexpr uint64_t kBesideFramePixels = kDocumentMemoryBudget / 8;
    // The path is captured by copy and the file is opened afresh, so the thread uses nothing of
    // the model that is moved into the optimizer. An empty result means there is no candidate to
    // compare; it is not reported as an error.
    auto runPlainSave = [path = files[0]] {
        AnimationDocument doc;
        std::vector<uint8_t> plain;
        if (!openInput(doc, path, nullptr).isEmpty() || encodePlainSave(doc, plain))
            plain.clear();
        return plain;
    };
    // Stays invalid unless the plain save is started beside the optimizer. The future comes from
    // std::async, so its destructor waits for the thread: the error returns below end only once
    // the plain save has finished.
    std::future<std::vector<uint8_t>> plainSave;
    if (comparePlain && framePixels <= kBesideFramePixels)
        plainSave = std::async(std::launch::async, runPlainSave);
    gif::GifOptimizer optimizer;
    // The model is moved out of `read` here, so whatever depends on its frames, such as the pixel
    // count, has to be worked out before this line.
    optimizer.set_model(std::move(read.model));
    if (gif::GifError error = optimizer.optimize(options, reduction, dither, bits)) {
        err << "tessaly-cli: optimizing failed: " << QString::fromStdString(error.message) << "\n";
        return Failed;
    }
    // The global map is built from the frames as optimize() left them, after any colour reduction,
    // and so cannot be moved before it.
    if (globalMap) {
        if (gif::GifError error = optimizer.optimize_global_color_map()) {
            err << "tessaly-cli: building the global colour map failed: " << QString::fromStdString(error.message)
                << "\n";
            return Failed;
        }
    }
    optimizer.set_lossy(lossy);
    optimizer.set_thorough(true);
    std::vector<uint8_t> bytes;
    if (gif::GifError error = optimizer.save_to_buffer(bytes)) {
        err << "tessaly-cli: " << QString::fromStdString(error.message) << "\n";
        return Failed;
    }
    // The encoded bytes stand on their own by now, so the model is released first. That matters
    // when the plain save has yet to run and needs the memory.
    optimizer.set_model(gif::GifModel{});
    if (comparePlain) {
        // A valid future means the thread was started and get() waits for it; an exception thrown
        // there, such as bad_alloc, comes out here. Otherwise the plain save runs now, on this
        // thread.
        std::vector<uint8_t> plain = plainSave.valid() ? plainSave.get() : runPlainSave();
        // Only a strictly shorter plain save wins; at equal size the optimizer's coding stays.
        if (!plain.empty() && plain.size() < bytes.size())
            bytes.swap(plain);
    }
    // The write must come after the plain save has ended, because that reads IN again and OUT may
    // be the same path.
    if (const FileWriteResult written = writeFileAtomically(QFile::encodeName(files[1]).toStdString(), bytes);
        !written.ok()) {
        err << "tessaly-cli: cannot write " << files[1] << ": " << QString::fromLocal8Bit(written.reason.c_str())
            << "\n";
        return Failed;
    }
    out << "wrote " << bytes.size() << " bytes to " << files[1] << "\n";
    endNow(out, err, Ok);
}

} // namespace tessaly::cli
