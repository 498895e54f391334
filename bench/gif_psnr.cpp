// PSNR of a GIF against a reference GIF over time, for judging size-limited
// saves (bench/compare_fit_size.sh). Not a benchmark.
//
//   gif_psnr REFERENCE.gif CANDIDATE.gif
//
// Every frame of the reference is compared with the candidate's picture shown
// at the same moment (so dropped frames count against the candidate),
// scaled back to the reference's size where the candidate is smaller.
// See-through pixels count as black. Prints one number in dB.
#include "editor/effects/Resampler.h"
#include "output/gif/GifCompositor.h"
#include "output/gif/GifReader.h"

#include <QCoreApplication>
#include <QImage>
#include <cmath>
#include <cstdio>

using namespace tessaly;
using namespace tessaly::gif;

namespace {

struct Shown {
    std::vector<QImage> pictures;
    std::vector<long> starts; // hundredths of a second
};

Shown shown(const GifModel& model)
{
    Shown s;
    GifCompositor c(model);
    long t = 0;
    for (size_t i = 0; c.renderNext(); ++i) {
        const RgbaImage& canvas = c.canvas();
        QImage picture(canvas.width, canvas.height, QImage::Format_RGB888);
        for (int y = 0; y < canvas.height; ++y) {
            const uint8_t* p = &canvas.pixels[size_t(y) * size_t(canvas.width) * 4];
            uchar* row = picture.scanLine(y);
            for (int x = 0; x < canvas.width; ++x, p += 4)
                for (int k = 0; k < 3; ++k)
                    row[3 * x + k] = p[3] ? p[k] : 0;
        }
        s.pictures.push_back(picture);
        s.starts.push_back(t);
        t += model.frames[i].control ? model.frames[i].control->delay : 0;
    }
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: gif_psnr REFERENCE.gif CANDIDATE.gif\n");
        return 2;
    }
    GifReadResult a = GifReader().loadFromFile(argv[1]);
    GifReadResult b = GifReader().loadFromFile(argv[2]);
    if (a.model.frames.empty() || b.model.frames.empty()) {
        std::fprintf(stderr, "cannot read both GIFs\n");
        return 1;
    }
    const Shown ref = shown(a.model), cand = shown(b.model);
    double squared = 0;
    double samples = 0;
    size_t j = 0;
    for (size_t i = 0; i < ref.pictures.size(); ++i) {
        while (j + 1 < cand.starts.size() && cand.starts[j + 1] <= ref.starts[i])
            ++j;
        const QImage& r = ref.pictures[i];
        QImage c = cand.pictures[j];
        if (c.size() != r.size())
            c = resample(c, r.size(), ResampleFilter::Mitchell).convertToFormat(QImage::Format_RGB888);
        for (int y = 0; y < r.height(); ++y) {
            const uchar* p = r.constScanLine(y);
            const uchar* q = c.constScanLine(y);
            for (int x = 0; x < 3 * r.width(); ++x) {
                const double d = double(p[x]) - double(q[x]);
                squared += d * d;
            }
        }
        samples += 3.0 * r.width() * r.height();
    }
    const double mse = squared / samples;
    std::printf("%.2f\n", mse == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse));
    return 0;
}
