// Zoom steps and limits.
#include "editor/ZoomControl.h"

#include <algorithm>

namespace tessaly {

QString ZoomControl::label() const
{
    // The 'g' format drops trailing zeros, so position 1000 reads "100 %" and 125 reads "12.5 %".
    return QString::number(zoomPercent(), 'g', 6) + QStringLiteral(" %");
}

void ZoomControl::setPosition(int position)
{
    m_position = std::clamp(position, kMinimum, kMaximum);
    m_decreaseEnabled = m_position > kMinimum;
    m_increaseEnabled = m_position < kMaximum;
}

void ZoomControl::decrease()
{
    // A step that would reach or pass kMinimum isn't taken: from 50 the position stays 50 and only
    // the button's flag changes.
    const int next = m_position - kStep;
    if (next > kMinimum)
        setPosition(next);
    else
        m_decreaseEnabled = false;
}

void ZoomControl::increase()
{
    const int next = m_position + kStep;
    if (next < kMaximum)
        setPosition(next);
    else
        m_increaseEnabled = false;
}

} // namespace tessaly
