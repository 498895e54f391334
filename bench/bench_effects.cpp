// Picture effects on a 1280 x 720 frame: Gaussian blur across the radii of
// the Blur page (exact kernel below about 8, three box passes above), the
// bicubic rotation, the fast preview rotation and a quarter turn.
#include "editor/effects/ImageEffects.h"

#include <QPainter>
#include <benchmark/benchmark.h>

using namespace tessaly;

namespace {

// Times blur, rotation and soft shadow on one synthetic picture. Each benchmark builds it with
// frame before its loop and holds it const, so building it costs no measured time and every
// iteration starts from the same pixels. The benchmark arguments choose the blur radius and the
// angle, and each result goes to DoNotOptimize so that the work is not dropped.
QImage frame()
{
    QImage picture(1280, 720, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        // Format_RGB32 holds one 32-bit QRgb per pixel, which is what the cast relies on. At x =
        // 300, y = 10 the colour is (44, 10, 38).
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            line[x] = qRgb(x & 255, y & 255, (x ^ y) & 255);
    }
    return picture;
}

void BM_GaussianBlur(benchmark::State& state)
{
    const QImage picture = frame();
    // Arguments are whole numbers, so radii are given in tenths: 15 means 1.5 and 79 means 7.9.
    const double radius = double(state.range(0)) / 10.0;
    for (auto _ : state)
        benchmark::DoNotOptimize(effects::gaussianBlur(picture, radius));
    state.SetItemsProcessed(state.iterations() * picture.width() * picture.height());
}
BENCHMARK(BM_GaussianBlur)->Arg(15)->Arg(40)->Arg(79)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_Rotate(benchmark::State& state)
{
    const QImage picture = frame();
    const double degrees = double(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(effects::rotated(picture, degrees, Qt::white));
    // Counts source pixels, whatever size the rotated picture has.
    state.SetItemsProcessed(state.iterations() * picture.width() * picture.height());
}
BENCHMARK(BM_Rotate)->Arg(90)->Arg(45)->Arg(17)->Unit(benchmark::kMillisecond);

void BM_RotateFastPreview(benchmark::State& state)
{
    const QImage picture = frame();
    // The same angle as the last argument of BM_Rotate, so the two times can be compared.
    for (auto _ : state)
        benchmark::DoNotOptimize(effects::rotatedFast(picture, 17, Qt::white));
    state.SetItemsProcessed(state.iterations() * picture.width() * picture.height());
}
BENCHMARK(BM_RotateFastPreview)->Unit(benchmark::kMillisecond);

void BM_SoftShadow(benchmark::State& state)
{
    const QImage picture = frame();
    effects::ShadowOptions options;
    options.intensity = 60;
    options.radius = 4;
    options.distance = 5;
    options.background = Qt::white;
    for (auto _ : state)
        benchmark::DoNotOptimize(effects::softShadow(picture, options));
}
BENCHMARK(BM_SoftShadow)->Unit(benchmark::kMillisecond);

} // namespace
