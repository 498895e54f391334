// Separable resampling with premultiplied alpha (see the header).
#include "editor/effects/Resampler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace tessaly {

namespace {

// Resizes pictures with a choice of filters, one axis at a time. A filter name or value leads to a
// weight function with its reach; from these a table of source taps and weights is built for each
// axis, before any pixel is touched. Two passes then apply the tables to premultiplied RGBA, with
// a 16-bit image between them, in whichever order keeps that image smaller. Rows and columns have
// separate loops, but both round alike and hold colour within alpha.
struct FilterInfo {
    ResampleFilter filter;
    const char* name;
};

// The order here is the order of resampleFilterNames. A new filter needs an entry both here and in
// kernelOf, which otherwise falls back to point sampling.
constexpr FilterInfo kFilters[] = {
    {ResampleFilter::None, "None"},         {ResampleFilter::Triangle, "Triangle"},
    {ResampleFilter::Hermite, "Hermite"},   {ResampleFilter::Bell, "Bell"},
    {ResampleFilter::BSpline, "BSpline"},   {ResampleFilter::Lanczos3, "Lanczos3"},
    {ResampleFilter::Mitchell, "Mitchell"}, {ResampleFilter::Nearest, "Nearest"},
    {ResampleFilter::Linear, "Linear"},     {ResampleFilter::FastLinear, "FastLinear"},
    {ResampleFilter::Bilinear, "Bilinear"}, {ResampleFilter::Bicubic, "Bicubic"},
};

double tent(double x)
{
    x = std::fabs(x);
    return x < 1.0 ? 1.0 - x : 0.0;
}

double hermite(double x)
{
    x = std::fabs(x);
    // 2x^3 - 3x^2 + 1: it falls from 1 to 0 with a flat slope at both ends and passes 0.5 halfway.
    return x < 1.0 ? (2.0 * x - 3.0) * x * x + 1.0 : 0.0;
}

double bell(double x)
{
    x = std::fabs(x);
    // The two pieces meet at 0.5, where both give 0.5, and the outer one reaches 0 at 1.5.
    if (x < 0.5)
        return 0.75 - x * x;
    if (x < 1.5)
        return 0.5 * (x - 1.5) * (x - 1.5);
    return 0.0;
}

double bspline(double x)
{
    x = std::fabs(x);
    if (x < 1.0)
        return (0.5 * x - 1.0) * x * x + 2.0 / 3.0;
    if (x < 2.0) {
        const double t = 2.0 - x;
        return t * t * t / 6.0;
    }
    return 0.0;
}

double sinc(double x)
{
    // The limit at zero, where the formula would divide 0 by 0.
    if (x == 0.0)
        return 1.0;
    x *= std::numbers::pi;
    return std::sin(x) / x;
}

double lanczos3(double x)
{
    x = std::fabs(x);
    // The wider sinc fades the inner one out at distance 3. Weights between 1 and 2 are negative,
    // about -0.135 at 1.5, which is why the passes have to clamp.
    return x < 3.0 ? sinc(x) * sinc(x / 3.0) : 0.0;
}

// The cubic family of Mitchell and Netravali with parameters B and C.
double cubic(double x, double b, double c)
{
    // With B = 0 and C = 0.5 the weight is 1 at distance 0 and 0 at 1, so source pixels are met
    // exactly. With both at 1/3 it is 8/9 and 1/18, a slight softening.
    x = std::fabs(x);
    if (x < 1.0)
        return ((12 - 9 * b - 6 * c) * x * x * x + (-18 + 12 * b + 6 * c) * x * x + (6 - 2 * b)) / 6.0;
    if (x < 2.0)
        return ((-b - 6 * c) * x * x * x + (6 * b + 30 * c) * x * x + (-12 * b - 48 * c) * x + (8 * b + 24 * c)) / 6.0;
    return 0.0;
}

double mitchell(double x) { return cubic(x, 1.0 / 3.0, 1.0 / 3.0); }
double catmullRom(double x) { return cubic(x, 0.0, 0.5); }

struct Kernel {
    double (*weight)(double) = nullptr; // nullptr: point sampling
    // Distance from the centre, in source pixels before widening, at which the weight reaches
    // zero. A smaller value would cut off taps that still count.
    double support = 0.0;
    bool widensWhenReducing = true; // false: interpolation only, aliasing allowed
};

Kernel kernelOf(ResampleFilter filter)
{
    switch (filter) {
    case ResampleFilter::None:
    case ResampleFilter::Nearest: return {};
    case ResampleFilter::Triangle:
    case ResampleFilter::Linear: return {&tent, 1.0, true};
    // The same tent as Triangle and Linear, but it keeps its width when reducing, so a strong
    // reduction skips source pixels.
    case ResampleFilter::FastLinear:
    case ResampleFilter::Bilinear: return {&tent, 1.0, false};
    case ResampleFilter::Hermite: return {&hermite, 1.0, true};
    case ResampleFilter::Bell: return {&bell, 1.5, true};
    case ResampleFilter::BSpline: return {&bspline, 2.0, true};
    case ResampleFilter::Lanczos3: return {&lanczos3, 3.0, true};
    case ResampleFilter::Mitchell: return {&mitchell, 2.0, true};
    case ResampleFilter::Bicubic: return {&catmullRom, 2.0, true};
    }
    return {};
}

// For every output position of one axis: the first source index and the
// normalised weights of the source indexes from there on. Taps outside the
// source fold onto its edge pixels.
struct Contributions {
    // Output position i reads source index first[i] + k with weight weights[offset[i] + k], for k
    // below count[i]. The weights of the positions lie one after another in a single array.
    std::vector<int> first;
    std::vector<int> count;
    std::vector<size_t> offset;
    std::vector<float> weights;
};

Contributions contributions(int sourceLength, int targetLength, const Kernel& kernel)
{
    Contributions c;
    c.first.resize(size_t(targetLength));
    c.count.resize(size_t(targetLength));
    c.offset.resize(size_t(targetLength));
    const double scale = double(targetLength) / double(sourceLength);
    // When reducing, the filter is stretched so that it covers the source pixels that fall into
    // one output pixel. At half size it becomes twice as wide, and a support of 1 becomes 2.
    const double filterScale = kernel.widensWhenReducing && scale < 1.0 ? 1.0 / scale : 1.0;
    const double support = kernel.support * filterScale;
    std::vector<double> taps;
    for (int i = 0; i < targetLength; ++i) {
        c.offset[size_t(i)] = c.weights.size();
        if (!kernel.weight) {
            // The source pixel under the output pixel's centre, in 64 bits.
            const int64_t index = ((2 * int64_t(i) + 1) * sourceLength) / (2 * int64_t(targetLength));
            // With 4 pixels reduced to 2, the formula picks indexes 1 and 3.
            c.first[size_t(i)] = int(std::clamp<int64_t>(index, 0, sourceLength - 1));
            c.count[size_t(i)] = 1;
            c.weights.push_back(1.0f);
            continue;
        }
        // Maps the output pixel's centre into source indexes, where a whole number is a pixel's
        // centre. For 100 to 50, output 0 lies at 0.5 / 0.5 - 0.5 = 0.5, between source pixels 0
        // and 1.
        const double centre = (i + 0.5) / scale - 0.5;
        const int64_t left = int64_t(std::floor(centre - support));
        const int64_t right = int64_t(std::ceil(centre + support));
        const int first = int(std::clamp<int64_t>(left, 0, sourceLength - 1));
        const int last = int(std::clamp<int64_t>(right, 0, sourceLength - 1));
        taps.assign(size_t(last - first + 1), 0.0);
        double sum = 0.0;
        // Runs over the unclamped range so that taps beyond the border are still weighed.
        for (int64_t j = left; j <= right; ++j) {
            const double w = kernel.weight((double(j) - centre) / filterScale);
            if (w == 0.0)
                continue;
            // In the 100 to 50 example with the tent, indexes -1 to 2 weigh 0.25, 0.75, 0.75,
            // 0.25. Index -1 folds onto 0, leaving 1, 0.75, 0.25, which become 0.5, 0.375, 0.125
            // after division by the sum 2.
            taps[size_t(std::clamp<int64_t>(j, first, last) - first)] += w;
            sum += w;
        }
        if (std::fabs(sum) < 1e-12) {
            // Cannot happen with these kernels; keep the nearest pixel then.
            std::fill(taps.begin(), taps.end(), 0.0);
            taps[size_t(std::clamp<int64_t>(std::llround(centre), first, last) - first)] = 1.0;
            sum = 1.0;
        }
        c.first[size_t(i)] = first;
        c.count[size_t(i)] = last - first + 1;
        // Dividing by the sum makes the weights add up to 1, so flat areas keep their brightness
        // at any scale.
        for (double w : taps)
            c.weights.push_back(float(w / sum));
    }
    return c;
}

// The horizontal pass over `lines` rows; `in` and `out` hold four channels a
// pixel. Values are multiplied by `gain` and clamped to 0..maxOut.
template <typename In, typename Out>
void convolve(const In* in, qsizetype inLineStep, qsizetype inTapStep, Out* out, qsizetype outLineStep,
              qsizetype outTapStep, int lines, const Contributions& c, float gain, float maxOut)
{
    // Steps count channel values, not bytes, because the pointers are typed; this matters for the
    // 16-bit intermediate.
    const int targets = int(c.first.size());
    for (int line = 0; line < lines; ++line) {
        const In* inLine = in + line * inLineStep;
        Out* outLine = out + line * outLineStep;
        for (int i = 0; i < targets; ++i) {
            const float* w = c.weights.data() + c.offset[size_t(i)];
            const In* p = inLine + c.first[size_t(i)] * inTapStep;
            float r = 0, g = 0, b = 0, a = 0;
            for (int k = 0; k < c.count[size_t(i)]; ++k, p += inTapStep) {
                r += w[k] * float(p[0]);
                g += w[k] * float(p[1]);
                b += w[k] * float(p[2]);
                a += w[k] * float(p[3]);
            }
            Out* q = outLine + i * outTapStep;
            // Alpha comes first because it is the upper limit for the three colours. The 0.5 added
            // before the cast turns truncation into rounding.
            const float av = std::clamp(a * gain, 0.0f, maxOut);
            // Premultiplied: no channel may exceed the alpha (negative lobes
            // can push them over).
            q[0] = Out(std::clamp(r * gain, 0.0f, av) + 0.5f);
            q[1] = Out(std::clamp(g * gain, 0.0f, av) + 0.5f);
            q[2] = Out(std::clamp(b * gain, 0.0f, av) + 0.5f);
            q[3] = Out(av + 0.5f);
        }
    }
}

// The vertical pass: each output row is a weighted sum of whole source rows,
// which keeps the reads sequential.
template <typename In, typename Out>
void convolveRows(const In* in, qsizetype inLine, int width, Out* out, qsizetype outLine, const Contributions& c,
                  float gain, float maxOut)
{
    // Width is that of the rows being summed: the target width when the horizontal pass has run,
    // the source width when this pass goes first.
    const size_t values = size_t(width) * 4;
    std::vector<float> sum(values);
    for (size_t i = 0; i < c.first.size(); ++i) {
        // The buffer is reused for each output row and has to start from zero.
        std::fill(sum.begin(), sum.end(), 0.0f);
        const float* w = c.weights.data() + c.offset[i];
        for (int k = 0; k < c.count[i]; ++k) {
            const In* row = in + qsizetype(c.first[i] + k) * inLine;
            const float wk = w[k];
            for (size_t j = 0; j < values; ++j)
                sum[j] += wk * float(row[j]);
        }
        Out* q = out + qsizetype(i) * outLine;
        for (size_t j = 0; j < values; j += 4) {
            const float av = std::clamp(sum[j + 3] * gain, 0.0f, maxOut);
            q[j] = Out(std::clamp(sum[j] * gain, 0.0f, av) + 0.5f);
            q[j + 1] = Out(std::clamp(sum[j + 1] * gain, 0.0f, av) + 0.5f);
            q[j + 2] = Out(std::clamp(sum[j + 2] * gain, 0.0f, av) + 0.5f);
            q[j + 3] = Out(av + 0.5f);
        }
    }
}

} // namespace

const QStringList& resampleFilterNames()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const QStringList names = [] {
        QStringList list;
        for (const FilterInfo& f : kFilters)
            list.append(QLatin1String(f.name));
        return list;
    }();
    return names;
}

QString resampleFilterName(ResampleFilter filter)
{
    for (const FilterInfo& f : kFilters)
        if (f.filter == filter)
            return QLatin1String(f.name);
    return {};
}

std::optional<ResampleFilter> resampleFilterByName(const QString& name)
{
    // Upper and lower case are treated alike; an unknown name gives nullopt, leaving the choice of
    // a fallback to the caller.
    for (const FilterInfo& f : kFilters)
        if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return f.filter;
    return std::nullopt;
}

QImage resample(const QImage& source, QSize size, ResampleFilter filter)
{
    const int dw = size.width(), dh = size.height();
    // The area is computed in 64 bits so that two large sides cannot overflow the check.
    if (source.isNull() || dw < 1 || dh < 1 || dw > kMaxResampleSide || dh > kMaxResampleSide
        || qint64(dw) * qint64(dh) > kMaxResamplePixels)
        return {};
    // Has to be asked of the source, because the converted image has an alpha channel in either
    // case.
    const bool alpha = source.hasAlphaChannel();
    // This format stores R, G, B, A in byte order on any platform, which the passes rely on when
    // they take the fourth value as alpha.
    const QImage in = source.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    const int sw = in.width(), sh = in.height();
    const Kernel kernel = kernelOf(filter);
    const Contributions across = contributions(sw, dw, kernel);
    const Contributions down = contributions(sh, dh, kernel);

    QImage out(dw, dh, QImage::Format_RGBA8888_Premultiplied);
    // QImage is null when its memory could not be allocated.
    if (out.isNull())
        return {};
    const uchar* src = in.constBits();
    uchar* dst = out.bits();
    const qsizetype srcLine = in.bytesPerLine(), dstLine = out.bytesPerLine();
    // The intermediate keeps 16 bits a channel; the pass order that makes it
    // smaller goes first.
    constexpr float kUp = 257.0f, kDown = 1.0f / 257.0f;
    std::vector<uint16_t> middle;
    // Compares the two possible intermediate sizes. From 800 x 600 to 400 x 1200, going across
    // first needs 400 x 600 pixels, going down first 800 x 1200.
    if (qint64(dw) * sh <= qint64(sw) * dh) {
        middle.resize(size_t(dw) * size_t(sh) * 4);
        // The intermediate has no padding between lines, unlike the QImage lines, whose steps come
        // from bytesPerLine.
        const qsizetype midLine = qsizetype(dw) * 4;
        // The first pass scales by 257, so 255 becomes 65535 and fills the 16 bits; the second
        // pass divides by 257 again. Rounding between the passes therefore costs far less than one
        // 8-bit step.
        convolve(src, srcLine, 4, middle.data(), midLine, 4, sh, across, kUp, 65535.0f);
        convolveRows(middle.data(), midLine, dw, dst, dstLine, down, kDown, 255.0f);
    } else {
        middle.resize(size_t(sw) * size_t(dh) * 4);
        const qsizetype midLine = qsizetype(sw) * 4;
        convolveRows(src, srcLine, sw, middle.data(), midLine, down, kUp, 65535.0f);
        convolve(middle.data(), midLine, 4, dst, dstLine, 4, dh, across, kDown, 255.0f);
    }
    // Leaves the premultiplied form; a source without alpha comes back with three bytes a pixel.
    return out.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB888);
}

} // namespace tessaly
