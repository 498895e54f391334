// Rendering one transition picture at 640 x 480, as a preview does for each
// of its pictures, for effects of every family. The threshold maps are built
// once per effect, size and seed; BM_ThresholdMapBuild measures that first
// picture by changing the seed every time. BM_TwentyFrames renders a whole
// run of 20 pictures, as a transition of smoothness 20 does, for the slowest
// and the median effect of a quick timing pass over all of them.
#include "generators/transitions/TransitionEffects.h"
#include "generators/transitions/TransitionEngine.h"

#include <QImage>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <utility>
#include <vector>

using namespace tessaly::transitions;

namespace {

QImage picture(int shift)
{
    QImage image(640, 480, QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            row[3 * x] = uchar(x + shift);
            row[3 * x + 1] = uchar(y - shift);
            row[3 * x + 2] = uchar((x ^ y) + shift);
        }
    }
    // The preview hands the engine ARGB32 pictures, which it uses without a copy.
    return image.convertToFormat(QImage::Format_ARGB32);
}

void BM_Render(benchmark::State& state)
{
    const int effect = int(state.range(0));
    state.SetLabel(effectName(effect).toStdString());
    const QImage start = picture(0), end = picture(90);
    double progress = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(render(effect, progress, start, end));
        progress = progress >= 99 ? 1 : progress + 5;
    }
    state.SetItemsProcessed(state.iterations() * 640 * 480);
}

void BM_ThresholdMapBuild(benchmark::State& state)
{
    const int effect = int(state.range(0));
    state.SetLabel(effectName(effect).toStdString());
    const QImage start = picture(0), end = picture(90);
    uint32_t seed = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(render(effect, 50, start, end, seed++));
}

// The effects from the fastest to the slowest: each renders three pictures
// of a fresh run (its threshold map included), timed once per process.
const std::vector<int>& effectsBySpeed()
{
    static const std::vector<int> order = [] {
        const QImage start = picture(0), end = picture(90);
        std::vector<std::pair<double, int>> times;
        for (int effect = 1; effect <= kEffectCount; ++effect) {
            const auto begin = std::chrono::steady_clock::now();
            for (const double progress : {25.0, 50.0, 75.0})
                benchmark::DoNotOptimize(render(effect, progress, start, end, uint32_t(effect)));
            times.emplace_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count(),
                               effect);
        }
        std::sort(times.begin(), times.end());
        std::vector<int> effects;
        for (const auto& [time, effect] : times)
            effects.push_back(effect);
        return effects;
    }();
    return order;
}

// Argument 0: the slowest effect; 1: the median one.
void BM_TwentyFrames(benchmark::State& state)
{
    const std::vector<int>& order = effectsBySpeed();
    const int effect = state.range(0) == 0 ? order.back() : order[order.size() / 2];
    state.SetLabel((state.range(0) == 0 ? "slowest: " : "median: ") + effectName(effect).toStdString());
    const QImage start = picture(0), end = picture(90);
    uint32_t seed = 1;
    for (auto _ : state) {
        // A new run, as each "Create animation" is: its maps are built anew.
        ++seed;
        for (int n = 1; n <= 20; ++n)
            benchmark::DoNotOptimize(render(effect, 100.0 / 21 * n, start, end, seed));
    }
    state.SetItemsProcessed(state.iterations() * 20);
}

} // namespace

// Cross Fade, Wipe Left to Right 2, Random Points, Push Left to Right,
// Expand Out from Center, Circular Wipe from Center, Shredded from Top and
// Left, Heart Wipe from Center, Soft Wipe from Left, 3D Page Flip,
// 3D Cube Rotate from Left, Expanding Letters of Word.
BENCHMARK(BM_Render)->Arg(1)->Arg(6)->Arg(25)->Arg(17)->Arg(29)->Arg(117)->Arg(99)->Arg(201)->Arg(219)->Arg(187)
    ->Arg(237)->Arg(243)->Unit(benchmark::kMillisecond);
// Random Points, Random Hearts, Random Puzzle Pieces.
BENCHMARK(BM_ThresholdMapBuild)->Arg(25)->Arg(192)->Arg(227)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwentyFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
