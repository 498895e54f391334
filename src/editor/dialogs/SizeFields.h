// The four size fields of the size page (width and height in pixels and in
// percent of a base size) and how an edit of one changes the others while
// the aspect ratio is kept. Rounding is to the nearest integer with halves to
// the even neighbour; products are formed in 64 bits, so no size overflows.
#pragma once

#include <QSize>
#include <cstdint>

namespace tessaly {

// round(numerator / denominator), halves to even; denominator > 0.
int64_t roundHalfEven(int64_t numerator, int64_t denominator);

class SizeFields {
public:
    static constexpr int kMinPixels = 2;
    static constexpr int kMaxPixels = 65535;
    static constexpr int kMaxPercent = 1000000;

    // The base is the frame size (frame mode) or the canvas size; the fields
    // start at the base and 100 %.
    explicit SizeFields(QSize base = {1, 1});

    QSize base() const { return m_base; }
    bool keepAspect = true;

    int width() const { return m_width; }
    int height() const { return m_height; }
    int widthPercent() const { return m_widthPercent; }
    int heightPercent() const { return m_heightPercent; }
    QSize pixels() const { return {m_width, m_height}; }

    // One field edited; the others follow when the aspect ratio is kept.
    // Pixel values are held in kMinPixels..kMaxPixels.
    void editWidth(int width);
    void editHeight(int height);
    void editWidthPercent(int percent);
    void editHeightPercent(int percent);

private:
    int clampPixels(int64_t value) const;
    void updatePercents();

    QSize m_base;
    int m_width = 1;
    int m_height = 1;
    int m_widthPercent = 100;
    int m_heightPercent = 100;
};

} // namespace tessaly
