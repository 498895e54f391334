// Save As of a 150-frame 640 x 480 animation, from the document to the
// written file and the reloaded document: build, one Apply with the usual
// optimisations, write and reload (SaveAsOperation). The counters give the
// GIF encodes and decodes of one run, which the operation promises to keep at
// one build encode plus one encode and one decode per Apply.
//
// BM_SaveAsWithEarlierCodecRuns adds the two encodes and three decodes of the
// whole stream that the window's Save As made before it became an operation
// (written again at OK, read back for the check and twice for the reload), so
// the two lines compare the old and the new cost on the same machine.
// Build without sanitizers for meaningful numbers.
#include "document/AnimationDocument.h"
#include "output/SaveAsOperation.h"
#include "output/gif/CodecCounters.h"
#include "output/gif/GifModelWriter.h"
#include "output/gif/GifReader.h"
#include "undo/UndoJournal.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tessaly;

namespace {

constexpr int kFrames = 150, kWidth = 640, kHeight = 480;

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "bench_save_as";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

// A gradient that stays, a disc that moves and a band that flickers: colour
// reduction, merging and cropping all have work to do.
void fillDocument(AnimationDocument& document)
{
    document.clearDocument();
    for (int f = 0; f < kFrames; ++f) {
        QImage picture(kWidth, kHeight, QImage::Format_RGB888);
        const int cx = 60 + (f * 4) % (kWidth - 120), cy = kHeight / 2 + (f % 20) - 10;
        for (int y = 0; y < kHeight; ++y) {
            uchar* row = picture.scanLine(y);
            for (int x = 0; x < kWidth; ++x) {
                int r = x * 255 / kWidth, g = y * 255 / kHeight, b = (x + y) / 5 % 256;
                const int dx = x - cx, dy = y - cy;
                if (dx * dx + dy * dy < 55 * 55) {
                    r = 200 + dx / 2;
                    g = 120 + dy;
                    b = f;
                }
                if (y >= 400 && y < 416 && x >= 100 && x < 540 && ((x / 8 + f) % 3) == 0)
                    r = g = b = 30;
                row[3 * x] = uchar(r);
                row[3 * x + 1] = uchar(g);
                row[3 * x + 2] = uchar(b);
            }
        }
        FrameParams p;
        p.Width = p.GIF_WinWidth = kWidth;
        p.Height = p.GIF_WinHeight = kHeight;
        p.GIF_DelayTime = 4;
        document.appendFrame(picture, p);
    }
    document.setCurrentIndex(0);
    document.loadFrameLayer(0);
    document.flags().DocumentOpen = true;
}

SaveAsOptions usualOptions()
{
    SaveAsOptions options;
    options.crop = true;
    options.merge = true;
    options.sortAndPackColourMaps = true;
    options.removePassiveElements = true;
    return options;
}

void runSaveAs(benchmark::State& state, bool earlierCodecRuns)
{
    ensureApplication();
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("out.gif"));
    AnimationDocument document;
    UndoJournal journal;
    journal.attach(&document);
    gif::CodecCounts before{};
    for (auto _ : state) {
        state.PauseTiming();
        fillDocument(document);
        before = gif::codecCounts();
        state.ResumeTiming();

        SaveAsOperation operation(document, journal);
        if (!operation.build() || !operation.bringUpToDate(usualOptions())) {
            state.SkipWithError("Save As could not build the GIF");
            return;
        }
        if (earlierCodecRuns) {
            const gif::GifModel& shown = operation.preview().shownModel();
            for (int i = 0; i < 2; ++i) {
                std::vector<uint8_t> bytes;
                gif::writeGifModel(shown, bytes);
                benchmark::DoNotOptimize(bytes.data());
                if (i == 0)
                    for (int d = 0; d < 3; ++d) {
                        gif::GifReader reader;
                        benchmark::DoNotOptimize(reader.loadFromBuffer(bytes).model.frames.size());
                    }
            }
        }
        const SaveAsOperation::Outcome outcome = operation.save(path);
        if (!outcome.written || !outcome.reloaded) {
            state.SkipWithError("Save As could not write or reload");
            return;
        }
    }
    const gif::CodecCounts after = gif::codecCounts();
    state.counters["encodes"] = double(after.encodes - before.encodes);
    state.counters["decodes"] = double(after.decodes - before.decodes);
}

void BM_SaveAs(benchmark::State& state) { runSaveAs(state, false); }
void BM_SaveAsWithEarlierCodecRuns(benchmark::State& state) { runSaveAs(state, true); }

} // namespace

BENCHMARK(BM_SaveAs)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveAsWithEarlierCodecRuns)->Unit(benchmark::kMillisecond)->Iterations(3);
