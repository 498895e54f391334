// Opening a large animation (300 frames of 640 x 480) into the document:
// peak memory against the frames' budget of 2 x N x W x H x 3 bytes plus a
// fifth, the time until the first frame is in the document, and the longest
// stretch without serving the event loop. Also the cost of one playback step
// at that size. The animation is generated on first use (or taken from
// TESSALY_BENCH_GIF).
//
// Peak memory is the kernel's high-water mark of resident memory (VmHWM),
// reset just before the open through /proc/self/clear_refs, so it covers the
// open alone plus what the process already held. Build without sanitizers for
// meaningful numbers.
#include "document/AnimationDocument.h"
#include "editor/PlaybackController.h"
#include "import/OpenAnimation.h"
#include "output/gif/GifModelWriter.h"
#include "output/gif/GifReader.h"
#include "platform/WorkingSet.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

using namespace tessaly;

namespace {

constexpr int kFrames = 300;
constexpr int kWidth = 640;
constexpr int kHeight = 480;

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "bench_open_memory";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

// A colour cube of 6 x 7 x 6 plus greys: 256 entries.
gif::ColorTable cubePalette()
{
    gif::ColorTable table;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 7; ++g)
            for (int b = 0; b < 6; ++b)
                table.push_back({uint8_t(r * 51), uint8_t(g * 42), uint8_t(b * 51)});
    while (table.size() < 256) {
        const uint8_t v = uint8_t(table.size() * 7);
        table.push_back({v, v, v});
    }
    return table;
}

// Every frame differs everywhere a little (a drifting gradient) and a lot
// where a disc moves, like a real animation that compresses poorly.
bool makeAnimation(const std::string& path)
{
    gif::GifModel model;
    model.screenWidth = kWidth;
    model.screenHeight = kHeight;
    model.globalColorTable = cubePalette();
    model.loop = gif::GifLoop{0, std::nullopt};
    for (int n = 0; n < kFrames; ++n) {
        gif::GifFrame f;
        f.width = kWidth;
        f.height = kHeight;
        f.control = gif::GifGraphicControl{gif::DisposalLeave, false, 4, false, 0};
        f.indices.resize(size_t(kWidth) * kHeight);
        const double cx = kWidth / 2 + std::cos(n * 0.05) * 200, cy = kHeight / 2 + std::sin(n * 0.07) * 150;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const bool disc = (x - cx) * (x - cx) + (y - cy) * (y - cy) < 60 * 60;
                const int r = ((x + n) / 107) % 6, g = ((y + 2 * n) / 69) % 7, b = ((x + y) / 128 + n / 50) % 6;
                f.indices[size_t(y) * kWidth + size_t(x)] = disc ? uint8_t(252 + (x ^ y) % 4)
                                                                 : uint8_t(r * 42 + g * 6 + b);
            }
        model.frames.push_back(std::move(f));
    }
    std::vector<uint8_t> bytes;
    if (gif::writeGifModel(model, bytes))
        return false;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

std::string animationPath()
{
    if (const char* given = std::getenv("TESSALY_BENCH_GIF"); given && *given)
        return given;
    static const std::string path = QStandardPaths::writableLocation(QStandardPaths::TempLocation).toStdString()
                                    + "/tessaly_bench_300x640x480.gif";
    if (!QFileInfo::exists(QString::fromStdString(path)) && !makeAnimation(path))
        return {};
    trimWorkingSet(); // the generator's buffers are not the open's
    return path;
}

long statusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLong();
    return -1;
}

// CPU time of the process: on a machine shared with other builds the wall
// times say more about the others than about the open.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

bool resetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return bool(clear);
}

void BM_OpenLargeGif(benchmark::State& state)
{
    ensureApplication();
    const std::string path = animationPath();
    if (path.empty()) {
        state.SkipWithError("cannot write the test animation");
        return;
    }
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        AnimationDocument document;
        const long before = statusKb("VmRSS");
        const bool peakReset = resetPeak();

        const Clock::time_point start = Clock::now();
        const double cpuStart = cpuMs();
        Clock::time_point last = start;
        double firstFrameMs = -1, firstFrameCpuMs = -1, longestGapMs = 0;
        OpenOptions options;
        options.serveEvents = [&] {
            const Clock::time_point now = Clock::now();
            if (firstFrameMs < 0) {
                firstFrameMs = std::chrono::duration<double, std::milli>(now - start).count();
                firstFrameCpuMs = cpuMs() - cpuStart;
            }
            else
                longestGapMs = std::max(longestGapMs, std::chrono::duration<double, std::milli>(now - last).count());
            QCoreApplication::processEvents();
            last = Clock::now();
        };
        const OpenResult result = openAnimationFile(document, QString::fromStdString(path), options);
        const double totalMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        const double totalCpuMs = cpuMs() - cpuStart;
        const long peak = peakReset ? statusKb("VmHWM") : -1;
        if (!result.ok() || document.frameCount() != kFrames) {
            state.SkipWithError("the animation did not open whole");
            return;
        }
        const int w = document.picture(0).width(), h = document.picture(0).height();
        const double budgetMb = 2.0 * kFrames * w * h * 3 * 1.2 / (1 << 20);
        state.counters["frames"] = document.frameCount();
        state.counters["rss_before_MB"] = before / 1024.0;
        state.counters["peak_MB"] = peak / 1024.0;
        state.counters["budget_MB"] = budgetMb;
        state.counters["first_frame_ms"] = firstFrameMs;
        state.counters["longest_gap_ms"] = longestGapMs;
        state.counters["open_ms"] = totalMs;
        state.counters["first_frame_cpu_ms"] = firstFrameCpuMs;
        state.counters["open_cpu_ms"] = totalCpuMs;
        state.counters["after_open_MB"] = statusKb("VmRSS") / 1024.0;
        trimWorkingSet();
        state.counters["after_trim_MB"] = statusKb("VmRSS") / 1024.0;
    }
}
BENCHMARK(BM_OpenLargeGif)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The part of the open before the first frame can be shown: reading and
// decoding the whole file.
void BM_ReadLargeGif(benchmark::State& state)
{
    const std::string path = animationPath();
    if (path.empty()) {
        state.SkipWithError("cannot write the test animation");
        return;
    }
    for (auto _ : state) {
        gif::GifReader reader;
        const gif::GifReadResult read = reader.loadFromFile(path);
        if (read.model.frames.size() != size_t(kFrames))
            state.SkipWithError("the animation did not read whole");
        benchmark::DoNotOptimize(read.model.frames.data());
    }
}
BENCHMARK(BM_ReadLargeGif)->Unit(benchmark::kMillisecond);

// One playback step at 640 x 480: compositing the next frame while the
// current one shows.
void BM_PlaybackStep(benchmark::State& state)
{
    ensureApplication();
    AnimationDocument document;
    for (int n = 0; n < 8; ++n) {
        QImage picture(kWidth, kHeight, QImage::Format_RGB888);
        picture.fill(QColor::fromHsv(n * 40, 200, 200));
        for (int y = 0; y < kHeight; ++y) // a keyed band that shows what lies under it
            std::memset(picture.scanLine(y), 0xFF, 3 * size_t(kWidth / 3));
        FrameParams p;
        p.Width = p.GIF_WinWidth = kWidth;
        p.Height = p.GIF_WinHeight = kHeight;
        p.GIF_DelayTime = 4;
        p.GIF_Action = n % 2 ? DisposalBackground : DisposalLeave;
        p.GIF_FlagTranspColor = true;
        p.GIF_TranspColor = RgbTriple{255, 255, 255};
        document.appendFrame(picture, p);
    }
    document.setCurrentIndex(0);
    PlaybackController player(document);
    player.play();
    for (auto _ : state) {
        player.tick();
        benchmark::DoNotOptimize(player.picture().constBits());
    }
    player.stop();
}
BENCHMARK(BM_PlaybackStep)->Unit(benchmark::kMicrosecond);

} // namespace
