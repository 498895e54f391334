// A long screen recording in the editor's document: 1500 frames of 1280 x
// 720 from ffmpeg's GIF writer (bench/measure_long_recording.sh makes it, or
// TESSALY_BENCH_LONG_GIF names another). The open, every thumbnail of the
// strip, and one playback step, each beside what the user waits for (the
// recording plays a frame every 40 ms).
#include "document/AnimationDocument.h"
#include "document/FrameComposer.h"
#include "document/MemoryBudget.h"
#include "editor/PlaybackController.h"
#include "import/OpenAnimation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <benchmark/benchmark.h>

using namespace tessaly;

namespace {

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "bench_long_recording";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

QString recordingPath()
{
    const QByteArray named = qgetenv("TESSALY_BENCH_LONG_GIF");
    return named.isEmpty() ? QStringLiteral("/tmp/tessaly_bench_long_1500x1280x720.gif") : QString::fromLocal8Bit(named);
}

bool openRecording(AnimationDocument& document, benchmark::State& state)
{
    ensureApplication();
    if (!QFileInfo::exists(recordingPath())) {
        state.SkipWithError("no recording: run bench/measure_long_recording.sh first");
        return false;
    }
    const OpenResult result = openAnimationFile(document, recordingPath());
    if (!result.ok()) {
        state.SkipWithError(result.error.toStdString().c_str());
        return false;
    }
    return true;
}

void BM_OpenLongRecording(benchmark::State& state)
{
    for (auto _ : state) {
        AnimationDocument document;
        if (!openRecording(document, state))
            return;
        state.counters["frames"] = document.frameCount();
        state.counters["stored MiB"] = double(documentMemoryCost(document)) / (1 << 20);
    }
}
BENCHMARK(BM_OpenLongRecording)->Unit(benchmark::kMillisecond)->Iterations(1);

// What the strip needs to show every frame: each thumbnail composed once.
void BM_EveryThumbnail(benchmark::State& state)
{
    AnimationDocument document;
    if (!openRecording(document, state))
        return;
    for (auto _ : state) {
        FrameComposer composer(document);
        for (int i = 0; i < document.frameCount(); ++i)
            benchmark::DoNotOptimize(composer.thumbnail(i).constBits());
    }
    state.counters["per frame ms"] =
        benchmark::Counter(double(document.frameCount()), benchmark::Counter::kIsIterationInvariantRate
                                                              | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EveryThumbnail)->Unit(benchmark::kMillisecond)->Iterations(1);

// One step of playback: the next frame decoded and composed.
void BM_LongPlaybackStep(benchmark::State& state)
{
    AnimationDocument document;
    if (!openRecording(document, state))
        return;
    document.setCurrentIndex(0);
    PlaybackController player(document);
    player.play();
    for (auto _ : state) {
        player.tick();
        benchmark::DoNotOptimize(player.picture().constBits());
    }
    player.stop();
}
BENCHMARK(BM_LongPlaybackStep)->Unit(benchmark::kMillisecond);

} // namespace
