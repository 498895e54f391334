// The frame store's compressor on real frames: every frame of the GIFs named
// in TESSALY_BENCH_GIFS (colon-separated; by default the long recording of
// bench/measure_long_recording.sh), turned into what the store compresses
// (a palette index plane, or packed rows past 256 values), through zstd at
// several levels and, when its headers are installed, lz4. Counters: the
// stored size against the frames as 32-bit pictures, and the time to
// compress and to decompress one frame.
#include "document/AnimationDocument.h"
#include "import/OpenAnimation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <zstd.h>
#if TESSALY_HAVE_LZ4
#include <lz4.h>
#endif

#include <chrono>
#include <cstring>
#include <unordered_map>
#include <vector>

using namespace tessaly;

namespace {

// Filled one time by frames() and then only read by run(). A non-empty error means loading stopped
// early, and streams may still hold the frames of the files before the failing one, so error has
// to be checked before streams is used.
struct Frames {
    std::vector<std::vector<uint8_t>> streams; // what the store compresses, one per frame
    double pictureBytes = 0;                   // the frames as 32-bit pictures
    std::string error;
};

// The index plane of a picture of at most 256 values, else its packed rows.
std::vector<uint8_t> storeStream(const QImage& picture)
{
    // One QRgb per pixel gives the map its key. Alpha is part of it, so two pixels that differ
    // only in alpha count as two values.
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    std::unordered_map<QRgb, uint8_t> index;
    std::vector<uint8_t> plane(size_t(argb.width()) * size_t(argb.height()));
    bool fits = true;
    for (int y = 0; y < argb.height() && fits; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            auto found = index.find(line[x]);
            if (found == index.end()) {
                // Tested before the insert: 256 values take the numbers 0 to 255, which fill a
                // uint8_t, and the 257th ends the attempt. The break leaves only this row; fits in
                // the outer condition stops the remaining ones.
                if (index.size() == 256) {
                    fits = false;
                    break;
                }
                // The size is read before the insert, so values are numbered by first appearance:
                // the first gets 0, the next new one 1.
                found = index.emplace(line[x], uint8_t(index.size())).first;
            }
            plane[size_t(y) * size_t(argb.width()) + size_t(x)] = found->second;
        }
    }
    if (fits)
        return plane;
    // The half-filled plane is dropped and the pixels are taken whole, at four times the size: a
    // 640 x 480 picture gives 307,200 bytes as a plane and 1,228,800 as rows.
    std::vector<uint8_t> rows(size_t(argb.width()) * size_t(argb.height()) * 4);
    for (int y = 0; y < argb.height(); ++y)
        std::memcpy(&rows[size_t(y) * size_t(argb.width()) * 4], argb.constScanLine(y), size_t(argb.width()) * 4);
    return rows;
}

const Frames& frames()
{
    // Decoding happens on the first call, which run() makes before its timed loop; later
    // benchmarks share the result.
    static const Frames loaded = [] {
        Frames out;
        static int argc = 1;
        static char name[] = "bench_frame_store";
        static char* argv[] = {name, nullptr};
        // QCoreApplication keeps references to argc and argv, so they are static like the object
        // itself.
        static QCoreApplication app(argc, argv);
        const QByteArray named = qgetenv("TESSALY_BENCH_GIFS");
        const QString list = named.isEmpty() ? QStringLiteral("/tmp/tessaly_bench_long_1500x1280x720.gif")
                                             : QString::fromLocal8Bit(named);
        // A doubled or trailing colon adds no path. A list of colons alone leaves streams empty
        // without an error, which run() reports as "no frames".
        const QStringList paths = list.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        for (const QString& path : paths) {
            if (!QFileInfo::exists(path)) {
                out.error = "missing " + path.toStdString();
                return out;
            }
            AnimationDocument document;
            const OpenResult opened = openAnimationFile(document, path);
            if (!opened.ok()) {
                out.error = opened.error.toStdString();
                return out;
            }
            for (int i = 0; i < document.frameCount(); ++i) {
                const QImage picture = document.picture(i);
                // The cast comes first so that the product is computed in double, not int. A 1280
                // x 720 frame adds 3,686,400.
                out.pictureBytes += double(picture.width()) * picture.height() * 4;
                out.streams.push_back(storeStream(picture));
            }
        }
        return out;
    }();
    return loaded;
}

using Compress = size_t (*)(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, int level);
using Decompress = void (*)(const std::vector<uint8_t>& in, std::vector<uint8_t>& out);

// Sizes out for the worst case, then cuts it to the bytes written. Both resizes fall within the
// time run() counts as compression.
size_t zstdCompress(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, int level)
{
    out.resize(ZSTD_compressBound(in.size()));
    const size_t n = ZSTD_compress(out.data(), out.size(), in.data(), in.size(), level);
    out.resize(n);
    return n;
}

// The size of out on entry is the room zstd may fill, so the caller sets it to the original length
// beforehand.
void zstdDecompress(const std::vector<uint8_t>& in, std::vector<uint8_t>& out)
{
    ZSTD_decompress(out.data(), out.size(), in.data(), in.size());
}

#if TESSALY_HAVE_LZ4
// The last argument runs against zstd's level: a higher acceleration is faster and packs less.
size_t lz4Compress(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, int acceleration)
{
    out.resize(size_t(LZ4_compressBound(int(in.size()))));
    const int n = LZ4_compress_fast(reinterpret_cast<const char*>(in.data()), reinterpret_cast<char*>(out.data()),
                                    int(in.size()), int(out.size()), acceleration);
    out.resize(size_t(n));
    return size_t(n);
}

void lz4Decompress(const std::vector<uint8_t>& in, std::vector<uint8_t>& out)
{
    LZ4_decompress_safe(reinterpret_cast<const char*>(in.data()), reinterpret_cast<char*>(out.data()), int(in.size()),
                        int(out.size()));
}
#endif

void run(benchmark::State& state, Compress compress, Decompress decompress, int level)
{
    const Frames& f = frames();
    if (!f.error.empty() || f.streams.empty()) {
        state.SkipWithError(f.error.empty() ? "no frames" : f.error.c_str());
        return;
    }
    std::vector<std::vector<uint8_t>> packed(f.streams.size());
    double stored = 0, compressSeconds = 0, decompressSeconds = 0;
    for (auto _ : state) {
        // Cleared for each pass, so the counters describe the last pass and not a sum over passes.
        stored = compressSeconds = decompressSeconds = 0;
        std::vector<uint8_t> back;
        for (size_t i = 0; i < f.streams.size(); ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            stored += double(compress(f.streams[i], packed[i], level));
            const auto t1 = std::chrono::steady_clock::now();
            // Decompression needs the original length, which packed does not carry separately. The
            // buffer is reused from frame to frame.
            back.resize(f.streams[i].size());
            decompress(packed[i], back);
            const auto t2 = std::chrono::steady_clock::now();
            compressSeconds += std::chrono::duration<double>(t1 - t0).count();
            decompressSeconds += std::chrono::duration<double>(t2 - t1).count();
            // Compared after t2, so the check is in neither of the two sums.
            if (back != f.streams[i])
                state.SkipWithError("a frame did not come back");
        }
    }
    // Not zero, since an empty streams has already returned above. The two times are averages per
    // frame, while the stored size covers all frames together.
    const double n = double(f.streams.size());
    state.counters["stored MiB"] = stored / (1 << 20);
    state.counters["of pictures %"] = 100.0 * stored / f.pictureBytes;
    state.counters["compress ms"] = 1000.0 * compressSeconds / n;
    state.counters["decompress ms"] = 1000.0 * decompressSeconds / n;
}

void BM_Zstd(benchmark::State& state) { run(state, zstdCompress, zstdDecompress, int(state.range(0))); }
// Negative levels are zstd's fast modes, trading size for speed. One iteration already goes
// through every frame.
BENCHMARK(BM_Zstd)->Arg(-1)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1);

#if TESSALY_HAVE_LZ4
void BM_Lz4(benchmark::State& state) { run(state, lz4Compress, lz4Decompress, int(state.range(0))); }
BENCHMARK(BM_Lz4)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(1);
#endif

} // namespace
