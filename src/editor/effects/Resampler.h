// Resampling of frame pictures to a new size with one of twelve filters.
// Separable: one pass over the rows, one over the columns, each output pixel
// a weighted sum of source pixels. Colours are weighted premultiplied by their
// alpha, so see-through pixels do not darken the edges of opaque ones.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace tessaly {

enum class ResampleFilter {
    None,       // no filtering: every output pixel copies one source pixel
    Triangle,
    Hermite,
    Bell,
    BSpline,
    Lanczos3,
    Mitchell,
    Nearest,
    Linear,
    FastLinear, // linear interpolation between the two nearest pixels, also when reducing
    Bilinear,
    Bicubic,
};

inline constexpr ResampleFilter kDefaultResampleFilter = ResampleFilter::FastLinear;
// Largest side and pixel total of a resampled picture.
inline constexpr int kMaxResampleSide = 65535;
inline constexpr qint64 kMaxResamplePixels = qint64(1) << 28;

// The filters' names in their fixed order (as the size page lists them).
const QStringList& resampleFilterNames();
QString resampleFilterName(ResampleFilter filter);
// Case-insensitive; nullopt for an unknown name.
std::optional<ResampleFilter> resampleFilterByName(const QString& name);

// The picture at `size`. Opaque pictures come back as RGB888, pictures with
// an alpha channel as ARGB32 (not premultiplied). A null image when the
// source is null or the size is empty or beyond the limits above.
QImage resample(const QImage& source, QSize size, ResampleFilter filter);

} // namespace tessaly
