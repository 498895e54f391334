// Distinct-colour count with a bounded list.
#include "editor/FrameColours.h"

#include <QSet>
#include <vector>

namespace tessaly {

// Walks the picture once as 24-bit RGB and marks each colour in a bit set, so it counts at its
// first pixel only; the count goes on after the list has reached `limit`.
int HowManyColors(const QImage& bitmap, QList<ColourValue>& ColorArray, int limit)
{
    if (bitmap.isNull())
        return 0;
    const QImage rgb = bitmap.format() == QImage::Format_RGB888 ? bitmap : bitmap.convertToFormat(QImage::Format_RGB888);
    // One bit per 24-bit colour.
    std::vector<uint64_t> seen((1u << 24) / 64, 0);
    QSet<ColourValue> listed(ColorArray.cbegin(), ColorArray.cend());
    int distinct = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar* line = rgb.constScanLine(y);
        for (int x = 0; x < rgb.width(); ++x, line += 3) {
            const ColourValue c = colourValue(line[0], line[1], line[2]);
            // Colour value 130 lands in word 2 (130 >> 6), bit 2 (130 & 63).
            uint64_t& word = seen[c >> 6];
            const uint64_t bit = uint64_t(1) << (c & 63);
            if (word & bit)
                continue;
            word |= bit;
            ++distinct;
            if (ColorArray.size() < limit && !listed.contains(c)) {
                ColorArray.append(c);
                listed.insert(c);
            }
        }
    }
    return distinct;
}

} // namespace tessaly
