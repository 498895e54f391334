// The colour adjustments of the "Color effects" dialog, applied in the order
// of its pages. Channel maps use lookup tables; hue, saturation and lightness
// go through QColor per pixel.
#include "editor/effects/ImageEffects.h"
#include "editor/effects/ImageEffectsDetail.h"

#include <QColor>
#include <algorithm>
#include <array>
#include <cmath>

namespace tessaly::effects {

namespace {

using Table = std::array<unsigned char, 256>;

// Rounds first and clamps after, so results beyond either end settle at 0 or 255 instead of
// wrapping in the byte.
unsigned char clampByte(double v) { return (unsigned char)std::clamp(int(std::lround(v)), 0, 255); }

// Replaces each pixel by the map's result. The image must have 32-bit pixels, since lines are read
// as QRgb. A map that merely counts must return its pixel unchanged.
template <typename Map>
void eachPixel(QImage& image, Map map)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = map(line[x]);
    }
}

void applyTables(QImage& image, const Table& r, const Table& g, const Table& b)
{
    eachPixel(image, [&](QRgb p) { return qRgba(r[qRed(p)], g[qGreen(p)], b[qBlue(p)], qAlpha(p)); });
}

void applyTable(QImage& image, const Table& t) { applyTables(image, t, t, t); }

void contrastAndBrightness(QImage& image, int contrast, int brightness)
{
    if (contrast == 0 && brightness == 0)
        return;
    // Limits the divisor below to 0..100, and the max with 1 covers the remaining zero: contrast
    // 100 gives factor 100.
    contrast = std::clamp(contrast, -100, 100);
    // Reducing contrast scales towards mid grey down to flat; raising it
    // steepens the ramp until it is almost a threshold at 100.
    const double factor = contrast >= 0 ? 100.0 / std::max(1, 100 - contrast) : (100.0 + contrast) / 100.0;
    const double shift = std::clamp(brightness, -100, 100) * 255.0 / 100.0;
    Table t{};
    // The ramp turns about 127.5, the middle of 0..255. Contrast 50 gives factor 2, so level 100
    // becomes 72.5, stored as 73. Contrast -100 gives factor 0 and puts all levels at 128 before
    // any shift.
    for (int v = 0; v < 256; ++v)
        t[std::size_t(v)] = clampByte((v - 127.5) * factor + 127.5 + shift);
    applyTable(image, t);
}

// Moves a share of the way to the end, so the result stays in range: 0.4 becomes 0.7 at +50 and
// 0.2 at -50.
double scaledUnit(double v, int percent)
{
    // +100 % drives the value to 1, -100 % to 0.
    const double p = std::clamp(percent, -100, 100) / 100.0;
    return std::clamp(p >= 0 ? v + (1.0 - v) * p : v * (1.0 + p), 0.0, 1.0);
}

double turnedHue(double hue, int degrees)
{
    // QColor reports a negative hue for greys. Passing it through keeps them grey; turning it
    // would give them a colour.
    if (hue < 0)
        return hue; // achromatic
    // Adding 2 keeps the sum positive for turns down to -720 degrees, as fmod keeps the sign of
    // its argument. Hue 0.1 turned by -90 gives 1.85, which wraps to 0.85.
    return std::fmod(hue + degrees / 360.0 + 2.0, 1.0);
}

void hsv(QImage& image, int hue, int saturation, int value)
{
    // Skips the trip through QColor when nothing changes, which saves time and avoids rounding.
    if (hue == 0 && saturation == 0 && value == 0)
        return;
    eachPixel(image, [&](QRgb p) {
        float h, s, v, a;
        QColor::fromRgba(p).getHsvF(&h, &s, &v, &a);
        const QColor c = QColor::fromHsvF(float(turnedHue(h, hue)), float(scaledUnit(s, saturation)),
                                          float(scaledUnit(v, value)), a);
        return qRgba(c.red(), c.green(), c.blue(), qAlpha(p));
    });
}

// Same scheme as hsv, but with another end point: lightness at +100 makes a pixel white, while
// value at +100 makes it the brightest form of its own colour.
void hsl(QImage& image, int hue, int saturation, int lightness)
{
    if (hue == 0 && saturation == 0 && lightness == 0)
        return;
    eachPixel(image, [&](QRgb p) {
        float h, s, l, a;
        QColor::fromRgba(p).getHslF(&h, &s, &l, &a);
        const QColor c = QColor::fromHslF(float(turnedHue(h, hue)), float(scaledUnit(s, saturation)),
                                          float(scaledUnit(l, lightness)), a);
        return qRgba(c.red(), c.green(), c.blue(), qAlpha(p));
    });
}

void rgb(QImage& image, int red, int green, int blue)
{
    if (red == 0 && green == 0 && blue == 0)
        return;
    Table r{}, g{}, b{};
    for (int v = 0; v < 256; ++v) {
        // An offset of 255 already drives any level to an end, so the clamp loses nothing. At red
        // 50, level 230 becomes 280 and is held at 255.
        r[std::size_t(v)] = clampByte(v + std::clamp(red, -255, 255));
        g[std::size_t(v)] = clampByte(v + std::clamp(green, -255, 255));
        b[std::size_t(v)] = clampByte(v + std::clamp(blue, -255, 255));
    }
    applyTables(image, r, g, b);
}

// Spreads the grey levels over 0..255 by their cumulative histogram and moves
// each pixel's channels by its grey level's change, which keeps hues.
void equalize(QImage& image)
{
    std::array<long long, 256> histogram{};
    eachPixel(image, [&](QRgb p) {
        ++histogram[std::size_t(greyLevel(p))];
        return p;
    });
    const long long total = (long long)image.width() * image.height();
    // Becomes the count of the darkest level in use. Subtracting it below makes that level land on
    // 0.
    long long first = 0;
    for (long long n : histogram)
        if ((first = n) > 0)
            break;
    if (total <= first)
        return; // one grey level: nothing to spread
    std::array<int, 256> target{};
    long long cumulative = 0;
    for (int v = 0; v < 256; ++v) {
        cumulative += histogram[std::size_t(v)];
        // With 100 pixels, 20 of them at the darkest level, a level reached after 60 pixels goes
        // to 40 * 255 / 80 = 127.5, rounded to 128. The max covers the empty levels below the
        // darkest, whose difference would be negative.
        target[std::size_t(v)] = int(std::lround(double(std::max(0LL, cumulative - first)) * 255.0 / double(total - first)));
    }
    eachPixel(image, [&](QRgb p) {
        const int g = greyLevel(p);
        // One shift serves all three channels, so their differences survive except where clampByte
        // cuts a channel off.
        const int d = target[std::size_t(g)] - g;
        return qRgba(clampByte(qRed(p) + d), clampByte(qGreen(p) + d), clampByte(qBlue(p) + d), qAlpha(p));
    });
}

void gamma(QImage& image, double value)
{
    // Written as a negated test so that NaN returns here too, along with zero and negative values.
    if (!(value > 0) || std::abs(value - 1.0) < 1e-9)
        return;
    value = std::clamp(value, 0.1, 5.0);
    // The exponent is the inverse of the value, so values above 1 brighten: at 2, level 64 becomes
    // 128. Levels 0 and 255 stay put.
    Table t{};
    for (int v = 0; v < 256; ++v)
        t[std::size_t(v)] = clampByte(255.0 * std::pow(v / 255.0, 1.0 / value));
    applyTable(image, t);
}

// Unsharp mask: adds the difference to a blurred copy.
void sharpen(QImage& image, int amount)
{
    if (amount <= 0)
        return;
    // Amounts 1..100 give strengths 0.02..2.
    const double k = std::clamp(amount, 0, 100) / 50.0;
    // Converted back to the image's format so that both lines can be read as QRgb. The blur is
    // finished before the loop writes, so sharpened pixels do not feed into it.
    const QImage blurred = gaussianBlur(image, 2.0).convertToFormat(image.format());
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const auto* soft = reinterpret_cast<const QRgb*>(blurred.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x], s = soft[x];
            // At strength 1, a level of 120 over a blurred 100 becomes 140. Flat areas equal their
            // blur and do not change.
            line[x] = qRgba(clampByte(qRed(p) + k * (qRed(p) - qRed(s))),
                            clampByte(qGreen(p) + k * (qGreen(p) - qGreen(s))),
                            clampByte(qBlue(p) + k * (qBlue(p) - qBlue(s))), qAlpha(p));
        }
    }
}

// Stretches each channel so its darkest and brightest levels (ignoring the
// outer half per cent) reach 0 and 255.
void autoEnhance(QImage& image)
{
    std::array<std::array<long long, 256>, 3> histogram{};
    eachPixel(image, [&](QRgb p) {
        ++histogram[0][std::size_t(qRed(p))];
        ++histogram[1][std::size_t(qGreen(p))];
        ++histogram[2][std::size_t(qBlue(p))];
        return p;
    });
    const long long total = (long long)image.width() * image.height();
    // Half a per cent of the pixels, rounded down: 1000 pixels give 5. Below 200 pixels it is 0,
    // and just empty levels are passed over.
    const long long clip = total / 200;
    std::array<Table, 3> tables{};
    for (std::size_t c = 0; c < 3; ++c) {
        int low = 0, high = 255;
        // Walks up until the pixels seen exceed the clip count and stops on the level that crosses
        // it. The next loop does the same from the top.
        for (long long seen = 0; low < 255 && (seen += histogram[c][std::size_t(low)]) <= clip;)
            ++low;
        for (long long seen = 0; high > 0 && (seen += histogram[c][std::size_t(high)]) <= clip;)
            --high;
        // Channels are stretched separately, so the colour balance can shift. With low 50 and high
        // 200, level 125 becomes 127.5, stored as 128. A channel with a single level has high
        // equal to low and is copied, which avoids a division by zero.
        for (int v = 0; v < 256; ++v)
            tables[c][std::size_t(v)] =
                high > low ? clampByte((v - low) * 255.0 / (high - low)) : (unsigned char)v;
    }
    applyTables(image, tables[0], tables[1], tables[2]);
}

} // namespace

// Compares with a default-constructed value, so the defaults of the fields must remain the
// settings that change nothing.
bool ColorAdjustments::isIdentity() const
{
    return *this == ColorAdjustments{};
}

// Steps run one after another on the same picture, each reading the rounded bytes the last one
// left, so reordering them changes the result. Auto enhance comes last and measures the levels
// after the other adjustments.
QImage adjustColors(const QImage& picture, const ColorAdjustments& a)
{
    if (picture.isNull())
        return {};
    QImage out = detail::working(picture);
    contrastAndBrightness(out, a.contrast, a.brightness);
    hsv(out, a.hsvHue, a.hsvSaturation, a.hsvValue);
    hsl(out, a.hslHue, a.hslSaturation, a.hslLightness);
    rgb(out, a.red, a.green, a.blue);
    if (a.equalize)
        equalize(out);
    gamma(out, a.gamma);
    sharpen(out, a.sharpen);
    if (a.autoEnhance)
        autoEnhance(out);
    return out;
}

} // namespace tessaly::effects
