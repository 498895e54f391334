// Size fields of the size page (see the header).
#include "editor/dialogs/SizeFields.h"

#include <algorithm>

namespace tessaly {

// Keeps a size in pixels and in percent in step, working from a base that never changes after
// construction. With keepAspect on, a pixel edit derives the other side and then both percents,
// while a percent edit derives both pixel sides and leaves the percents as entered. With it off,
// just the edited field changes, so pixels and percents may disagree.
int64_t roundHalfEven(int64_t numerator, int64_t denominator)
{
    const bool negative = numerator < 0;
    const uint64_t n = negative ? uint64_t(-numerator) : uint64_t(numerator);
    const uint64_t d = uint64_t(denominator);
    uint64_t q = n / d;
    const uint64_t twice = 2 * (n % d);
    // Twice the remainder is compared with the divisor to avoid fractions. 5 / 2 ties at an even 2
    // and stays; 7 / 2 ties at an odd 3 and becomes 4.
    if (twice > d || (twice == d && (q & 1)))
        ++q;
    return negative ? -int64_t(q) : int64_t(q);
}

// Base sides are raised to at least 1 because they are divisors later.
SizeFields::SizeFields(QSize base)
    : m_base(std::max(base.width(), 1), std::max(base.height(), 1))
    , m_width(m_base.width())
    , m_height(m_base.height())
{
}

int SizeFields::clampPixels(int64_t value) const
{
    return int(std::clamp<int64_t>(value, kMinPixels, kMaxPixels));
}

void SizeFields::updatePercents()
{
    m_widthPercent = int(roundHalfEven(int64_t(m_width) * 100, m_base.width()));
    m_heightPercent = int(roundHalfEven(int64_t(m_height) * 100, m_base.height()));
}

void SizeFields::editWidth(int width)
{
    m_width = clampPixels(width);
    if (!keepAspect)
        return;
    // Uses the clamped width, so both sides match what is stored. With base 400 x 300, width 200
    // gives height 150 and 50 % for both.
    m_height = clampPixels(roundHalfEven(int64_t(m_base.height()) * m_width, m_base.width()));
    updatePercents();
}

void SizeFields::editHeight(int height)
{
    m_height = clampPixels(height);
    if (!keepAspect)
        return;
    m_width = clampPixels(roundHalfEven(int64_t(m_base.width()) * m_height, m_base.height()));
    updatePercents();
}

void SizeFields::editWidthPercent(int percent)
{
    m_widthPercent = std::clamp(percent, 0, kMaxPercent);
    if (!keepAspect)
        return;
    m_heightPercent = m_widthPercent;
    m_width = clampPixels(roundHalfEven(int64_t(m_base.width()) * m_widthPercent, 100));
    // Follows the clamped width, not the percent. With base 400 x 300, 0 % gives width 0, held at
    // 2, then height 1.5, rounded to 2; the percent fields still show 0.
    m_height = clampPixels(roundHalfEven(int64_t(m_base.height()) * m_width, m_base.width()));
}

void SizeFields::editHeightPercent(int percent)
{
    m_heightPercent = std::clamp(percent, 0, kMaxPercent);
    if (!keepAspect)
        return;
    m_widthPercent = m_heightPercent;
    // Height comes first here, so the edited side sets the ratio when a limit applies.
    m_height = clampPixels(roundHalfEven(int64_t(m_base.height()) * m_heightPercent, 100));
    m_width = clampPixels(roundHalfEven(int64_t(m_base.width()) * m_height, m_base.height()));
}

} // namespace tessaly
