// Plain save of an opened 60-frame 640 x 480 GIF (a test pattern with a
// moving square and a changing bar, as a screen recording has), from the
// document to the bytes: with the frames' read indexes on one and on two
// threads, and with the pictures converted and reduced (the read indexes
// forgotten), so the lines compare the paths on the same machine. The open
// itself is measured too. The engine's two phases of that save, the
// optimizer and the serialiser, are also measured on their own, on that GIF
// or on the one TESSALY_BENCH_GIF names. Build without sanitizers for
// meaningful numbers.
#include "document/AnimationDocument.h"
#include "output/AppendGifAsFrames.h"
#include "output/DocumentGifExport.h"
#include "output/gif/GifOptimizer.h"
#include "output/gif/GifReader.h"
#include "output/gif/GifWriter.h"
#include "import/OpenAnimation.h"

#include <QCoreApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace tessaly;

namespace {

constexpr int kFrames = 60, kWidth = 640, kHeight = 480;

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "bench_plain_save";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

// The GIF, written once through the plain save of a made document.
const std::vector<uint8_t>& inputGif()
{
    static const std::vector<uint8_t> bytes = [] {
        AnimationDocument made;
        for (int f = 0; f < kFrames; ++f) {
            QImage picture(kWidth, kHeight, QImage::Format_RGB888);
            for (int y = 0; y < kHeight; ++y) {
                uchar* row = picture.scanLine(y);
                for (int x = 0; x < kWidth; ++x) {
                    // Eight bars of six shades over a grid.
                    const int bar = x * 8 / kWidth, shade = y * 6 / kHeight;
                    const bool grid = x % 40 == 0 || y % 40 == 0;
                    row[3 * x] = uchar(grid ? 255 : (bar & 1) * 40 * shade);
                    row[3 * x + 1] = uchar(grid ? 255 : (bar & 2) * 20 * shade);
                    row[3 * x + 2] = uchar(grid ? 255 : (bar & 4) * 10 * shade);
                }
            }
            const int sx = (f * 9) % (kWidth - 80), sy = 100 + (f * 5) % 200;
            for (int y = sy; y < sy + 80; ++y)
                for (int x = sx; x < sx + 80; ++x)
                    picture.setPixel(x, y, qRgb(250, 200 - (x - sx), 20 + f));
            for (int y = 440; y < 460; ++y)
                for (int x = 20; x < 20 + f * 10; ++x)
                    picture.setPixel(x, y, qRgb(30, 30, 220));
            FrameParams p;
            p.Width = p.GIF_WinWidth = kWidth;
            p.Height = p.GIF_WinHeight = kHeight;
            p.GIF_DelayTime = 7;
            made.appendFrame(picture, p);
        }
        std::vector<uint8_t> out;
        encodePlainSave(made, out);
        return out;
    }();
    return bytes;
}

void openInput(AnimationDocument& document)
{
    document.clearDocument();
    const gif::GifReadResult read = gif::GifReader().loadFromBuffer(inputGif());
    AppendGifAsFrames(document, read.model, AppendGifOptions{});
}

void BM_OpenGif(benchmark::State& state)
{
    ensureApplication();
    AnimationDocument document;
    for (auto _ : state) {
        openInput(document);
        benchmark::DoNotOptimize(document.frameCount());
    }
}
BENCHMARK(BM_OpenGif)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arguments: threads, and whether the frames keep their read indexes.
void BM_PlainSaveOfOpenedGif(benchmark::State& state)
{
    ensureApplication();
    AnimationDocument document;
    openInput(document);
    if (state.range(1) == 0)
        for (int i = 0; i < document.frameCount(); ++i)
            document.setReadSource(i, nullptr);
    std::vector<uint8_t> out;
    for (auto _ : state) {
        out.clear();
        encodePlainSave(document, out, int(state.range(0)));
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = double(out.size());
}
BENCHMARK(BM_PlainSaveOfOpenedGif)
    ->ArgNames({"threads", "readIndexes"})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The model the plain save hands to the optimizer: the opened GIF's frames
// as the writer holds them, with their interlace flags.
const gif::GifModel& phaseInput()
{
    static const gif::GifModel model = [] {
        ensureApplication();
        AnimationDocument document;
        if (const char* given = std::getenv("TESSALY_BENCH_GIF"); given && *given)
            openAnimationFile(document, QString::fromLocal8Bit(given));
        else
            openInput(document);
        gif::GifWriter writer;
        fillGifWriter(document, writer);
        gif::GifModel taken;
        writer.takeModel(taken);
        for (size_t i = 0; i < taken.frames.size() && i < size_t(document.frameCount()); ++i)
            taken.frames[i].interlaced = document.params(int(i)).GIF_Interlaced;
        return taken;
    }();
    return model;
}

// Argument 0: optimize_for_plain_save alone; 1: save_to_buffer of its result.
void BM_PlainSavePhase(benchmark::State& state)
{
    const gif::GifModel& input = phaseInput();
    if (input.frames.empty()) {
        state.SkipWithError("no frames to save");
        return;
    }
    const bool write = state.range(0) != 0;
    gif::GifOptimizer optimized;
    optimized.set_model(input);
    optimized.optimize_for_plain_save();
    std::vector<uint8_t> out;
    for (auto _ : state) {
        if (write) {
            optimized.save_to_buffer(out);
            benchmark::DoNotOptimize(out.data());
            continue;
        }
        state.PauseTiming();
        gif::GifOptimizer optimizer;
        optimizer.set_model(input);
        state.ResumeTiming();
        optimizer.optimize_for_plain_save();
        benchmark::DoNotOptimize(optimizer.model().frames.data());
        state.PauseTiming();
        optimizer = gif::GifOptimizer{}; // its frames are freed outside the timing
        state.ResumeTiming();
    }
    optimized.save_to_buffer(out);
    state.counters["bytes"] = double(out.size());
}
BENCHMARK(BM_PlainSavePhase)->ArgName("write")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
