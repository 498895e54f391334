// Resampling a 640 x 480 frame: enlarging and reducing with the cheap and the
// wide filters, opaque and with an alpha channel.
#include "editor/effects/Resampler.h"

#include <benchmark/benchmark.h>

using namespace tessaly;

namespace {

// Measures resample() on one patterned picture, built before the loop so that the slow setPixel
// calls stay untimed. The capture lines at the end bind the filter, target size and alpha choice.
// Without alpha the source is RGB888 and fully opaque; with it, ARGB32 whose alpha varies along
// the diagonals.
QImage frame(bool alpha)
{
    QImage picture(640, 480, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB888);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgba((x * 7) & 255, (y * 5) & 255, (x ^ y) & 255, alpha ? (x + y) & 255 : 255));
    return picture;
}

void resampleFrame(benchmark::State& state, ResampleFilter filter, QSize size, bool alpha)
{
    const QImage source = frame(alpha);
    for (auto _ : state)
        benchmark::DoNotOptimize(resample(source, size, filter));
    // The rate counts target pixels, not source pixels: 160 x 120 gives 19,200 per iteration,
    // though the source holds 307,200.
    state.SetItemsProcessed(state.iterations() * qint64(size.width()) * size.height());
}

} // namespace

BENCHMARK_CAPTURE(resampleFrame, nearest_up, ResampleFilter::Nearest, QSize(1280, 960), false);
BENCHMARK_CAPTURE(resampleFrame, fastlinear_up, ResampleFilter::FastLinear, QSize(1280, 960), false);
BENCHMARK_CAPTURE(resampleFrame, lanczos3_up, ResampleFilter::Lanczos3, QSize(1280, 960), false);
BENCHMARK_CAPTURE(resampleFrame, fastlinear_down, ResampleFilter::FastLinear, QSize(160, 120), false);
BENCHMARK_CAPTURE(resampleFrame, lanczos3_down, ResampleFilter::Lanczos3, QSize(160, 120), false);
BENCHMARK_CAPTURE(resampleFrame, mitchell_alpha, ResampleFilter::Mitchell, QSize(800, 600), true);
