// Speed of the GIF optimizer on a generated 150-frame 640x480 animation: the
// whole plain save (writer -> reader -> optimizer -> writer), the optimizer's
// options on their own, one global colour map, colour reduction of a loaded
// GIF with each dither, and the save-as path that adds and reduces every
// frame picture.
#include "output/gif/ColourReduction.h"
#include "output/gif/GifOptimizer.h"
#include "output/gif/GifReader.h"
#include "output/gif/GifWriter.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace tessaly::gif;

namespace {

constexpr int kFrames = 150, kWidth = 640, kHeight = 480;
const Rgb kTransparent{255, 0, 255};

// A gradient background that stays, a disc that moves, a noisy band and a
// smooth colour sweep, so reduction has real work and merging finds pixels
// that repeat. With `sprite` the background is the transparent colour and
// only the disc and band are drawn, as in an animation over a web page.
std::vector<RgbImage> makePictures(bool sprite)
{
    std::vector<RgbImage> out;
    std::mt19937 rng(1);
    for (int f = 0; f < kFrames; ++f) {
        RgbImage img(kWidth, kHeight);
        const int cx = 60 + (f * 4) % (kWidth - 120), cy = kHeight / 2 + (f % 20) - 10;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                Rgb c = sprite ? kTransparent
                               : Rgb{uint8_t(x * 255 / kWidth), uint8_t(y * 255 / kHeight), uint8_t((x + y) / 5 % 256)};
                const int dx = x - cx, dy = y - cy;
                if (dx * dx + dy * dy < 55 * 55)
                    c = Rgb{uint8_t(200 + dx / 2), uint8_t(120 + dy), uint8_t(f)};
                if (y >= 400 && y < 416 && x >= 100 && x < 540)
                    c = Rgb{uint8_t(rng() % 4 * 60), 90, 30};
                img.set(x, y, c);
            }
        }
        out.push_back(std::move(img));
    }
    return out;
}

const std::vector<RgbImage>& pictures(bool sprite)
{
    static const std::vector<RgbImage> plain = makePictures(false);
    static const std::vector<RgbImage> sprites = makePictures(true);
    return sprite ? sprites : plain;
}

GifWriter& filledWriter(GifWriter& w, bool sprite)
{
    w.clear();
    for (int f = 0; f < kFrames; ++f) {
        w.addFrame(pictures(sprite)[size_t(f)]);
        w.setAnimateInterval(size_t(f), 40);
        if (sprite)
            w.setTransparentColor(size_t(f), kTransparent);
    }
    w.setLooping(true);
    return w;
}

// The writer's stream as the plain save reads it back.
const GifModel& parsed(bool sprite)
{
    static const auto load = [](bool s) {
        GifWriter w;
        std::vector<uint8_t> bytes;
        filledWriter(w, s).saveToBuffer(bytes);
        return GifReader().loadFromBuffer(bytes).model;
    };
    static const GifModel plain = load(false);
    static const GifModel sprites = load(true);
    return sprite ? sprites : plain;
}

void setCounters(benchmark::State& state, size_t outBytes)
{
    state.SetItemsProcessed(int64_t(state.iterations()) * kFrames * kWidth * kHeight);
    state.counters["file_bytes"] = double(outBytes);
}

// What a plain save does from the document's frame pictures to the bytes of
// the file.
void BM_PlainSave(benchmark::State& state)
{
    const bool sprite = state.range(0) != 0;
    pictures(sprite);
    GifWriter writer;
    GifReader reader;
    std::vector<uint8_t> first, out;
    for (auto _ : state) {
        filledWriter(writer, sprite);
        if (writer.saveToBuffer(first))
            state.SkipWithError("writer failed");
        GifOptimizer optimizer;
        if (optimizer.load_from_buffer(first) || optimizer.optimize_for_plain_save() || optimizer.save_to_buffer(out))
            state.SkipWithError("optimizer failed");
        benchmark::DoNotOptimize(out.data());
    }
    setCounters(state, out.size());
}
BENCHMARK(BM_PlainSave)->Arg(0)->Arg(1)->ArgName("sprite")->Unit(benchmark::kMillisecond);

// The optimizer alone on a parsed model with the options given as argument
// (25: plain save; 15: crop, merge, clean-up, colour map).
void BM_Optimize(benchmark::State& state)
{
    const bool sprite = state.range(1) != 0;
    const GifModel& model = parsed(sprite);
    std::vector<uint8_t> out;
    for (auto _ : state) {
        state.PauseTiming();
        GifOptimizer optimizer;
        optimizer.set_model(model);
        state.ResumeTiming();
        if (optimizer.optimize(unsigned(state.range(0)), ColourReduction::None, DitherMode::Nearest, 8))
            state.SkipWithError("optimize failed");
        benchmark::DoNotOptimize(optimizer.model().frames.data());
        state.PauseTiming();
        optimizer.save_to_buffer(out);
        state.ResumeTiming();
    }
    setCounters(state, out.size());
}
BENCHMARK(BM_Optimize)
    ->Args({kPlainSaveOptions, 0})
    ->Args({kPlainSaveOptions, 1})
    ->Args({15, 0})
    ->Args({15, 1})
    ->ArgNames({"options", "sprite"})
    ->Unit(benchmark::kMillisecond);

void BM_GlobalColorMap(benchmark::State& state)
{
    const GifModel& model = parsed(false);
    for (auto _ : state) {
        state.PauseTiming();
        GifOptimizer optimizer;
        optimizer.set_model(model);
        state.ResumeTiming();
        if (optimizer.optimize_global_color_map())
            state.SkipWithError("global map failed");
        benchmark::DoNotOptimize(optimizer.model().globalColorTable.data());
    }
    setCounters(state, 0);
}
BENCHMARK(BM_GlobalColorMap)->Unit(benchmark::kMillisecond);

// Colour reduction of a loaded GIF to one 16-colour octree palette, per
// dither mode.
void BM_ReduceLoaded(benchmark::State& state)
{
    const GifModel& model = parsed(false);
    for (auto _ : state) {
        state.PauseTiming();
        GifOptimizer optimizer;
        optimizer.set_model(model);
        state.ResumeTiming();
        if (optimizer.optimize(OptimizeReduceColors, ColourReduction::Quantize, ditherModeFromIndex(int(state.range(0))), 4))
            state.SkipWithError("reduction failed");
        benchmark::DoNotOptimize(optimizer.model().frames.data());
    }
    setCounters(state, 0);
}
BENCHMARK(BM_ReduceLoaded)->DenseRange(0, 6)->ArgName("dither")->Unit(benchmark::kMillisecond);

// The save-as path: every 24-bit frame picture is added, and so reduced on
// its own by octree to 256 colours (argument: dither mode).
void BM_AddPictures(benchmark::State& state)
{
    const auto& frames = pictures(false);
    for (auto _ : state) {
        GifOptimizer optimizer;
        optimizer.set_colour_reduction(ColourReduction::Quantize);
        optimizer.set_reduction_bits(8);
        optimizer.set_dither_mode(ditherModeFromIndex(int(state.range(0))));
        for (const RgbImage& picture : frames)
            optimizer.add(picture);
        benchmark::DoNotOptimize(optimizer.model().frames.data());
    }
    setCounters(state, 0);
}
BENCHMARK(BM_AddPictures)->Arg(0)->Arg(1)->Arg(5)->ArgName("dither")->Unit(benchmark::kMillisecond);

// One picture through each grey reduction with Floyd-Steinberg.
void BM_ReduceGrey(benchmark::State& state)
{
    const RgbImage& picture = pictures(false)[0];
    const ColourReduction method = ColourReduction(state.range(0));
    for (auto _ : state) {
        ReducedImage r = reduceColours(picture, {method, 8, DitherMode::FloydSteinberg});
        benchmark::DoNotOptimize(r.image.indices.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kWidth * kHeight);
}
BENCHMARK(BM_ReduceGrey)
    ->Arg(int(ColourReduction::FourGrey))
    ->Arg(int(ColourReduction::Monochrome))
    ->Arg(int(ColourReduction::Grey256))
    ->ArgName("method")
    ->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// One 640x480 picture dithered onto a fixed palette of 2^bits colours
// (arguments: dither mode, bits).
void BM_DitherPicture(benchmark::State& state)
{
    const RgbImage& picture = pictures(false)[0];
    const ReducedImage reduced = reduceColours(picture, {ColourReduction::Quantize, int(state.range(1)), DitherMode::Nearest});
    std::vector<uint8_t> out;
    for (auto _ : state) {
        ditherRgb(picture, nullptr, 0, reduced.image.palette, ditherModeFromIndex(int(state.range(0))), out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kWidth * kHeight);
}
BENCHMARK(BM_DitherPicture)
    ->Args({0, 4})
    ->Args({1, 4})
    ->Args({5, 4})
    ->Args({0, 8})
    ->Args({1, 8})
    ->ArgNames({"dither", "bits"})
    ->Unit(benchmark::kMillisecond);

} // namespace
