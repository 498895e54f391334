// Throughput of the GIF engine on a generated 150-frame 640x480 animation:
// decoding and LZW encoding (each beside giflib when it is installed), the
// writer with its histogram reduction, the save round trip writer -> reader
// -> writer and its shortcut writer model -> writer, and composition.
#include "output/gif/GifCompositor.h"
#include "output/gif/GifModelWriter.h"
#include "output/gif/GifReader.h"
#include "output/gif/GifWriter.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

#ifdef TESSALY_HAVE_GIFLIB
#include <gif_lib.h>
#endif

using namespace tessaly::gif;

namespace {

// Measures GIF decoding, encoding, saving and composition on one generated animation. The data is
// built in a chain of function statics, each made on first use and then kept: pictures gives the
// frames, encoded saves them through filledWriter, and parsed reads that stream back into a model.
// The benchmarks fetch what they need from this chain before their loops, so that building it is
// not timed. Calls that write or save return a value that counts as true on failure.
constexpr int kFrames = 150, kWidth = 640, kHeight = 480;

// A banner-like animation: a colour gradient in 216 steps, a disc that
// moves, and a band of noise, so the data mixes long runs and short codes.
const std::vector<RgbImage>& pictures()
{
    static const std::vector<RgbImage> frames = [] {
        std::vector<RgbImage> out;
        // The fixed seed gives the same noise in each run, so times and file sizes stay
        // comparable.
        std::mt19937 rng(1);
        for (int f = 0; f < kFrames; ++f) {
            RgbImage img(kWidth, kHeight);
            // The centre moves 4 pixels a frame from x = 40 and wraps after 560: frame 139 has it
            // at 596, frame 140 at 40 again.
            const int cx = 40 + (f * 4) % (kWidth - 80), cy = kHeight / 2;
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    // Integer division comes first, giving steps 0 to 5 and so levels from 0 to
                    // 255 in jumps of 51; x = 320 gives 1920 / 640 = 3, a red of 153.
                    Rgb c{uint8_t(x * 6 / kWidth * 51), uint8_t(y * 6 / kHeight * 51), uint8_t((x + y) / 200 % 6 * 51)};
                    const int dx = x - cx, dy = y - cy;
                    if (dx * dx + dy * dy < 50 * 50)
                        c = Rgb{250, 240, uint8_t(f)};
                    if (y >= 400 && y < 420)
                        c.b = uint8_t(rng() % 4 * 60);
                    img.set(x, y, c);
                }
            }
            out.push_back(std::move(img));
        }
        return out;
    }();
    return frames;
}

// Frames are reduced as they are added, the way the document feeds the
// writer one converted picture at a time.
GifWriter& filledWriter(GifWriter& w)
{
    // The benchmarks pass the same writer in every iteration, so the frames of the previous one
    // have to go first.
    w.clear();
    for (int f = 0; f < kFrames; ++f) {
        w.addReducedFrame(pictures()[size_t(f)]);
        w.setAnimateInterval(size_t(f), 40);
    }
    w.setLooping(true);
    return w;
}

const std::vector<uint8_t>& encoded()
{
    static const std::vector<uint8_t> bytes = [] {
        GifWriter w;
        std::vector<uint8_t> out;
        filledWriter(w).saveToBuffer(out);
        return out;
    }();
    return bytes;
}

const GifModel& parsed()
{
    static const GifModel model = GifReader().loadFromBuffer(encoded()).model;
    return model;
}

void setCounters(benchmark::State& state, size_t bytes)
{
    // One iteration handles 46,080,000 pixels. Widening the iteration count first keeps the
    // product in 64 bits; an int would overflow from 47 iterations on.
    state.SetItemsProcessed(int64_t(state.iterations()) * kFrames * kWidth * kHeight);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
    // This is the size of the shared stream from encoded, whereas the byte rate above uses the
    // size the caller passes.
    state.counters["file_bytes"] = double(encoded().size());
}

void BM_Decode(benchmark::State& state)
{
    const auto& bytes = encoded();
    GifReader reader;
    for (auto _ : state) {
        GifReadResult r = reader.loadFromBuffer(bytes);
        // The frame count is checked too, so that a decode that stops early is not reported as a
        // fast one.
        if (!r.ok() || r.model.frames.size() != size_t(kFrames))
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(r.model.frames.back().indices.data());
    }
    setCounters(state, bytes.size());
}
BENCHMARK(BM_Decode)->Unit(benchmark::kMillisecond);

#ifdef TESSALY_HAVE_GIFLIB
// Read position for giflib's input callback. It only points into the caller's bytes, which must
// outlive the decoder, and pos never passes size.
struct MemoryInput {
    const uint8_t* data;
    size_t size, pos;
};

int readMemory(GifFileType* gif, GifByteType* buf, int n)
{
    auto* in = static_cast<MemoryInput*>(gif->UserData);
    // Near the end fewer than n bytes are left; the smaller count returned tells giflib that the
    // input ran out.
    const size_t take = std::min(size_t(n), in->size - in->pos);
    std::memcpy(buf, in->data + in->pos, take);
    in->pos += take;
    return int(take);
}

void BM_DecodeGiflib(benchmark::State& state)
{
    const auto& bytes = encoded();
    for (auto _ : state) {
        // A new cursor for each iteration, since the previous decode left its own at the end of
        // the data.
        MemoryInput in{bytes.data(), bytes.size(), 0};
        int error = 0;
        GifFileType* gif = DGifOpen(&in, readMemory, &error);
        if (!gif || DGifSlurp(gif) != GIF_OK || gif->ImageCount != kFrames)
            state.SkipWithError("giflib decode failed");
        else
            benchmark::DoNotOptimize(gif->SavedImages[kFrames - 1].RasterBits);
        // Closing also frees SavedImages, so it comes after the last use of the raster. A decoder
        // whose slurp failed is closed here as well.
        if (gif)
            DGifCloseFile(gif, &error);
    }
    setCounters(state, bytes.size());
}
BENCHMARK(BM_DecodeGiflib)->Unit(benchmark::kMillisecond);
#endif

void BM_EncodeModel(benchmark::State& state)
{
    const GifModel& model = parsed();
    GifModelWriter writer;
    std::vector<uint8_t> out;
    for (auto _ : state) {
        if (writer.write(model, out))
            state.SkipWithError("encode failed");
        benchmark::DoNotOptimize(out.data());
    }
    setCounters(state, out.size());
}
BENCHMARK(BM_EncodeModel)->Unit(benchmark::kMillisecond);

void BM_WriterSave(benchmark::State& state)
{
    // Makes the pictures now; otherwise the first timed iteration would pay for generating them.
    pictures();
    GifWriter w;
    std::vector<uint8_t> out;
    for (auto _ : state) {
        // Filling is timed on purpose of the measure: the colour reduction happens as frames are
        // added, before saveToBuffer runs.
        filledWriter(w);
        if (w.saveToBuffer(out))
            state.SkipWithError("save failed");
        benchmark::DoNotOptimize(out.data());
    }
    setCounters(state, out.size());
}
BENCHMARK(BM_WriterSave)->Unit(benchmark::kMillisecond);

// The save path without the optimizer: the writer's stream is parsed again
// and the model written once more.
void BM_WriteReadWrite(benchmark::State& state)
{
    pictures();
    GifWriter w;
    GifReader reader;
    GifModelWriter modelWriter;
    std::vector<uint8_t> first, second;
    for (auto _ : state) {
        filledWriter(w);
        if (w.saveToBuffer(first))
            state.SkipWithError("save failed");
        GifReadResult r = reader.loadFromBuffer(first);
        // The second write runs only if the read succeeded, and it takes its model from the stream
        // just parsed, not from the shared one.
        if (!r.ok() || modelWriter.write(r.model, second))
            state.SkipWithError("round trip failed");
        benchmark::DoNotOptimize(second.data());
    }
    setCounters(state, second.size());
}
BENCHMARK(BM_WriteReadWrite)->Unit(benchmark::kMillisecond);

// The same result without the intermediate stream: the writer's model goes
// straight to the final write.
void BM_WriterModelWrite(benchmark::State& state)
{
    pictures();
    GifWriter w;
    GifModelWriter modelWriter;
    std::vector<uint8_t> out;
    for (auto _ : state) {
        GifModel model;
        // The final write is skipped when takeModel reports a failure, because the || stops at the
        // first true value.
        if (filledWriter(w).takeModel(model) || modelWriter.write(model, out))
            state.SkipWithError("save failed");
        benchmark::DoNotOptimize(out.data());
    }
    setCounters(state, out.size());
}
BENCHMARK(BM_WriterModelWrite)->Unit(benchmark::kMillisecond);

#ifdef TESSALY_HAVE_GIFLIB
int writeMemory(GifFileType* gif, const GifByteType* buf, int n)
{
    // giflib hands over the stream in pieces, so each is appended; returning n reports the whole
    // piece as written.
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), buf, buf + n);
    return n;
}

// giflib's encoder on the same images, for comparison with BM_EncodeModel.
void BM_EncodeGiflib(benchmark::State& state)
{
    const GifModel& model = parsed();
    std::vector<uint8_t> out;
    auto toMap = [](const ColorTable& t) {
        std::vector<GifColorType> colors(t.size());
        for (size_t i = 0; i < t.size(); ++i)
            colors[i] = GifColorType{t[i].r, t[i].g, t[i].b};
        // giflib copies the colours into the map, so the local vector may end here, but the caller
        // has to free the map.
        return GifMakeMapObject(int(t.size()), colors.data());
    };
    for (auto _ : state) {
        // writeMemory only appends, so without this each stream would follow the previous one and
        // the final size would cover them all.
        out.clear();
        int error = 0;
        GifFileType* gif = EGifOpen(&out, writeMemory, &error);
        ColorMapObject* global = toMap(model.globalColorTable);
        bool ok = gif && EGifPutScreenDesc(gif, kWidth, kHeight, 8, 0, global) == GIF_OK;
        for (const GifFrame& f : model.frames) {
            ColorMapObject* local = f.localColorTable.empty() ? nullptr : toMap(f.localColorTable);
            // Once a call fails, ok stays false and the remaining giflib writes are skipped, while
            // the loop still frees each local map.
            ok = ok && EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, false, local) == GIF_OK;
            for (int y = 0; ok && y < f.height; ++y)
                ok = EGifPutLine(gif, const_cast<GifPixelType*>(f.indices.data() + size_t(y) * f.width), f.width)
                    == GIF_OK;
            GifFreeMapObject(local);
        }
        // The screen and image descriptors keep their own copies of the maps, so the ones made
        // here are freed separately.
        GifFreeMapObject(global);
        // Closing writes the end of the stream, so out is complete only after this.
        if (gif)
            EGifCloseFile(gif, &error);
        if (!ok)
            state.SkipWithError("giflib encode failed");
        benchmark::DoNotOptimize(out.data());
    }
    setCounters(state, out.size());
}
BENCHMARK(BM_EncodeGiflib)->Unit(benchmark::kMillisecond);
#endif

void BM_Composite(benchmark::State& state)
{
    const GifModel& model = parsed();
    for (auto _ : state) {
        // A new compositor starts again at the first frame; the inner loop then renders until
        // renderNext returns false.
        GifCompositor c(model);
        while (c.renderNext())
            benchmark::DoNotOptimize(c.canvas().pixels.data());
    }
    // Composition writes no stream, so the byte rate is based on the encoded file that the model
    // came from.
    setCounters(state, encoded().size());
}
BENCHMARK(BM_Composite)->Unit(benchmark::kMillisecond);

} // namespace
