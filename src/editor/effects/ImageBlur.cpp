// Gaussian blur. Small radii use the exact kernel in two separable passes;
// from a kernel half-width of kExactLimit on, three box passes stand in for
// the Gaussian, which costs the same per pixel whatever the radius.
#include "editor/effects/ImageEffects.h"
#include "editor/effects/ImageEffectsDetail.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace tessaly::effects {

namespace {

// Blurs interleaved 8-bit pixels in place. The half-width ceil(1.5 * radius) picks the method:
// below 12 a fixed-point kernel runs across and then down, otherwise three running-sum box passes
// follow one another. blurExtent makes the same choice, so callers that reserve room for the
// spread agree with what blurChannels does. Both methods write the horizontal result to a tightly
// packed buffer and the vertical result back into the caller's rows, and both repeat edge pixels
// beyond the border. gaussianBlur wraps this for QImage by converting to a 32-bit format first.
constexpr int kExactLimit = 12;
constexpr int kOne = 1 << 16; // fixed-point 1.0 for kernel weights

double sigmaFor(double radius) { return radius / 2.0; }
// Three standard deviations on each side. Radius 7 gives ceil(10.5) = 11 and stays exact; radius 8
// gives 12 and goes to the boxes.
int exactHalfWidth(double radius) { return int(std::ceil(3.0 * sigmaFor(radius))); }

// Radii of three boxes whose combined variance matches sigma's.
std::array<int, 3> boxRadii(double sigma)
{
    constexpr int n = 3;
    const double ideal = std::sqrt(12.0 * sigma * sigma / n + 1.0);
    int lower = int(std::floor(ideal));
    // A box needs an odd width to have a centre pixel, so an even floor steps down and the other
    // candidate is two wider.
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const double m = (12.0 * sigma * sigma - n * lower * lower - 4.0 * n * lower - 3.0 * n) / (-4.0 * lower - 4.0);
    // How many of the three boxes take the smaller width. For sigma 4, ideal is 8.06, the widths
    // are 7 and 9, and m = 1.5 rounds to 2, so the radii are 3, 3 and 4.
    const int smaller = int(std::lround(m));
    std::array<int, 3> radii{};
    for (int i = 0; i < n; ++i)
        radii[std::size_t(i)] = ((i < smaller ? lower : upper) - 1) / 2;
    return radii;
}

// The size must be at least 1, since std::clamp needs an ordered range; blurChannels turns empty
// pictures away beforehand.
int clampIndex(int i, int size) { return std::clamp(i, 0, size - 1); }

// Copies row `src` (width pixels of `ch` bytes) into `pad` with `r` edge
// pixels repeated on each side.
void padRow(const unsigned char* src, int width, int ch, int r, unsigned char* pad)
{
    for (int i = 0; i < width + 2 * r; ++i)
        std::memcpy(pad + std::size_t(i) * ch, src + std::size_t(clampIndex(i - r, width)) * ch, std::size_t(ch));
}

// Two passes over rows, accumulating in 16.16 fixed point. The weights are not negative and add up
// to kOne, so an accumulator peaks at 255 * 65536, which fits an int and needs no clamp after the
// shift.
void blurExact(unsigned char* data, int w, int h, int stride, int ch, double radius)
{
    const int r = exactHalfWidth(radius);
    const double sigma = sigmaFor(radius);
    std::vector<int> kernel(std::size_t(2 * r + 1));
    std::vector<double> raw(kernel.size());
    double total = 0;
    for (int i = -r; i <= r; ++i)
        total += raw[std::size_t(i + r)] = std::exp(-(i * i) / (2.0 * sigma * sigma));
    int sum = 0;
    for (std::size_t i = 0; i < kernel.size(); ++i)
        sum += kernel[i] = int(std::lround(raw[i] / total * kOne));
    // Rounding each weight can leave the sum slightly off 65536. The centre weight takes the
    // difference, so an area of one colour keeps its value.
    kernel[std::size_t(r)] += kOne - sum; // weights add up to exactly 1.0

    const std::size_t rowBytes = std::size_t(w) * ch;
    // The vertical pass needs the unblurred-in-y rows above the current one, which it has already
    // overwritten in data, so it reads from this copy. Rows here are rowBytes apart, without the
    // caller's stride padding.
    std::vector<unsigned char> tmp(rowBytes * h);
    std::vector<unsigned char> pad((std::size_t(w) + 2 * r) * ch);
    std::vector<int> acc(rowBytes);
    for (int y = 0; y < h; ++y) {
        padRow(data + std::size_t(y) * stride, w, ch, r, pad.data());
        std::fill(acc.begin(), acc.end(), 0);
        for (int j = 0; j <= 2 * r; ++j) {
            const int k = kernel[std::size_t(j)];
            // Tap j starts j whole pixels into the padded row, so byte i meets the same channel of
            // a neighbour; j = r is the pixel itself.
            const unsigned char* src = pad.data() + std::size_t(j) * ch;
            for (std::size_t i = 0; i < rowBytes; ++i)
                acc[i] += k * src[i];
        }
        unsigned char* out = tmp.data() + y * rowBytes;
        for (std::size_t i = 0; i < rowBytes; ++i)
            out[i] = (unsigned char)((acc[i] + kOne / 2) >> 16);
    }
    for (int y = 0; y < h; ++y) {
        std::fill(acc.begin(), acc.end(), 0);
        for (int j = 0; j <= 2 * r; ++j) {
            const int k = kernel[std::size_t(j)];
            const unsigned char* src = tmp.data() + std::size_t(clampIndex(y + j - r, h)) * rowBytes;
            for (std::size_t i = 0; i < rowBytes; ++i)
                acc[i] += k * src[i];
        }
        unsigned char* out = data + std::size_t(y) * stride;
        for (std::size_t i = 0; i < rowBytes; ++i)
            out[i] = (unsigned char)((acc[i] + kOne / 2) >> 16);
    }
}

// The rounded inverse can be a little too large, hence the cap: for width 999 it is 66, and a full
// sum of 999 * 255 would come out as 257.
unsigned char scaled(int sum, int inverse) { return (unsigned char)std::min(255, (sum * inverse + kOne / 2) >> 16); }

// One box pass across and one down, with edge pixels repeated.
void boxPass(unsigned char* data, int w, int h, int stride, int ch, int r, std::vector<unsigned char>& tmp)
{
    const int width = 2 * r + 1;
    const int inverse = int(std::lround(double(kOne) / width));
    const std::size_t rowBytes = std::size_t(w) * ch;
    std::vector<unsigned char> pad((std::size_t(w) + 2 * r) * ch);
    std::vector<int> acc(rowBytes > std::size_t(ch) ? rowBytes : std::size_t(ch));
    for (int y = 0; y < h; ++y) {
        padRow(data + std::size_t(y) * stride, w, ch, r, pad.data());
        unsigned char* out = tmp.data() + y * rowBytes;
        for (int c = 0; c < ch; ++c) {
            // The first window covers padded pixels 0 to 2r, which is centred on pixel 0 of the
            // row. After that, each step adds one pixel and drops one, so the cost does not depend
            // on r.
            int sum = 0;
            for (int i = 0; i < width; ++i)
                sum += pad[std::size_t(i) * ch + c];
            for (int x = 0; x < w; ++x) {
                out[std::size_t(x) * ch + c] = scaled(sum, inverse);
                // After the last pixel there is nothing left to slide to, and index x + width
                // would lie one pixel past the end of pad.
                if (x + 1 < w)
                    sum += pad[std::size_t(x + width) * ch + c] - pad[std::size_t(x) * ch + c];
            }
        }
    }
    std::fill(acc.begin(), acc.end(), 0);
    // Starts the column sums with the window around row 0; rows above the picture count as row 0
    // again.
    for (int j = -r; j <= r; ++j) {
        const unsigned char* src = tmp.data() + std::size_t(clampIndex(j, h)) * rowBytes;
        for (std::size_t i = 0; i < rowBytes; ++i)
            acc[i] += src[i];
    }
    for (int y = 0; y < h; ++y) {
        unsigned char* out = data + std::size_t(y) * stride;
        for (std::size_t i = 0; i < rowBytes; ++i)
            out[i] = scaled(acc[i], inverse);
        // Prepares the sums for row y + 1. Clamping matches the start-up loop, so a repeated edge
        // row leaves as often as it entered.
        const unsigned char* enter = tmp.data() + std::size_t(clampIndex(y + r + 1, h)) * rowBytes;
        const unsigned char* leave = tmp.data() + std::size_t(clampIndex(y - r, h)) * rowBytes;
        for (std::size_t i = 0; i < rowBytes; ++i)
            acc[i] += enter[i] - leave[i];
    }
}

} // namespace

namespace detail {

int blurExtent(double radius)
{
    // Written as a negation so that NaN also counts as no blur.
    if (!(radius > 0))
        return 0;
    const int exact = exactHalfWidth(radius);
    if (exact < kExactLimit)
        return exact;
    const auto radii = boxRadii(sigmaFor(radius));
    // Each box pass spreads a pixel by its own radius, so the reaches add up: radius 8 gives 3 + 3
    // + 4 = 10.
    return radii[0] + radii[1] + radii[2];
}

void blurChannels(unsigned char* data, int width, int height, int stride, int channels, double radius)
{
    if (!(radius > 0) || width <= 0 || height <= 0)
        return;
    if (exactHalfWidth(radius) < kExactLimit) {
        blurExact(data, width, height, stride, channels, radius);
        return;
    }
    // One scratch buffer serves the three passes; each pass fills it completely before reading it.
    std::vector<unsigned char> tmp(std::size_t(width) * channels * height);
    for (int r : boxRadii(sigmaFor(radius)))
        if (r > 0)
            boxPass(data, width, height, stride, channels, r, tmp);
}

} // namespace detail

QImage gaussianBlur(const QImage& picture, double radius)
{
    if (picture.isNull())
        return {};
    if (!(radius > 0))
        return detail::working(picture);
    // Bounds the box widths, and with them the padded rows and the sums; an infinite radius also
    // ends up here.
    radius = std::min(radius, 1000.0);
    const bool alpha = picture.hasAlphaChannel();
    // Premultiplied, so a see-through pixel's colour carries no weight.
    QImage work = picture.convertToFormat(alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    // bits() detaches, so the caller's picture stays untouched even when the conversion returned
    // shared data. The four bytes of a pixel are blurred alike, whatever their order.
    detail::blurChannels(work.bits(), work.width(), work.height(), int(work.bytesPerLine()), 4, radius);
    return alpha ? work.convertToFormat(QImage::Format_ARGB32) : work;
}

} // namespace tessaly::effects
