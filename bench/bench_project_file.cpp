// Speed of project files, which the undo journal writes for every step that
// touches several frames: encoding, decoding and inserting 20 frames of
// 320 x 240 with a few vector objects each.
#include "document/AnimationDocument.h"
#include "project/ProjectFile.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

using namespace tessaly;

namespace {

// Times three stages of a project file's life on one generated document: encoding it, decoding the
// bytes and inserting the decoded frames. Each benchmark prepares its input before its loop,
// running the earlier stages there untimed, so its figure covers its own stage alone. Items are
// counted in frames, which makes the three rates directly comparable.
constexpr int kFrames = 20;
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// QGuiApplication keeps a reference to argc and uses argv for as long as it lives, so both are
// static, as is the application itself. The platform must be set before the constructor reads it;
// offscreen lets the run do without a display. Later calls find the application already built.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "bench_project_file";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QGuiApplication> app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }();
}

// Gradients with noise: compresses about as badly as a photograph does.
void buildDocument(AnimationDocument& doc)
{
    // The fixed seed yields the same noise in every call, so all three benchmarks work on
    // identical pixels.
    std::mt19937 random(1);
    for (int f = 0; f < kFrames; ++f) {
        QImage picture(kWidth, kHeight, QImage::Format_RGB888);
        for (int y = 0; y < kHeight; ++y) {
            uchar* line = picture.scanLine(y);
            for (int x = 0; x < kWidth; ++x) {
                // The cast wraps modulo 256: at x = 319, f = 19 and noise 15 the sum is 391,
                // stored as 135.
                line[3 * x] = uchar(x + f * 3 + int(random() % 16));
                line[3 * x + 1] = uchar(y + int(random() % 16));
                line[3 * x + 2] = uchar((x + y) / 2 + int(random() % 16));
            }
        }
        FrameParams p;
        p.Width = p.GIF_WinWidth = kWidth;
        p.Height = p.GIF_WinHeight = kHeight;
        p.GIF_DelayTime = 10;
        doc.appendFrame(picture, p);
        for (int k = 0; k < 3; ++k) {
            auto box = std::make_unique<VectorObject>(k == 1 ? ObjectKind::Ellipse : ObjectKind::Box);
            box->rect = {10 * k, 20 + k, 100 + 10 * k, 90};
            box->brushStyle = BrushStyle::Solid;
            doc.layer(f).objects().append(std::move(box));
        }
        doc.flattenFrameToStrip(f);
    }
}

QList<int> allFrames()
{
    QList<int> all;
    for (int i = 0; i < kFrames; ++i)
        all.append(i);
    return all;
}

void BM_EncodeProject(benchmark::State& state)
{
    ensureApplication();
    AnimationDocument doc;
    buildDocument(doc);
    // Declared outside the loop so that the size of the last encoding can be reported after it.
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray out = encodeProject(doc, allFrames());
        bytes = out.size();
        benchmark::DoNotOptimize(out.constData());
    }
    state.counters["file_bytes"] = double(bytes);
    state.SetItemsProcessed(state.iterations() * kFrames);
}

void BM_DecodeProject(benchmark::State& state)
{
    ensureApplication();
    AnimationDocument doc;
    buildDocument(doc);
    const QByteArray bytes = encodeProject(doc, allFrames());
    for (auto _ : state) {
        const ProjectReadResult read = decodeProject(bytes);
        if (!read.error.isEmpty())
            state.SkipWithError(read.error.toStdString().c_str());
        benchmark::DoNotOptimize(read.contents.frames.data());
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

void BM_InsertProjectFrames(benchmark::State& state)
{
    ensureApplication();
    AnimationDocument source;
    buildDocument(source);
    const ProjectReadResult read = decodeProject(encodeProject(source, allFrames()));
    for (auto _ : state) {
        // A fresh document per iteration keeps frames from piling up across iterations; its
        // construction and destruction are therefore timed too.
        AnimationDocument doc;
        insertProjectFrames(doc, read.contents, true);
        benchmark::DoNotOptimize(doc.frameCount());
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

} // namespace

BENCHMARK(BM_EncodeProject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeProject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertProjectFrames)->Unit(benchmark::kMillisecond);
