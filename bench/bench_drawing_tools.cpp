// Raster drawing tools on frame-sized pictures: the scanline flood fill over
// a whole frame and through a maze of corridors, and merging many vector
// objects into the bitmap.
#include "document/LayerView.h"
#include "editor/tools/AreaSelection.h"
#include "editor/tools/RasterTools.h"

#include <benchmark/benchmark.h>

using namespace tessaly;

namespace {

// Times flood fills and the merging of vector objects on white pictures made by layerOf. The timed
// calls change their layer, so each iteration prepares a fresh one while the timer is paused, and
// only the fill or the merge is measured. The maze is drawn once, before its loop, and copied for
// each iteration.
LayerView layerOf(int w, int h)
{
    QImage picture(w, h, QImage::Format_RGB888);
    picture.fill(Qt::white);
    LayerView layer;
    layer.setBitmap(picture);
    return layer;
}

void BM_FloodFillWholeFrame(benchmark::State& state)
{
    const int size = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        LayerView layer = layerOf(size, size);
        state.ResumeTiming();
        benchmark::DoNotOptimize(floodFill(layer, QPoint(size / 2, size / 2), colourValue(0, 255, 0), 3));
    }
    state.SetItemsProcessed(state.iterations() * size * size);
}
BENCHMARK(BM_FloodFillWholeFrame)->Arg(256)->Arg(1024);

void BM_FloodFillMaze(benchmark::State& state)
{
    const int size = 1024;
    LayerView maze = layerOf(size, size);
    QImage& bitmap = maze.bitmapForWriting();
    // Odd columns become walls with one opening each, which joins the even columns into a single
    // winding corridor: the wall at x = 1 opens at y = 1023, the wall at x = 3 at y = 0. A fill
    // from (0, 0) has to run the full height of each corridor.
    for (int x = 1; x < size; x += 2)
        for (int y = 0; y < size; ++y)
            if (!((x / 2) % 2 == 0 ? y == size - 1 : y == 0))
                bitmap.setPixel(x, y, qRgb(0, 0, 0));
    for (auto _ : state) {
        state.PauseTiming();
        LayerView layer = maze;
        // QImage shares pixels until one side writes, so detaching here keeps that copy out of the
        // timed fill.
        layer.bitmapForWriting().detach();
        state.ResumeTiming();
        benchmark::DoNotOptimize(floodFill(layer, QPoint(0, 0), colourValue(0, 255, 0), 1));
    }
}
BENCHMARK(BM_FloodFillMaze);

void BM_MergeObjects(benchmark::State& state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        LayerView layer = layerOf(640, 480);
        for (int i = 0; i < count; ++i) {
            // The remainders keep each object inside 640 x 480; for i = 20 the corner is (180,
            // 260).
            auto o = std::make_unique<VectorObject>(i % 2 ? ObjectKind::Ellipse : ObjectKind::Box);
            o->rect = ObjectRect::fromQRect(QRect((i * 37) % 560, (i * 53) % 400, 80, 60));
            o->brushStyle = BrushStyle::Solid;
            o->penWidth = 3;
            o->transparency = i % 3 ? 255 : 128;
            layer.objects().append(std::move(o));
        }
        state.ResumeTiming();
        mergeObjectsIntoBitmap(layer, false);
    }
}
BENCHMARK(BM_MergeObjects)->Arg(10)->Arg(100);

} // namespace
