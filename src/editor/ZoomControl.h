// Canvas zoom as the zoom slider, its two step buttons and the "100 %" button
// drive it. Positions are tenths of a percent: 10 (1 %) .. 5000 (500 %).
#pragma once

#include <QString>

namespace tessaly {

class ZoomControl {
public:
    static constexpr int kMinimum = 10;
    static constexpr int kMaximum = 5000;
    static constexpr int kActualSize = 1000;
    static constexpr int kStep = 50;

    int position() const { return m_position; }
    double zoomPercent() const { return m_position / 10.0; }
    bool decreaseEnabled() const { return m_decreaseEnabled; }
    bool increaseEnabled() const { return m_increaseEnabled; }
    // "100 %", "5 %", "12.5 %"
    QString label() const;

    void setPosition(int position);
    void decrease();
    void increase();
    void actualSize() { setPosition(kActualSize); }

private:
    int m_position = kActualSize;
    bool m_decreaseEnabled = true;
    bool m_increaseEnabled = true;
};

} // namespace tessaly
