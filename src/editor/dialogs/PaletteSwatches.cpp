// Palette page logic (see the header).
#include "editor/dialogs/PaletteSwatches.h"

#include "output/gif/ColourReduction.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace tessaly {

namespace {

// Converts a picture to indexed form, lists its colours, lays out their swatches and edits the
// colour table. Colours are compared as ColourValue, built from red, green and blue alone, so two
// entries that differ just in alpha count as equal. Listing reads the pixels while replacement
// reads the table, so a table entry that no pixel uses can be replaced but is not listed.
// Replacement needs an Indexed8 picture, which toPaletteForm supplies for a picture that is not
// null.
ColourValue valueOf(QRgb rgb)
{
    return colourValue(uint8_t(qRed(rgb)), uint8_t(qGreen(rgb)), uint8_t(qBlue(rgb)));
}

} // namespace

QImage toPaletteForm(const QImage& picture)
{
    if (picture.isNull())
        return {};
    // An indexed picture comes back as it is, with the order, duplicates and unused entries of its
    // table intact.
    if (picture.format() == QImage::Format_Indexed8)
        return picture;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    gif::RgbImage image(rgb.width(), rgb.height());
    // QImage pads its lines to a multiple of four bytes, while the reducer's pixels are packed. At
    // width 5 a row holds 15 bytes but the line takes 16, so rows are copied one by one.
    const size_t row = 3 * size_t(rgb.width());
    for (int y = 0; y < rgb.height(); ++y)
        std::copy_n(rgb.constScanLine(y), row, image.pixels.begin() + ptrdiff_t(row * size_t(y)));
    // "None" keeps the exact colours when there are at most 256 of them.
    const gif::ReducedImage reduced =
        gif::reduceColours(image, {gif::ColourReduction::None, 8, gif::DitherMode::Nearest});
    QImage out(rgb.width(), rgb.height(), QImage::Format_Indexed8);
    // The table keeps the order of the reduced palette, because the indices copied below refer to
    // it.
    QList<QRgb> table;
    for (const gif::Rgb& c : reduced.image.palette)
        table.append(qRgb(c.r, c.g, c.b));
    out.setColorTable(table);
    const size_t width = size_t(rgb.width());
    for (int y = 0; y < rgb.height(); ++y)
        std::copy_n(reduced.image.indices.begin() + ptrdiff_t(width * size_t(y)), width, out.scanLine(y));
    return out;
}

QList<ColourValue> coloursInOrder(const QImage& picture)
{
    QList<ColourValue> colours;
    if (picture.isNull())
        return colours;
    // One QRgb per pixel, whatever the source format; indexed pixels are resolved through their
    // table.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    // Answers membership alone; the list carries the order, which a hash would lose.
    QHash<ColourValue, bool> seen;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const ColourValue c = valueOf(line[x]);
            if (!seen.contains(c)) {
                seen.insert(c, true);
                colours.append(c);
            }
        }
    }
    return colours;
}

SwatchGridLayout swatchGridFor(int entries, QSize client, int horizontalBorder, int verticalBorder)
{
    SwatchGridLayout grid;
    if (entries <= 0)
        return grid;
    // round(sqrt(n)) with halves to even: sqrt(n) is never exactly k + 0.5
    // for a whole n, so plain rounding agrees.
    grid.rows = std::max(1, int(std::lround(std::sqrt(double(entries)))));
    // Division rounded up. For 200 entries the root 14.14 gives 14 rows, and (200 + 13) / 14 gives
    // 15 columns, so 210 places hold them all.
    grid.columns = int((int64_t(entries) + grid.rows - 1) / grid.rows);
    grid.swatch = QSize(std::max(1, client.width() / grid.columns - horizontalBorder - 2),
                        std::max(1, client.height() / grid.rows - verticalBorder - 1));
    return grid;
}

int pickSwatch(const QList<ColourValue>& swatches, ColourValue colour)
{
    for (int i = 0; i < swatches.size(); ++i)
        if (swatches[i] == colour)
            return i;
    // An empty list gives 0 - 1, the -1 the header promises.
    return int(swatches.size()) - 1;
}

int replacePaletteEntry(QImage& paletted, ColourValue from, ColourValue to)
{
    if (paletted.format() != QImage::Format_Indexed8)
        return -1;
    QList<QRgb> table = paletted.colorTable();
    for (int i = 0; i < table.size(); ++i)
        if (valueOf(table[i]) == from) {
            // The new entry is opaque. Later entries of the same colour keep it, since the walk
            // returns here.
            table[i] = qRgb(redOf(to), greenOf(to), blueOf(to));
            paletted.setColorTable(table);
            return i;
        }
    return -1;
}

} // namespace tessaly
